/*
 * Checks how anchors, offsets and sizes become rectangles, how the canvas scaler chooses the
 * factor between screen pixels and canvas units, and how points convert between screen, world and
 * rect-local space. Most tests start from UITest::Scene, whose canvas covers 1080 × 1920 pixels at
 * factor 2, so 540 × 960 units. Changes to the screen, the scaler or the canvas are followed by a
 * Refresh() or a frame before results are read, while anchor and size changes are read back at
 * once. Of the world corners, index 0 is the lower left and index 2 the upper right.
 */
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;

namespace {

// Compares by distance, so `tol` bounds the error over all three axes together. Both points are
// printed because the distance alone would not tell which coordinate is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(glm::distance(a, b), 0.f, tol)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(CanvasLayout, OverlayCanvasCoversTheScreenInScaledUnits) {
    UITest::Scene s;
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 2.f);
    EXPECT_EQ(s.Root().rect().size, glm::vec2(540, 960));
    auto corners = s.Root().GetWorldCorners();
    // World coordinates of an overlay canvas are screen pixels, so the 540 × 960 units come out
    // here multiplied by the factor 2.
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[2], {1080, 1920, 0});
}

TEST(CanvasLayout, CornerAnchoredElementStaysInItsCornerWhenTheScreenChanges) {
    UITest::Scene s;
    // Anchored to the upper right corner with its centre 50 units in from both edges, a 100 unit
    // badge just touches the corner. At factor 2 it is 200 pixels wide and starts at 1080 - 200 =
    // 880.
    Image* badge = s.Add("Badge", {-50, -50}, {100, 100}, nullptr, {1, 1});
    auto corners = badge->GetWorldCorners();
    ExpectNear(corners[0], {880, 1720, 0});
    ExpectNear(corners[2], {1080, 1920, 0});
    Screen::SetSize(540, 960);
    // The scaler takes up the new screen size during a frame. At factor 1 the badge is 100 pixels
    // wide and starts at 540 - 100 = 440.
    s.world.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(s.canvas->scaleFactor(), 1.f);
    EXPECT_EQ(badge->rectTransform()->anchoredPosition(), glm::vec2(-50, -50));
    corners = badge->GetWorldCorners();
    ExpectNear(corners[0], {440, 860, 0});
    ExpectNear(corners[2], {540, 960, 0});
}

TEST(CanvasLayout, StretchedElementFollowsItsParent) {
    UITest::Scene s;
    Image* panel = s.Add("Panel", {0, 0}, {200, 100});
    Image* fill = s.Add("Fill", {0, 0}, {-20, -10}, &panel->gameObject());
    RectTransform& rt = *fill->rectTransform();
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    // With stretched anchors the size delta is added to the parent's size: 200 - 20 = 180 and 100
    // - 10 = 90. When the panel grows to 300, the same delta gives 280.
    EXPECT_EQ(rt.rect().size, glm::vec2(180, 90));
    panel->rectTransform()->SetSizeDelta({300, 100});
    EXPECT_EQ(rt.rect().size, glm::vec2(280, 90));
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0, 0));
    // A child anchored to the panel's left edge keeps its offset from that edge.
    Image* icon = s.Add("Icon", {10, 0}, {20, 20}, &panel->gameObject(), {0, 0.5f});
    panel->rectTransform()->SetSizeDelta({100, 100});
    EXPECT_EQ(icon->rectTransform()->anchoredPosition(), glm::vec2(10, 0));
    // The panel is 100 wide by now, so its left edge is at -50 from its centre, and the icon sits
    // 10 to the right of that.
    EXPECT_NEAR(icon->transform().localPosition().x, -40.f, 1e-4f);
}

// A template is built without a parent, so its stretched root measures nothing while it is built: once
// placed under the canvas, everything below it is laid out over the canvas, and moved under another
// parent it follows that one.
TEST(CanvasLayout, PlacedTemplateLaysOutOverItsParentAndFollowsANewOne) {
    WorldOptions options;
    options.assetRoot = HOLE_TEST_FIXTURES;
    World world(options);
    GameObject* canvasObject = GameObject::Create("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();  // 1080 x 1920 units
    // Gives the canvas its size before the template is placed. There is no scaler on it, so one
    // unit is one pixel.
    canvas->Refresh();
    GameObject* panel = InstantiateTemplate("ui/Stretched.prefab", &canvasObject->transform());
    ASSERT_NE(panel, nullptr);
    auto* badge = panel->transform().Find("TopBar/Badge")->gameObject().GetComponent<RectTransform>();
    ExpectNear(badge->GetWorldCorners()[2], {1080 - 10, 1920 - 10, 0});

    GameObject* half = GameObject::Create("Half", &canvasObject->transform());
    auto* halfRect = half->AddComponent<RectTransform>();
    halfRect->SetAnchorMin({0, 0});
    halfRect->SetAnchorMax({0.5f, 0.5f});
    // Anchors from 0 to 0.5 with no size delta cover the lower left quarter of the canvas, 540 ×
    // 960 units.
    halfRect->SetSizeDelta({0, 0});
    halfRect->SetAnchoredPosition({0, 0});
    // Passing false keeps the panel's layout values instead of its place in the world, so it
    // stretches over the new parent. The badge keeps its own offset and ends up 10 units inside
    // the new corner.
    panel->transform().SetParent(&half->transform(), false);
    ExpectNear(badge->GetWorldCorners()[2], {540 - 10, 960 - 10, 0});
    EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-30, -30));
}

