#pragma once
// Delayed callbacks: a routine on the helper's own object that waits scaled seconds, then calls.
#include <functional>

#include "base/SceneSingleton.h"

namespace KivGF {

class IEnumeratorHelper : public SceneSingleton<IEnumeratorHelper> {
public:
    // Calls `action` (when given) after `seconds` of scaled time; the handle stops it before then.
    Engine::RoutineHandle DelayCallback(float seconds, std::function<void()> action);
    void Stop(Engine::RoutineHandle handle);
};

}  // namespace KivGF
