#pragma once
// An item that leads on to the next level: hidden until enough of the level is collected, one per
// language group (the reader keeps those of the language the game runs in).
#include "gameplay/DropInHoleAble.h"
#include "platform/framework/Language.h"

namespace KivGF {

class NextItem : public DropInHoleAble {
public:
    Framework::Language Language = Framework::Language::English;

protected:
    bool BeforeActive() override { return true; }
    void OnActive() override;
};

}  // namespace KivGF
