#pragma once
// Loads the level of the player's progress, reads it, and preloads the next one; goes on once both
// have loaded.
#include <string>

#include "controller/GameFsm.h"
#include "platform/framework/UserDataBase.h"

namespace KivGF {

class GameFsmStateLoadLevel : public GameFsmStateBase {
public:
    void OnEnter(Game& owner, Machine& fsm) override;
    void OnUpdate(Game& owner, Machine& fsm, float dt) override;
    void OnExit(Game& owner, Machine& fsm, bool isShutdown) override;

private:
    void OnLevelLoaded(const std::string& path, const Framework::UserDataPtr& userData);
    void OnLevelPreloaded(const std::string& path, const Framework::UserDataPtr& userData);

    int _curLevelId = 0;
    std::string _curLevelName;
    bool _levelLoaded = false;
    bool _nextLevelLoaded = false;
    int _fixedLevelId = -1;
};

}  // namespace KivGF
