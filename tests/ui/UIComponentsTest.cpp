// The UI layer's small components: the canvas scaler's match by screen shape, the delayed reveal, and
// the model shown by language.
#include <string>

#include "platform/engine/Screen.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/ui/UILayerFixture.h"
#include "ui/DelayActive.h"
#include "ui/KivCanvasScaler.h"
#include "ui/ModelChangeInLocalize.h"

namespace {

using Framework::GameEntry;
using UILayerTest::kFrame;
using UILayerTest::UILayer;

// ===================================================================================================
// [SECTION] canvas scaler
// ===================================================================================================

struct ScreenCase {
    const char* name;
    int width, height;
    float match;  // 0 width, 1 height
    // The expected scale factor: width / 1080 when matching the width, height / 1920 when matching
    // the height.
    float scale;
};

// Stands on the plain parameter fixture because each case builds a world of its own with its own
// screen size.
class ScalerMatch : public ::testing::TestWithParam<ScreenCase> {};

// The shape is width / height against the reference's 1080 / 1920 = 0.5625. 720 x 1600 gives 0.45,
// narrower, so the width is matched and the scale is 720 / 1080. 1536 x 2048 gives 0.75, so the
// height is matched and the scale is 2048 / 1920.
TEST_P(ScalerMatch, MatchesTheWidthOnlyOnARelativelyNarrowerScreen) {
    const ScreenCase& c = GetParam();
    Engine::World world(UILayerTest::Options());
    Engine::Screen::SetSize(c.width, c.height);
    auto* go = Engine::GameObject::Create("Canvas");
    auto* canvas = go->AddComponent<Engine::Canvas>();
    auto* scaler = go->AddComponent<KivGF::KivCanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;  // whatever was set, the screen's shape decides
    // Computes match and scale now, so no frame has to run.
    canvas->Refresh();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The whole reference width or height stays on screen.
    const glm::vec2 units = canvas->rectTransform().sizeDelta();
    // Canvas units are screen pixels divided by the scale: the tablet gets 1440 x 1920, the small
    // narrow phone 1080 x 2400. Matching the other side would push one of them below the
    // reference. The half unit allows for rounding.
    EXPECT_TRUE(units.x >= 1080 - 0.5f && units.y >= 1920 - 0.5f) << units.x << " x " << units.y;
}

// SameShape and Reference sit exactly on the boundary and count as height, so the comparison must
// be strictly narrower. The names become parts of the test names, where googletest takes no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerMatch,
                         ::testing::Values(ScreenCase{"TallPhone", 1080, 2400, 0.f, 1.f},
                                           ScreenCase{"NarrowSmall", 720, 1600, 0.f, 720.f / 1080},
                                           ScreenCase{"Landscape", 1920, 1080, 1.f, 1080.f / 1920},
                                           ScreenCase{"Tablet", 1536, 2048, 1.f, 2048.f / 1920},
                                           ScreenCase{"SameShape", 540, 960, 1.f, 0.5f},
                                           ScreenCase{"Reference", 1080, 1920, 1.f, 1.f}),
                         [](const auto& param) { return std::string(param.param.name); });

// ===================================================================================================
// [SECTION] delayed reveal
// ===================================================================================================

TEST_F(UILayer, ARevealWaitsItsDelayInGameTimeAndStartsOverAfterASwitchOff) {
    auto* go = Engine::GameObject::Create("Tip");
    // Switched off before the component is added, so the listener is in place before the wait
    // begins with SetActive(true).
    go->SetActive(false);
    auto* reveal = go->AddComponent<KivGF::DelayActive>();
    int told = 0;
    reveal->OnActiveEvent.Add([&] { ++told; });
    go->SetActive(true);
    Engine::CanvasGroup* group = reveal->CanvasGroup();
    ASSERT_TRUE(group) << "made when the component is";
    EXPECT_EQ(group->alpha(), 0.f);

    world.Frames(60, kFrame);  // 1 s of 1.5
    EXPECT_EQ(group->alpha(), 0.f);
    go->SetActive(false);
    // With the second already waited this makes two, more than the delay of 1.5. A wait that ran
    // on while the object is off would have revealed it and told the listener.
    world.Frames(60, kFrame);
    EXPECT_EQ(group->alpha(), 0.f) << "switched off before the delay: stays transparent";
    EXPECT_EQ(told, 0);

    go->SetActive(true);
    // 80 frames are 1.33 s, still short of 1.5. Had the second before the switch-off counted, the
    // reveal would have come after 30 frames.
    world.Frames(80, kFrame);
    EXPECT_EQ(group->alpha(), 0.f) << "the wait started over";
    // Sixty frames at scale 0 add nothing to the wait. In real time they would bring it to 140
    // frames, well past the 90 it needs.
    Engine::Time::SetTimeScale(0);
    world.Frames(60, kFrame);
    EXPECT_EQ(group->alpha(), 0.f) << "game time stands still";
    Engine::Time::SetTimeScale(1);
    // 80 + 15 = 95 frames of game time, just past the 90 of the delay. The listener is told once
    // over both activations, as the first was broken off.
    world.Frames(15, kFrame);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_EQ(told, 1);
}

// ===================================================================================================
// [SECTION] model by language
// ===================================================================================================

TEST_F(UILayer, TheChineseModelShowsOnlyInSimplifiedChinese) {
    // The language is set before the sign is made, and each call makes a new one, so the choice
    // tested is the one made for a fresh object. The result joins the names of the models that are
    // on: both at once would read "zhen" and neither an empty text, so a failure shows which case
    // it was.
    auto shown = [&](Framework::Language language) {
        GameEntry::Localization().SetLanguage(language);
        Engine::GameObject* sign = Engine::InstantiateTemplate("Assets/GameMain/UI/Sign.prefab");
        if (!sign) return std::string("no sign");
        const bool zh = sign->transform().Find("Zh")->gameObject().activeSelf();
        const bool en = sign->transform().Find("En")->gameObject().activeSelf();
        return std::string(zh ? "zh" : "") + (en ? "en" : "");
    };
    EXPECT_EQ(shown(Framework::Language::ChineseSimplified), "zh");
    EXPECT_EQ(shown(Framework::Language::English), "en");
    // Traditional Chinese is not treated as Chinese here; it gets the same model as English.
    EXPECT_EQ(shown(Framework::Language::ChineseTraditional), "en");
}

}  // namespace
