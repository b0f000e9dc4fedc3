/*
 * Builds UI from template and scene files in the test fixtures and checks that the written fields
 * arrive in the components, then drives a slider made in code. The first two tests point a world's
 * asset root at the fixtures before anything is loaded, because templates and scenes are found
 * through it. Expected corners are in screen pixels where a scaled canvas is involved, so template
 * units are multiplied by the canvas scale first. The slider test needs no assets and follows one
 * value through clamping, anchors and notifications.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UIText.h"

using namespace Engine;

namespace {

TEST(UIAsset, TemplateBuildsEveryElementWithItsFields) {
    WorldOptions options;
    options.assetRoot = HOLE_TEST_FIXTURES;
    World world(options);
    GameObject* panel = InstantiateTemplate("ui/Panel.prefab");
    ASSERT_NE(panel, nullptr);
    // One frame runs before the checks, so the scale and the corners are read after the world has
    // updated the new panel.
    world.Frame(1.0 / 60);

    auto* canvas = panel->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 5);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);  // matched by height: 1920 / 960
    EXPECT_EQ(panel->GetComponent<CanvasScaler>()->referenceResolution, glm::vec2(540, 960));
    EXPECT_NE(panel->GetComponent<GraphicRaycaster>(), nullptr);
    auto* group = panel->GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(group->interactable);

    auto* bar = panel->transform().Find("Bar")->gameObject().GetComponent<Image>();
    EXPECT_EQ(bar->sprite, "Assets/GameMain/UI/bar.png");
    EXPECT_EQ(bar->color, Color(1, 0, 0, 1));
    EXPECT_EQ(bar->type, Image::Type::Filled);
    EXPECT_EQ(bar->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(bar->fillAmount(), 0.25f);
    EXPECT_FALSE(bar->raycastTarget);
    // The image's own alpha of 1 is multiplied by the panel group's 0.5; the colour field itself
    // stays at 1, as checked above.
    EXPECT_EQ(bar->EffectiveColor().a, 0.5f);
    // Stretched along the top edge, 20 units in from each side and 20 below the top.
    const auto corners = bar->GetWorldCorners();
    // Corner 1 is the top left and corner 3 the bottom right, with y growing upwards. At 2 pixels
    // per unit the 20 unit inset becomes 40 pixels, and the lower edge 100 pixels below the top
    // leaves a bar 60 pixels, or 30 units, high.
    EXPECT_NEAR(corners[1].x, 40.f, 1e-3f);
    EXPECT_NEAR(corners[1].y, 1920.f - 40.f, 1e-3f);
    EXPECT_NEAR(corners[3].x, 1080.f - 40.f, 1e-3f);
    EXPECT_NEAR(corners[3].y, 1920.f - 100.f, 1e-3f);

    auto* title = panel->transform().Find("Title")->gameObject().GetComponent<UIText>();
    EXPECT_EQ(title->text, "Level 3");
    EXPECT_EQ(title->fontSize, 36);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->font, "Assets/GameMain/Fonts/main.ttf");

    auto* toggle = panel->transform().Find("Sound")->gameObject().GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    // Fatal on null, because the next line dereferences the graphic. A toggle that is built
    // switched off must also have its check mark disabled.
    ASSERT_NE(toggle->graphic.Get(), nullptr);
    EXPECT_FALSE(toggle->graphic->enabled());

    auto* slider = panel->transform().Find("Volume")->gameObject().GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 4.f);  // whole numbers
    // The fill ends at the normalized value: 4 with an anchor of 0.4 fits a range from 0 to 10.
    EXPECT_EQ(slider->fillRect->anchorMax(), glm::vec2(0.4f, 1.f));

    auto* play = panel->transform().Find("Play")->gameObject().GetComponent<Button>();
    EXPECT_FALSE(play->interactable);
    EXPECT_FALSE(play->IsInteractable());
}

// A template is built on its own, its root without a parent; placed under a parent, in a scene or at run
// time, its elements sit where its anchors put them in that parent.
TEST(UIAsset, ATemplatePlacedUnderAParentKeepsItsAnchoredLayout) {
    WorldOptions options;
    options.assetRoot = HOLE_TEST_FIXTURES;
    World world(options);
    // Fatal on failure, since the line below dereferences the frame object found in this scene.
    ASSERT_TRUE(SceneManager::LoadScene("Assets/ui/Corners.scene").IsValid());
    Transform& frame = GameObject::Find("Frame")->transform();
    GameObject* later = InstantiateTemplate("Assets/ui/Corners.prefab", &frame);
    ASSERT_NE(later, nullptr);
    // The same checks run on the copy placed by the scene file and on the one instantiated at run
    // time, so both ways of parenting must give the same layout.
    for (Transform* placed : {frame.Find("Placed"), &later->transform()}) {
        auto corner = [&](const char* child, int i) {
            return glm::vec2(
                placed->Find(child)->gameObject().GetComponent<RectTransform>()->GetWorldCorners()[i]);
        };
        // The frame spans (0, 0) to (600, 400).
        EXPECT_EQ(corner("TopLeft", 1), glm::vec2(20, 390)) << placed->gameObject().name();
        // Corner 0 is the bottom left, so this pins the element's left edge at 200 and its lower
        // edge 30 above the frame's bottom.
        EXPECT_EQ(corner("Bottom", 0), glm::vec2(200, 30)) << placed->gameObject().name();
    }
}

// The order of the calls matters: each one starts from the value the one before it left, and the
// list of told values at the end covers them all.
TEST(UIElements, SliderClampsRoundsAndTells) {
    World world;
    GameObject* go = GameObject::Create("Slider");
    auto* slider = go->AddComponent<Slider>();
    GameObject* fillObject = GameObject::Create("Fill", &go->transform());
    slider->fillRect = fillObject->AddComponent<RectTransform>();
    slider->handleRect = GameObject::Create("Handle", &go->transform())->AddComponent<RectTransform>();
    slider->minValue = 10;
    slider->maxValue = 20;
    std::vector<float> told;
    slider->onValueChanged.Add([&](float v) { told.push_back(v); });
    slider->SetValue(15);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_EQ(slider->fillRect->anchorMax(), glm::vec2(0.5f, 1.f));
    EXPECT_EQ(slider->handleRect->anchorMin(), glm::vec2(0.5f, 0.f));
    // 99 lies above the maximum, so 20 is stored, and listeners are told the clamped 20 and not
    // the 99 passed in.
    slider->SetValue(99);
    EXPECT_EQ(slider->value(), 20.f);
    slider->SetValue(25);  // clamped to the same 20: nobody is told
    slider->SetValueWithoutNotify(12);
    EXPECT_EQ(slider->value(), 12.f);
    slider->direction = Slider::Direction::TopToBottom;
    slider->SetValue(18);
    EXPECT_EQ(slider->fillRect->anchorMin().x, 0.f);
    // 18 in the range 10 to 20 normalizes to 0.8. Running from top to bottom, the fill hangs from
    // the upper edge, so its lower anchor is 1 - 0.8 = 0.2.
    EXPECT_NEAR(slider->fillRect->anchorMin().y, 0.2f, 1e-6f);
    // Four calls to SetValue give three entries: the repeated 20 is dropped, and the 12 set
    // without notifying never shows up.
    EXPECT_EQ(told, (std::vector<float>{15, 20, 18}));
}

}  // namespace
