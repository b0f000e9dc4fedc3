#pragma once
// A level's upgrade zone: while the player's hole stands in its trigger volume the upgrade panel is up.
// Entering also asks the controller's interstitial gate for an ad. The flag and the two events are
// class-wide, for every zone: listeners (the home form, the hole's indicator) read Enter already
// updated.
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/ProcessWide.h"
#include "platform/engine/physics/Collider.h"

namespace KivGF {

class Upgrader : public Engine::Component {
public:
    using Handler = Engine::MulticastDelegate<Upgrader&>;

    static Engine::ProcessWide<Handler> UpgraderEnterEvent;
    static Engine::ProcessWide<Handler> UpgraderExitEvene;
    // True while the hole is inside an upgrade zone.
    static Engine::ProcessWide<bool> Enter;

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    // A zone that goes away (its level unloads) with the hole inside lets it out, since no exit
    // comes from a collider that is gone.
    void OnDisable() override;

private:
    void Leave();
    bool _holdsPlayer = false;
};

}  // namespace KivGF
