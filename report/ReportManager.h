#pragma once
// The reporting component of the SDK layer, on the SDK scene object for the whole run. It stays idle in
// this game: the level flow reports through the analytics adapter.
#include "platform/engine/Component.h"

namespace RavSDK {

class ReportManager : public Engine::Component {
public:
    // Set when the component is created.
    static ReportManager* Instance();

    void Awake() override;
};

}  // namespace RavSDK
