/*
 * Replays a one-shot burst each time the object is enabled, using its existing children: each goes
 * back to the centre at start size, then flies out while shrinking to nothing.
 */
#include "gameplay/BurstEffect.h"

#include <cmath>

#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kBurst = Engine::RegisterComponent<BurstEffect>("BurstEffect")
                        .Field("radius", &BurstEffect::radius)
                        .Field("rise", &BurstEffect::rise)
                        .Field("seconds", &BurstEffect::seconds)
                        .Field("sparkScale", &BurstEffect::sparkScale);
constexpr float kPi = 3.14159265f;
}  // namespace

void BurstEffect::OnEnable() {
    const int n = transform().childCount();
    for (int i = 0; i < n; ++i) {
        Engine::Transform* spark = transform().GetChild(i);
        // Tweens left from a burst cut short would pull against the new ones.
        Tween::Kill(spark);
        // Four children get 0, 90, 180 and 270 degrees.
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        spark->SetLocalPosition({0, 0.2f, 0});
        spark->SetLocalScale(glm::vec3(sparkScale));
        Tween::DOLocalMove(spark, {radius * std::cos(angle), 0.2f + rise, radius * std::sin(angle)}, seconds)
            .SetEase(Tween::Ease::OutQuad);
        // With 0.6 s the shrink runs from 0.18 s to 0.78 s, outlasting the flight.
        Tween::DOScale(spark, 0.f, seconds).SetDelay(seconds * 0.3f).SetEase(Tween::Ease::InQuad);
    }
}

}  // namespace KivGF
