// Messages of the publisher plug-in to the SDK object (ad results, login answers): the first byte picks
// the callback, the rest is its text. The game runs past its start first, so the messages reach the real
// handlers; none of them may crash on any text. The callback texts' own reader is fed the same text.
#include <vector>

#include "FuzzSupport.h"
#include "ads/EAdsCallBack.h"
#include "platform/engine/World.h"
#include "platform/engine/scene/SceneManager.h"
#include "sdk/RavSDKManager.h"
#include "sdk/Util.h"

namespace {
Engine::World& Game() {
    static Engine::World* world = [] {
        Engine::WorldOptions o;
        o.assetRoot = HOLE_SOURCE_ASSETS;
        o.dataDir = Fuzz::Scratch() / "data";
        auto* w = new Engine::World(o);  // lives as long as the fuzzer
        w->RunLoadHooks();
        Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Launch.scene");
        w->Frames(240, 1.0 / 60);
        return w;
    }();
    return *world;
}

const std::vector<std::string>& Callbacks() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"onVideoRewardedCallback",      "onBackPressedCallback",
                                      "onLoginSuccessCallback",       "onLoginFaildCallback",
                                      "onSwitchLoginSuccessCallback", "onSwitchLoginFaildCallback"};
        for (int k = 0; k <= static_cast<int>(RavSDK::EAdsCallBack::onNativeAdVisibleCallback); ++k)
            n.push_back(RavSDK::EAdsCallBackName(static_cast<RavSDK::EAdsCallBack>(k)));
        const size_t plain = n.size();
        for (size_t i = 0; i < plain; ++i) n.push_back(n[i] + "IOS");
        return n;
    }();
    return names;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    if (size == 0) return 0;
    Engine::World& world = Game();
    const std::string text(Fuzz::Text(data + 1, size - 1));
    (void)RavSDK::Util::DataParse(text);
    world.SendMessage(RavSDK::RavSDKManager::adsObjName, Callbacks()[data[0] % Callbacks().size()], text);
    world.Frame(1.0 / 60);
    return 0;
}
