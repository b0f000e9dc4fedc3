// Renderers, materials, property blocks, lights and ground openings as data: read from assets, shared,
// overridden per renderer, and tracked while enabled. No OpenGL here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GroundOpening.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/engine/scene/SceneManager.h"

using namespace Engine;

namespace {

// Loads fixture scenes or builds objects in code, then reads the render state back through
// renderers, cameras and the registry without drawing anything. Materials are shared objects, so
// an edit reaches each renderer that uses them, while property blocks sit on one renderer and
// leave the material alone. The registry and the camera look-ups follow the enabled and active
// state. The last test sends one world point through the camera and back after each change of the
// view.
class RenderComponents : public ::testing::Test {
protected:
    // The options are filled in by a lambda called on the spot, because the World needs its asset
    // root when it is constructed.
    World world{[] {
        WorldOptions o;
        o.assetRoot = HOLE_TEST_FIXTURES;
        return o;
    }()};
    RenderRegistry& registry() { return world.Service<RenderRegistry>(); }
    // Gives null both when no object has the name and when the object has no renderer, so a test
    // can assert on the result.
    MeshRenderer* RendererOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<MeshRenderer>() : nullptr;
    }
};

TEST_F(RenderComponents, SceneFilesPlaceMeshesMaterialsLightAndOpening) {
    ASSERT_TRUE(SceneManager::LoadScene("Assets/engine/render/Materials.scene").IsValid());
    MeshRenderer* a = RendererOf("Coin A");
    MeshRenderer* b = RendererOf("Coin B");
    ASSERT_TRUE(a && b);
    // Compares addresses: the scene's mesh must be the shared built-in one, not a copy.
    EXPECT_EQ(a->mesh(), &PrimitiveMesh::Get(PrimitiveType::Cylinder));
    EXPECT_TRUE(a->castShadows);
    EXPECT_FALSE(b->castShadows);
    ASSERT_EQ(a->sharedMaterials().size(), 1u);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial()) << "one asset, one shared material";
    EXPECT_EQ(a->sharedMaterial()->name, "Gold");
    EXPECT_EQ(a->sharedMaterial()->color, (Color{1.f, 200.f / 255, 61.f / 255, 1}));
    EXPECT_FLOAT_EQ(a->sharedMaterial()->specular, 0.9f);

    MeshRenderer* belt = RendererOf("Belt");
    std::vector<std::shared_ptr<Material>> mats;
    // Fills the list in slot order, which the checks on index 0 and 1 depend on.
    belt->GetSharedMaterials(mats);
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_TRUE(mats[0]->unlit);
    EXPECT_EQ(mats[1]->texture, "Builtin/Stripes");
    EXPECT_TRUE(mats[1]->transparent);
    // The first two numbers are the tiling and the last two the offset: the stripes repeat four
    // times along v and start a quarter further on.
    EXPECT_EQ(mats[1]->GetVector("_MainTex_ST"), glm::vec4(1, 4, 0, 0.25f));
    EXPECT_TRUE(RendererOf("Ground")->ground);

    Light* sun = Light::main();
    ASSERT_TRUE(sun);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    EXPECT_FLOAT_EQ(sun->shadowStrength, 0.5f);
    ASSERT_EQ(registry().groundOpenings().size(), 1u);
    GroundOpening* hole = registry().groundOpenings().front();
    EXPECT_FLOAT_EQ(hole->worldRadius(), 0.6f * 3) << "the larger of the x and z scales";
    EXPECT_FLOAT_EQ(hole->depth, 5);
    // Coin A, Coin B, Belt and Ground; the light and the opening are not counted among the
    // renderers.
    EXPECT_EQ(registry().renderers().size(), 4u);
}

TEST_F(RenderComponents, EditingASharedMaterialChangesEveryUser) {
    ASSERT_TRUE(SceneManager::LoadScene("Assets/engine/render/Materials.scene").IsValid());
    Material* gold = RendererOf("Coin A")->sharedMaterial();
    // Setting "_Color" by name lands in the material's color field, as the check through Coin B
    // shows.
    gold->SetColor("_Color", Color::Red());
    gold->SetVector("_Glow", {1, 2, 3, 4});
    EXPECT_EQ(RendererOf("Coin B")->sharedMaterial()->color, Color::Red());
    EXPECT_TRUE(gold->HasProperty("_Glow"));
    EXPECT_EQ(gold->GetVector("_Glow"), glm::vec4(1, 2, 3, 4));
    EXPECT_FALSE(gold->HasProperty("_Missing"));
    // A missing vector reads as zero, so only HasProperty can tell it from one that was set to
    // zero.
    EXPECT_EQ(gold->GetVector("_Missing"), glm::vec4(0));
}

