#pragma once
// The sell point's trigger zone: while the player hole stands in it, the swallowed collections are
// taken back out one at a time at a fixed pace and handed on (the converter flies each to the belt).
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Delegate.h"

namespace Engine {
class Collider;
}

namespace KivGF {

class Collection;

class Collector : public Engine::Component {
public:
    Engine::MulticastDelegate<Collection&> CollectedEvent;  // each collection taken out of the hole

    bool PlayerEnter() const { return _playerEnter; }

    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    bool _playerEnter = false;
    float _interval = 0.03f;     // seconds between two collections taken out
    float _intervalAddi = 0.1f;  // so the first one after entering is taken at once
};

}  // namespace KivGF
