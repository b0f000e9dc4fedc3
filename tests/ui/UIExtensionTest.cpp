// The UI layer's calls: forms by id (the unknown id, the single-instance rule, look-ups by group),
// localized texts, the timed transitions, sprite loads, and the form base's main font.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/framework/AssetUtility.h"
#include "tests/ui/UILayerFixture.h"
#include "ui/UGuiForm.h"
#include "ui/UIExtension.h"

namespace {

using Framework::GameEntry;
using KivGF::UIExtension;
using KivGF::UIFormId;
using UILayerTest::kFrame;
using UILayerTest::UILayer;

// Checks the calls by form id against the UI service's own look-ups by asset name, which these
// constants supply. The service works across frames: a form or sprite that is asked for arrives
// when a later frame runs, so the tests look once before stepping the world and again after it.
// Transitions are routines and need a component to run them, so their fixture adds a host. The
// sprite tests note each callback in a list, which shows both that it ran and that it did not.
const std::string kHome = Framework::AssetUtility::GetUIFormAsset("Home");
const std::string kDialog = Framework::AssetUtility::GetUIFormAsset("Dialog");
// A real file in the source assets, so the load goes through to an actual texture.
const std::string kCoin = std::string(HOLE_SOURCE_ASSETS) + "/GameMain/UI/Sprites/Coin.png";

// ===================================================================================================
// [SECTION] forms
// ===================================================================================================

TEST_F(UILayer, AnUnknownFormIdIsLoggedAndOpensNothing) {
    // Created before the call, so that it catches the warning.
    Engine::LogCapture log;
    EXPECT_FALSE(UIExtension::OpenUIForm(GameEntry::UI(), 7).has_value());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Can not load UI form '7' from data table."));
    // Lets a load that was started all the same come in before the list is checked.
    world.Frames(3, kFrame);
    EXPECT_TRUE(GameEntry::UI().GetAllLoadedUIForms().empty());
    EXPECT_FALSE(UIExtension::HasUIForm(GameEntry::UI(), static_cast<UIFormId>(7)));
}

TEST_F(UILayer, AFormThatAllowsOneInstanceOpensOnceWhileLoadingOrOpen) {
    auto& ui = GameEntry::UI();
    const auto first = UIExtension::OpenUIForm(ui, UIFormId::HomeForm);
    ASSERT_TRUE(first.has_value());
    // No frame has run since the first request, so there is no form yet; the rule has to count
    // pending loads as well as open forms.
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::HomeForm).has_value()) << "still loading";
    world.Frame(kFrame);
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::HomeForm).has_value()) << "open";
    world.Frames(2, kFrame);
    EXPECT_EQ(ui.GetUIForms(kHome).size(), 1u);
    // The form that arrived belongs to the first request: the refused ones neither replaced it nor
    // used its serial id.
    EXPECT_EQ(ui.GetUIForm(kHome)->SerialId(), *first);

    // The dialog's row allows several.
    EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::DialogForm).has_value());
    // Asked for while the first dialog is still loading, the very case refused for the home form.
    EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::DialogForm).has_value());
    world.Frame(kFrame);
    EXPECT_EQ(ui.GetUIForms(kDialog).size(), 2u);

    // Closed, it opens again.
    UIExtension::CloseUIForm(ui, *UIExtension::GetUIForm(ui, UIFormId::HomeForm));
    // No frame runs between closing and opening, so a closed form stops counting for the rule at
    // once.
    EXPECT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::HomeForm).has_value());
}

TEST_F(UILayer, FormsAreFoundInTheirGroupOrAnyGroupButNotInAnUnknownOne) {
    auto& ui = GameEntry::UI();
    UIExtension::OpenUIForm(ui, UIFormId::HomeForm);
    world.Frame(kFrame);
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::HomeForm));
    // Without a group every group is searched; with one, only that group. A group that does not
    // exist gives false or null, not an error.
    EXPECT_TRUE(UIExtension::HasUIForm(ui, UIFormId::HomeForm, "Default"));
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::HomeForm, "Dialogs"));
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::HomeForm, "Dialogs"), nullptr);
    // The look-up by id ends at the same object as the one by asset name.
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::HomeForm, "Default"), ui.GetUIForm(kHome));
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::SettingForm)) << "no row";
}

// ===================================================================================================
// [SECTION] texts
// ===================================================================================================

