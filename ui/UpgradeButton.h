#pragma once
// One card of the upgrade panel: raises one upgrade of the hole by a level. It shows the level the
// purchase leads to and how it is paid: the gold price while the gold suffices, a rewarded video
// otherwise. The shown level is the upgrade's count over the whole game; the price follows the count
// of the current level and the level played (the upgrade formulas).
//
// The card's parts are found by name: the texts "Level" and "ButtonText" among its descendants and the
// button on its own object. Optionally the template names the pay strip's image and its two looks, a
// sprite and an icon object for gold and for video, which the price refresh switches between.
#include <string>

#include "ads/ADResult.h"
#include "base/util/Decimal.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIText.h"

namespace KivGF {

class UpgradeButton : public Engine::Component {
public:
    static constexpr int kCurrencyDigits = 1;

    // The upgrade's level over the whole game (what the panel shows, less one).
    virtual int GetLevel() = 0;
    // The gold price of the next level.
    virtual Decimal GetPrice() = 0;
    // Applies one level (the progress store saves and announces it) and plays the upgrade's chime.
    virtual void OnUpgraded() = 0;

    void OnClick();
    void Refresh();
    void SetLevel(int level);
    void SetPrice(const Decimal& price);
    // Pays again at today's price; too little gold by now shows "Toast_NoGold" and changes nothing.
    void PayWithGold();
    // No video ready shows "Toast_NoVideo"; a video watched to the end buys one level, any other end
    // nothing. Taps while the card's video plays ask for no other.
    void PayWithVideoAd();

    bool GoldEnough() const { return _goldEnough; }
    Engine::UIText* LevelText() const { return _level.Get(); }
    Engine::UIText* ButtonText() const { return _buttonText.Get(); }
    Engine::Button* Button() const { return _button.Get(); }

    void Awake() override;

private:
    friend struct UpgradeButtonFields;
    void OnVideoClosed(const ADResult& result);
    void ShowPayMode();

    Engine::Ref<Engine::UIText> _level;
    Engine::Ref<Engine::UIText> _buttonText;
    Engine::Ref<Engine::Button> _button;
    bool _goldEnough = true;
    bool _videoPlaying = false;

    // The pay strip's looks (all optional).
    Engine::Ref<Engine::Image> _payImage;
    std::string _goldSprite, _videoSprite;
    Engine::Ref<Engine::GameObject> _goldIcon, _videoIcon;
};

}  // namespace KivGF
