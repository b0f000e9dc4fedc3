/*
 * Gathers the upgrade cards under its object, switches the panel's input and alpha through one
 * CanvasGroup, and refreshes the cards when user data changes. Each entry point that needs the
 * group runs EnsureInited first, so Show or Hide may come before Awake. Show and Hide set the
 * input flags themselves and leave the alpha to Fade, which keeps a single tween for reuse.
 */
#include "ui/UpgradeView.h"

#include <functional>

#include "gameplay/UserDataChangedEvent.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "ui/UpgradeButton.h"

namespace KivGF {

namespace {
const auto kUpgradeView = Engine::RegisterComponent<UpgradeView>("UpgradeView");
}  // namespace

void UpgradeView::Awake() {
    EnsureInited();
}

// The flag guards only this path; a direct call to Init collects the cards again.
void UpgradeView::EnsureInited() {
    if (!_inited) Init();
}

void UpgradeView::Init() {
    _inited = true;
    std::vector<UpgradeButton*> buttons;
    gameObject().GetComponentsInChildren(buttons, true);
    _upgradeButtons.assign(buttons.begin(), buttons.end());
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    _canvasGroup = group ? group : gameObject().AddComponent<Engine::CanvasGroup>();
}

void UpgradeView::OnEnable() {
    _userDataChanged = Framework::EventSubscription(
        UserDataChangedEvent::EventId, Framework::EventHandler(this, &UpgradeView::UserDataChangedHandler));
}

void UpgradeView::OnDisable() {
    _userDataChanged.Reset();
}

void UpgradeView::Show() {
    EnsureInited();
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    Fade(false, true);
    // Changes made while the panel was disabled raised no refresh here, so the cards are brought
    // up to date on showing.
    RefreshButtons();
}

void UpgradeView::Hide(bool tween) {
    EnsureInited();
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    Fade(true, tween);
}

void UpgradeView::Fade(bool fadeOut, bool tween) {
    EnsureInited();
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    if (!tween) {
        _fadeTweener.Pause();  // a fade-in still running would undo this
        group->SetAlpha(fadeOut ? 0.f : 1.f);
        return;
    }
    // A paused or finished tween is kept and reused. For example, Show, then Hide(false) after 0.2
    // s, pauses it and sets alpha 0; the next Show restarts the same tween from 0 to 1 over the
    // full 0.5 s.
    if (!_fadeTweener.IsActive()) {
        // The fade always starts from transparent, whatever the alpha when it is made: a fade that
        // started from an opaque panel would never show anything, and its rewind would never hide it.
        Engine::Ref<Engine::CanvasGroup> target(group);
        std::function<float()> fromTransparent = [] { return 0.f; };
        // Holds a Ref and checks it at each step, because the tween outlives this call and the
        // group may be gone by then.
        std::function<void(float)> setAlpha = [target](float alpha) {
            if (Engine::CanvasGroup* g = target.Get()) g->SetAlpha(alpha);
        };
        // Without SetAutoKill(false) the tween would be discarded on completion, leaving nothing
        // to rewind or restart.
        _fadeTweener = Tween::To(std::move(fromTransparent), std::move(setAlpha), 1.f, kFadeSeconds)
                           .SetTarget(group)
                           .SetAutoKill(false);
    }
    if (fadeOut) {
        _fadeTweener.Rewind();
        group->SetAlpha(0);  // a fade not yet begun has no start value to rewind to
    } else {
        _fadeTweener.Restart();
    }
}

void UpgradeView::UserDataChangedHandler(const void*, const Framework::GameEventArgs&) {
    RefreshButtons();
}

void UpgradeView::RefreshButtons() {
    for (const Engine::Ref<UpgradeButton>& button : _upgradeButtons)
        if (UpgradeButton* b = button.Get()) b->Refresh();
}

}  // namespace KivGF
