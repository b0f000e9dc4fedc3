#pragma once
// Runs one callback of an object a service manages (an entity logic, a UI form): a failure is logged as
// "<kind> '<subject>' <what> failed: <reason>" and the service goes on with the next one.
#include <exception>
#include <string_view>
#include <utility>

#include "platform/engine/io/Log.h"

namespace Framework {

template <class Subject, class F>
void GuardedCall(std::string_view kind, const Subject& subject, std::string_view what, F&& fn) {
    try {
        std::forward<F>(fn)();
    } catch (const std::exception& e) {
        Engine::Log::Error("{0} '{1}' {2} failed: {3}", kind, subject, what, e.what());
    }
}

}  // namespace Framework
