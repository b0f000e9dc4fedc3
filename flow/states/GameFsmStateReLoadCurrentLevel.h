#pragma once
// Restart: unloads the current level and loads it again; the upgrades bought in it stay, and the
// preloaded next level is left alone.
#include <string>

#include "controller/GameFsm.h"
#include "platform/framework/UserDataBase.h"

namespace KivGF {

class GameFsmStateReLoadCurrentLevel : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
    void OnExit(Game& owner, Machine& fsm, bool isShutdown) override;

private:
    void OnLevelUnloaded(const std::string& path, const Framework::UserDataPtr& userData);
    void OnLevelLoaded(const std::string& path, const Framework::UserDataPtr& userData);
    bool _levelLoaded = false;
};

}  // namespace KivGF
