/*
 * Ties the capacity boost to the base countdown's start and end, and replaces the base's vertical
 * label slide with a sideways one that also changes the label's width.
 */
#include "ui/CountdownBtnCapacity.h"

#include "gameplay/BoostEffects.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kButton =
    Engine::RegisterComponent<CountdownBtnCapacity>("CountdownBtnCapacity").Base<CountdownBtn>();
}  // namespace

void CountdownBtnCapacity::ResetCountdown() {
    CountdownBtn::ResetCountdown();
    // The base has already centred the label; only its x scale is changed here, and y and z are
    // kept.
    if (Engine::Transform* label = StopLabel()) {
        glm::vec3 scale = label->localScale();
        scale.x = kRestLabelWidth;
        label->SetLocalScale(scale);
    }
}

void CountdownBtnCapacity::OnCountdownStart() {
    BoostEffects::Capacity(true, this);
}

void CountdownBtnCapacity::OnCountdownEnd() {
    CountdownBtn::OnCountdownEnd();
    BoostEffects::Capacity(false, this);
}

void CountdownBtnCapacity::ShowCountdownAnim() {
    // StopLabel drops the earlier move and scale together, so the new pair starts from wherever
    // the label stands.
    if (Engine::Transform* label = StopLabel()) {
        Tween::DOLocalMoveX(label, _orignalCountdownPosition.x, kLabelSeconds);
        Tween::DOScaleX(label, 1, kLabelSeconds);
    }
}

void CountdownBtnCapacity::DismissCountdownAnim() {
    if (Engine::Transform* label = StopLabel()) {
        Tween::DOLocalMoveX(label, 0, kLabelSeconds);
        Tween::DOScaleX(label, kRestLabelWidth, kLabelSeconds);
    }
}

}  // namespace KivGF