TEST(CanvasLayout, AnchoredPositionFollowsTheTransform) {
    UITest::Scene s;
    Image* label = s.Add("Label", {10, 20}, {50, 50});
    RectTransform& rt = *label->rectTransform();
    label->transform().Translate({0, 2, 0}, Space::World);  // two pixels: one canvas unit
    EXPECT_NEAR(rt.anchoredPosition().y, 21.f, 1e-4f);
    rt.SetPivot({0, 0});  // the anchored position stays, the rectangle moves
    EXPECT_NEAR(rt.anchoredPosition().y, 21.f, 1e-4f);
    // The rectangle's position is its lower left corner measured from the pivot. It is zero with
    // the pivot in that corner and would be (-25, -25) with a central one.
    EXPECT_EQ(rt.rect().position, glm::vec2(0, 0));
    rt.SetAnchoredPosition3D({1, 2, 3});
    EXPECT_EQ(label->transform().localPosition().z, 3.f);
    EXPECT_EQ(rt.anchoredPosition3D(), glm::vec3(1, 2, 3));
}

// --- the canvas scaler ---

struct ScalerCase {
    glm::vec2 screen, reference;
    CanvasScaler::ScreenMatchMode mode;
    // `match` leans from width at 0 to height at 1. `expected` is the resulting scale factor.
    float match, expected;
};

TEST(CanvasLayout, ScaleWithScreenSize) {
    using M = CanvasScaler::ScreenMatchMode;
    // The factor comes from two ratios, screen to reference, for width and height. In the fourth
    // row they are 1 and 4, and halfway gives √(1 × 4) = 2, not the arithmetic 2.5. Expand takes
    // the smaller of 1 and 1.25, Shrink the larger.
    const ScalerCase cases[] = {
        {{1080, 1920}, {540, 960}, M::MatchWidthOrHeight, 0, 2},
        {{1080, 2400}, {1080, 1920}, M::MatchWidthOrHeight, 0, 1},      // match width: the width ratio
        {{1080, 2400}, {1080, 1920}, M::MatchWidthOrHeight, 1, 1.25f},  // match height
        {{1000, 4000}, {1000, 1000}, M::MatchWidthOrHeight, 0.5f, 2},   // geometric middle of 1 and 4
        {{1080, 2400}, {1080, 1920}, M::Expand, 0, 1},
        {{1080, 2400}, {1080, 1920}, M::Shrink, 0, 1.25f},
    };
    for (const auto& c : cases) {
        UITest::Scene s;
        // Set after the scene is built, because the scene comes with a screen size of its own.
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        s.scaler->referenceResolution = c.reference;
        s.scaler->screenMatchMode = c.mode;
        s.scaler->matchWidthOrHeight = c.match;
        s.canvas->Refresh();
        EXPECT_NEAR(s.canvas->scaleFactor(), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // The canvas height in units is the screen height divided by the factor, for example 2400
        // / 1.25 = 1920.
        EXPECT_NEAR(s.Root().rect().size.y, c.screen.y / c.expected, 1e-2f);
    }
}

// A scaler that picks width or height matching from the screen's shape, as a game may.
class AspectScaler : public CanvasScaler {
public:
    // The match value has to be set before the base method runs, since that method computes the
    // factor from it. The smaller ratio wins: 1440 × 1920 gives 1.33 and 1, so height is matched.
    // Equal ratios also choose height, with the same factor either way.
    void HandleScaleWithScreenSize() override {
        const glm::vec2 screen = screenSize();
        matchWidthOrHeight = screen.x / referenceResolution.x < screen.y / referenceResolution.y ? 0.f : 1.f;
        CanvasScaler::HandleScaleWithScreenSize();
    }
};

TEST(CanvasLayout, SubclassReplacesTheScreenSizeHandling) {
    const struct {
        int w, h;
        float match, scale;
    } cases[] = {{1080, 2400, 0, 1}, {1440, 1920, 1, 1}, {2160, 3840, 1, 2}};
    for (const auto& c : cases) {
        World world;
        Screen::SetSize(c.w, c.h);
        GameObject* go = GameObject::Create("Canvas");
        auto* canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<AspectScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080, 1920};
        world.Frame(1.0 / 60);
        // This value is written only by the override, so it shows that the scaler called the
        // subclass; the factor then shows that the base method used the value.
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    }
}

// --- screen points and rect-local points ---

