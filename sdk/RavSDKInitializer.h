#pragma once
// Starts the SDK layer when the application loads, before the first scene: a load-time hook calls
// Initialize once per run.
namespace RavSDK {

class RavSDKInitializer {
public:
    static void Initialize();
};

}  // namespace RavSDK
