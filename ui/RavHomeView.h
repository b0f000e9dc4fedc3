#pragma once
// The publisher's compliance links on a start screen: more games, the age tip, the privacy policy and
// the user agreement, each a button the designers point it at. A click becomes a plug-in call through the
// user services or the ad bridge. Each time the view is switched on it asks the plug-in again whether the
// age tip is to be offered and whether the channel is one that shows more games.
#include "platform/engine/object/Component.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Button;
}

namespace RavSDK {

class RavHomeView : public Engine::Component {
public:
    static constexpr const char* kMoreGamesChannel = "oppo";  // found anywhere in the lower-cased channel

    Engine::Ref<Engine::Button> moreGameBtn;
    Engine::Ref<Engine::Button> ageTipBtn;
    Engine::Ref<Engine::Button> privacyBtn;
    Engine::Ref<Engine::Button> userAgreeBtn;

    void OnMoreGameClick();
    void OnAgeTipClick();
    // Both do nothing without the ad bridge.
    void OnPrivacyClick();
    void OnUserAgreeClick();
    // Whether the app's channel (asked of the ad bridge, logged) is a channel that shows more games; no
    // bridge or no channel is not.
    static bool IsChannelOppo();
    // Whether the plug-in's under-age level asks for the age tip: any level but 0, negative ones too.
    static bool OffersAgeTip();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace RavSDK
