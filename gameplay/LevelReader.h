#pragma once
// Reads a freshly loaded level scene (its root "Level", bridge, born point, collections, next items,
// sell point, upgrade zone), counts the collections swallowed while the level is played, and raises the
// two moments that drive the flow: enough collected (the next items appear) and a next item swallowed
// (move on).
#include <string>
#include <vector>

#include "base/SceneSingleton.h"
#include "platform/engine/object/Delegate.h"
#include "platform/engine/object/Object.h"

namespace Engine {
class Camera;
class GameObject;
class Transform;
}  // namespace Engine

namespace KivGF {

class Bridge;
class Collection;
class NextItem;

class LevelReader : public SceneSingleton<LevelReader> {
public:
    Engine::MulticastDelegate<float> CollectPercentEvent;  // t = CollectedPercent
    Engine::MulticastDelegate<> CollectEnoughEvent;        // once per level

    Engine::Ref<Engine::Camera> UICamera;  // the camera tagged "UICamera", found when the reader is made
    Engine::Ref<KivGF::Bridge> Bridge;
    int MoneyCount = 0;  // money bundles shown and not yet swallowed in this level
    Engine::Ref<Engine::Transform> SellPoint;
    Engine::Ref<Engine::Transform> UpgradePoint;

    void Awake() override;

    // Reads the loaded scene at the path; a scene without a root named "Level" is logged and not read.
    void Read(const std::string& scenePath);
    void ResetLevelScale();
    // The first root object named "Level" of the loaded scene at the path, or null.
    static Engine::GameObject* FindLevelRoot(const std::string& scenePath);
    void AddCollection();
    void SubCollection(Collection& collection);
    bool SubNextItem();
    void ShowNextItems();

    int CollectionCountLeft() const { return _collectionCountLeft; }
    int TotalCollectionCount() const { return _totalCollectionCount; }
    // 1 - left / total in single precision; NaN for a level without collections.
    float CollectedPercent() const;
    const std::vector<Engine::Ref<NextItem>>& NextItems() const { return _nextItems; }
    Engine::Transform* CurrentLevel() const { return _currentLevel.Get(); }

private:
    int _collectionCountLeft = 0;
    int _totalCollectionCount = 0;
    std::vector<Engine::Ref<NextItem>> _nextItems;
    bool _collectEnough = false;
    bool _nextCollectEnough = false;
    Engine::Ref<Engine::Transform> _currentLevel;
};

}  // namespace KivGF
