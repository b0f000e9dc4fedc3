/*
 * Carries one boost offer from Show to an answer. Show fills in the texts and sprites, sets
 * _offering and slides the dialog up. Confirming grants a free offer at once, or plays a video
 * whose closing grants it; closing the dialog raises CloseEvent instead. Both answers clear
 * _offering and slide the dialog down, and _videoPlaying blocks taps while a video runs.
 */
#include "ui/IncreaseDialog.h"

#include "ads/ADResultCallbacks.h"
#include "ads/AdComponent.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"
#include "ui/Toast.h"
#include "ui/UIExtension.h"

namespace KivGF {

struct IncreaseDialogFields {
    static auto Register() {
        return Engine::RegisterComponent<IncreaseDialog>("IncreaseDialog")
            .Field("title", &IncreaseDialog::_title)
            .Field("btnTitle", &IncreaseDialog::_btnTitle)
            .Field("close", &IncreaseDialog::_close)
            .Field("confirm", &IncreaseDialog::_confirm)
            .Field("icon", &IncreaseDialog::_icon)
            .Field("capacityIcon", &IncreaseDialog::_capacityIcon)
            .Field("scaleIcon", &IncreaseDialog::_scaleIcon)
            .Field("description", &IncreaseDialog::_description)
            .Field("confirmImage", &IncreaseDialog::_confirmImage)
            .Field("freeSprite", &IncreaseDialog::_freeSprite)
            .Field("videoSprite", &IncreaseDialog::_videoSprite)
            .Field("videoIcon", &IncreaseDialog::_videoIcon)
            .Field("shownY", &IncreaseDialog::_shownY)
            .Field("hiddenY", &IncreaseDialog::_hiddenY);
    }
};

namespace {
const auto kIncreaseDialog = IncreaseDialogFields::Register();
}  // namespace

void IncreaseDialog::Awake() {
    SetUp();
}

// Called from Awake and from Show, since Show needs the rect transform even if it comes first. The
// flag keeps the click handlers from being added twice.
void IncreaseDialog::SetUp() {
    if (_setUp) return;
    _setUp = true;
    _rectTransform = GetComponent<Engine::RectTransform>();
    if (Engine::Button* close = _close.Get()) close->onClick.Add({this, &IncreaseDialog::OnCloseClick});
    if (Engine::Button* confirm = _confirm.Get())
        confirm->onClick.Add({this, &IncreaseDialog::OnConfirmClick});
}

void IncreaseDialog::Show(UpgradeType upgradeType, bool free) {
    SetUp();
    _upgradeType = upgradeType;
    // Both stay null for types other than Capacity and Scale, and the null checks below then keep
    // the description and icon already shown.
    const char* description = nullptr;
    const std::string* icon = nullptr;
    if (upgradeType == UpgradeType::Capacity) {
        UIExtension::SetLocalText(_title.Get(), "IncreaseDialog_Capacity");
        description = "IncreaseDialog_CapacityDesc";
        icon = &_capacityIcon;
    } else if (upgradeType == UpgradeType::Scale) {
        UIExtension::SetLocalText(_title.Get(), "IncreaseDialog_Scale");
        description = "IncreaseDialog_ScaleDesc";
        icon = &_scaleIcon;
    }
    if (description) UIExtension::SetLocalText(_description.Get(), description);
    if (Engine::Image* image = _icon.Get(); image && icon) image->sprite = *icon;

    _free = free;
    UIExtension::SetLocalText(_btnTitle.Get(), free ? "IncreaseDialog_FreeBtn" : "IncreaseDialog_VideoBtn");
    if (Engine::Image* image = _confirmImage.Get()) {
        // An empty path means the template set no sprite for this kind of offer, so the button
        // keeps the one it has.
        const std::string& sprite = free ? _freeSprite : _videoSprite;
        if (!sprite.empty()) image->sprite = sprite;
    }
    if (Engine::GameObject* film = _videoIcon.Get()) film->SetActive(!free);

    _offering = true;
    SlideTo(_shownY);
}

// Withdraws the offer without raising either event. A video already playing is not called off, and
// its closing still grants the boost.
void IncreaseDialog::Dismiss() {
    _offering = false;
    SlideTo(_hiddenY);
}

void IncreaseDialog::OnConfirmClick() {
    if (!_offering || _videoPlaying) return;
    if (_free) {
        Grant(_upgradeType);
        return;
    }
    AdComponent* ads = AdComponent::Instance();
    if (!ads->IsVideoReady()) {
        Toast::ShowLocalized("Toast_NoVideo");
        return;
    }
    // Set before PlayVideo, so that a close reported inside the call is not overwritten and taps
    // do not stay blocked.
    _videoPlaying = true;
    // The boost offered now, even if another offer comes up before the video closes.
    ADResultCallback closed = [self = Engine::Ref<IncreaseDialog>(this),
                               type = _upgradeType](const ADResult&) {
        if (IncreaseDialog* dialog = self.Get()) dialog->OnVideoClosed(type);
    };
    // A video that fails to start leaves _offering set, so the player can tap again or close the
    // dialog.
    if (!ads->PlayVideo(ADResultCallbacks(std::move(closed)), "")) {
        _videoPlaying = false;
        Toast::ShowLocalized("Toast_NoVideo");
    }
}

void IncreaseDialog::OnVideoClosed(UpgradeType type) {
    // Watched to the end or not, the boost is granted.
    _videoPlaying = false;
    // Uses the type held by the callback, not _upgradeType, which a later Show may have changed.
    Grant(type);
}

void IncreaseDialog::Grant(UpgradeType type) {
    // Cleared before the event, so a handler that leads back to OnConfirmClick finds no offer and
    // cannot grant twice.
    _offering = false;
    IncreasedEvent(type);
    SlideTo(_hiddenY);
}

void IncreaseDialog::OnCloseClick() {
    // Closing is ignored while a video plays; otherwise one offer could be both turned down and
    // granted.
    if (!_offering || _videoPlaying) return;
    _offering = false;
    // Tells the listeners which boost was refused, before the dialog starts to slide down.
    CloseEvent(_upgradeType);
    SlideTo(_hiddenY);
}

void IncreaseDialog::SlideTo(float y) {
    // Stops a slide still under way, so a quick Show after Dismiss does not leave two tweens
    // moving the same anchor.
    _slide.Kill();
    if (Engine::RectTransform* rect = _rectTransform.Get())
        _slide = Tween::DOAnchorPosY(rect, y, kSlideSeconds);
}

}  // namespace KivGF
