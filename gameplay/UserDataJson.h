#pragma once
// The stored form of the progress record: a JSON object with the ten keys spelled as the fields, in
// their order, Gold as a JSON string and the other nine as integers.
#include <string>

#include "gameplay/UserData.h"
#include "platform/json/JsonText.h"

namespace KivGF {

class UserDataJson {
public:
    static Json::Value ToJson(const UserData& data);
    // Reads a stored object. A missing key keeps its default; a Gold that is not the text of a decimal,
    // or an integer field holding anything but a 32-bit integer, makes the record unreadable: false,
    // `out` untouched, and `why` names the key and what it holds.
    static bool FromJson(const Json::Value& json, UserData& out, std::string& why);
};

}  // namespace KivGF
