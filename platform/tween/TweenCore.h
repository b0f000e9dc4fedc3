#pragma once
// The tweens themselves, owned by the world's TweenService and reached by the handles through their ids.
// Internal to the tween module.
//
// Time model: a tween's `position` runs from 0 through its delay and then its loops, to
// delay + duration × loops (endless loops have no end). Goto(position) puts the target where that
// position says; a sequence passes its own timeline on to the tweens inside it.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Object.h"
#include "platform/engine/render/Color.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Path.h"
#include "platform/tween/Tweener.h"

namespace Tween::detail {

class TweenService;
class SequenceCore;

class Core {
public:
    explicit Core(TweenService& service) : _service(service) {}
    virtual ~Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    uint64_t id = 0;
    SequenceCore* parent = nullptr;

    // --- settings ---
    float delay = 0;     // seconds
    float duration = 0;  // seconds of one loop
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    Engine::Ref<Engine::Object> target;
    int64_t targetId = 0;  // instance id of the target, for Kill(target)
    std::vector<Engine::Ref<Engine::Object>> links;
    std::function<void()> onUpdate, onComplete, onKill;

    // --- state ---
    double position = 0;  // seconds, delay included
    bool playing = true;
    bool started = false;   // the start values have been read
    bool complete = false;  // at the end of the last loop
    bool dead = false;
    bool fresh = false;   // made during this frame before the tweens ran: its first step is 0 s
    bool locked = false;  // has run or joined a sequence: its length is fixed

    bool endless() const { return loops < 0; }
    double FullDuration() const;
    // Whether every target and link (and those of the tweens inside) is still alive.
    virtual bool TargetsAlive() const;
    // Moves to `pos`; `silent` skips callbacks (rewinding).
    void Goto(double pos, bool silent);
    // Back to before the start: the start values again (if any were read), position 0, not complete.
    virtual void Reset();
    // Takes the start values now if the tween has none yet.
    void EnsureStarted();
    TweenService& service() { return _service; }

protected:
    virtual void TakeStart() = 0;
    // Puts the values at `share` (0..1) of loop `loop`, already flipped for backward yoyo loops.
    virtual void Render(int64_t loop, double share, bool silent) = 0;

private:
    TweenService& _service;
};

// Interpolation of the value types tweens animate.
template <class T>
T Mix(const T& a, const T& b, float t) {
    if (t >= 1.f) return b;
    return a + (b - a) * t;
}
template <>
inline int Mix<int>(const int& a, const int& b, float t) {
    if (t >= 1.f) return b;
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
template <>
inline Engine::Color Mix<Engine::Color>(const Engine::Color& a, const Engine::Color& b, float t) {
    if (t >= 1.f) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <>
inline glm::quat Mix<glm::quat>(const glm::quat& a, const glm::quat& b, float t) {
    if (t >= 1.f) return b;
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, t));  // the short way round
}

template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}
template <>
inline Engine::Color Offset<Engine::Color>(const Engine::Color& s, const Engine::Color& by) {
    return {s.r + by.r, s.g + by.g, s.b + by.b, s.a + by.a};
}
template <>
inline glm::quat Offset<glm::quat>(const glm::quat& s, const glm::quat& by) {
    return by * s;
}

// A tween of one value from its start (read when the tween starts) to an end value.
template <class T>
class ValueCore : public Core {
public:
    ValueCore(TweenService& s, std::function<T()> get, std::function<void(const T&)> set, T end)
        : Core(s), _get(std::move(get)), _set(std::move(set)), _endGiven(end), _end(end) {}

    // Continues from the target's current value to `end` over `seconds` (negative: the current
    // duration), starting at once: the delay is dropped, the loops begin again.
    void ChangeEnd(const T& end, float seconds) {
        _start = _get();
        _endGiven = _end = end;
        relative = false;
        started = true;
        if (seconds >= 0) duration = seconds;
        delay = 0;
        position = 0;
        if (complete) playing = true;
        complete = false;
    }

protected:
    void TakeStart() override {
        _start = _get();
        _end = relative ? Offset(_start, _endGiven) : _endGiven;
    }
    void Render(int64_t, double share, bool) override {
        _set(Mix(_start, _end, Evaluate(ease, static_cast<float>(share))));
    }

private:
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    T _start{}, _endGiven{}, _end{};
};

// A punch: the value swings about its start and comes back to it.
class PunchCore : public Core {
public:
    PunchCore(TweenService& s, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
              glm::vec3 strength, int vibrato, float elasticity);

protected:
    void TakeStart() override { _start = _get(); }
    void Render(int64_t, double share, bool) override;

private:
    std::function<glm::vec3()> _get;
    std::function<void(const glm::vec3&)> _set;
    glm::vec3 _strength, _start{0.f};
    int _vibrato;
    float _elasticity;
};

// A move along a path from where the target is through the points.
class PathCore : public Core {
public:
    PathCore(TweenService& s, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
             std::vector<glm::vec3> points, PathType type, PathMode mode, int resolution);

protected:
    void TakeStart() override;
    void Render(int64_t, double share, bool) override;

private:
    std::function<glm::vec3()> _get;
    std::function<void(const glm::vec3&)> _set;
    std::vector<glm::vec3> _points;
    PathType _type;
    PathMode _mode;
    int _resolution;
    glm::vec3 _start{0.f};
    std::unique_ptr<Path> _path;
};

// A call at one point of a sequence's timeline.
class CallbackCore : public Core {
public:
    CallbackCore(TweenService& s, std::function<void()> fn) : Core(s), _fn(std::move(fn)) {
        ease = Ease::Linear;
    }

protected:
    void TakeStart() override {}
    void Render(int64_t, double, bool silent) override {
        if (!silent && _fn) _fn();
    }

private:
    std::function<void()> _fn;
};

class SequenceCore : public Core {
public:
    explicit SequenceCore(TweenService& s) : Core(s) { ease = Ease::Linear; }

    struct Item {
        Core* core;
        double start;  // seconds on the timeline
    };
    const std::vector<Item>& items() const { return _items; }
    // False (with the reason logged) when the tween cannot join.
    bool Insert(Core* child, double at);
    bool Append(Core* child) { return Insert(child, _length); }
    bool Join(Core* child) { return Insert(child, _lastStart); }
    bool Prepend(Core* child);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    bool TargetsAlive() const override;
    void Reset() override;

protected:
    void TakeStart() override {}
    void Render(int64_t loop, double share, bool silent) override;

private:
    bool CanJoin(Core* child) const;
    void Shift(double seconds);
    void Place(Core* child, double at);
    // Moves the timeline to `tau`, forwards or backwards.
    void ApplyTo(double tau, bool silent);
    // Every tween inside back to its start, last first.
    void ResetItems();

    std::vector<Item> _items;  // by start time, then by order added
    double _lastStart = 0;
    // The timeline's length in double precision: the float `duration` may round below the end of the
    // last tween, which must still be reached exactly.
    double _length = 0;
    double _tau = 0;  // timeline position last applied
    int64_t _loop = 0;
};

}  // namespace Tween::detail
