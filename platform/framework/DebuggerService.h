#pragma once
// The in-game debugger window's switch. Nothing draws the window yet; the flag is kept so that the
// launch can apply the designer's choice and a future window can read it.
#include "platform/engine/World.h"

namespace Framework {

class DebuggerService : public Engine::WorldService {
public:
    explicit DebuggerService(Engine::World&) {}
    bool ActiveWindow() const { return _activeWindow; }
    void SetActiveWindow(bool active) { _activeWindow = active; }

private:
    bool _activeWindow = false;
};

}  // namespace Framework
