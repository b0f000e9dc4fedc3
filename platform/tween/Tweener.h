#pragma once
// Handles of running tweens. A handle names its tween by id and is safe to keep and call after the tween
// is gone: every operation then does nothing and every question answers as for a dead tween.
//
//   Tweener t = Tween::DOMove(&transform, {0, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   t.Kill();
//
// Settings that change a tween's length (SetDelay, SetLoops) only take effect before the tween has run or
// joined a sequence; they are chained right after the tween is made. A tween inside a sequence is driven by
// it: its own Kill, Complete, Pause, Play, Rewind and Restart do nothing.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/render/Color.h"
#include "platform/tween/Ease.h"

namespace Engine {
class Object;
}

namespace Tween {

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every other loop runs backwards, from the end value to the start value
};

namespace detail {
void SetEase(uint64_t id, Ease ease);
void SetDelay(uint64_t id, float seconds);
void SetLoops(uint64_t id, int loops, LoopType type);
void SetUpdate(uint64_t id, bool unscaled);
void SetAutoKill(uint64_t id, bool autoKill);
void SetRelative(uint64_t id, bool relative);
void SetTarget(uint64_t id, Engine::Object* target);
void SetLink(uint64_t id, Engine::Object* link);
void OnUpdate(uint64_t id, std::function<void()> fn);
void OnComplete(uint64_t id, std::function<void()> fn);
void OnKill(uint64_t id, std::function<void()> fn);
void Kill(uint64_t id, bool complete);
void Complete(uint64_t id);
void Rewind(uint64_t id);
void Restart(uint64_t id);
void Pause(uint64_t id);
void Play(uint64_t id);
bool IsActive(uint64_t id);
bool IsPlaying(uint64_t id);
bool IsComplete(uint64_t id);
float Elapsed(uint64_t id);
float Duration(uint64_t id, bool includeLoops);
}  // namespace detail

// What every handle offers; `Self` is the handle type that the fluent settings return.
template <class Self>
class TweenControl {
public:
    // --- settings (fluent) ---
    Self& SetEase(Ease ease) { return detail::SetEase(_id, ease), self(); }
    // Seconds before the tween starts; the start value is read when the delay is over.
    Self& SetDelay(float seconds) { return detail::SetDelay(_id, seconds), self(); }
    // `loops` runs in all; -1 repeats forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return detail::SetLoops(_id, loops, type), self();
    }
    // True: the tween runs on unscaled time and goes on while the time scale is 0.
    Self& SetUpdate(bool unscaled) { return detail::SetUpdate(_id, unscaled), self(); }
    // False keeps a finished tween alive (paused at its end) for a later Restart or Rewind.
    Self& SetAutoKill(bool autoKill) { return detail::SetAutoKill(_id, autoKill), self(); }
    // True: the end value is taken as an offset from the start value.
    Self& SetRelative(bool relative = true) { return detail::SetRelative(_id, relative), self(); }
    // The object `Tween::Kill(object)` finds the tween by; tweens of transforms and UI elements have theirs.
    Self& SetTarget(Engine::Object* target) { return detail::SetTarget(_id, target), self(); }
    // The tween dies quietly, without callbacks, once this object is gone (an object its callbacks use).
    Self& SetLink(Engine::Object* link) { return detail::SetLink(_id, link), self(); }
    Self& OnUpdate(std::function<void()> fn) { return detail::OnUpdate(_id, std::move(fn)), self(); }
    Self& OnComplete(std::function<void()> fn) { return detail::OnComplete(_id, std::move(fn)), self(); }
    // Told when the tween is killed or finishes and is removed; not when its target is destroyed.
    Self& OnKill(std::function<void()> fn) { return detail::OnKill(_id, std::move(fn)), self(); }

    // --- control ---
    // With `complete` the tween first jumps to its end and tells OnComplete.
    void Kill(bool complete = false) const { detail::Kill(_id, complete); }
    // Jumps to the end (does nothing for endless loops).
    void Complete() const { detail::Complete(_id); }
    // Back to the start values, delay included, and paused.
    void Rewind() const { detail::Rewind(_id); }
    // Back to the start values and playing again, delay included.
    void Restart() const { detail::Restart(_id); }
    void Pause() const { detail::Pause(_id); }
    void Play() const { detail::Play(_id); }

    // --- state ---
    bool IsActive() const { return detail::IsActive(_id); }  // alive: not killed, not removed
    bool IsPlaying() const { return detail::IsPlaying(_id); }
    bool IsComplete() const { return detail::IsComplete(_id); }
    float Elapsed() const { return detail::Elapsed(_id); }  // seconds played, delay excluded, loops included
    // Seconds of one loop, or of all loops and the delay; -1 for endless loops.
    float Duration(bool includeLoops = true) const { return detail::Duration(_id, includeLoops); }
    uint64_t id() const { return _id; }
    bool operator==(const TweenControl& o) const { return _id == o._id; }

protected:
    TweenControl() = default;
    explicit TweenControl(uint64_t id) : _id(id) {}
    uint64_t _id = 0;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A handle of a tween of one value, or of any tween when a sequence is kept as a Tweener.
class Tweener : public TweenControl<Tweener> {
public:
    Tweener() = default;
    explicit Tweener(uint64_t id) : TweenControl(id) {}

    // Goes on from the current value to `end` over `seconds` (negative: the tween's own duration), from
    // the moment of the call; a finished kept tween plays again. The value type must be the tween's
    // (a float end for a float tween, ...); otherwise nothing changes and an error is logged.
    Tweener& ChangeEndValue(float end, float seconds = -1);
    Tweener& ChangeEndValue(int end, float seconds = -1);
    Tweener& ChangeEndValue(const glm::vec2& end, float seconds = -1);
    Tweener& ChangeEndValue(const glm::vec3& end, float seconds = -1);
    Tweener& ChangeEndValue(const glm::vec4& end, float seconds = -1);
    Tweener& ChangeEndValue(const Engine::Color& end, float seconds = -1);
};

}  // namespace Tween
