/*
 * Looks up the bridge's end points and pieces by child name in Awake, then grows the pieces in
 * child order with staggered tweens. ShowAnim works from the list Awake fills, so before that it
 * does nothing.
 */
#include "gameplay/Bridge.h"

#include "gameplay/TransformFind.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kBridge = Engine::RegisterComponent<Bridge>("Bridge");
}  // namespace

void Bridge::Awake() {
    _startPoint = TransformFind::DirectChild(transform(), "BridgeStart");
    _endPoint = TransformFind::DirectChild(transform(), "BridgeEnd");
    _items.clear();
    if (Engine::Transform* items = TransformFind::DirectChild(transform(), "BridgeItems")) {
        for (int i = 0; i < items->childCount(); ++i) {
            Engine::Transform* piece = items->GetChild(i);
            // Hidden by scale, not switched off, so ShowAnim only has to tween the scale.
            piece->SetLocalScale(glm::vec3(0));
            _items.emplace_back(piece);
        }
    }
}

void Bridge::ShowAnim(float seconds) {
    if (_items.empty()) return;
    // Four pieces over 2 s take 0.5 s each; the last starts at 1.5 s.
    const float each = seconds / static_cast<float>(_items.size());
    for (size_t i = 0; i < _items.size(); ++i)
        if (Engine::Transform* piece = _items[i].Get())
            Tween::DOScale(piece, 1.f, each).SetDelay(each * static_cast<float>(i));
}

}  // namespace KivGF
