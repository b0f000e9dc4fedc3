#pragma once
// The privacy-policy button on its own: the button on the same object opens the page through the ad bridge;
// without the bridge a click does nothing.
#include "platform/engine/object/Component.h"

namespace RavSDK {

class PrivacyBtn : public Engine::Component {
public:
    void Click();

    void Start() override;
};

}  // namespace RavSDK
