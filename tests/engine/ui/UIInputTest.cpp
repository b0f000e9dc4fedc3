/*
 * Plays scripted fingers and screen points against a small canvas and checks which element is hit,
 * which button is clicked and how groups change both. Most tests start from a fresh Layout, a
 * label on a button on a panel, whose click counter is raised by the button's own callback. Finger
 * events are queued on the scripted input and take effect when the world runs a frame, so a test
 * has to run frames before it reads the result. Raycast queries are asked directly, without a
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UIText.h"
#include "tests/engine/ui/UITestScene.h"

using namespace Engine;

namespace {

// Screen points of the layout below (two pixels per canvas unit, canvas centre at 540, 960).
const glm::vec2 kOnButton{540, 960};
// The button is 200 pixels wide on screen and ends at x = 640, while the 800 pixel panel reaches x
// = 940. At x = 690 only the panel is under the point.
const glm::vec2 kOnPanelOnly{540 + 150, 960};
// The panel starts at x = 140 and y = 760, so this point misses the whole layout.
const glm::vec2 kNowhere{100, 100};

// A panel 400 x 200 in the middle with a button 100 x 100 in its centre, a label on the button.
struct Layout {
    // Must stay the first member: the initializers below run in declaration order and create their
    // elements through it, and it is destroyed last. In the same way the panel comes before the
    // button and the button before the label, as each is the parent of the next.
    UITest::Scene s;
    Image* panel = s.Add("Panel", {0, 0}, {400, 200});
    Image* buttonImage = s.Add("Button", {0, 0}, {100, 100}, &panel->gameObject());
    Button* button = buttonImage->gameObject().AddComponent<Button>();
    UIText* label = s.Add<UIText>("Label", {0, 0}, {80, 30}, &buttonImage->gameObject());
    int clicks = 0;
    Layout() {
        // The callback holds this object's address, so a Layout must stay where it was
        // constructed; the tests keep it as a local and pass it by reference.
        button->onClick.Add([this] { ++clicks; });
    }
};

TEST(UIRaycast, TopmostElementUnderThePoint) {
    Layout l;
    EXPECT_EQ(GraphicRaycaster::Hit(kOnButton), &l.label->gameObject());  // drawn last, on top
    auto hits = GraphicRaycaster::RaycastAll(kOnButton);
    // Hits are listed from front to back: label, button, panel. The size check is fatal because
    // the next lines index into the list.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].gameObject, &l.buttonImage->gameObject());
    EXPECT_EQ(hits[2].gameObject, &l.panel->gameObject());
    EXPECT_EQ(GraphicRaycaster::Hit(kOnPanelOnly), &l.panel->gameObject());
    EXPECT_FALSE(GraphicRaycaster::IsPointerOverUI(kNowhere));
}

// One change to a fresh layout, the point asked about afterwards, and whether that point should
// then count as over the UI.
struct OverUICase {
    const char* name;
    std::function<void(Layout&)> change;
    glm::vec2 point;
    bool over;
};

TEST(UIRaycast, WhatCountsAsOverTheUI) {
    // The point is chosen to suit the change. Cases that touch only the panel's graphic ask beside
    // the button, since the button and label would still be hit in the middle. Cases that act on
    // the whole subtree or canvas ask at the button, to show that the children are affected too.
    const OverUICase cases[] = {
        {"an image", [](Layout&) {}, kOnPanelOnly, true},
        {"not a raycast target", [](Layout& l) { l.panel->raycastTarget = false; }, kOnPanelOnly, false},
        {"inactive", [](Layout& l) { l.panel->gameObject().SetActive(false); }, kOnButton, false},
        {"disabled graphic", [](Layout& l) { l.panel->SetEnabled(false); }, kOnPanelOnly, false},
        {"transparent group still blocks",
         [](Layout& l) { l.panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0); }, kOnButton, true},
        {"group letting raycasts through",
         [](Layout& l) { l.panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         kOnButton, false},
        {"canvas without a raycaster",
         [](Layout& l) { l.s.canvasObject->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, kOnButton,
         false},
    };
    for (const auto& c : cases) {
        // A new layout for each case brings its own world, so no change leaks into the next case.
        Layout l;
        c.change(l);
        EXPECT_EQ(GraphicRaycaster::IsPointerOverUI(c.point), c.over) << c.name;
    }
}

TEST(UIRaycast, CanvasesStackByModeAndSortingOrder) {
    Layout l;
    // Makes a canvas with its own raycaster and an image that covers it completely, so any point
    // on the screen hits it unless something lies in front. Mode, order and camera are set before
    // Refresh, and the child is added after it.
    auto addCanvas = [](const char* name, RenderMode mode, int order, Camera* cam) {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->renderMode = mode;
        canvas->sortingOrder = order;
        canvas->worldCamera = cam;
        go->AddComponent<GraphicRaycaster>();
        canvas->Refresh();
        GameObject* child = GameObject::Create(std::string(name) + " Cover", &go->transform());
        auto* rt = child->AddComponent<RectTransform>();
        // Anchors at opposite corners with a size delta of zero make the image exactly as large as
        // its canvas.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
        return child->AddComponent<Image>();
    };
    GameObject* camObject = GameObject::Create("UICamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
    // The high order of 50 is deliberate: the overlay must still win, which shows that the mode is
    // compared before the sorting order.
    Image* behind = addCanvas("Camera", RenderMode::ScreenSpaceCamera, 50, cam);
    EXPECT_EQ(GraphicRaycaster::Hit(kOnButton), &l.label->gameObject());  // overlays above camera canvases
    Image* above = addCanvas("Popup", RenderMode::ScreenSpaceOverlay, 10, nullptr);
    EXPECT_EQ(GraphicRaycaster::Hit(kOnButton), &above->gameObject());
    // With both overlay canvases switched off, the camera canvas is the only one left to answer.
    above->gameObject().SetActive(false);
    l.s.canvasObject->SetActive(false);
    EXPECT_EQ(GraphicRaycaster::Hit(kOnButton), &behind->gameObject());
}

// --- clicks from fingers ---

struct ClickCase {
    // The steps to play on a fresh layout and the number of clicks the button must have counted
    // afterwards.
    const char* name;
    std::function<void(Layout&)> play;
    int clicks;
};

TEST(UIClicks, FingersClickButtons) {
    const ClickCase cases[] = {
        {"down and up on the button", [](Layout& l) { l.s.Tap(kOnButton); }, 1},
        {"tapped within one frame",
         [](Layout& l) {
             l.s.input->FingerDown(0, kOnButton);
             l.s.input->FingerUp(0);
             // Both events arrive before any frame has run, so a short tap must not be lost
             // between two frames. Two frames give the press and the release time to be handled.
             l.s.world.Frames(2, 1.0 / 60);
         },
         1},
        {"down on the button, up beside it", [](Layout& l) { l.s.Tap(kOnButton, kOnPanelOnly); }, 0},
        {"down beside it, up on the button", [](Layout& l) { l.s.Tap(kOnPanelOnly, kOnButton); }, 0},
        {"slid off and back on",
         [](Layout& l) {
             l.s.input->FingerDown(0, kOnButton);
             l.s.world.Frame(1.0 / 60);
             l.s.input->FingerMove(0, kNowhere);
             l.s.world.Frame(1.0 / 60);
             // Finger 0 was never lifted after sliding away, so this tap is a second press with
             // the same id. Exactly one click shows that the abandoned press adds none.
             l.s.Tap(kOnButton);  // the same finger id starts again
         },
         1},
        {"not interactable",
         [](Layout& l) {
             l.button->interactable = false;
             l.s.Tap(kOnButton);
         },
         0},
        {"made not interactable while pressed",
         [](Layout& l) {
             l.s.input->FingerDown(0, kOnButton);
             l.s.world.Frame(1.0 / 60);
             // The press was accepted while the button was still interactable, so the state has to
             // be looked at again on release.
             l.button->interactable = false;
             l.s.input->FingerUp(0);
             l.s.world.Frame(1.0 / 60);
         },
         0},
        {"cancelled finger",
         [](Layout& l) {
             l.s.input->FingerDown(0, kOnButton);
             l.s.world.Frame(1.0 / 60);
             // The finger is still over the button, but a cancel ends the press without a click,
             // unlike a release at the same spot.
             l.s.input->FingerCancel(0);
             l.s.world.Frames(2, 1.0 / 60);
         },
         0},
        {"group not interactable",
         [](Layout& l) {
             l.panel->gameObject().AddComponent<CanvasGroup>()->interactable = false;
             l.s.Tap(kOnButton);
         },
         0},
        {"inner group ignoring the outer one",
         [](Layout& l) {
             l.panel->gameObject().AddComponent<CanvasGroup>()->interactable = false;
             auto* inner = l.buttonImage->gameObject().AddComponent<CanvasGroup>();
             // This cuts the chain at the inner group, so the closed outer group no longer counts
             // for the button.
             inner->ignoreParentGroups = true;
             l.s.Tap(kOnButton);
         },
         1},
        {"inner group off under an open outer one",
         [](Layout& l) {
             l.panel->gameObject().AddComponent<CanvasGroup>();
             // The opposite nesting: an open outer group does not reopen a closed inner one.
             // Without ignoreParentGroups, every group on the way up must be interactable.
             l.buttonImage->gameObject().AddComponent<CanvasGroup>()->interactable = false;
             l.s.Tap(kOnButton);
         },
         0},
        {"group letting raycasts through to a button behind",
         [](Layout& l) {
             // A hidden panel over the button: transparent, not interactable, letting raycasts through.
             Image* cover = l.s.Add("Cover", {0, 0}, {500, 500});
             auto* g = cover->gameObject().AddComponent<CanvasGroup>();
             g->SetAlpha(0);
             g->interactable = false;
             // This flag is what lets the tap reach the button. The next case has a cover with
             // alpha 0 alone, and that one still swallows the tap.
             g->blocksRaycasts = false;
             l.s.Tap(kOnButton);
         },
         1},
        {"blocking cover over the button",
         [](Layout& l) {
             Image* cover = l.s.Add("Cover", {0, 0}, {500, 500});
             cover->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
             l.s.Tap(kOnButton);
         },
         0},
        {"two fingers, each a tap",
         [](Layout& l) {
             // Each finger id keeps its own press, so two overlapping taps on one button count as
             // two clicks and not one.
             l.s.input->FingerDown(0, kOnButton);
             l.s.input->FingerDown(1, kOnButton);
             l.s.world.Frame(1.0 / 60);
             l.s.input->FingerUp(0);
             l.s.input->FingerUp(1);
             l.s.world.Frame(1.0 / 60);
         },
         2},
    };
    for (const auto& c : cases) {
        Layout l;
        c.play(l);
        EXPECT_EQ(l.clicks, c.clicks) << c.name;
    }
}

TEST(UIClicks, ButtonDestroyedWhilePressedIsNotClicked) {
    Layout l;
    l.s.input->FingerDown(0, kOnButton);
    l.s.world.Frame(1.0 / 60);
    // The layout's pointers to the button and its label must not be used after this. The frame
    // that follows lets the release arrive when the button is already gone, and only the counter,
    // which belongs to the layout, is read at the end.
    Object::Destroy(&l.buttonImage->gameObject());
    l.s.world.Frame(1.0 / 60);
    l.s.input->FingerUp(0);
    l.s.world.Frame(1.0 / 60);
    EXPECT_EQ(l.clicks, 0);
}

TEST(UIClicks, ToggleFlipsOnTapAndCanBeSetWithoutNotifying) {
    UITest::Scene s;
    Image* box = s.Add("Sound", {0, 0}, {100, 100});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    Image* check = s.Add("Check", {0, 0}, {50, 50}, &box->gameObject());
    // The check mark lies on top of the box, so it is taken out of raycasts and the taps land on
    // the box that carries the toggle.
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> told;
    toggle->onValueChanged.Add([&](bool on) { told.push_back(on); });

    // Changes the state and the check mark but calls no listener, so the list of told values
    // starts empty for the taps.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(told.empty());
    s.Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    s.Tap({540, 960});
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    toggle->SetIsOn(false);  // unchanged: nobody is told
    EXPECT_EQ(told.size(), 2u);
}

TEST(UIElements, GroupAlphasMultiplyIntoTheDrawnColour) {
    Layout l;
    l.panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = l.buttonImage->gameObject().AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    l.label->color = {1, 0, 0, 0.8f};
    // The label's own 0.8 is multiplied by both groups above it: 0.8 * 0.5 * 0.5 = 0.2. Once the
    // inner group ignores its parents, only its own 0.5 is left, giving 0.4.
    EXPECT_NEAR(l.label->EffectiveColor().a, 0.2f, 1e-6f);
    inner->ignoreParentGroups = true;
    EXPECT_NEAR(l.label->EffectiveColor().a, 0.4f, 1e-6f);
    // Out of range values are clamped to 0..1 and not refused: alpha 3 becomes 1, and a fill of -1
    // becomes 0.
    inner->SetAlpha(3);
    EXPECT_EQ(inner->alpha(), 1.f);
    l.buttonImage->SetFillAmount(-1);
    EXPECT_EQ(l.buttonImage->fillAmount(), 0.f);
}

}  // namespace
