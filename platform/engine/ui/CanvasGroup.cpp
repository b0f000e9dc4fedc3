/*
 * Combines the canvas groups that apply to an object. The three static queries share Walk, which
 * climbs the parents and hands each enabled group to a visitor that multiplies alphas or ands a
 * switch. Nothing is cached, so a changed group counts from the next query.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kCanvasGroup = RegisterComponent<CanvasGroup>("CanvasGroup")
                              .Property<float>("alpha", [](CanvasGroup& g, const float& a) { g.SetAlpha(a); })
                              .Field("interactable", &CanvasGroup::interactable)
                              .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                              .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

// Visits the enabled groups from `go` upwards, until a group that ignores its parents.
template <class F>
void Walk(const GameObject& go, F&& visit) {
    std::vector<CanvasGroup*> groups;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        groups.clear();
        t->gameObject().GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (CanvasGroup* g : groups) {
            // A disabled group adds nothing, and its ignoreParentGroups does not end the walk
            // either.
            if (!g->enabled()) continue;
            visit(*g);
            stop |= g->ignoreParentGroups;
        }
        // Tested after the loop so that the other groups on the same object still count.
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.f, 1.f);
}

float CanvasGroup::GroupAlpha(const GameObject& go) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25; with no group at all the result is 1.
    Walk(go, [&](const CanvasGroup& g) { a *= g._alpha; });
    return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    bool allowed = true;
    Walk(go, [&](const CanvasGroup& g) { allowed &= g.blocksRaycasts; });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool allowed = true;
    Walk(go, [&](const CanvasGroup& g) { allowed &= g.interactable; });
    return allowed;
}

}  // namespace Engine
