// The shipped money label over a level: the game's own canvas, template and font, drawn where the hole
// is, white with a dark rim so it reads on the ground, the coin beside it.
#include "tests/render/OffscreenRender.h"

#include <memory>

#include "controller/Game.h"
#include "gameplay/PlayerEntity.h"
#include "gameplay/hud/UIEntityData.h"
#include "gameplay/hud/UIEntityManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"

namespace {

using namespace KivGF;

// Runs the shipped game from its launch scene until a level is in play, shows a money label at the
// player's position and counts pixels by colour around that point in the drawn frame. Each stage
// needs the one before it: the load hooks, the scene, the player, the label, then the picture.
class MoneyLabel : public OffscreenRender {
protected:
    glm::ivec2 WindowSize() const override { return {540, 960}; }
    std::filesystem::path AssetRoot() const override { return HOLE_SOURCE_ASSETS; }
};

TEST_F(MoneyLabel, ReadsWhiteWithADarkRimWhereTheHoleIs) {
    world->RunLoadHooks();
    Load("Assets/GameMain/Scenes/Launch.scene");
    Game* game = nullptr;
    // Gives up after 3000 frames, 50 seconds of game time. The instance is fetched again after
    // each frame because it may not exist during the first ones.
    for (int i = 0; i < 3000 && !(game && game->Fsm && game->Player); ++i) {
        world->Frame(1.0 / 60);
        game = Game::Instance();
    }
    ASSERT_TRUE(game && game->Player) << "the level is in play";
    world->Frames(120, 1.0 / 60);

    auto data = std::make_shared<UIEntityData>(4001);
    data->Position = game->Player->transform().position();
    // 1250 is shown in thousands with one decimal, rounded up from 1.25 to 1.3.
    data->DefaultDecimalValue = 1250;
    UIEntityManager::Instance()->ShowMoneyHUD(data);
    world->Frames(6, 1.0 / 60);
    auto* label = Framework::GameEntry::Entity().GetEntity(data->Id());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<Engine::UIText>()->text, "+1.3K");

    const Render::Bitmap img = Frame("money-label");
    const glm::vec2 hole = glm::vec2(Engine::Camera::main()->WorldToScreenPoint(data->Position));
    int white = 0, rim = 0, gold = 0;
    // The searched box is 260 pixels wide and lies mostly on one side of the hole, from 20 below
    // its y to 120 above.
    for (int y = static_cast<int>(hole.y) - 20; y < static_cast<int>(hole.y) + 120; ++y)
        for (int x = static_cast<int>(hole.x) - 130; x < static_cast<int>(hole.x) + 130; ++x) {
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const uint8_t* p = img.pixel(x, y);
            // Each comparison adds 0 or 1, so these are pixel counts.
            white += p[0] > 240 && p[1] > 240 && p[2] > 240;
            // The blue bounds ask for a dark blue, so plain black does not count as rim.
            rim += p[0] < 70 && p[1] < 70 && p[2] > 60 && p[2] < 120;
            gold += p[0] > 220 && p[1] > 150 && p[1] < 220 && p[2] < 100;
        }
    EXPECT_GT(white, 150) << "the amount";
    EXPECT_GT(rim, 150) << "its rim";
    EXPECT_GT(gold, 150) << "the coin";
}

}  // namespace
