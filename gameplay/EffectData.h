#pragma once
// The record of an effect: where it plays, and how long it stays before it hides itself.
#include "gameplay/EntityData.h"

namespace KivGF {

class EffectData : public DefaultEntityData {
public:
    explicit EffectData(int typeId) : DefaultEntityData(typeId) {}
    EffectData(int entityId, int typeId) : DefaultEntityData(entityId, typeId) {}

    float KeepTime() const { return _keepTime; }
    void SetKeepTime(float seconds) { _keepTime = seconds; }

private:
    float _keepTime = 3;  // seconds; 0 or less: stays until someone hides it
};

}  // namespace KivGF
