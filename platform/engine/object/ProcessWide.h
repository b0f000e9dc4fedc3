#pragma once
// Process-wide values of the game (singletons, class-wide flags and events, serial counters) register
// here, and every new World puts all of them back to their first values, so tests that run one world
// after another in one process each start clean.
#include <functional>
#include <utility>

namespace Engine {

class ProcessState {
public:
    // Adds a reset that runs whenever a new World starts. Registered at static-initialisation time
    // or later; the returned id removes it.
    static int Register(std::function<void()> reset);
    static void Unregister(int id);
    static void ResetAll();
};

// A process-wide value that goes back to its first value when a new World starts.
template <class T>
class ProcessWide {
public:
    template <class... A>
    explicit ProcessWide(A&&... initial)
        : _make([... args = std::forward<A>(initial)] { return T(args...); }),
          _value(_make()),
          _id(ProcessState::Register([this] { _value = _make(); })) {}
    ~ProcessWide() { ProcessState::Unregister(_id); }
    ProcessWide(const ProcessWide&) = delete;
    ProcessWide& operator=(const ProcessWide&) = delete;

    T& operator*() { return _value; }
    const T& operator*() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }
    T& Get() { return _value; }
    const T& Get() const { return _value; }
    ProcessWide& operator=(T value) {
        _value = std::move(value);
        return *this;
    }

private:
    std::function<T()> _make;
    T _value;
    int _id;
};

}  // namespace Engine
