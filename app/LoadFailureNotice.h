#pragma once
// What the window shows when a load the game cannot go on without has failed: a dark band over the
// frame with the message, above every other canvas, kept across scene loads.
#include <string>

class LoadFailureNotice {
public:
    static void Show(const std::string& message);
};
