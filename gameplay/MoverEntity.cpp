#include "gameplay/MoverEntity.h"

#include "gameplay/EntityData.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kMover = Engine::RegisterComponent<MoverEntity>("MoverEntity");
}  // namespace

void MoverEntity::OnShow(const Framework::UserDataPtr& userData) {
    Entity::OnShow(userData);
    if (auto data = Framework::UserDataAs<EntityData>(userData)) transform().SetLocalPosition(data->Position);
}

void MoverEntity::SetPosition(const glm::vec3& position) {
    transform().SetPosition(position);
    _lastStamp = transform().changeStamp();
    MoverTransformUpdateEvent.Invoke(transform());
}

void MoverEntity::LateUpdate() {
    if (transform().changeStamp() == _lastStamp) return;
    _lastStamp = transform().changeStamp();
    MoverTransformUpdateEvent.Invoke(transform());
}

}  // namespace KivGF
