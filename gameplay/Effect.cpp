/*
 * Shows an effect, hangs it on its owner if it has one, and hides it when its time is up. Without
 * an EffectData record, Data is null and the later steps do nothing beyond the base class.
 */
#include "gameplay/Effect.h"

#include "gameplay/EffectData.h"
#include "gameplay/EntityExtension.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kEffect = Engine::RegisterComponent<Effect>("Effect");
}  // namespace

void Effect::OnShow(const Framework::UserDataPtr& userData) {
    Entity::OnShow(userData);
    Data = Framework::UserDataAs<EffectData>(userData);
    if (!Data) return;
    // A repeated show must start its time afresh.
    m_ElapseSeconds = 0;
    // Id 0 means no owner. If the owner is not found, the effect stays where Entity::OnShow placed
    // it.
    if (Data->OwnerEntityId != 0 && EntityExtension::GetGameEntity(Data->OwnerEntityId))
        Framework::GameEntry::Entity().AttachEntity(Id(), Data->OwnerEntityId, Data->Parent.Get());
}

void Effect::OnAttachTo(Framework::EntityLogic& parentEntity, Engine::Transform& parentTransform,
                        const Framework::UserDataPtr& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    // Places it relative to its new parent.
    if (Data) transform().SetLocalPosition(Data->LocalPosition);
}

void Effect::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!Data) return;
    m_ElapseSeconds += elapseSeconds;
    if (Data->KeepTime() > 0 && m_ElapseSeconds >= Data->KeepTime()) EntityExtension::HideEntity(*this);
}

}  // namespace KivGF
