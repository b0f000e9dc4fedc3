#pragma once
// Short toasts of the game's own texts: the dictionary's text for the key (the key itself when the
// dictionary lacks it), shown through the device services.
#include <string_view>

namespace KivGF {

class Toast {
public:
    static constexpr int kShort = 0;  // the device plug-in's length of a short toast

    static void ShowLocalized(std::string_view key);
};

}  // namespace KivGF
