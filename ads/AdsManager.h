#pragma once
// The SDK ad bridge component on the SDK scene object.
#include "platform/engine/Component.h"

namespace RavSDK {

class AdsManager : public Engine::Component {
public:
    static AdsManager* Instance();
    void Awake() override;
};

}  // namespace RavSDK
