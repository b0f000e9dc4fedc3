#pragma once
// Messages from native code back to the game: a text for a method of the components on the active scene
// object of a given name, delivered on the main thread at the start of the next frame. Safe from any
// thread, as a plug-in's own threads report.
#include <string>

namespace Bridge {

class NativeMessage {
public:
    static void Send(const std::string& objectName, const std::string& method, const std::string& text);
};

}  // namespace Bridge
