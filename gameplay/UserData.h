#pragma once
// The player's progress record. The fields are in the order of the keys of its stored JSON object
// (UserDataJson); Gold is the text of a decimal number, the other nine are integers.
#include <string>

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
};

}  // namespace KivGF
