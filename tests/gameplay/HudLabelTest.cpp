// Labels on the UI canvas that belong to the 3D world: a label placed where its world point is seen,
// one that follows its target (and stays put without one), and the floating money label's whole life,
// also when its pooled object comes back early.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gameplay/DREntity.h"
#include "gameplay/hud/HudMaxUIEntity.h"
#include "gameplay/hud/UIEntityData.h"
#include "gameplay/hud/UIEntityManager.h"
#include "gameplay/hud/UIMoneyHudEntity.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIText.h"
#include "platform/framework/GameEntry.h"

namespace {

using namespace KivGF;
using Framework::GameEntry;

// Frame counts in these tests are times at this step: 24 frames are 0.4 s, 45 are 0.75 s.
constexpr double kFrame = 1.0 / 60;
// These ids must match the id column of the rows that SetUp parses, since a label's entity data
// carries nothing but the id to find its asset by.
constexpr int kMoneyLabel = 4001, kMaxLabel = 4900;

class HudLabels : public ::testing::Test {
protected:
    // The options come from a lambda called on the spot, so the world is built with its asset root
    // already set, before SetUp loads a scene from there.
    Engine::World world{[] {
        Engine::WorldOptions o;
        o.assetRoot = std::filesystem::path(HOLE_TEST_FIXTURES) / "uilayer";
        return o;
    }()};

    // Loads the canvas scene, then the entity rows the labels need, then runs one frame, so each
    // test starts in a world that has ticked once. A failed assertion here keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Assets/GameMain/Scenes/Hud.scene").isLoaded());
        std::string error;
        // Cells are separated by tabs and each row starts with one, so its first cell is empty;
        // the id, a description and the asset name follow.
        ASSERT_TRUE(GameEntry::DataTable().ParseDataTable<DREntity>(
            "Entity", "\t4001\tmoney label\tMoneyLabel\n\t4900\tmax label\tMaxLabel\n", error))
            << error;
        world.Frame(kFrame);
    }
    // Call it only after a frame has run since the show, as the tests do. It gives null when the
    // entity is of another type, so callers assert the result before using it.
    template <class T>
    T* Shown(const std::shared_ptr<UIEntityData>& data) {
        return dynamic_cast<T*>(GameEntry::Entity().GetEntity(data->Id()));
    }
    // Where an element of the canvas is on the screen, through the UI camera.
    static glm::vec2 OnScreen(const Engine::Transform& t) {
        return glm::vec2(Engine::GameObject::Find("UICamera")
                             ->GetComponent<Engine::Camera>()
                             ->WorldToScreenPoint(t.position()));
    }
    // The game camera's counterpart of OnScreen. Both drop the depth and give screen points, so a
    // label sits over its world point when the two are close.
    static glm::vec2 SeenAt(const glm::vec3& world) {
        return glm::vec2(Engine::Camera::main()->WorldToScreenPoint(world));
    }
};

TEST_F(HudLabels, AWorldPointBecomesTheCanvasPointWhereTheGameCameraShowsIt) {
    auto* manager = UIEntityManager::Instance();
    ASSERT_EQ(&manager->gameObject(), Engine::GameObject::Find("UI")) << "the one on the canvas";
    // The points cover both signs of x and z and one height above the ground, so a swapped axis or
    // a lost sign would show.
    for (const glm::vec3 p : {glm::vec3(0.f), glm::vec3(-3, 0, 6), glm::vec3(2, 1.5f, -1)}) {
        // The check is a round trip: world point to canvas point, canvas point back to a world
        // position on the canvas, and that through the UI camera. It has to end at the pixel where
        // the game camera sees the original point.
        const glm::vec2 local = manager->World3DPosition2UIEntityPosition(p);
        const glm::vec3 onCanvas = manager->Root()->transform().TransformPoint(glm::vec3(local, 0.f));
        const glm::vec2 screen = glm::vec2(Engine::GameObject::Find("UICamera")
                                               ->GetComponent<Engine::Camera>()
                                               ->WorldToScreenPoint(onCanvas));
        EXPECT_NEAR(screen.x, SeenAt(p).x, 0.5f);
        EXPECT_NEAR(screen.y, SeenAt(p).y, 0.5f);
    }
}

TEST_F(HudLabels, AMaxLabelWithoutATargetStaysWhereItWasShown) {
    auto data = std::make_shared<UIEntityData>(kMaxLabel);
    // The z of 55 is there on purpose: showing the label has to clear it in the caller's data as
    // well, while x and y stay.
    data->AnchorePosition = {120, -300, 55};
    UIEntityManager::Instance()->ShowHUDMaxUIEntity(data);
    world.Frame(kFrame);
    auto* label = Shown<HudMaxUIEntity>(data);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->transform().parent(), &UIEntityManager::Instance()->Root()->transform());
    EXPECT_EQ(data->AnchorePosition.z, 0.f);
    // Half a second without a target. The position is then compared exactly, because nothing
    // should have touched it.
    world.Frames(30, kFrame);
    EXPECT_EQ(label->CachedRectTransform()->anchoredPosition3D(), glm::vec3(120, -300, 0));
    EXPECT_EQ(label->transform().localScale(), glm::vec3(1.f));

    // Active(false) is checked on the Title child's own switch, not on the label object.
    label->Active(false);
    EXPECT_FALSE(label->transform().Find("Title")->gameObject().activeSelf());
}

