/*
 * Hands each message to the world that is current when Send is called.
 */
#include "platform/bridge/NativeMessage.h"

#include "platform/engine/World.h"

namespace Bridge {

void NativeMessage::Send(const std::string& objectName, const std::string& method, const std::string& text) {
    Engine::World::Current().SendMessage(objectName, method, text);
}

}  // namespace Bridge
