#pragma once
// The crossing: the bridge grows, the hole rides over it into the preloaded level, the finished level
// unloads and the success form opens; home again once the player continues and the unload is done.
#include <string>

#include "controller/GameFsm.h"
#include "platform/framework/UserDataBase.h"
#include "platform/tween/TweenSequence.h"

namespace KivGF {

class GameFsmStateGoNext : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
    void OnExit(Game& owner, Machine& fsm, bool isShutdown) override;

    static constexpr float kBridgeSeconds = 2;
    static constexpr float kToBridgeSeconds = 0.5f;
    static constexpr float kCrossingSeconds = 5;
    static constexpr float kGrowSeconds = 4;

private:
    void OnFinish(Machine& fsm, const void* sender, const std::any& data);
    void OnLevelUnloaded(const std::string& path, const Framework::UserDataPtr& userData);
    void OnCrossed();
    bool _continue = false;
    bool _unload = false;
    Tween::TweenSequence _crossing;  // the ride over the bridge, while it runs
};

}  // namespace KivGF
