/*
 * Builds a ring of box colliders around the hole and keeps it fitted to the opening. Awake makes
 * one funnel box and one flat box per segment; LateUpdate works out the wanted radius and calls
 * Build when it differs from the last one built. Build turns the radius into ring sizes and hands
 * each box to Place, which sets its position, tilt and size. The boxes are made once and then only
 * moved and resized, so the box count stays as Awake found it.
 */
#include "gameplay/HoleRim.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "gameplay/HoleLayers.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kRim = Engine::RegisterComponent<HoleRim>("HoleRim")
                      .Field("openingRadius", &HoleRim::openingRadius)
                      .Field("segments", &HoleRim::segments)
                      .Field("funnelShare", &HoleRim::funnelShare)
                      .Field("funnelDepthShare", &HoleRim::funnelDepthShare)
                      .Field("flatShare", &HoleRim::flatShare)
                      .Field("thickness", &HoleRim::thickness)
                      .Field("body", &HoleRim::body);

constexpr float kPi = 3.14159265f;
constexpr float kOverlap = 1.08f;  // segments overlap a little, so no gap opens between them

Engine::BoxCollider* MakeSegment(Engine::Transform& parent, const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    go->SetLayer(HoleLayers::HoleRim());
    return go->AddComponent<Engine::BoxCollider>();
}

// Places a box whose top face runs from (inner, innerY) to (outer, 0) along the radial direction.
void Place(Engine::BoxCollider& box, float angle, float inner, float innerY, float outer, float thickness,
           float tangential) {
    // With radius 1.2 and the default shares, a funnel box gets inner 1.2, innerY -0.72 and outer
    // 1.56: run 0.36, rise 0.72, length about 0.80 and tilt about 63 degrees. A flat box has
    // innerY 0, so its tilt is 0.
    const float run = outer - inner, rise = -innerY;
    const float length = std::sqrt(run * run + rise * rise);
    const float tilt = std::atan2(rise, run);  // the top climbs outwards
    const glm::vec3 radial(std::cos(angle), 0, std::sin(angle));
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 normal = -std::sin(tilt) * radial + std::cos(tilt) * up;
    const glm::vec3 topMid = radial * (inner + run * 0.5f) + up * (innerY * 0.5f);
    Engine::Transform& t = box.transform();
    // The box is centred on its position, so it is pushed half its thickness down the normal; the
    // top face, not the middle, then lies on the wanted line.
    t.SetLocalPosition(topMid - normal * (thickness * 0.5f));
    // The tilt about z applies first and lifts the box's outer x end; the turn by -angle then
    // swings x onto the radial direction, since a positive turn about y would carry it towards -z.
    t.SetLocalRotation(glm::angleAxis(-angle, up) * glm::angleAxis(tilt, glm::vec3(0, 0, 1)));
    box.SetSize({length, thickness, tangential});
}
}  // namespace

void HoleRim::Awake() {
    gameObject().SetLayer(HoleLayers::HoleRim());
    for (int k = 0; k < segments; ++k) {
        _funnel.emplace_back(MakeSegment(transform(), "Funnel " + std::to_string(k)));
        _flat.emplace_back(MakeSegment(transform(), "Flat " + std::to_string(k)));
    }
}

void HoleRim::LateUpdate() {
    const Engine::Transform* ring = body.Get();
    const float r = openingRadius * (ring ? ring->localScale().x : 1.f);
    // _radius starts at -1, so the first pass builds the rim. The small tolerance keeps float
    // noise in the scale from rebuilding it every frame.
    if (std::abs(r - _radius) > 1e-4f) Build(r);
}

void HoleRim::Build(float radius) {
    _radius = radius;
    const float funnelOuter = radius * (1 + funnelShare);
    // At radius 1.2 the share gives 1.8, so the 2 m minimum wins and the flat ring ends at 3.56.
    const float flatOuter = funnelOuter + std::max(2.f, radius * flatShare);
    const float step = 2 * kPi / static_cast<float>(std::max(1, segments));
    for (size_t k = 0; k < _funnel.size(); ++k) {
        const float angle = step * static_cast<float>(k);
        // The boxes do not taper, so their width is taken at the outer edge, where the gap would
        // be widest: 16 segments give about 0.39 * 1.56 * 1.08 = 0.66 m.
        if (Engine::BoxCollider* f = _funnel[k].Get())
            Place(*f, angle, radius, -radius * funnelDepthShare, funnelOuter, thickness,
                  step * funnelOuter * kOverlap);
        if (Engine::BoxCollider* f = _flat[k].Get())
            Place(*f, angle, funnelOuter, 0, flatOuter, thickness, step * flatOuter * kOverlap);
    }
}

}  // namespace KivGF
