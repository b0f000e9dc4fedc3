#pragma once
// Reading the plug-in's callback texts.
#include <optional>
#include <string>

#include "platform/json/JsonText.h"

namespace RavSDK {

// A callback's members by name, in the order they came.
using DataMap = Json::Value;

class Util {
public:
    // The members of a JSON object text; nothing for an absent text, or one that is not a JSON object
    // (an array, a bare value, bad JSON). Logs the text and the result.
    static std::optional<DataMap> DataParse(const std::optional<std::string>& data);
    // The map's compact JSON text, "" for nothing.
    static std::string ToText(const std::optional<DataMap>& map);
};

}  // namespace RavSDK
