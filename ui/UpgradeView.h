#pragma once
// The upgrade panel: the strip of upgrade cards the home form shows while the hole stands in the
// upgrade zone. Showing lets it take taps and fades it in from transparent over 0.5 s; hiding stops the
// taps and makes it transparent, at once either way (the tweened hide rewinds the fade-in). While it is
// enabled every change of the progress record refreshes the cards, so gold earned or spent anywhere
// switches their prices and payment modes.
//
// It gets ready when it is made, or on the first Show or Hide if that comes earlier (a panel whose
// object has never been active).
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/framework/EventSubscription.h"
#include "platform/framework/GameEventArgs.h"
#include "platform/tween/Tweener.h"

namespace KivGF {

class UpgradeButton;

class UpgradeView : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;  // scaled time

    void Init();
    void Show();
    void Hide(bool tween);
    void Fade(bool fadeOut, bool tween);

    const std::vector<Engine::Ref<UpgradeButton>>& Buttons() const { return _upgradeButtons; }
    Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UserDataChangedHandler(const void* sender, const Framework::GameEventArgs& e);
    void RefreshButtons();
    void EnsureInited();

    std::vector<Engine::Ref<UpgradeButton>> _upgradeButtons;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Tween::Tweener _fadeTweener;  // the one fade-in, kept and replayed
    bool _inited = false;
    Framework::EventSubscription _userDataChanged;
};

}  // namespace KivGF
