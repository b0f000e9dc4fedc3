#pragma once
// The player's progress record. The fields are in the order of the keys of its stored JSON object;
// Gold is the text of a decimal number, the other nine are integers.
#include <string>

#include "platform/json/JsonText.h"

namespace KivGF {

class UserData {
public:
    std::string Gold = "0";
    int Diamond = 0;
    int LogicLevelId = 0;     // the level-table row being played; also the exponent of the upgrade prices
    int UiLevelId = 1;        // the level number shown; starts at 1 and only grows
    int UIScaleLevel = 0;     // bought over the whole game
    int LogicScaleLevel = 0;  // bought in the current level
    int UICapacityLevel = 0;
    int LogicCapacityLevel = 0;
    int UISpeedLevel = 0;
    int LogicSpeedLevel = 0;

    // The ten keys, spelled as the fields, in their order.
    Json::Value ToJson() const;
    // Reads a stored object. A missing key keeps its default; a Gold that is not the text of a decimal,
    // or an integer field holding anything but a 32-bit integer, makes the record unreadable: false,
    // `out` untouched, and `why` names the key and what it holds.
    static bool FromJson(const Json::Value& json, UserData& out, std::string& why);
};

}  // namespace KivGF