TEST_F(RenderComponents, BrokenMaterialsFailTheLoadNamingTheFile) {
    struct Case {
        const char* scene;
        const char* mentions;
    };
    for (const Case& c :
         {Case{"Assets/engine/render/BadMaterial.scene", "BadField.mat: unknown field 'colour'"},
          Case{"Assets/engine/render/MissingMaterial.scene", "Nowhere.mat"}}) {
        auto op = SceneManager::LoadSceneAsync(c.scene);
        // The load works across frames. A failed one still ends with isDone set, so success has to
        // be read from succeeded and the cause from error.
        world.Frames(3, 0.02);
        ASSERT_TRUE(op->isDone) << c.scene;
        EXPECT_FALSE(op->succeeded) << c.scene;
        EXPECT_NE(op->error.find(c.mentions), std::string::npos) << op->error;
    }
}

TEST_F(RenderComponents, PropertyBlocksOverrideOneMaterialOrAll) {
    auto* go = GameObject::Create("Belt");
    go->AddComponent<MeshFilter>();
    auto* r = go->AddComponent<MeshRenderer>();
    r->materials = {std::make_shared<Material>(), std::make_shared<Material>()};
    EXPECT_EQ(r->FindPropertyBlock(0), nullptr);

    MaterialPropertyBlock scroll;
    scroll.SetVector("_MainTex_ST", {1, 1, 0, -0.5f});
    // With an index the block belongs to that slot alone, so slot 0 still finds none.
    r->SetPropertyBlock(scroll, 1);
    EXPECT_EQ(r->FindPropertyBlock(0), nullptr);
    ASSERT_NE(r->FindPropertyBlock(1), nullptr);
    EXPECT_EQ(r->FindPropertyBlock(1)->GetVector("_MainTex_ST"), glm::vec4(1, 1, 0, -0.5f));
    EXPECT_EQ(r->materials[1]->mainTextureST, glm::vec4(1, 1, 0, 0)) << "the shared material is untouched";

    MaterialPropertyBlock tint;
    tint.SetColor("_Color", Color::Blue());
    // Without an index the block serves every slot that has no block of its own.
    r->SetPropertyBlock(tint);
    EXPECT_EQ(r->FindPropertyBlock(0)->GetColor("_Color"), Color::Blue()) << "the block for every material";
    // Blocks are not merged: slot 1 has its own without a "_Color", and the look-up does not fall
    // through to the tint.
    EXPECT_EQ(r->FindPropertyBlock(1)->FindVector("_Color"), nullptr) << "a material's own block wins";

    MaterialPropertyBlock copy;
    r->GetPropertyBlock(copy, 1);
    EXPECT_EQ(copy.GetVector("_MainTex_ST"), glm::vec4(1, 1, 0, -0.5f));
    r->SetPropertyBlock(MaterialPropertyBlock{}, 1);
    EXPECT_EQ(r->FindPropertyBlock(1)->GetColor("_Color"), Color::Blue())
        << "an empty block removes the own one";
    // Asking for slot 1 by index reads only its own block, now gone, and not the general one that
    // FindPropertyBlock falls back to. The earlier contents of the copy are replaced as well.
    r->GetPropertyBlock(copy, 1);
    EXPECT_TRUE(copy.isEmpty());
}

TEST_F(RenderComponents, RegistryHoldsExactlyTheEnabledRenderersOfActiveObjects) {
    auto* parent = GameObject::Create("Pile");
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 12; ++i) {
        auto* go = GameObject::Create("Coin " + std::to_string(i), &parent->transform());
        go->AddComponent<MeshFilter>()->mesh = &PrimitiveMesh::Get(PrimitiveType::Cylinder);
        all.push_back(go->AddComponent<MeshRenderer>());
    }
    // The sets ignore the order of the list and would hide a renderer listed twice, so the size is
    // compared too.
    auto expect = [&](std::set<MeshRenderer*> want, const char* when) {
        const auto& got = registry().renderers();
        EXPECT_EQ(std::set<Renderer*>(got.begin(), got.end()), std::set<Renderer*>(want.begin(), want.end()))
            << when;
        EXPECT_EQ(got.size(), want.size()) << when << ": listed once each";
    };
    expect({all.begin(), all.end()}, "all enabled");

    // Takes entries out in three ways, by component switch, by object switch and by destruction,
    // and from the start, middle and end of the list.
    all[3]->SetEnabled(false);
    all[0]->gameObject().SetActive(false);
    Object::Destroy(&all[7]->gameObject());
    all[11]->SetEnabled(false);
    // The destroyed coin leaves only when a frame ends, so the list is compared after one.
    world.Frame(0.02);
    std::set<MeshRenderer*> want(all.begin(), all.end());
    for (int i : {0, 3, 7, 11}) want.erase(all[i]);
    expect(want, "some disabled, one destroyed");

    all[3]->SetEnabled(true);
    want.insert(all[3]);
    expect(want, "enabled again");
    parent->SetActive(false);
    expect({}, "parent switched off");
    // Coins 0 and 11 stay out, because their own switches are still off when the parent comes
    // back.
    parent->SetActive(true);
    want.erase(all[7]);
    expect(want, "parent back on");
}

