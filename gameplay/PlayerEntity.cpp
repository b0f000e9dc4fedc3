#include "gameplay/PlayerEntity.h"

#include "gameplay/Collection.h"
#include "gameplay/EntityData.h"
#include "gameplay/MoverEntity.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kPlayer = Engine::RegisterComponent<PlayerEntity>("PlayerEntity");
}  // namespace

void PlayerEntity::OnShow(const Framework::UserDataPtr& userData) {
    Entity::OnShow(userData);
    _originalParent = transform().parent();
    if (auto data = Framework::UserDataAs<EntityData>(userData)) transform().SetLocalPosition(data->Position);
}

void PlayerEntity::AddCollection(Collection& collection) {
    _weight += collection.Weight;
}
void PlayerEntity::ClearCollection() {
    _weight = 0;
}
void PlayerEntity::IncreaseScale(float scale) {
    _scaleIncrease = scale;
}

void PlayerEntity::MoverHandler(Engine::Transform& moverTransform) {
    transform().SetPosition(moverTransform.position());
}

void PlayerEntity::FollowMover(MoverEntity& mover) {
    if (_moverFollow && _followed == &mover) return;
    _followed = &mover;
    _moverFollow = mover.MoverTransformUpdateEvent.Connect({this, &PlayerEntity::MoverHandler});
}

void PlayerEntity::ResetParent() {
    if (Engine::Transform* p = _originalParent.Get(); p && transform().parent() != p)
        transform().SetParent(p);
}

Engine::Transform& PlayerEntity::Body() const {
    Engine::Transform* body = transform().Find("Body");
    return body ? *body : transform();
}

}  // namespace KivGF
