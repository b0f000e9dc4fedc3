#pragma once
// The bridge at the end of a level: where the hole starts its crossing ("BridgeStart"), where it lands
// in the next level ("BridgeEnd"), and the pieces (children of "BridgeItems") that grow one after
// another when the way opens. The three are direct children of the bridge's object.
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class Bridge : public Engine::Component {
public:
    Engine::Transform* StartPoint() const { return _startPoint.Get(); }
    Engine::Transform* EndPoint() const { return _endPoint.Get(); }

    void Awake() override;
    // Piece i of n grows to full size over seconds / n, starting at i × seconds / n.
    void ShowAnim(float seconds);

private:
    Engine::Ref<Engine::Transform> _startPoint;
    Engine::Ref<Engine::Transform> _endPoint;
    std::vector<Engine::Ref<Engine::Transform>> _items;
};

}  // namespace KivGF