TEST_F(RenderComponents, WorldBoundsFollowTheTransform) {
    auto* go = GameObject::Create("Bar");
    go->AddComponent<MeshFilter>();  // a unit cube
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform().SetPosition({5, 1, -2});
    go->transform().SetLocalScale({2, 0.6f, 1});
    go->transform().SetLocalEulerAngles({0, 90, 0});
    // Half sizes start as (1, 0.3, 0.5). A quarter turn about y swaps x and z, giving (0.5, 0.3,
    // 1).
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 5, 1e-5f);
    EXPECT_NEAR(b.center.y, 1, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f) << "turned a quarter: its depth lies along x";
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.3f, 1e-4f);
}

}  // namespace

namespace {

// The main camera is looked up among the enabled cameras, not by walking the scenes: it follows
// enabling, activation and the tag.
TEST_F(RenderComponents, TheMainCameraIsAnEnabledCameraTaggedSo) {
    auto* first = GameObject::Create("First");
    auto* firstCam = first->AddComponent<Camera>();
    auto* other = GameObject::Create("Other");
    auto* otherCam = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "none tagged";
    first->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), firstCam);
    firstCam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Both objects now carry the tag, but the first camera is disabled, so the second one is
    // chosen.
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), otherCam);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an inactive object's camera does not count";
    firstCam->SetEnabled(true);
    EXPECT_EQ(Camera::main(), firstCam);
    // The other camera is itself enabled, yet its inactive object keeps it out of this list as
    // well.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{firstCam});
}

}  // namespace

// A screen point's ray passes through the world point seen there, after every kind of change of the
// view: where the camera stands and looks, its lens, and the screen it fills.
TEST_F(RenderComponents, ScreenRaysFollowEveryChangeOfTheView) {
    auto* go = GameObject::Create("Eye");
    auto* cam = go->AddComponent<Camera>();
    const glm::vec3 target{1, 2, 10};
    // Projects the target to the screen, turns that point back into a ray and returns the distance
    // between ray and target. Taking away the part along the unit direction leaves the
    // perpendicular miss: for an offset of (3, 4, 0) and direction (1, 0, 0) that is (0, 4, 0), so
    // 4.
    auto missBy = [&] {
        const glm::vec3 s = cam->WorldToScreenPoint(target);
        const Ray ray = cam->ScreenPointToRay({s.x, s.y});
        const glm::vec3 to = target - ray.origin;
        return glm::length(to - ray.direction * glm::dot(to, ray.direction));
    };
    // The changes add up, each applied on top of those before it. The first does nothing, so the
    // view has been used once before anything moves and a value kept from then would show as a
    // miss.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"first look", [] {}},
        {"moved",
         [&] {
             go->transform().SetPosition({-2, 1, -3});
         }},
        {"turned",
         [&] {
             go->transform().SetEulerAngles({10, 15, 0});
         }},
        {"parent moved",
         [&] {
             auto* rig = GameObject::Create("Rig");
             go->transform().SetParent(&rig->transform());
             // Moves the camera through its parent, without a write to the camera's own transform.
             rig->transform().SetPosition({0.5f, -1, 0});
         }},
        {"lens", [&] { cam->fieldOfView = 35, cam->nearClipPlane = 0.1f; }},
        {"viewport",
         [&] {
             // The middle half of the screen's width at full height, from 0.25 to 0.75, so screen
             // points have to include the viewport's offset.
             cam->rect = {0.25f, 0, 0.5f, 1};
         }},
        {"screen", [] { Screen::SetSize(720, 720); }},
        {"orthographic", [&] { cam->orthographic = true, cam->orthographicSize = 8; }},
    };
    for (auto& [what, change] : changes) {
        change();
        // Measured after every single change, so the message names the one the view failed to
        // follow.
        EXPECT_LT(missBy(), 1e-3f) << what;
    }
}
