/*
 * Runs a callback after a delay, as a routine that Stop can end through its handle.
 */
#include "base/util/IEnumeratorHelper.h"

#include "platform/engine/time/Routine.h"

namespace KivGF {

namespace {
// Parameters are taken by value so the coroutine frame owns them across the wait.
Engine::Routine Delay(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    if (action) action();
}
}  // namespace

Engine::RoutineHandle IEnumeratorHelper::DelayCallback(float seconds, std::function<void()> action) {
    return StartRoutine(Delay(seconds, std::move(action)));
}

void IEnumeratorHelper::Stop(Engine::RoutineHandle handle) {
    StopRoutine(handle);
}

}  // namespace KivGF
