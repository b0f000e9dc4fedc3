#pragma once
// Everything that can be swallowed and counted: collections, money bundles, next-level items.
// ActiveRigidBody makes the object take part in the level; kinds say what that means through
// BeforeActive (true: the kind does it all itself) and OnActive.
#include "gameplay/Entity.h"

namespace KivGF {

class DropInHoleAble : public Entity {
public:
    void ActiveRigidBody();
    bool Dead() const { return _dead; }

protected:
    virtual void OnDead() {}
    virtual void OnActiveFalse() {}
    virtual bool BeforeActive() { return false; }
    virtual void OnActive() {}

    bool _dead = false;
    bool _active = false;
};

}  // namespace KivGF
