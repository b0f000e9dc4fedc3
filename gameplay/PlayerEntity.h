#pragma once
// The player's hole: a ring on the ground whose opening swallows what passes over it. It follows the
// mover, keeps the swallowed collections (oldest first) and their weight, and closes when the weight
// reaches its capacity: the doors slide over the opening, the trigger volume stops catching, the full
// label shows, the mover speeds up and an arrow points to the sell point. Selling takes collections
// out one by one; the hole reopens on the first one taken out, whatever weight is left.
#include <vector>

#include "controller/IScaleIncreaseTarget.h"
#include "gameplay/Entity.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class ChangeLayer;
class Collection;
class DoorWhenFull;
class MoverEntity;
class PlayerIndicator;

class PlayerEntity : public Entity, public IScaleIncreaseTarget {
public:
    static constexpr float kFullSpeedAppend = 4;  // m/s the mover gains while the hole is full

    void AddCollection(Collection& collection);
    // The oldest swallowed collection, taken out of the hole; null when it is empty.
    Collection* GetCollection();
    void ClearCollection();
    void RefreshFullState(bool force);
    void SetFull(bool full, bool force);
    void OpenDoor(bool tween);
    void CloseDoor(bool tween);
    void SetScale(float s);
    void IncreaseScale(float scale) override;
    void SetCapacity(int capacity) { _capacity = capacity; }
    // The hole moves to the transform's world position (rotation and scale are not copied).
    void MoverHandler(Engine::Transform& moverTransform);
    // Follows the mover from now on through MoverHandler: one subscription for the pair, so the same mover
    // again adds none. The subscription goes with the hole.
    void FollowMover(MoverEntity& mover);
    // Back under the object it was shown under.
    void ResetParent();
    void InitIndicator();
    // The ring: the direct child "Body", or the hole itself when the template has none.
    Engine::Transform& Body() const;

    int Capacity() const { return _capacity; }
    int CurrentWeight() const { return _currentWeight; }
    bool Full() const { return _full; }
    size_t CollectionCount() const { return _collections.size(); }

    void Awake() override;
    void Update() override;

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnHide(bool isShutdown, const Framework::UserDataPtr& userData) override;

private:
    void ShowFullText(bool show);
    void OnUpgradeLevelChanged(const void* sender, const Framework::GameEventArgs& e);

    std::vector<Engine::Ref<Collection>> _collections;
    int _capacity = 10;
    int _currentWeight = 0;
    bool _full = false;
    Engine::Ref<DoorWhenFull> _doorWhenFull;
    Engine::Ref<ChangeLayer> _changeLayer;
    Engine::Ref<PlayerIndicator> _playerIndicator;
    Engine::Ref<Engine::Transform> _body;
    Engine::Ref<Engine::Transform> _originalParent;
    Engine::Ref<Engine::Transform> _fullText;
    Engine::Ref<MoverEntity> _followed;
    Engine::ScopedConnection _moverFollow;
    Framework::EventSubscription _upgradeChanged;  // while shown
};

}  // namespace KivGF