struct ConversionCase {
    RenderMode mode;
    float scale;
    // `screen` is in pixels from the lower left corner, `local` in canvas units from the centre.
    // At scale 2, (0, 100) becomes (-540 / 2, -860 / 2) = (-270, -430).
    glm::vec2 screen, local;
};

TEST(CanvasLayout, ScreenPointToLocalPointAtTwoScales) {
    const ConversionCase cases[] = {
        {RenderMode::ScreenSpaceOverlay, 2, {540, 960}, {0, 0}},
        {RenderMode::ScreenSpaceOverlay, 2, {1080, 1920}, {270, 480}},
        {RenderMode::ScreenSpaceOverlay, 2, {0, 100}, {-270, -430}},
        {RenderMode::ScreenSpaceOverlay, 1, {1080, 1920}, {540, 960}},
        {RenderMode::ScreenSpaceOverlay, 1, {0, 100}, {-540, -860}},
        {RenderMode::ScreenSpaceCamera, 2, {540, 960}, {0, 0}},
        {RenderMode::ScreenSpaceCamera, 2, {0, 100}, {-270, -430}},
        {RenderMode::ScreenSpaceCamera, 1, {1080, 1920}, {540, 960}},
        {RenderMode::ScreenSpaceCamera, 1, {810, 480}, {270, -480}},
    };
    for (const auto& c : cases) {
        UITest::Scene s;
        GameObject* camObject = GameObject::Create("UICamera");
        // Placed away from the origin so that a conversion which ignores where the camera stands
        // gives wrong points.
        camObject->transform().SetPosition({3, 4, -50});
        auto* cam = camObject->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;
        // Dividing the reference by the wanted scale makes both screen ratios equal to it, so the
        // match setting does not matter.
        s.scaler->referenceResolution = glm::vec2(1080, 1920) / c.scale;
        s.canvas->renderMode = c.mode;
        s.canvas->worldCamera = cam;
        s.canvas->Refresh();
        // The joystick's area: the whole canvas.
        Image* area = s.Add("Area", {0, 0}, {0, 0});
        area->rectTransform()->SetAnchorMin({0, 0});
        area->rectTransform()->SetAnchorMax({1, 1});
        Camera* eventCam = s.canvas->eventCamera();
        // The camera is assigned in both modes, but an overlay canvas must not report it. A null
        // event camera means that screen pixels are world coordinates.
        EXPECT_EQ(eventCam, c.mode == RenderMode::ScreenSpaceCamera ? cam : nullptr);
        // Starts at a value that no case expects, so a call that returns true without writing its
        // result fails.
        glm::vec2 local(-1.f);
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*area->rectTransform(), c.screen,
                                                                             eventCam, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-2f) << static_cast<int>(c.mode) << " scale " << c.scale;
        EXPECT_NEAR(local.y, c.local.y, 1e-2f) << static_cast<int>(c.mode) << " scale " << c.scale;
        // And back: the world point of that local point lands on the same screen point.
        const glm::vec3 world = area->transform().TransformPoint({local, 0});
        const glm::vec2 screen = RectTransformUtility::WorldToScreenPoint(eventCam, world);
        EXPECT_NEAR(glm::distance(screen, c.screen), 0.f, 0.05f);
    }
}

TEST(CanvasLayout, WorldPointThroughTheMainCameraOntoTheCanvas) {
    // A label over a 3D object: world → screen with the game camera, screen → canvas with the UI camera.
    UITest::Scene s;
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->transform().SetPosition({0, 0, -10});
    auto* main = camObject->AddComponent<Camera>();
    // The camera looks straight at the origin, which therefore lands in the middle of the 1080 ×
    // 1920 screen.
    const glm::vec2 centre = RectTransformUtility::WorldToScreenPoint(main, {0, 0, 0});
    EXPECT_NEAR(glm::distance(centre, glm::vec2(540, 960)), 0.f, 1e-2f);
    glm::vec2 local;
    // The second conversion takes null, not the game camera, because the canvas is an overlay.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(s.Root(), centre, nullptr, local));
    EXPECT_NEAR(glm::length(local), 0.f, 1e-2f);
    // A point above the centre shows above it.
    const glm::vec2 above = RectTransformUtility::WorldToScreenPoint(main, {0, 1, 0});
    EXPECT_GT(above.y, centre.y);
}

TEST(CanvasLayout, RayParallelToTheRectangleMisses) {
    UITest::Scene s;
    Image* card = s.Add("Card", {0, 0}, {100, 100});
    // The quarter turn puts the viewing direction into the card's own plane, so the ray has no
    // single point to meet. `local` is not read afterwards.
    card->transform().SetLocalRotation(Rotation::Euler({0, 90, 0}));  // edge-on to the screen
    glm::vec2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*card->rectTransform(), {540, 960},
                                                                          nullptr, local));
    // The pointer is at the card's centre, yet an edge-on graphic must not count as being under
    // it.
    EXPECT_FALSE(GraphicRaycaster::IsPointerOverUI({540, 960}));
}

}  // namespace
