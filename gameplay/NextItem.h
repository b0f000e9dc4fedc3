#pragma once
// An item that leads on to the next level: hidden under the ground until enough of the level is
// collected, then it rises and can be swallowed; swallowing one opens the way on. One per language
// group (the reader keeps those of the language the game runs in).
#include "gameplay/DropInHoleAble.h"
#include "platform/framework/Language.h"

namespace KivGF {

class NextItem : public DropInHoleAble {
public:
    Framework::Language Language = Framework::Language::English;

protected:
    void OnCreate() override;
    bool BeforeActive() override { return true; }
    void OnActive() override;
    void OnDead() override;
};

}  // namespace KivGF
