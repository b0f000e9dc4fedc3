// The scene as drawn, read back from an offscreen frame: the ground, objects where they stand, the
// opening in the ground and what shows through it, ground that openings leave whole, round shadows and
// a scrolling belt texture.
#include "tests/render/OffscreenRender.h"

#include <cmath>
#include <ostream>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"

namespace {

struct Rgb {
    int r = -1, g = -1, b = -1;
};
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class SceneRender : public OffscreenRender {
protected:
    // The colour of the pixel a world point lands on.
    Rgb At(const Render::Bitmap& img, glm::vec3 point) {
        const glm::vec3 s = Engine::Camera::main()->WorldToScreenPoint(point);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < img.width && y < img.height) << "off screen";
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {};
        const uint8_t* p = img.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    static int Luma(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }
};

const Rgb kGround{0x5A, 0xC8, 0x5A};

TEST_F(SceneRender, GroundObjectsAndTheOpening) {
    Load("Assets/render/Pixels.scene");
    const Render::Bitmap img = Frame("pixels");
    EXPECT_TRUE(Near(At(img, {-3, 0, 0}), kGround)) << "plain ground shows its colour";
    EXPECT_TRUE(Near(At(img, {-1.5f, 1.0f, -1}), {0xFF, 0x20, 0x20})) << "the top of the red cube";

    const Rgb blue = At(img, {2, 1.0f, -2});
    EXPECT_GT(blue.b, blue.r + 60) << "the lit blue cube is blue";
    EXPECT_GT(blue.b, 150) << "and lit, not in the dark";

    EXPECT_TRUE(Near(At(img, {-2, 0, 1}), kGround)) << "an object under the ground is hidden by it";
    EXPECT_TRUE(Near(At(img, {1.2f, -0.95f, 1}), {0xFF, 0xE0, 0x00})) << "an object in the opening shows";
    const Rgb shaft = At(img, {2.2f, 0, 1.3f});
    EXPECT_LT(Luma(shaft), Luma(kGround) / 2) << "the opening is dark inside";
    EXPECT_FALSE(Near(shaft, kGround, 20));
}

TEST_F(SceneRender, ObjectsAboveTheGroundCastARoundShadowUnderThem) {
    Load("Assets/render/Pixels.scene");
    const Render::Bitmap img = Frame();
    const Rgb under = At(img, {-2.5f, 0, 3.5f});
    // Opacity 0.6 at the centre, faded by a quarter for the metre between sphere and ground.
    const float a = 0.6f * 0.75f;
    const float expected = kGround.g * (1 - a) + 255 * Engine::Light::kDefaultShadowColor.g * a;
    EXPECT_NEAR(under.g, expected, 4) << "darkened ground under the floating sphere";
    EXPECT_TRUE(Near(At(img, {-2.5f, 0, 6.5f}), kGround)) << "and only there";
}

TEST_F(SceneRender, GroundThatOpeningsDoNotCutCoversTheShaftAndTakesShadows) {
    // A lane that the opening cuts meets, at x = 0, land beyond it that no opening cuts; the opening
    // straddles the edge.
    Load("Assets/render/Beyond.scene");
    const Render::Bitmap img = Frame("beyond");
    const Rgb beyond{0xC0, 0x80, 0x40};
    EXPECT_LT(Luma(At(img, {-0.6f, 0, 1})), Luma(kGround) / 2) << "the opening is dark on the lane";
    EXPECT_TRUE(Near(At(img, {0.6f, 0, 1}), beyond)) << "but the land beyond hides its shaft";
    EXPECT_TRUE(Near(At(img, {2, 0, -1}), beyond)) << "and shows its colour elsewhere";
    const Rgb under = At(img, {2.5f, 0, 3.5f});
    EXPECT_LT(under.r, beyond.r - 30) << "the floating sphere's round shadow lies on it";
}

TEST_F(SceneRender, PropertyBlockScrollsTheBeltTextureOfItsSecondMaterial) {
    Load("Assets/render/Pixels.scene");
    auto* belt = Engine::GameObject::Find("Belt")->GetComponent<Engine::MeshRenderer>();
    const glm::vec3 middle(0, 0.1f, -3.2f);
    const int before = At(Frame(), middle).g;
    Engine::MaterialPropertyBlock block;
    block.SetVector("_MainTex_ST", {1, 1, 0, 0.5f});  // half a stripe period along the belt
    belt->SetPropertyBlock(block, 1);
    const int after = At(Frame(), middle).g;
    EXPECT_GT(std::abs(after - before), 80) << "a light stripe where a dark one was, or the other way";
    EXPECT_EQ(belt->sharedMaterials()[1]->mainTextureST, glm::vec4(1, 1, 0, 0));
}

TEST_F(SceneRender, DrawCallsDoNotGrowWithTheNumberOfObjects) {
    Load("Assets/render/Pixels.scene");
    Frame();
    const int before = renderer->stats().drawCalls;
    Engine::GameObject* red = Engine::GameObject::Find("Red");
    for (int i = 0; i < 50; ++i) {
        auto* copy = Engine::GameObject::Create("Red copy");
        copy->transform().SetPosition({-4 + (i % 10) * 0.3f, 0.2f, 4 + (i / 10) * 0.3f});
        copy->AddComponent<Engine::MeshFilter>();  // a unit cube
        copy->AddComponent<Engine::MeshRenderer>()->materials =
            red->GetComponent<Engine::MeshRenderer>()->materials;
    }
    Frame();
    EXPECT_EQ(renderer->stats().drawCalls, before);
    EXPECT_GE(renderer->stats().instances, 50);
}

}  // namespace

namespace {

TEST_F(SceneRender, ALevelWithItsHudStaysWithinItsDrawCallBudget) {
    // 110 collections of 9 kinds from templates, walls, the hole with its arrow, the sell point and its
    // belt, a pile of money, under the HUD.
    Load("Assets/render/Level.scene");
    Load("Assets/render/Hud.scene");
    Frame("level");
    const Render::RenderStats& s = renderer->stats();
    EXPECT_GE(s.instances, 110);
    // One per distinct mesh and shading; then one each to mark the openings, draw their shafts and draw
    // the shadows; then the UI's runs.
    const Render::FramePlan& plan = renderer->lastPlan();
    EXPECT_EQ(s.batches, static_cast<int>(plan.batches.size()));
    EXPECT_LE(s.batches, 9 + 8);
    EXPECT_EQ(s.drawCalls, s.batches + 3 + s.uiDrawCalls);
}

}  // namespace
