#pragma once
// Loads the level of the player's progress, reads it, and preloads the next one; goes on once both
// have loaded.
#include <string>

#include "controller/GameFsm.h"
#include "platform/engine/object/ScopedConnection.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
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
    // The engine tells of a loaded scene before its first frame is drawn; the preloaded level is placed
    // then, so it is never seen at the origin over the current one.
    void OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);
    // Scales the next level's root and puts it at the end of the current level's bridge.
    static void PlaceNextLevel(const std::string& path);

    int _curLevelId = 0;
    std::string _curLevelName;
    bool _levelLoaded = false;
    bool _nextLevelLoaded = false;
    int _fixedLevelId = -1;
    std::string _preloadPath;
    Engine::ScopedConnection _sceneLoaded;
};

}  // namespace KivGF