TEST_F(UILayer, LocalTextsAreFormattedOnlyWithArgumentsAndUnknownKeysShowAsTheyAre) {
    Engine::UIText* text = Engine::GameObject::Create("Tip")->AddComponent<Engine::UIText>();
    // Runs one setter and returns the text it left, so each line below shows a call next to its
    // result. All of them write to the same text, so each must replace what the one before set.
    auto shows = [&](auto set) {
        set();
        return text->text;
    };
    EXPECT_EQ(shows([&] { UIExtension::SetLocalText(text, "Home_Title"); }), "Collect them all");
    EXPECT_EQ(shows([&] { UIExtension::SetLocalText(text, "Loading.progress"); }), "Loading {0}%")
        << "no arguments, no formatting";
    EXPECT_EQ(shows([&] { UIExtension::SetLocalText(text, "Loading.progress", 42); }), "Loading 42%");
    EXPECT_EQ(shows([&] { UIExtension::SetLocalText(text, "Missing {0}", 42); }), "Missing {0}")
        << "a key the dictionary lacks is shown verbatim, not formatted";
    EXPECT_EQ(shows([&] { UIExtension::SetLocalText(text, ""); }), "");
}

// ===================================================================================================
// [SECTION] transitions
// ===================================================================================================

// Runs the routines, as the form or view that starts a transition would.
struct Host : Engine::Component {};

class Transitions : public UILayer {
protected:
    // These initialisers create objects in the world, which works because the base fixture is
    // constructed before the members of this class.
    Host* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    Engine::CanvasGroup* group = Engine::GameObject::Create("Panel")->AddComponent<Engine::CanvasGroup>();
};

// No frame is stepped between StartRoutine and the check, so the first step has to run inside
// StartRoutine. NaN is in the list because every ordered comparison with it is false: a plain
// "duration <= 0" would let it through. The alpha goes back to 1 each time, so that a target left
// by the round before cannot pass.
TEST_F(Transitions, AFadeWithoutDurationSetsTheTargetInItsFirstStep) {
    for (float duration : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        group->SetAlpha(1);
        host->StartRoutine(UIExtension::FadeToAlpha(group, 0.25f, duration));
        EXPECT_FLOAT_EQ(group->alpha(), 0.25f) << "duration " << duration;
    }
}

TEST_F(Transitions, AFadeIsLinearAndEndsExactlyOnItsTarget) {
    group->SetAlpha(1);
    host->StartRoutine(UIExtension::FadeToAlpha(group, 0.f, 0.5f));
    std::vector<float> seen;
    // The fade takes 30 frames; the other ten show that it stays on its target afterwards.
    for (int i = 0; i < 40; ++i) {
        world.Frame(kFrame);
        seen.push_back(group->alpha());
    }
    // Index 14 is the fifteenth frame, 0.25 s of 0.5, so alpha is about 0.5. One frame moves it by
    // 1/30, about 0.033, and the tolerance lets the fade be one frame off.
    EXPECT_NEAR(seen[14], 0.5f, 0.04f) << "half way after a quarter second";
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 0.f);
}

TEST_F(Transitions, ASmoothedSliderTellsItsValueAndEndsOnTheTarget) {
    auto* slider = Engine::GameObject::Create("Bar")->AddComponent<Engine::Slider>();
    // Widens the range so that the target of 8 lies within it.
    slider->maxValue = 10;
    std::vector<float> told;
    slider->onValueChanged.Add([&](float v) { told.push_back(v); });
    host->StartRoutine(UIExtension::SmoothValue(slider, 8.f, 0.25f));
    // 0.25 s are 15 frames, so 20 run past the end. At least ten values and a first one below 1
    // show a gradual move from 0 and not a jump; the last must be the target exactly.
    world.Frames(20, kFrame);
    EXPECT_EQ(slider->value(), 8.f);
    ASSERT_GE(told.size(), 10u);
    EXPECT_LT(told.front(), 1.f);
    EXPECT_EQ(told.back(), 8.f);
}

// ===================================================================================================
// [SECTION] sprites
// ===================================================================================================

