#pragma once
// The rows of the UI form table.
#include <cstdint>

namespace KivGF {

enum class UIFormId : uint8_t {
    Undefined = 0,
    DialogForm = 1,
    HomeForm = 100,
    GameForm = 101,
    SuccessForm = 102,
    SettingForm = 103,
};

}  // namespace KivGF
