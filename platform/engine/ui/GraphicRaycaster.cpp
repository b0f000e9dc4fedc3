/*
 * Turns a screen point into an ordered list of the graphics it hits. Raycasters enlist with the
 * UISystem while enabled; RaycastAll takes that list, puts the topmost canvas first and lets each
 * raycaster append its own hits. Hit and IsPointerOverUI look only at the front of the result, so
 * they depend on that order.
 */
#include "platform/engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UISystem.h"

namespace Engine {

namespace {
const auto kRaycaster = RegisterComponent<GraphicRaycaster>("GraphicRaycaster");

// Which of two canvases is drawn above the other: overlays above the rest, then by camera depth, then
// by sorting order.
bool Above(Canvas& a, Canvas& b) {
    // Canvases compare by their roots, so two under the same root tie, and the stable sort leaves
    // them in the order the UISystem lists them.
    Canvas& ra = *a.rootCanvas();
    Canvas& rb = *b.rootCanvas();
    const bool oa = ra.eventCamera() == nullptr, ob = rb.eventCamera() == nullptr;
    if (oa != ob) return oa;
    if (!oa) {
        const float da = ra.eventCamera()->depth, db = rb.eventCamera()->depth;
        if (da != db) return da > db;
    }
    return ra.sortingOrder > rb.sortingOrder;
}
}  // namespace

void GraphicRaycaster::OnEnable() {
    World::Current().Service<UISystem>().Add(this);
}

void GraphicRaycaster::OnDisable() {
    if (auto* ui = World::Current().FindService<UISystem>()) ui->Remove(this);
}

void GraphicRaycaster::Raycast(const glm::vec2& screenPoint, std::vector<RaycastResult>& out) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !isActiveAndEnabled()) return;
    const Camera* cam = canvas->eventCamera();
    std::vector<Graphic*> graphics;
    gameObject().GetComponentsInChildren<Graphic>(graphics);  // in draw order
    // `out` may already hold the hits of higher canvases, so only the part added here is reversed.
    // With 2 entries present and graphics 0 and 3 hit, the list becomes those 2, then 3, then 0.
    const size_t first = out.size();
    for (size_t i = 0; i < graphics.size(); ++i)
        if (graphics[i]->Raycast(screenPoint, cam))
            out.push_back({graphics[i], &graphics[i]->gameObject(), canvas, static_cast<int>(i)});
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(const glm::vec2& screenPoint) {
    std::vector<RaycastResult> out;
    auto* ui = World::Current().FindService<UISystem>();
    if (!ui) return out;
    std::vector<GraphicRaycaster*> raycasters = ui->raycasters();
    // Above dereferences both canvases, so raycasters without one have to go before the sort. The
    // vector is a copy, so this unregisters nobody.
    std::erase_if(raycasters, [](GraphicRaycaster* r) { return !r->GetComponent<Canvas>(); });
    std::stable_sort(raycasters.begin(), raycasters.end(), [](GraphicRaycaster* a, GraphicRaycaster* b) {
        return Above(*a->GetComponent<Canvas>(), *b->GetComponent<Canvas>());
    });
    for (GraphicRaycaster* r : raycasters) r->Raycast(screenPoint, out);
    return out;
}

GameObject* GraphicRaycaster::Hit(const glm::vec2& screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool GraphicRaycaster::IsPointerOverUI(const glm::vec2& screenPoint) {
    return Hit(screenPoint) != nullptr;
}

}  // namespace Engine
