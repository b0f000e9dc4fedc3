#pragma once
// The boost dialog: slides up while the hole stands on a boost item and offers its boost, free or for a
// rewarded video. The confirm button grants it (IncreasedEvent), the close button turns it down
// (CloseEvent); either slides the dialog down. A video offer grants the boost when the video closes,
// whether or not it was watched to the end; with no video ready it shows "Toast_NoVideo" and stays up.
//
// One answer per offer: once the boost was granted or turned down (or a video is playing for it),
// further taps do nothing until the next Show, so a double tap never grants twice.
//
// The dialog slides its own rect transform's anchored y: up to `shownY`, down to `hiddenY` (0.5 s
// each). The template sets both for its layout.
#include <string>

#include "ads/ADResult.h"
#include "gameplay/UpgradeType.h"
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Object.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIText.h"
#include "platform/tween/Tweener.h"

namespace KivGF {

class IncreaseDialog : public Engine::Component {
public:
    using IncreasedHandler = Engine::Delegate<void(UpgradeType)>;
    using CloseHandler = Engine::Delegate<void(UpgradeType)>;

    static constexpr float kSlideSeconds = 0.5f;  // scaled time
    static constexpr float kShownY = 350;         // canvas units, unless the template says otherwise
    static constexpr float kHiddenY = -240;

    Engine::MulticastDelegate<UpgradeType> IncreasedEvent;
    Engine::MulticastDelegate<UpgradeType> CloseEvent;

    // Capacity and Scale set their title, description and icon; other types keep what was shown.
    void Show(UpgradeType upgradeType, bool free);
    void Dismiss();
    void OnConfirmClick();
    void OnCloseClick();

    UpgradeType CurrentType() const { return _upgradeType; }
    bool Free() const { return _free; }
    // An offer is waiting for the player's answer.
    bool Offering() const { return _offering; }
    float ShownY() const { return _shownY; }
    float HiddenY() const { return _hiddenY; }
    Engine::Button* Confirm() const { return _confirm.Get(); }
    Engine::Button* Close() const { return _close.Get(); }
    Engine::UIText* Title() const { return _title.Get(); }
    Engine::UIText* ButtonTitle() const { return _btnTitle.Get(); }
    Engine::Image* Icon() const { return _icon.Get(); }

    void Awake() override;

private:
    friend struct IncreaseDialogFields;
    void SetUp();
    void Grant(UpgradeType type);
    void SlideTo(float y);
    void OnVideoClosed(UpgradeType type);

    Engine::Ref<Engine::UIText> _title;
    Engine::Ref<Engine::UIText> _btnTitle;
    Engine::Ref<Engine::Button> _close;
    Engine::Ref<Engine::Button> _confirm;
    Engine::Ref<Engine::Image> _icon;
    std::string _capacityIcon, _scaleIcon;  // sprite asset paths
    Engine::Ref<Engine::RectTransform> _rectTransform;
    bool _free = false;
    UpgradeType _upgradeType = UpgradeType::None;

    // Looks of the template (all optional): a one-line description, the confirm button's sprite for a
    // free and for a video offer, and the film icon shown on a video offer.
    Engine::Ref<Engine::UIText> _description;
    Engine::Ref<Engine::Image> _confirmImage;
    std::string _freeSprite, _videoSprite;
    Engine::Ref<Engine::GameObject> _videoIcon;
    float _shownY = kShownY, _hiddenY = kHiddenY;

    bool _setUp = false;
    bool _offering = false;
    bool _videoPlaying = false;
    Tween::Tweener _slide;
};

}  // namespace KivGF
