/*
 * Builds tweens for transforms and for plain values, and passes kill and count requests on to the
 * tween service. Each maker pairs a getter with a setter, hands them with the end value to a core
 * made by the service, and returns a handle that carries the core's id. The per-axis, punch and
 * plain-value makers share templates, so the public functions mostly choose what is read and
 * written. Makers ask TweenService::Get for the service and return an empty handle without one;
 * kills and counts use Find and answer 0.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/object/Transform.h"
#include "platform/tween/TweenMake.h"

namespace Tween {

using detail::MakeValue;
using Engine::Transform;

// ===================================================================================================
// [SECTION] transforms
// ===================================================================================================

namespace {
// Works on its own copy of the vector, so the caller must write the result back.
template <int Axis>
glm::vec3 With(glm::vec3 v, float x) {
    v[Axis] = x;
    return v;
}

// The setter reads the position afresh on every write and replaces one component. Tweens on
// different axes of the same transform can therefore run together, and other code may move the
// remaining axes meanwhile.
template <int Axis>
Tweener MoveAxis(const char* what, Transform* t, float to, float seconds) {
    return MakeValue<float>(
        what, t, to, seconds, [](Transform& x) { return x.position()[Axis]; },
        [](Transform& x, float v) { x.SetPosition(With<Axis>(x.position(), v)); });
}

// The same read, replace and write as MoveAxis, but on the position relative to the parent, so the
// target still follows a moving parent.
template <int Axis>
Tweener LocalMoveAxis(const char* what, Transform* t, float to, float seconds) {
    return MakeValue<float>(
        what, t, to, seconds, [](Transform& x) { return x.localPosition()[Axis]; },
        [](Transform& x, float v) { x.SetLocalPosition(With<Axis>(x.localPosition(), v)); });
}

// Also replaces one component of the current value, which lets DOScaleX and DOScaleY run side by
// side on one transform.
template <int Axis>
Tweener ScaleAxis(const char* what, Transform* t, float to, float seconds) {
    return MakeValue<float>(
        what, t, to, seconds, [](Transform& x) { return x.localScale()[Axis]; },
        [](Transform& x, float v) { x.SetLocalScale(With<Axis>(x.localScale(), v)); });
}

// Shared by the scale and position punches, which differ only in `get` and `set`. It builds its
// core directly instead of through MakeValue because a punch takes a strength, a swing count and
// an elasticity where other tweens take an end value.
template <class G, class S>
Tweener Punch(const char* what, Transform* t, const glm::vec3& punch, float seconds, int vibrato,
              float elasticity, G get, S set) {
    detail::TweenService* s = detail::TweenService::Get();
    // The service is checked before the target, so without a service a null target is not passed
    // to Missing.
    if (!s) return {};
    if (!t) return detail::Missing(what);
    // The lambdas outlive this call, so they hold a Ref and test it on every use. Once the
    // transform is gone the getter gives zero and the setter does nothing.
    Engine::Ref<Transform> ref(t);
    auto* core = s->Make<detail::PunchCore>([ref, get] { return ref ? get(*ref.Get()) : glm::vec3(0.f); },
                                            [ref, set](const glm::vec3& v) {
                                                if (Transform* x = ref.Get()) set(*x, v);
                                            },
                                            punch, vibrato, elasticity);
    detail::Aim(*core, t, seconds);
    // The handle gets the id and not the core's address; the core itself stays with the service.
    return Tweener(core->id);
}
}  // namespace

// Writes all three components on each step, so it overrides whatever else moves the target
// meanwhile. Use the single-axis versions when another tween drives the other axes.
Tweener DOMove(Transform* t, const glm::vec3& to, float seconds) {
    return MakeValue<glm::vec3>(
        "DOMove", t, to, seconds, [](Transform& x) { return x.position(); },
        [](Transform& x, const glm::vec3& v) { x.SetPosition(v); });
}
Tweener DOMoveX(Transform* t, float to, float seconds) {
    return MoveAxis<0>("DOMoveX", t, to, seconds);
}
Tweener DOMoveY(Transform* t, float to, float seconds) {
    return MoveAxis<1>("DOMoveY", t, to, seconds);
}
Tweener DOMoveZ(Transform* t, float to, float seconds) {
    return MoveAxis<2>("DOMoveZ", t, to, seconds);
}
Tweener DOLocalMove(Transform* t, const glm::vec3& to, float seconds) {
    return MakeValue<glm::vec3>(
        "DOLocalMove", t, to, seconds, [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalPosition(v); });
}
Tweener DOLocalMoveX(Transform* t, float to, float seconds) {
    return LocalMoveAxis<0>("DOLocalMoveX", t, to, seconds);
}
Tweener DOLocalMoveY(Transform* t, float to, float seconds) {
    return LocalMoveAxis<1>("DOLocalMoveY", t, to, seconds);
}
Tweener DOLocalMoveZ(Transform* t, float to, float seconds) {
    return LocalMoveAxis<2>("DOLocalMoveZ", t, to, seconds);
}
Tweener DOScale(Transform* t, const glm::vec3& to, float seconds) {
    return MakeValue<glm::vec3>(
        "DOScale", t, to, seconds, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalScale(v); });
}
// The same end value on each axis: 2 becomes (2, 2, 2), even if the scale was uneven before.
Tweener DOScale(Transform* t, float uniform, float seconds) {
    return DOScale(t, glm::vec3(uniform), seconds);
}
Tweener DOScaleX(Transform* t, float to, float seconds) {
    return ScaleAxis<0>("DOScaleX", t, to, seconds);
}
Tweener DOScaleY(Transform* t, float to, float seconds) {
    return ScaleAxis<1>("DOScaleY", t, to, seconds);
}
Tweener DOScaleZ(Transform* t, float to, float seconds) {
    return ScaleAxis<2>("DOScaleZ", t, to, seconds);
}
// `punch` is an offset from the current scale and not a scale to reach. With the default vibrato
// and elasticity, 0.2 on a scale of 1 peaks at 1.2, then swings back to about 0.82, since the
// second peak has 10/11 of the strength.
Tweener DOPunchScale(Transform* t, const glm::vec3& punch, float seconds, int vibrato, float elasticity) {
    return Punch(
        "DOPunchScale", t, punch, seconds, vibrato, elasticity, [](Transform& x) { return x.localScale(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalScale(v); });
}
// Swings the local position, unlike DOMove, which works on the world position; a target under a
// moving parent keeps moving with it.
Tweener DOPunchPosition(Transform* t, const glm::vec3& punch, float seconds, int vibrato, float elasticity) {
    return Punch(
        "DOPunchPosition", t, punch, seconds, vibrato, elasticity,
        [](Transform& x) { return x.localPosition(); },
        [](Transform& x, const glm::vec3& v) { x.SetLocalPosition(v); });
}
// The angles become a single quaternion before the tween is made, so full turns are lost: 370
// degrees ends where 10 does, and 360 leads to no rotation at all. A spin has to be put together
// from smaller turns.
Tweener DORotate(Transform* t, const glm::vec3& eulerDegrees, float seconds) {
    return MakeValue<glm::quat>(
        "DORotate", t, Engine::Rotation::Euler(eulerDegrees), seconds,
        [](Transform& x) { return x.rotation(); },
        [](Transform& x, const glm::quat& q) { x.SetRotation(q); });
}
// Like DORotate, but the end rotation is relative to the parent.
Tweener DOLocalRotate(Transform* t, const glm::vec3& eulerDegrees, float seconds) {
    return MakeValue<glm::quat>(
        "DOLocalRotate", t, Engine::Rotation::Euler(eulerDegrees), seconds,
        [](Transform& x) { return x.localRotation(); },
        [](Transform& x, const glm::quat& q) { x.SetLocalRotation(q); });
}

// Needs its own core because the end is a list of points, which is moved into the core once the
// checks have passed. The setter writes a complete world position, so keeping the axes that `mode`
// excludes is left to PathCore.
Tweener DOPath(Transform* t, std::vector<glm::vec3> points, float seconds, PathType type, PathMode mode,
               int resolution) {
    detail::TweenService* s = detail::TweenService::Get();
    if (!s) return {};
    if (!t) return detail::Missing("DOPath");
    Engine::Ref<Transform> ref(t);
    auto* core = s->Make<detail::PathCore>([ref] { return ref ? ref->position() : glm::vec3(0.f); },
                                           [ref](const glm::vec3& p) {
                                               if (Transform* x = ref.Get()) x->SetPosition(p);
                                           },
                                           std::move(points), type, mode, resolution);
    detail::Aim(*core, t, seconds);
    return Tweener(core->id);
}

// ===================================================================================================
// [SECTION] plain values
// ===================================================================================================

namespace {
// Common body of the To overloads. There is no target to watch here, so whatever the two functions
// capture must live as long as the tween, unless the caller sets a target or link on the returned
// handle.
template <class V>
Tweener Plain(std::function<V()> getter, std::function<void(V)> setter, const V& end, float seconds) {
    detail::TweenService* s = detail::TweenService::Get();
    if (!s) return {};
    // Calling an empty std::function throws, and that would happen later, while the tween runs;
    // refusing here reports it at the call that caused it.
    if (!getter || !setter) {
        Engine::Log::Error("Tween::To: a getter and a setter are needed; no tween was made.");
        return {};
    }
    auto* core = s->Make<detail::ValueCore<V>>(
        std::move(getter), [setter = std::move(setter)](const V& v) { setter(v); }, end);
    // A negative time counts as 0.
    core->duration = std::max(0.f, seconds);
    return Tweener(core->id);
}
}  // namespace

Tweener To(std::function<float()> g, std::function<void(float)> s, float end, float seconds) {
    return Plain<float>(std::move(g), std::move(s), end, seconds);
}
// When lambdas are passed, the type of `end` decides between this and the float overload. An end
// of 1 with a float getter lands here and moves in whole numbers; write 1.f for a smooth change.
Tweener To(std::function<int()> g, std::function<void(int)> s, int end, float seconds) {
    return Plain<int>(std::move(g), std::move(s), end, seconds);
}
Tweener To(std::function<glm::vec2()> g, std::function<void(glm::vec2)> s, glm::vec2 end, float seconds) {
    return Plain<glm::vec2>(std::move(g), std::move(s), end, seconds);
}
Tweener To(std::function<glm::vec3()> g, std::function<void(glm::vec3)> s, glm::vec3 end, float seconds) {
    return Plain<glm::vec3>(std::move(g), std::move(s), end, seconds);
}
Tweener To(std::function<glm::vec4()> g, std::function<void(glm::vec4)> s, glm::vec4 end, float seconds) {
    return Plain<glm::vec4>(std::move(g), std::move(s), end, seconds);
}
Tweener To(std::function<Engine::Color()> g, std::function<void(Engine::Color)> s, Engine::Color end,
           float seconds) {
    return Plain<Engine::Color>(std::move(g), std::move(s), end, seconds);
}

// ===================================================================================================
// [SECTION] sequences and look-ups
// ===================================================================================================

TweenSequence Sequence() {
    detail::TweenService* s = detail::TweenService::Get();
    if (!s) return {};
    // Made without a target or a length; the caller fills it through the returned handle.
    return TweenSequence(s->Make<detail::SequenceCore>()->id);
}

// Tweens are matched by the target's instance id, which is read from the object here, so `target`
// must be null or still alive. Null kills nothing and gives 0.
int Kill(Engine::Object* target, bool complete) {
    detail::TweenService* s = detail::TweenService::Find();
    return s && target ? s->KillTarget(target->GetInstanceID(), complete) : 0;
}

int KillAll(bool complete) {
    detail::TweenService* s = detail::TweenService::Find();
    return s ? s->KillAll(complete) : 0;
}

// Matches by instance id as Kill does, so null counts as no tweens.
int TweenCount(Engine::Object* target) {
    detail::TweenService* s = detail::TweenService::Find();
    return s && target ? s->CountTarget(target->GetInstanceID()) : 0;
}

int PlayingCount() {
    detail::TweenService* s = detail::TweenService::Find();
    return s ? s->PlayingCount() : 0;
}

// Unlike PlayingCount, this includes paused tweens and those inside sequences, so it can be the
// larger of the two.
int AliveCount() {
    detail::TweenService* s = detail::TweenService::Find();
    return s ? s->AliveCount() : 0;
}

}  // namespace Tween
