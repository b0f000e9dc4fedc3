/*
 * Turns a position in seconds into values on a target, for single tweens and for sequences of
 * them. Goto is the entry point: it clamps the position, reads the start values on first use,
 * splits the time into a loop and a share of it, calls the virtual Render, and then runs the
 * callbacks. A sequence's Render turns that share into a time on its own timeline and calls Goto
 * on its children, so nesting is plain recursion. Children must be added before the sequence first
 * plays, because Goto locks it.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>

#include "platform/engine/io/Log.h"
#include "platform/tween/PunchCurve.h"
#include "platform/tween/TweenService.h"

namespace Tween::detail {

// ===================================================================================================
// [SECTION] every tween
// ===================================================================================================

double Core::FullDuration() const {
    if (endless()) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7 seconds.
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

bool Core::TargetsAlive() const {
    // An id of 0 means no target was set, which is fine; a nonzero id with an empty handle means
    // the target has since gone.
    if (targetId != 0 && !target) return false;
    for (auto& link : links)
        if (!link) return false;
    return true;
}

void Core::EnsureStarted() {
    if (started) return;
    started = true;
    TakeStart();
}

void Core::Reset() {
    // Without start values there is nothing to put back. The started flag stays set, so a later
    // run reuses the same start values instead of reading new ones.
    if (started) Render(0, 0, true);
    position = 0;
    complete = false;
}

void Core::Goto(double pos, bool silent) {
    const double full = FullDuration();
    pos = std::clamp(pos, 0.0, full);
    const bool wasComplete = complete;
    position = pos;
    locked = true;
    if (pos < delay) {
        // Still in the delay: a tween that already ran shows its start values again.
        if (started) Render(0, 0, true);
        complete = false;
        return;
    }
    EnsureStarted();
    const double t = pos - delay;
    int64_t loop = 0;
    double share = 1;
    if (duration > 0) {
        // With delay 1, duration 2 and 3 loops, position 4 gives t = 3, k = 1 and share 0.5. At
        // position 7, k is 3, so the last loop is held at share 1 instead of opening a fourth at
        // share 0.
        const double k = std::floor(t / duration);
        if (!endless() && k >= loops) {
            loop = loops - 1;
        } else {
            loop = static_cast<int64_t>(k);
            share = (t - k * duration) / duration;
        }
    } else if (!endless()) {
        loop = loops - 1;
    }
    // Odd loops run from end to start, so a yoyo of two loops finishes on its start values.
    const bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(loop, backward ? 1 - share : share, silent);
    // A setter, or a callback of a tween inside, may have killed this tween during Render.
    if (dead) return;
    complete = !endless() && pos >= full;
    if (silent) return;
    if (onUpdate) {
        auto fn = onUpdate;  // the callback may replace itself
        fn();
        if (dead) return;
    }
    // Only the step that reaches the end reports completion; going to the end again does not.
    if (complete && !wasComplete && onComplete) {
        auto fn = onComplete;
        fn();
    }
}

// ===================================================================================================
// [SECTION] punches and paths
// ===================================================================================================

PunchCore::PunchCore(TweenService& s, std::function<glm::vec3()> get,
                     std::function<void(const glm::vec3&)> set, glm::vec3 strength, int vibrato,
                     float elasticity)
    : Core(s),
      _get(std::move(get)),
      _set(std::move(set)),
      _strength(strength),
      _vibrato(vibrato),
      _elasticity(elasticity) {
    ease = Ease::Linear;  // the swing has its own shape; an ease only bends its timing
}

void PunchCore::Render(int64_t, double share, bool) {
    _set(_start + _strength * PunchCurve(_vibrato, _elasticity, Evaluate(ease, static_cast<float>(share))));
}

PathCore::PathCore(TweenService& s, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                   std::vector<glm::vec3> points, PathType type, PathMode mode, int resolution)
    : Core(s),
      _get(std::move(get)),
      _set(std::move(set)),
      _points(std::move(points)),
      _type(type),
      _mode(mode),
      _resolution(resolution) {}

void PathCore::TakeStart() {
    _start = _get();
    std::vector<glm::vec3> pts;
    pts.reserve(_points.size() + 1);
    pts.push_back(_start);
    for (glm::vec3 p : _points) {
        // Relative points are all offset from the start, not from each other: start x = 1 with
        // points 2 and 3 gives 3 and 4.
        if (relative) p += _start;
        if (_mode == PathMode::TopDown2D) p.y = _start.y;
        if (_mode == PathMode::Sidescroller2D) p.z = _start.z;
        // A point where the path already is (the target's own position given as the first point) would
        // only add a segment of no length.
        if (glm::distance(p, pts.back()) > 1e-5f) pts.push_back(p);
    }
    // The path needs the start position, so it exists only from here on; Render relies on
    // EnsureStarted having run first.
    _path = std::make_unique<Path>(std::move(pts), _type, _resolution);
}

void PathCore::Render(int64_t, double share, bool) {
    _set(_path->PointAt(Evaluate(ease, static_cast<float>(share))));
}

// ===================================================================================================
// [SECTION] sequences
// ===================================================================================================

bool SequenceCore::CanJoin(Core* child) const {
    // The first reason found wins, and the null test comes first because later tests read the
    // child.
    const char* why = nullptr;
    if (!child || child->dead)
        why = "the tween is gone";
    else if (locked)
        why = "the sequence has already played";
    else if (child == this)
        why = "a sequence cannot hold itself";
    else if (child->parent)
        why = "the tween is already in a sequence";
    else if (child->locked)
        why = "the tween has already run";
    else if (child->endless())
        why = "a tween that repeats forever cannot go into a sequence";
    for (const SequenceCore* p = parent; !why && p; p = p->parent)
        if (p == child) why = "a sequence cannot hold a sequence it is in";
    if (why) Engine::Log::Error("Tween sequence: {0}; nothing was added.", why);
    return why == nullptr;
}

void SequenceCore::Place(Core* child, double at) {
    service().Nest(child);
    child->parent = this;
    child->locked = true;
    // upper_bound places a tween after those with the same start, so equal starts keep the order
    // they were added in.
    auto it = std::upper_bound(_items.begin(), _items.end(), at,
                               [](double t, const Item& item) { return t < item.start; });
    _items.insert(it, Item{child, at});
    _lastStart = at;
    // A tween inserted inside the timeline does not lengthen it: with length 5, two seconds placed
    // at 1 leave it at 5.
    _length = std::max(_length, at + child->FullDuration());
    duration = static_cast<float>(_length);
}

bool SequenceCore::Insert(Core* child, double at) {
    if (!CanJoin(child)) return false;
    Place(child, std::max(0.0, at));
    return true;
}

bool SequenceCore::Prepend(Core* child) {
    if (!CanJoin(child)) return false;
    // The shift comes before placing, or the new tween would move too. Items at 0 and 2 with a 3
    // second child go to 3 and 5, and the child takes 0.
    Shift(child->FullDuration());
    Place(child, 0);
    return true;
}

void SequenceCore::Shift(double seconds) {
    for (auto& item : _items) item.start += seconds;
    _length += seconds;
    duration = static_cast<float>(_length);
}

void SequenceCore::AppendInterval(float seconds) {
    if (locked)
        return Engine::Log::Error("Tween sequence: the sequence has already played; nothing was added.");
    // An interval is no item, only extra length, which the next Append starts after. Negative
    // seconds count as 0.
    _length += std::max(0.f, seconds);
    duration = static_cast<float>(_length);
}

void SequenceCore::PrependInterval(float seconds) {
    if (locked)
        return Engine::Log::Error("Tween sequence: the sequence has already played; nothing was added.");
    Shift(std::max(0.f, seconds));
}

bool SequenceCore::TargetsAlive() const {
    if (!Core::TargetsAlive()) return false;
    for (auto& item : _items)
        if (!item.core->TargetsAlive()) return false;
    return true;
}

void SequenceCore::Reset() {
    ResetItems();
    _tau = 0;
    _loop = 0;
    position = 0;
    complete = false;
}

void SequenceCore::ResetItems() {
    // When several tweens drive the same value, the earliest one is reset last and its start value
    // remains.
    for (size_t i = _items.size(); i-- > 0;) {
        Core* c = _items[i].core;
        if (c->started || c->complete || c->position > 0) c->Reset();
    }
}

void SequenceCore::Render(int64_t loop, double share, bool silent) {
    // A linear timeline keeps double precision, so tweens placed end to end meet exactly.
    const double eased = ease == Ease::Linear ? share : Evaluate(ease, static_cast<float>(share));
    const double tau = eased * _length;
    if (loop != _loop) {
        // A new loop of a restarting sequence: the old one plays out, then everything starts over.
        if (loopType == LoopType::Restart && loop > _loop) {
            // With length 2, a step from 1.9 to 2.1 first applies 2, so the remaining tweens and
            // callbacks run, then resets and applies 0.1.
            ApplyTo(_length, silent);
            if (dead) return;
            ResetItems();
            _tau = 0;
        }
        _loop = loop;
    }
    ApplyTo(tau, silent);
}

void SequenceCore::ApplyTo(double tau, bool silent) {
    // An equal time counts as forwards, so a callback placed at 0 runs on the first step.
    if (tau >= _tau) {
        // Forwards, first placed first, so that a later tween starts from where an earlier one ended.
        for (size_t i = 0; i < _items.size() && !dead; ++i) {
            const Item item = _items[i];
            // Items are sorted by start, so none after this one has begun either.
            if (tau < item.start) break;
            Core* c = item.core;
            const double full = c->FullDuration();
            const double local = std::min(tau - item.start, full);
            // A finished item is left alone, which keeps a callback from firing on each later
            // step; a reset clears its complete flag and lets it fire again.
            if (c->complete && local >= full) continue;
            if (c->started && c->position == local && local < full) continue;
            c->Goto(local, silent);
        }
    } else {
        // Backwards, last placed first, so that the earliest tween's start values win.
        for (size_t i = _items.size(); i-- > 0 && !dead;) {
            const Item item = _items[i];
            Core* c = item.core;
            if (tau < item.start) {
                if (c->started || c->complete) c->Reset();
                continue;
            }
            const double local = std::min(tau - item.start, c->FullDuration());
            // Going backwards is always silent, so no callback inside runs.
            if (c->position != local) c->Goto(local, true);
        }
    }
    _tau = tau;
}

}  // namespace Tween::detail