class Sprites : public UILayer {
protected:
    // Starts with a sprite of its own, so that an image left alone can be told from one that was
    // changed or emptied.
    Engine::Image* image = [] {
        auto* i = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();
        i->sprite = "Old.png";
        return i;
    }();
    std::vector<std::string> calls;
    // The callback holds a pointer to the fixture and writes "object name:sprite", such as "Icon:"
    // and the path. Naming the image shows that the callback got the one the request was made for.
    KivGF::ImageLoadSpriteCallback Record() {
        return [this](Engine::Image& i, const std::string& sprite) {
            calls.push_back(i.gameObject().name() + ":" + sprite);
        };
    }
};

TEST_F(Sprites, ALoadedTextureBecomesTheImagesSpriteThenTheCallbackRuns) {
    UIExtension::LoadSprite(image, kCoin, Record());
    EXPECT_EQ(image->sprite, "Old.png") << "loads are served on a later frame";
    world.Frame(kFrame);
    EXPECT_EQ(image->sprite, kCoin);
    EXPECT_EQ(calls, std::vector<std::string>{"Icon:" + kCoin});

    // The extra argument does not change the result: the image's sprite is the path of the
    // texture, not "Coin". An empty callback is accepted.
    UIExtension::LoadSprite(image, kCoin, "Coin", nullptr);  // the atlas form; no callback
    world.Frame(kFrame);
    EXPECT_EQ(image->sprite, kCoin);
}

TEST_F(Sprites, AFailedLoadOrAnAssetThatIsNoTextureWarnsAndLeavesTheImage) {
    Engine::LogCapture log;
    UIExtension::LoadSprite(image, "Assets/GameMain/UI/Missing.png", Record());
    // This asset exists but is a form, so it passes the loading and is refused by the check of its
    // type. The request before it fails earlier, in the load itself.
    UIExtension::LoadSprite(image, kDialog, Record());
    world.Frame(kFrame);
    EXPECT_EQ(image->sprite, "Old.png");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Contains("Missing.png")) << "the resource service's message";
    EXPECT_TRUE(log.Contains("is not a texture"));
}

// Asks for a sprite and destroys the image in the same frame, as a view closing right after a request.
struct AskThenGo : Engine::Component {
    // Doubles as the signal to act: nothing happens until the test sets it, and Update clears it
    // again, so there is one request.
    Engine::Image* image = nullptr;
    KivGF::ImageLoadSpriteCallback callback;
    // Works from Update, so that request and destruction fall into the same frame, before the load
    // is served. LoadSprite comes first because it needs the image.
    void Update() override {
        if (!image) return;
        UIExtension::LoadSprite(image, kCoin, callback);
        Engine::Object::Destroy(&image->gameObject());
        image = nullptr;
    }
};

TEST_F(Sprites, AnImageGoneBeforeItsSpriteArrivesIsLeftAlone) {
    auto* asker = Engine::GameObject::Create("Asker")->AddComponent<AskThenGo>();
    asker->image = image;
    asker->callback = Record();
    // Enough frames for the request, the destruction and the arrival of the texture.
    world.Frames(3, kFrame);
    // Confirms that the image was really gone; otherwise the empty list would prove nothing about
    // a late arrival.
    EXPECT_EQ(Engine::GameObject::Find("Icon"), nullptr);
    EXPECT_TRUE(calls.empty());
}

// ===================================================================================================
// [SECTION] the form base
// ===================================================================================================

TEST_F(UILayer, EveryTextOfAFormTakesTheMainFontAndKeysShowTheirLocalizedText) {
    const std::string main = Framework::AssetUtility::GetFontAsset("Main SDF");
    // Set before the form opens, as opening is when its texts are given the font.
    KivGF::UGuiForm::SetMainFont(main);
    UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HomeForm);
    world.Frame(kFrame);
    auto* form = GameEntry::UI().GetUIForm(kHome);
    ASSERT_TRUE(form);
    std::vector<Engine::UIText*> texts;
    // The true takes in inactive children, which a plain search would pass over.
    form->gameObject().GetComponentsInChildren(texts, true);
    // An ASSERT, because the lines below use fixed indices. They also rely on the texts coming in
    // the order of the hierarchy.
    ASSERT_EQ(texts.size(), 3u);
    for (auto* t : texts) EXPECT_EQ(t->font, main) << t->gameObject().name() << ", hidden ones too";
    EXPECT_EQ(texts[0]->text, "Collect them all") << "a key";
    EXPECT_EQ(texts[1]->text, "00:30") << "not a key";
    EXPECT_EQ(texts[2]->text, "Home_Tip") << "a key the dictionary lacks";
}

}  // namespace
