/*
 * Loads the current level and, once that is read, preloads its successor at the far end of the
 * bridge. The chain runs on callbacks: OnEnter requests the level, OnLevelLoaded reads it and
 * requests the preload, and OnLevelPreloaded records the next born point. OnSceneLoaded steps in
 * between to place the new scene early. OnUpdate leaves once both flags are up, and OnExit
 * detaches the handlers.
 */
#include "flow/states/GameFsmStateLoadLevel.h"

#include "base/setting/GameSetting.h"
#include "controller/Game.h"
#include "gameplay/Bridge.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/PlayerBornPosition.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "gameplay/camera/CameraFollower.h"
#include "level/DRLevel.h"
#include "level/LevelSceneManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

void GameFsmStateLoadLevel::OnEnter(Game& owner, Machine& fsm) {
    GameFsmStateBase::OnEnter(owner, fsm);
    _levelLoaded = false;
    _nextLevelLoaded = false;
    // Off while the level is swapped; GameFsmStatePlaying turns it on again.
    CameraFollower::Instance()->SetTween(false);
    auto* levels = LevelSceneManager::Instance();
    levels->OnLevelSceneLoadEvent.Add({this, &GameFsmStateLoadLevel::OnLevelLoaded});
    levels->OnLevelScenePreloadEvent.Add({this, &GameFsmStateLoadLevel::OnLevelPreloaded});
    // Empty means no preload is pending, which makes OnSceneLoaded ignore the scene of the current
    // level.
    _preloadPath.clear();
    _sceneLoaded = Engine::SceneManager::sceneLoaded().Connect({this, &GameFsmStateLoadLevel::OnSceneLoaded});

    auto& user = Framework::GameEntry::GetComponent<UserComponent>();
    const int id = _fixedLevelId == -1 ? user.GetCurLogicLevelId()
                                       : DRLevel::IdOf(Engine::Text::Format("Level{0}", _fixedLevelId));
    _curLevelId = id;
    _curLevelName = DRLevel::AssetNameOf(id).value_or("");
    levels->Load(DRLevel::ScenePath(_curLevelName), nullptr);
    // The controller keeps the id and name because the restart and the crossing build their unload
    // path from CurrentLevelName.
    owner.CurrentLevelId = _curLevelId;
    owner.CurrentLevelName = _curLevelName;
    user.SetLogicLevelId(_curLevelId);
}

void GameFsmStateLoadLevel::OnLevelLoaded(const std::string& path, const Framework::UserDataPtr&) {
    Game& game = *Game::Instance();
    LevelReader* reader = LevelReader::Instance();
    reader->Read(path);
    reader->ResetLevelScale();
    if (Engine::Transform* born = game.PlayerBornPint.Get()) {
        // Both entities move together; on the very first level neither exists yet, and
        // GameFsmStateLoadPlayer creates them.
        if (MoverEntity* mover = game.Mover.Get()) mover->transform().SetPosition(born->position());
        if (PlayerEntity* player = game.Player.Get()) player->transform().SetPosition(born->position());
    }
    _levelLoaded = true;
    if (auto next =
            DRLevel::AssetNameOf(Framework::GameEntry::GetComponent<UserComponent>().GetNextLogicLevelId())) {
        // Stored before the preload is requested, because OnSceneLoaded recognises the scene by
        // this path.
        _preloadPath = DRLevel::ScenePath(*next);
        LevelSceneManager::Instance()->Prelaod(_preloadPath, nullptr);
    }
}

void GameFsmStateLoadLevel::OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode) {
    if (!_preloadPath.empty() && scene.path() == _preloadPath) PlaceNextLevel(_preloadPath);
}

void GameFsmStateLoadLevel::OnLevelPreloaded(const std::string& path, const Framework::UserDataPtr&) {
    Engine::GameObject* root = LevelReader::FindLevelRoot(path);
    if (!root) return;  // the flow cannot go on without the next level's root
    // Usually the second placement of the same root. Repeating it does no harm, since scale and z
    // are assigned outright and don't build on their earlier values.
    PlaceNextLevel(path);
    auto* born = root->GetComponentInChildren<PlayerBornPosition>(true);
    Game::Instance()->PlayerNextBornPoint = born ? &born->transform() : nullptr;
    _nextLevelLoaded = true;
}

void GameFsmStateLoadLevel::PlaceNextLevel(const std::string& path) {
    Engine::GameObject* root = LevelReader::FindLevelRoot(path);
    if (!root) return;
    // GameFsmStateGoNext grows the hole's body to this same factor in x and z, so hole and level
    // match in size after the crossing.
    const float s = Upgrade::ScaleValue(GameSetting::Current().NextSceneScaleLevel);
    root->transform().SetLocalScale({s, s, s});
    Bridge* bridge = LevelReader::Instance()->Bridge.Get();
    if (bridge && bridge->EndPoint()) {
        glm::vec3 p = root->transform().position();
        // Only z follows the bridge: a root at (1, 0, 0) with the bridge ending at z = 40 goes to
        // (1, 0, 40).
        p.z = bridge->EndPoint()->position().z;
        root->transform().SetPosition(p);
    }
}

void GameFsmStateLoadLevel::OnUpdate(Game& owner, Machine& fsm, float dt) {
    GameFsmStateBase::OnUpdate(owner, fsm, dt);
    if (_levelLoaded && _nextLevelLoaded) ChangeState(fsm, GameFsmState::GameFsmStateLoadPlayer);
}

void GameFsmStateLoadLevel::OnExit(Game& owner, Machine& fsm, bool isShutdown) {
    GameFsmStateBase::OnExit(owner, fsm, isShutdown);
    auto* levels = LevelSceneManager::Instance();
    levels->OnLevelSceneLoadEvent.Remove({this, &GameFsmStateLoadLevel::OnLevelLoaded});
    levels->OnLevelScenePreloadEvent.Remove({this, &GameFsmStateLoadLevel::OnLevelPreloaded});
    // Ends the engine's scene callback here, since the state object lives on and must not place
    // scenes loaded later.
    _sceneLoaded.Reset();
    _fixedLevelId = -1;
}

}  // namespace KivGF
