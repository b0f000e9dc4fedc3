// The upgrade panel on show: the level started with some gold, the hole driven into the upgrade zone
// (the home form puts the panel up), then a tap on the speed card buys a level with gold, which leaves
// too little for the next one: that card asks for a video, the other two still show their price.
#include "app/ScreenStage.h"
#include "controller/Game.h"
#include "gameplay/LevelReader.h"
#include "gameplay/MoverEntity.h"
#include "gameplay/Upgrade.h"
#include "gameplay/UserComponent.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/framework/GameEntry.h"
#include "ui/UpgradeButtonSpeed.h"

namespace {

using namespace KivGF;

// Where a finger touches the middle of the element, in screen pixels.
glm::vec2 ScreenCentre(const Engine::Component& element) {
    const auto corners = element.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    Engine::Canvas* canvas = element.GetComponentInParent<Engine::Canvas>();
    const Engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    return Engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
}

void UpgradeStep(int frame, ScreenStageContext& c) {
    const int t = StartLevel(frame, c);
    Game* game = Game::TryInstance();
    MoverEntity* mover = game ? game->Mover.Get() : nullptr;
    LevelReader* reader = LevelReader::TryInstance();
    Engine::Transform* zone = reader ? reader->UpgradePoint.Get() : nullptr;
    if (t == 10 && mover && zone) {
        UserComponent& user = Framework::GameEntry::GetComponent<UserComponent>();
        user.TakeGold(user.GetGold());
        // Two first levels' worth: one speed level, then too little for its next (dearer) one while
        // the other two cards still show their price, payable to the last coin.
        user.AddGold(Upgrade::Price4Upgrade(0, 0) * Decimal(2));
        mover->SetPosition(zone->position());
    }
    auto* speed = Engine::GameObject::FindObjectOfType<UpgradeButtonSpeed>();
    if (t == 60 && speed) c.fingers->FingerDown(0, ScreenCentre(*speed));
    if (t == 62) c.fingers->FingerUp(0);
}

const bool kUpgrade = ScreenStages::Register(
    {"upgrade", "the upgrade panel: the hole in the upgrade zone, a speed level just bought",
     kFirstTouchFrame + 100, UpgradeStep});

}  // namespace
