#pragma once
// Routines: C++20 coroutines that run across frames on a component.
//
//   Routine Blink(Light* l) {
//       while (true) { l->Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   StartRoutine(Blink(light));
//
// A routine awaits scaled seconds, real seconds, the end of the frame, the next frame, a condition, or
// another routine (which then runs inside it).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

struct WaitForSeconds {
    float seconds;  // scaled time; frozen while timeScale is 0
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled real time
};
struct WaitForEndOfFrame {};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;  // checked once a frame
};

class Routine {
public:
    enum class WaitKind { None, NextFrame, ScaledUntil, RealUntil, EndOfFrame, Condition, Child };

    struct promise_type {
        promise_type() {}  // g++ 12 would otherwise build the promise from the coroutine's arguments
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& child);

        WaitKind wait = WaitKind::None;
        double until = 0;
        std::function<bool()> condition;
        int64_t frame = 0;                          // the frame the wait began in
        std::coroutine_handle<promise_type> child;  // an awaited routine, owned here
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    bool Done() const { return !_h || _h.done(); }
    Handle handle() const { return _h; }
    Handle Release() { return std::exchange(_h, {}); }

private:
    void Reset();
    Handle _h;
};

}  // namespace Engine
