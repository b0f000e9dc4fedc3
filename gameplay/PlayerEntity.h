#pragma once
// The player's hole. Here: what the level flow and the level reader ask of it (take a swallowed
// collection, empty, follow the mover, go back under its group, the ring "Body" the flow scales);
// the hole's own behaviour (capacity, doors, arrows) belongs to its own work.
#include "controller/IScaleIncreaseTarget.h"
#include "gameplay/Entity.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"

namespace Engine {
class Transform;
}

namespace KivGF {

class Collection;
class MoverEntity;

class PlayerEntity : public Entity, public IScaleIncreaseTarget {
public:
    virtual void AddCollection(Collection& collection);  // its weight goes into the hole
    virtual void ClearCollection();
    void IncreaseScale(float scale) override;
    // The hole moves to the transform's world position (rotation and scale are not copied).
    void MoverHandler(Engine::Transform& moverTransform);
    // Follows the mover from now on through MoverHandler: one subscription for the pair, so the same mover
    // again adds none. The subscription goes with the hole.
    void FollowMover(MoverEntity& mover);
    // Back under the object it was shown under.
    void ResetParent();
    // The ring: the direct child "Body", or the hole itself when the template has none.
    Engine::Transform& Body() const;

    int CollectedWeight() const { return _weight; }
    float ScaleIncreaseValue() const { return _scaleIncrease; }

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;

private:
    int _weight = 0;
    float _scaleIncrease = 1;
    Engine::Ref<Engine::Transform> _originalParent;
    Engine::Ref<MoverEntity> _followed;
    Engine::ScopedConnection _moverFollow;
};

}  // namespace KivGF
