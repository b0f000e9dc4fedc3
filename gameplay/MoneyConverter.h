#pragma once
// The sell point's machine. Each collection the collector takes out of the hole flies onto the belt's
// entry ("CollectionEnter") and vanishes in a puff; a money bundle worth the same comes out at
// "MoneyStart", slides to "MoneyEnd" and on to its cell on the pile around "MoneyStoack", where it comes
// into play. Gold is credited only when the hole swallows a bundle.
#include <glm/glm.hpp>

#include "base/util/Decimal.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Transform;
}
namespace Framework {
class GameEventArgs;
}

namespace KivGF {

class Collection;
class Collector;

class MoneyConverter : public Engine::Component {
public:
    glm::vec3 UnitSize{1, 0.2f, 0.45f};  // pile cell: x step, layer height, z step

    void ShowMoney(const Decimal& price);
    void PlayCollectEffect(int id);
    // A world position on the pile (by its name a local one): 25 cells a layer, 5 rows along x and 5
    // columns along z, each further 25 bundles a layer higher.
    glm::vec3 GetLolcalPositionForIndex(int index) const;
    int MoneyIndex() const { return _moneyIndex; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnCollected(Collection& collection);
    void OnShowEntitySuccess(const void* sender, const Framework::GameEventArgs& e);
    int Sender() const;

    Engine::Ref<Collector> _collector;
    Engine::Ref<Engine::Transform> _collectionEnterPoint;
    Engine::Ref<Engine::Transform> _moneyStartPoint;
    Engine::Ref<Engine::Transform> _moneyEndPoint;
    Engine::Ref<Engine::Transform> _moneyStoack;
    int _moneyIndex = 0;
    int _columCount = 5;
    int _rowCount = 5;
    bool _subscribed = false;
};

}  // namespace KivGF
