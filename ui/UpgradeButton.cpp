/*
 * Shows an upgrade card's level, price and way of paying, and carries out the purchase. Subclasses
 * supply the level, the price and the effect; SetPrice sets _goldEnough, and both the look and
 * OnClick follow that flag, so a tap does what the card last showed. Paying with gold finishes
 * within the tap, while a video's result arrives later in OnVideoClosed. Both ways end in
 * OnUpgraded and then Refresh, in that order, because the new level and price can be read only
 * after the upgrade has been applied.
 */
#include "ui/UpgradeButton.h"

#include "ads/ADResultCallbacks.h"
#include "ads/AdComponent.h"
#include "base/util/MathUtil.h"
#include "gameplay/TransformFind.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"
#include "ui/Toast.h"
#include "ui/UIExtension.h"

namespace KivGF {

// The registered fields are private, so their addresses are taken inside this struct, which the
// class names as a friend.
struct UpgradeButtonFields {
    static auto Register() {
        return Engine::RegisterComponent<UpgradeButton>("UpgradeButton")
            .Field("payImage", &UpgradeButton::_payImage)
            .Field("goldSprite", &UpgradeButton::_goldSprite)
            .Field("videoSprite", &UpgradeButton::_videoSprite)
            .Field("goldIcon", &UpgradeButton::_goldIcon)
            .Field("videoIcon", &UpgradeButton::_videoIcon);
    }
};

namespace {
const auto kUpgradeButton = UpgradeButtonFields::Register();

constexpr int kNoGoldSound = 104;  // UI sound: not enough gold

// Null when the object or its text component is missing; SetLocalText ignores a null text, so a
// card without one of them still works.
Engine::UIText* TextOf(const Engine::Transform& root, const char* name) {
    Engine::Transform* part = TransformFind::DeepFind(root, name);
    return part ? part->gameObject().GetComponent<Engine::UIText>() : nullptr;
}

UserComponent& User() {
    return Framework::GameEntry::GetComponent<UserComponent>();
}
}  // namespace

// Only finds the parts and wires the button; the texts keep the template's content until Refresh
// or a setter is called.
void UpgradeButton::Awake() {
    _level = TextOf(transform(), "Level");
    _buttonText = TextOf(transform(), "ButtonText");
    _button = GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get()) button->onClick.Add({this, &UpgradeButton::OnClick});
}

void UpgradeButton::Refresh() {
    SetLevel(GetLevel());
    SetPrice(GetPrice());
}

void UpgradeButton::SetLevel(int level) {
    // The level the purchase leads to: a card never bought reads 1.
    UIExtension::SetLocalText(_level.Get(), "Upgrade_Level", level + 1);
}

void UpgradeButton::SetPrice(const Decimal& price) {
    // Gold equal to the price is enough: 50 gold pays a price of 50, while a price of 51 switches
    // the card to video. PayWithGold draws the line at the same place.
    _goldEnough = User().GetGold() >= price;
    if (_goldEnough)
        UIExtension::SetLocalText(_buttonText.Get(), "Upgrade_ButonGold",
                                  MathUtil::FormatCurrency(price, kCurrencyDigits));
    else
        UIExtension::SetLocalText(_buttonText.Get(), "Upgrade_ButonAd");
    ShowPayMode();
}

void UpgradeButton::ShowPayMode() {
    if (Engine::Image* image = _payImage.Get()) {
        const std::string& sprite = _goldEnough ? _goldSprite : _videoSprite;
        // An empty name means the template gives no sprite for this mode, so the image keeps the
        // one it has.
        if (!sprite.empty()) image->sprite = sprite;
    }
    if (Engine::GameObject* icon = _goldIcon.Get()) icon->SetActive(_goldEnough);
    if (Engine::GameObject* icon = _videoIcon.Get()) icon->SetActive(!_goldEnough);
}

void UpgradeButton::OnClick() {
    if (_goldEnough)
        PayWithGold();
    else
        PayWithVideoAd();
}

void UpgradeButton::PayWithGold() {
    // The gold may have changed since the card last showed its price.
    const Decimal price = GetPrice();
    if (User().GetGold() < price) {
        Toast::ShowLocalized("Toast_NoGold");
        Framework::GameEntry::Sound().PlayUISound(kNoGoldSound);
        return;
    }
    // The price is taken before OnUpgraded raises the level, and the local copy keeps it the one
    // that was checked against the gold.
    User().TakeGold(price);
    OnUpgraded();
    Refresh();
}

void UpgradeButton::PayWithVideoAd() {
    if (_videoPlaying) return;  // one video, one level: a second tap before it shows asks for nothing
    AdComponent* ads = AdComponent::Instance();
    if (!ads->IsVideoReady()) {
        Toast::ShowLocalized("Toast_NoVideo");
        return;
    }
    // The flag takes PlayVideo's answer, so a video that did not start leaves the button usable.
    // Once true, it holds until OnVideoClosed.
    _videoPlaying =
        ads->PlayVideo(ADResultCallbacks(ADResultCallback(this, &UpgradeButton::OnVideoClosed)), "");
}

void UpgradeButton::OnVideoClosed(const ADResult& result) {
    // Cleared before the result is looked at, so a video broken off early also lets the next tap
    // ask for another.
    _videoPlaying = false;
    if (result.Code != 0) return;  // closed before the reward
    OnUpgraded();
    Refresh();
}

}  // namespace KivGF
