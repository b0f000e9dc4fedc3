#pragma once
// The rim that objects inside the open hole rest on. An object on "InHole" no longer meets the ground,
// so without a rim one that only overlaps the opening's edge would sink through solid ground. The rim is
// a ring of thin boxes moving with the hole, on the "HoleRim" layer that meets "InHole" only: a short
// funnel sloping down into the opening, then a flat ring at ground height. So an object half over the
// opening rests on the rim and tips over its edge into the hole, one wider than the opening settles
// wedged in the funnel (below −0.1, where it is thrown out after a while), and nothing sinks through
// the ground around the hole.
//
// Its object needs a kinematic Rigidbody of its own: a body takes the layer of its own object, so the
// rim cannot be part of the hole's body. It follows the ring's size: the opening's radius is `openingRadius`
// times the x scale of the hole's "Body", and the boxes are rebuilt whenever that changes (upgrades, boosts,
// the crossing's growth).
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class BoxCollider;
class Transform;
}  // namespace Engine

namespace KivGF {

class HoleRim : public Engine::Component {
public:
    float openingRadius = 1.2f;  // metres at Body scale 1 (the ring and the ground opening agree)
    int segments = 16;
    float funnelShare = 0.3f;       // funnel width as a share of the radius
    float funnelDepthShare = 0.6f;  // how far the funnel drops at the opening's edge, as a share of it
    float flatShare = 1.5f;         // flat ring width as a share of the radius, at least 2 m
    float thickness = 0.2f;

    Engine::Ref<Engine::Transform> body;  // the hole's ring; its x scale sizes the rim

    void Awake() override;
    void LateUpdate() override;

    float CurrentRadius() const { return _radius; }
    // Places the boxes for an opening of radius r, in metres.
    void Build(float radius);

private:
    std::vector<Engine::Ref<Engine::BoxCollider>> _funnel;
    std::vector<Engine::Ref<Engine::BoxCollider>> _flat;
    float _radius = -1;
};

}  // namespace KivGF
