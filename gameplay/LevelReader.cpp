/*
 * Binds the reader to a loaded level and counts its collections down as they are swallowed. Read
 * finds the level's parts, zeroes the counters and activates the collections, which register
 * through AddCollection. SubCollection then lowers the count, passes the collection to the player
 * and raises the enough-collected moment when the configured ratio is reached. ShowNextItems
 * activates the next items Read kept, and SubNextItem tells the game when the first of them is
 * swallowed.
 */
#include "gameplay/LevelReader.h"

#include "base/setting/GameSetting.h"
#include "base/util/MathUtil.h"
#include "controller/Game.h"
#include "gameplay/Bridge.h"
#include "gameplay/Collection.h"
#include "gameplay/Collector.h"
#include "gameplay/NextItem.h"
#include "gameplay/PlayerBornPosition.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/Upgrader.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

void LevelReader::Awake() {
    SceneSingleton::Awake();
    if (Engine::GameObject* ui = Engine::GameObject::FindWithTag("UICamera"))
        UICamera = ui->GetComponent<Engine::Camera>();
}

float LevelReader::CollectedPercent() const {
    // With 10 in total and 3 left this gives 0.7.
    return 1.f - MathUtil::DivToFloat(_collectionCountLeft, _totalCollectionCount);
}

Engine::GameObject* LevelReader::FindLevelRoot(const std::string& scenePath) {
    for (Engine::GameObject* go : Engine::SceneManager::GetSceneByPath(scenePath).GetRootGameObjects())
        if (go->name() == "Level") return go;
    return nullptr;
}

void LevelReader::Read(const std::string& scenePath) {
    Engine::GameObject* root = FindLevelRoot(scenePath);
    if (!root) {
        // The message says that the scene lacks its Level node. Returning here leaves the
        // references and counters of the level read before as they were.
        Engine::Log::Error("----场景中缺失Level节点----");
        return;
    }
    _currentLevel = &root->transform();
    MoneyCount = 0;
    Bridge = root->GetComponentInChildren<KivGF::Bridge>();
    if (Engine::Transform* walls = root->transform().Find("Walls")) walls->gameObject().SetActive(true);
    if (auto* born = root->GetComponentInChildren<PlayerBornPosition>()) {
        Game::Instance()->PlayerBornPint = &born->transform();
    } else {
        // Not the last level's point, which lies somewhere else entirely: the level's own origin.
        Engine::Log::Error("Level '{0}' has no PlayerBornPosition; the hole starts at the level's origin.",
                           scenePath);
        Game::Instance()->PlayerBornPint = &root->transform();
    }

    // Every active collection registers itself through AddCollection as it is activated.
    _collectEnough = false;
    // The counters must be zeroed before the loop below; done afterwards, it would wipe out the
    // collections that had just registered.
    _collectionCountLeft = 0;
    _totalCollectionCount = 0;
    CollectPercentEvent.Invoke(CollectedPercent());
    std::vector<Collection*> collections;
    root->GetComponentsInChildren(collections, false);
    // The list is gathered first, and each entry is tested again at its turn, since activating an
    // earlier one may have switched it off.
    for (Collection* c : collections)
        if (Engine::Ref<Collection>(c) && c->gameObject().activeInHierarchy()) c->ActiveRigidBody();

    // Only the next items of the language group the game runs in take part.
    _nextCollectEnough = false;
    _nextItems.clear();
    const auto current = Framework::GameEntry::Localization().CurrentLanguage();
    // The items come in two groups only, so any language other than Simplified Chinese, French for
    // example, uses the English ones.
    const auto effective = current == Framework::Language::ChineseSimplified
                               ? Framework::Language::ChineseSimplified
                               : Framework::Language::English;
    std::vector<NextItem*> items;
    // Inactive items are gathered too, so one saved switched off in the scene can still be kept
    // for ShowNextItems.
    root->GetComponentsInChildren(items, true);
    for (NextItem* item : items) {
        if (item->Language == effective) {
            _nextItems.emplace_back(item);
        } else {
            item->gameObject().SetActive(false);
        }
    }

    auto* sell = root->GetComponentInChildren<Collector>();
    // Set to null when the level has no such point, so that the previous level's is not kept.
    SellPoint = sell ? &sell->transform() : nullptr;
    auto* upgrade = root->GetComponentInChildren<Upgrader>();
    UpgradePoint = upgrade ? &upgrade->transform() : nullptr;
}

void LevelReader::ResetLevelScale() {
    if (Engine::Transform* level = _currentLevel.Get()) level->SetLocalScale({1, 1, 1});
}

void LevelReader::AddCollection() {
    // Both counts rise together, so a collection added in mid-level lowers the percentage: 2 left
    // of 4 is 0.5, and one more makes 3 left of 5, which is 0.4.
    ++_collectionCountLeft;
    ++_totalCollectionCount;
    CollectPercentEvent.Invoke(CollectedPercent());
}

void LevelReader::SubCollection(Collection& collection) {
    // Lowered first, so the player, the ratio test and the listeners all see the count without
    // this collection.
    --_collectionCountLeft;
    if (PlayerEntity* player = Game::Instance()->Player.Get()) player->AddCollection(collection);
    // The flag is set before anyone is told, so a listener that leads back here cannot raise the
    // moment twice. A NaN percentage fails the comparison.
    if (CollectedPercent() >= GameSetting::Current().CollectRatioToNextLevel && !_collectEnough) {
        _collectEnough = true;  // once per level
        CollectEnoughEvent.Invoke();
        Game::Instance()->CollectEnough();
    }
    CollectPercentEvent.Invoke(CollectedPercent());
}

bool LevelReader::SubNextItem() {
    // Only the first next item swallowed in a level reaches the game. Emptying the list also
    // leaves a later ShowNextItems with nothing to activate.
    if (!_nextCollectEnough) {
        Game::Instance()->CollectNextEnough();
        _nextCollectEnough = true;
        _nextItems.clear();
    }
    return true;
}

void LevelReader::ShowNextItems() {
    for (auto& item : _nextItems)
        if (NextItem* n = item.Get()) n->ActiveRigidBody();
}

}  // namespace KivGF
