/*
 * Carries out what the handles ask for: each call turns the handle's id into a Core through the
 * world's TweenService and does nothing, or gives a neutral answer, when the id no longer
 * resolves. Settings and questions accept any living tween, while control calls go through
 * FindRoot and so skip tweens nested in a sequence. Kill, Complete, Rewind and Restart are passed
 * on to the service, whereas Pause and Play only flip a flag on the Core. Sequence building looks
 * up both the sequence and the child by id before it hands the child to the SequenceCore.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>

#include "platform/engine/io/Log.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenService.h"

namespace Tween {

namespace detail {

namespace {
// Uses the service's Find and not its Get, so asking about an old handle never creates a service;
// with no service the tween counts as gone.
Core* Find(uint64_t id) {
    TweenService* s = TweenService::Find();
    return s ? s->Lookup(id) : nullptr;
}

// The tween when it is a root; the tweens inside a sequence follow it and take no orders of their own.
Core* FindRoot(uint64_t id) {
    Core* c = Find(id);
    return c && !c->parent ? c : nullptr;
}

void LengthFixed(const char* what) {
    Engine::Log::Warning("Tween: {0} set after the tween ran or joined a sequence changes nothing.", what);
}
}  // namespace

void SetEase(uint64_t id, Ease ease) {
    if (Core* c = Find(id)) c->ease = ease;
}
// Negative delays become 0. Once the Core is locked the length must stay as it is, so the call
// only logs a warning.
void SetDelay(uint64_t id, float seconds) {
    Core* c = Find(id);
    if (!c) return;
    if (c->locked) return LengthFixed("a delay");
    c->delay = std::max(0.f, seconds);
}
// A negative count means endless and is stored as -1, and 0 is raised to 1: -5 gives -1, 0 gives
// 1, 3 gives 3.
void SetLoops(uint64_t id, int loops, LoopType type) {
    Core* c = Find(id);
    if (!c) return;
    if (c->locked) return LengthFixed("loops");
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
}
void SetUpdate(uint64_t id, bool unscaled) {
    if (Core* c = Find(id)) c->unscaled = unscaled;
}
void SetAutoKill(uint64_t id, bool autoKill) {
    if (Core* c = Find(id)) c->autoKill = autoKill;
}
// Tests `started`, not `locked` as the delay and loops do, because this setting alters the values
// and not the length.
void SetRelative(uint64_t id, bool relative) {
    Core* c = Find(id);
    if (!c) return;
    if (c->started) return LengthFixed("relative");
    c->relative = relative;
}
// The instance id is stored beside the object because the service's KillTarget and CountTarget
// search by id. A null target clears both, leaving 0.
void SetTarget(uint64_t id, Engine::Object* target) {
    Core* c = Find(id);
    if (!c) return;
    c->target = target;
    c->targetId = target ? target->GetInstanceID() : 0;
}
// Links add up, so one tween can depend on several objects; a null link is ignored.
void SetLink(uint64_t id, Engine::Object* link) {
    Core* c = Find(id);
    if (c && link) c->links.emplace_back(link);
}
// Each tween holds one function per event: setting another replaces the earlier one. The same goes
// for OnComplete and OnKill.
void OnUpdate(uint64_t id, std::function<void()> fn) {
    if (Core* c = Find(id)) c->onUpdate = std::move(fn);
}
void OnComplete(uint64_t id, std::function<void()> fn) {
    if (Core* c = Find(id)) c->onComplete = std::move(fn);
}
void OnKill(uint64_t id, std::function<void()> fn) {
    if (Core* c = Find(id)) c->onKill = std::move(fn);
}

void Kill(uint64_t id, bool complete) {
    if (Core* c = FindRoot(id)) c->service().Kill(c, complete);
}
void Complete(uint64_t id) {
    if (Core* c = FindRoot(id)) c->service().Complete(c);
}
void Rewind(uint64_t id) {
    if (Core* c = FindRoot(id)) c->service().Rewind(c);
}
void Restart(uint64_t id) {
    if (Core* c = FindRoot(id)) c->service().Restart(c);
}
void Pause(uint64_t id) {
    if (Core* c = FindRoot(id)) c->playing = false;
}
// A completed tween is left alone, since it has nothing left to play; Restart is the way to run it
// again.
void Play(uint64_t id) {
    if (Core* c = FindRoot(id); c && !c->complete) c->playing = true;
}

bool IsActive(uint64_t id) {
    return Find(id) != nullptr;
}
// Only the root's `playing` flag counts, so the loop climbs through nested sequences to the top. A
// child of a paused sequence therefore answers false, as does a child that is itself complete
// while its sequence goes on.
bool IsPlaying(uint64_t id) {
    Core* c = Find(id);
    if (!c || c->complete) return false;
    const Core* root = c;
    while (root->parent) root = root->parent;
    return root->playing && !root->complete;
}
bool IsComplete(uint64_t id) {
    Core* c = Find(id);
    return c && c->complete;
}
float Elapsed(uint64_t id) {
    Core* c = Find(id);
    return c ? static_cast<float>(std::max(0.0, c->position - c->delay)) : 0.f;
}
// A dead tween answers 0, which differs from the -1 of an endless one.
float Duration(uint64_t id, bool includeLoops) {
    Core* c = Find(id);
    if (!c) return 0.f;
    if (!includeLoops) return c->duration;
    return c->endless() ? -1.f : static_cast<float>(c->FullDuration());
}

namespace {
// T must match the tween's value type exactly, as the dynamic_cast to ValueCore<T> converts
// nothing. Tweens inside a sequence are refused before that.
template <class T>
void ChangeEnd(uint64_t id, const T& end, float seconds) {
    Core* c = Find(id);
    if (!c) return;
    if (c->parent) return Engine::Log::Error("ChangeEndValue: a tween inside a sequence keeps its values.");
    auto* value = dynamic_cast<ValueCore<T>*>(c);
    if (!value) return Engine::Log::Error("ChangeEndValue: the new end value is not of the tween's type.");
    TweenService& s = c->service();
    // Holds back the freeing of tween memory until this function returns, so `c` stays valid even
    // if it is killed on the way.
    TweenService::Busy busy(s);
    // Checked before the values are touched: a tween whose target is gone dies without callbacks
    // instead of getting a new end.
    if (!c->TargetsAlive()) return s.KillQuietly(c);
    value->ChangeEnd(end, seconds);
    s.MarkFresh(*c);
}

// Null when the id is dead or names a tween that is not a sequence. The dynamic_cast here is what
// entitles callers to static_cast the result back to SequenceCore.
Core* Sequence(uint64_t id) {
    Core* c = Find(id);
    return dynamic_cast<SequenceCore*>(c);
}

// A missing sequence is passed over silently, a missing child is logged. The result of `how` is
// dropped, so a child that the sequence turns down is not killed here.
void Add(uint64_t seq, uint64_t child, const std::function<bool(SequenceCore&, Core*)>& how) {
    auto* s = static_cast<SequenceCore*>(Sequence(seq));
    if (!s) return;
    Core* c = Find(child);
    if (!c) return Engine::Log::Error("Tween sequence: the tween is gone; nothing was added.");
    how(*s, c);
}
}  // namespace

}  // namespace detail

// ===================================================================================================
// [SECTION] handles
// ===================================================================================================

Tweener& Tweener::ChangeEndValue(float end, float seconds) {
    detail::ChangeEnd(_id, end, seconds);
    return *this;
}
// An integer literal picks this overload: ChangeEndValue(5) on a float tween logs a type error,
// while 5.f works.
Tweener& Tweener::ChangeEndValue(int end, float seconds) {
    detail::ChangeEnd(_id, end, seconds);
    return *this;
}
Tweener& Tweener::ChangeEndValue(const glm::vec2& end, float seconds) {
    detail::ChangeEnd(_id, end, seconds);
    return *this;
}
Tweener& Tweener::ChangeEndValue(const glm::vec3& end, float seconds) {
    detail::ChangeEnd(_id, end, seconds);
    return *this;
}
Tweener& Tweener::ChangeEndValue(const glm::vec4& end, float seconds) {
    detail::ChangeEnd(_id, end, seconds);
    return *this;
}
Tweener& Tweener::ChangeEndValue(const Engine::Color& end, float seconds) {
    detail::ChangeEnd(_id, end, seconds);
    return *this;
}

using detail::Core;
using detail::SequenceCore;

TweenSequence& TweenSequence::Append(const Tweener& t) {
    detail::Add(_id, t.id(), [](SequenceCore& s, Core* c) { return s.Append(c); });
    return *this;
}
// Wraps the sequence as a Tweener, so a nested sequence is added by id along the same path as a
// single tween. Join, Insert and Prepend do likewise.
TweenSequence& TweenSequence::Append(const TweenSequence& t) {
    return Append(Tweener(t));
}
TweenSequence& TweenSequence::Join(const Tweener& t) {
    detail::Add(_id, t.id(), [](SequenceCore& s, Core* c) { return s.Join(c); });
    return *this;
}
TweenSequence& TweenSequence::Join(const TweenSequence& t) {
    return Join(Tweener(t));
}
TweenSequence& TweenSequence::Insert(float seconds, const Tweener& t) {
    detail::Add(_id, t.id(), [seconds](SequenceCore& s, Core* c) { return s.Insert(c, seconds); });
    return *this;
}
TweenSequence& TweenSequence::Insert(float seconds, const TweenSequence& t) {
    return Insert(seconds, Tweener(t));
}
TweenSequence& TweenSequence::Prepend(const Tweener& t) {
    detail::Add(_id, t.id(), [](SequenceCore& s, Core* c) { return s.Prepend(c); });
    return *this;
}
TweenSequence& TweenSequence::Prepend(const TweenSequence& t) {
    return Prepend(Tweener(t));
}
TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* s = static_cast<SequenceCore*>(detail::Sequence(_id))) s->AppendInterval(seconds);
    return *this;
}
TweenSequence& TweenSequence::PrependInterval(float seconds) {
    if (auto* s = static_cast<SequenceCore*>(detail::Sequence(_id))) s->PrependInterval(seconds);
    return *this;
}
// Make first adopts the callback as a root of its own and Append then moves it into the sequence,
// so a failed Append has to kill it. If the handle names no living sequence, `fn` is dropped
// uncalled.
TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = static_cast<SequenceCore*>(detail::Sequence(_id))) {
        Core* call = s->service().Make<detail::CallbackCore>(std::move(fn));
        if (!s->Append(call)) s->service().KillQuietly(call);  // never a callback running on its own
    }
    return *this;
}
TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (auto* s = static_cast<SequenceCore*>(detail::Sequence(_id))) {
        Core* call = s->service().Make<detail::CallbackCore>(std::move(fn));
        if (!s->Insert(call, seconds)) s->service().KillQuietly(call);
    }
    return *this;
}

}  // namespace Tween
