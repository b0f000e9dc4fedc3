#pragma once
// The user-agreement button on its own: the button on the same object opens the page through the ad bridge;
// without the bridge a click does nothing.
#include "platform/engine/object/Component.h"

namespace RavSDK {

class UserAgreeBtn : public Engine::Component {
public:
    void Click();

    void Start() override;
};

}  // namespace RavSDK
