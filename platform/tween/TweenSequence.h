#pragma once
// A sequence: tweens, intervals and callbacks on one timeline, played as one tween.
//
//   Tween::Sequence()
//       .Append(Tween::DOMove(mover, a, 0.5f))
//       .Append(Tween::DOMove(mover, b, 5.f))
//       .Join(Tween::DOScaleX(body, s, 4.f))      // starts with the move before it
//       .OnComplete([] { ... });
//
// A sequence is built before it first plays; a tween joins it before it has run itself (a tween that
// repeats forever cannot join). A sequence's own ease is Linear unless set: it eases the whole timeline.
#include <functional>

#include "platform/tween/Tweener.h"

namespace Tween {

class TweenSequence : public TweenControl<TweenSequence> {
public:
    TweenSequence() = default;
    explicit TweenSequence(uint64_t id) : TweenControl(id) {}

    // At the end of the timeline.
    TweenSequence& Append(const Tweener& tween);
    TweenSequence& Append(const TweenSequence& sequence);
    // At the start of the item appended, joined, inserted or prepended last.
    TweenSequence& Join(const Tweener& tween);
    TweenSequence& Join(const TweenSequence& sequence);
    // At `seconds` from the start of the timeline.
    TweenSequence& Insert(float seconds, const Tweener& tween);
    TweenSequence& Insert(float seconds, const TweenSequence& sequence);
    // At the start; everything already there moves later by the tween's length.
    TweenSequence& Prepend(const Tweener& tween);
    TweenSequence& Prepend(const TweenSequence& sequence);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& PrependInterval(float seconds);
    // Called when the timeline passes its place, going forwards.
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float seconds, std::function<void()> fn);

    operator Tweener() const { return Tweener(_id); }
};

}  // namespace Tween
