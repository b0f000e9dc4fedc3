#pragma once
// A short-lived effect entity (a sold collection's puff at the sell point): it may attach to an owner
// entity under a named transform, and hides itself once its keep time has passed.
#include <memory>

#include "gameplay/Entity.h"

namespace KivGF {

class EffectData;

class Effect : public Entity {
public:
    std::shared_ptr<EffectData> Data;

protected:
    void OnShow(const Framework::UserDataPtr& userData) override;
    void OnAttachTo(Framework::EntityLogic& parentEntity, Engine::Transform& parentTransform,
                    const Framework::UserDataPtr& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    float m_ElapseSeconds = 0;
};

}  // namespace KivGF