TEST_F(HudLabels, AMaxLabelFollowsItsTargetAndStaysWhenTheTargetIsGone) {
    auto data = std::make_shared<UIEntityData>(kMaxLabel);
    Engine::Transform* target = &Engine::GameObject::Find("Target")->transform();
    data->TargetTransform = target;
    UIEntityManager::Instance()->ShowHUDMaxUIEntity(data);
    world.Frame(kFrame);
    auto* label = Shown<HudMaxUIEntity>(data);
    ASSERT_TRUE(label);
    // The target moves only after the label is shown, so a match below proves that the label
    // follows and was not merely placed once.
    target->SetPosition({-2, 0, 5});
    world.Frame(kFrame);
    EXPECT_NEAR(glm::distance(OnScreen(label->transform()), SeenAt({-2, 0, 5})), 0.f, 0.5f);

    // Taken before the target is destroyed. The raw target pointer is last used in the Destroy
    // call and must not be read after it.
    const glm::vec3 last = label->transform().position();
    Engine::Object::Destroy(&target->gameObject());
    world.Frames(5, kFrame);
    EXPECT_EQ(label->transform().position(), last);
}

TEST_F(HudLabels, TheMoneyLabelRisesFadesAndHidesItself) {
    auto data = std::make_shared<UIEntityData>(kMoneyLabel);
    data->Position = {0, 0, 3};
    // 12500 is shown in thousands with a sign, as +12.5K; the next test shows that 30 stays +30.
    data->DefaultDecimalValue = 12500;
    UIEntityManager::Instance()->ShowMoneyHUD(data);
    world.Frame(kFrame);
    auto* label = Shown<UIMoneyHudEntity>(data);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Data(), data.get());
    EXPECT_EQ(label->GetComponent<Engine::UIText>()->text, "+12.5K");
    auto* group = label->GetComponent<Engine::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 1.f);
    // Measured one frame after the show, when the rise has already begun. The 0.02 tolerance on
    // the final height leaves room for that first bit.
    const float startY = label->transform().position().y;
    EXPECT_NEAR(glm::distance(OnScreen(label->transform()), SeenAt({0, 0, 3})), 0.f, 40.f)
        << "where the money was taken (it has begun to rise)";

    world.Frames(24, kFrame);  // 0.4 s
    EXPECT_EQ(group->alpha(), 1.f) << "the fade waits half a second";
    EXPECT_GT(label->transform().position().y, startY + 0.3f);
    world.Frames(21, kFrame);  // 0.75 s
    EXPECT_GT(group->alpha(), 0.f);
    EXPECT_LT(group->alpha(), 1.f);
    // 24 + 21 + 18 = 63 frames since startY was taken, which is 1.05 s and just past the end of
    // the sequence.
    world.Frames(18, kFrame);  // past 1 s
    // The entity is no longer in the service, yet label and group are still read below. That works
    // because a hidden label's object is kept for reuse instead of being destroyed.
    EXPECT_FALSE(GameEntry::Entity().HasEntity(data->Id())) << "hid itself";
    EXPECT_EQ(group->alpha(), 0.f);
    EXPECT_NEAR(label->transform().position().y, startY + 1.f, 0.02f) << "one world unit up";
}

// Guards against a sequence that outlives its show: if hiding left the first one running, it would
// fade and hide the second label, which uses the same object.
TEST_F(HudLabels, AMoneyLabelHiddenEarlyIsNotHiddenLaterInItsNextShow) {
    auto first = std::make_shared<UIEntityData>(kMoneyLabel);
    first->DefaultDecimalValue = 25;
    UIEntityManager::Instance()->ShowMoneyHUD(first);
    // 0.3 s, well inside the one-second sequence, so the hide below interrupts it.
    world.Frames(18, kFrame);
    auto* object = &Shown<UIMoneyHudEntity>(first)->gameObject();
    GameEntry::Entity().HideEntity(first->Id());  // the level ends
    // Gives the hide time to finish, so that the object is back in the pool before the next show
    // asks for one.
    world.Frames(2, kFrame);

    auto second = std::make_shared<UIEntityData>(kMoneyLabel);
    second->DefaultDecimalValue = 30;
    UIEntityManager::Instance()->ShowMoneyHUD(second);
    world.Frame(kFrame);
    auto* again = Shown<UIMoneyHudEntity>(second);
    ASSERT_TRUE(again);
    ASSERT_EQ(&again->gameObject(), object) << "the pooled label came back";
    EXPECT_EQ(again->GetComponent<Engine::UIText>()->text, "+30");
    // The first show is now 18 + 2 + 1 + 45 = 66 frames old (1.1 s), so its sequence would have
    // ended. The second is 46 frames old (0.77 s) and must still be visible, though fading.
    world.Frames(45, kFrame);  // past the end of the first show's sequence
    EXPECT_TRUE(GameEntry::Entity().HasEntity(second->Id()));
    EXPECT_GT(again->GetComponent<Engine::CanvasGroup>()->alpha(), 0.f);
    // The second show reaches 76 frames, about 1.27 s, and has to end by its own sequence.
    world.Frames(30, kFrame);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(second->Id()));
}

}  // namespace
