// Batching and culling of a frame, worked out without OpenGL: draw calls must not grow with the number
// of objects, per-object values ride in the instance data, openings and shadows are where they belong.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GroundOpening.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshLibrary.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderRegistry.h"
#include "platform/render/FramePlanner.h"

using namespace Engine;
using Render::DrawPass;
using Render::FramePlan;

namespace {

// A world with one camera, in which tests spawn objects and then call Plan(). Plan() fills the
// shared plan member, which the tests and Batches() read afterwards, so whatever is changed in the
// scene later shows only after another Plan().
class Planning : public ::testing::Test {
protected:
    Planning() {
        auto* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // Twelve up and twelve back with a pitch of 45 degrees aims the camera at the origin,
        // about 17 units away. Objects near the origin are in view, and a larger z is farther from
        // the camera.
        go->transform().SetPosition({0, 12, -12});
        go->transform().SetLocalEulerAngles({45, 0, 0});
        camera = go->AddComponent<Camera>();
    }

    // The type serves as both the object's name and the key of its mesh. The renderer starts with
    // exactly one material; callers add more, or set flags and property blocks, through the
    // returned pointer before planning. Passing the same material twice makes two renderers share
    // it.
    MeshRenderer* Spawn(const char* type, glm::vec3 position, std::shared_ptr<Material> material) {
        auto* go = GameObject::Create(std::string(type));
        go->transform().SetPosition(position);
        go->AddComponent<MeshFilter>()->mesh = MeshLibrary::Find(type);
        auto* r = go->AddComponent<MeshRenderer>();
        r->materials = {std::move(material)};
        return r;
    }
    static std::shared_ptr<Material> Colored(Color c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        return m;
    }
    const FramePlan& Plan() {
        planner.Build(*camera, world.Service<RenderRegistry>(), {0, 0, 1080, 1920}, plan);
        return plan;
    }
    int Batches(DrawPass pass) const {
        return static_cast<int>(std::count_if(plan.batches.begin(), plan.batches.end(),
                                              [pass](const Render::Batch& b) { return b.key.pass == pass; }));
    }

    // Declared first, so it is built before the constructor body creates the camera object and
    // destroyed after the planner and the plan.
    World world;
    Camera* camera = nullptr;
    Render::FramePlanner planner;
    FramePlan plan;
};

// Thirteen kinds of collection: mesh and material together, as the game's templates pair them.
struct Kind {
    const char* mesh;
    Color color;
    float specular;
};
const Kind kKinds[13] = {{"Gem", {0.7f, 0.4f, 1}, 1},
                         {"Coin", {0.8f, 0.5f, 0.3f}, 0.8f},
                         {"Coin", {0.9f, 0.8f, 0.4f}, 0.8f},
                         {"Coin", {0.5f, 0.5f, 0.9f}, 0.8f},
                         {"Coin", {1, 0.8f, 0.2f}, 0.9f},
                         {"Coin", {0.8f, 0.8f, 0.85f}, 0.9f},
                         {"Crystal", {0.6f, 0.9f, 1}, 1},
                         {"Gem", {0.2f, 0.8f, 0.4f}, 1},
                         {"Gem", {1, 0.3f, 0.4f}, 1},
                         {"Ingot", {0.8f, 0.5f, 0.2f}, 0.8f},
                         {"Ingot", {0.85f, 0.85f, 0.9f}, 0.8f},
                         {"Pearl", {1, 0.96f, 0.94f}, 0.7f},
                         {"Gem", {0.2f, 0.4f, 1}, 1}};

// The parameter is the number of objects spawned.
class BatchCount : public Planning, public ::testing::WithParamInterface<int> {};

TEST_P(BatchCount, DrawCallsStayAtKindsTimesMaterials) {
    // Each object gets its own material object with its kind's values, as inline materials in a
    // template do: batches form by value, not by identity.
    const int n = GetParam();
    for (int i = 0; i < n; ++i) {
        const Kind& k = kKinds[i % 13];
        auto m = Colored(k.color);
        m->specular = k.specular;
        // Rows of 40: x runs from -3 to 2.85, and i / 40 is a whole-number row index. With 2000
        // objects there are 50 rows, so z runs from -2 to 3.88.
        Spawn(k.mesh, {(i % 40) * 0.15f - 3, 0.2f, (i / 40) * 0.12f - 2}, m);  // all in view
    }
    Plan();
    // Colours travel per instance, so kinds that share a mesh and shading share a draw call.
    std::set<std::pair<std::string, float>> shapes;
    // The 13 kinds fold into 6 shapes: Gem at 1, Coin at 0.8 and at 0.9, Crystal at 1, Ingot at
    // 0.8 and Pearl at 0.7. Colour is left out of the key on purpose.
    for (const Kind& k : kKinds) shapes.emplace(k.mesh, k.specular);
    EXPECT_EQ(plan.batches.size(), shapes.size());
    EXPECT_LE(plan.batches.size(), 13u);
    EXPECT_EQ(plan.instances.size(), static_cast<size_t>(n));
    EXPECT_EQ(plan.culled, 0);
}
// Thirteen objects give each kind once; 200 and 2000 must still need the same 6 draw calls.
INSTANTIATE_TEST_SUITE_P(Objects, BatchCount, ::testing::Values(13, 200, 2000));

TEST_F(Planning, PropertyBlocksRideInTheInstanceWithoutSplittingTheBatch) {
    auto shared = Colored(Color::White());
    shared->mainTextureST = {1, 2, 0, 0};
    MeshRenderer* plain = Spawn("Cube", {0, 0.5f, 0}, shared);
    MeshRenderer* tinted = Spawn("Cube", {2, 0.5f, 0}, shared);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::Red());
    // Only the last component differs from the shared material's value, so a block that was
    // ignored would show in the tinted instance.
    block.SetVector("_MainTex_ST", {1, 2, 0, -0.75f});
    tinted->SetPropertyBlock(block, 0);
    Plan();
    ASSERT_EQ(plan.batches.size(), 1u);
    ASSERT_EQ(plan.instances.size(), 2u);
    std::map<float, Render::InstanceData> byX;
    // The order of instances within a batch is not assumed: each is found by the x of its model
    // matrix's translation column, 0 for plain and 2 for tinted.
    for (auto& d : plan.instances) byX[d.model[3].x] = d;
    EXPECT_EQ(byX[0].color, glm::vec4(1));
    EXPECT_EQ(byX[0].textureST, glm::vec4(1, 2, 0, 0));
    EXPECT_EQ(byX[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(byX[2].textureST, glm::vec4(1, 2, 0, -0.75f));
    EXPECT_EQ(plain->FindPropertyBlock(0), nullptr);
}

TEST_F(Planning, MaterialsPastTheLastSubmeshDrawItAgainAfterwards) {
    // A belt: the frame material on the cube, then a see-through stripes material laid over it.
    MeshRenderer* belt = Spawn("Cube", {0, 0.1f, 0}, Colored(Color::Black()));
    auto stripes = Colored(Color::White());
    stripes->texture = "Builtin/Stripes";
    stripes->transparent = true;
    // The cube has a single submesh, so this second material has none of its own and draws submesh
    // 0 again as an overlay.
    belt->materials.push_back(stripes);
    // A bundle: notes and band are two submeshes, one material each.
    MeshRenderer* money = Spawn("BanknoteBundle", {2, 0.1f, 0}, Colored(Color::Green()));
    money->materials.push_back(Colored(Color::White()));
    Plan();
    // Two batches for the belt, frame and stripes, and two for the bundle, one for each submesh.
    ASSERT_EQ(plan.batches.size(), 4u);
    const Render::Batch& last = plan.batches.back();
    EXPECT_EQ(last.key.pass, DrawPass::Transparent);
    EXPECT_TRUE(last.key.overlay);
    EXPECT_EQ(last.key.submesh, 0);
    // The texture is an index into plan.textures, so a negative one must stop the test before the
    // lookup below.
    ASSERT_GE(last.key.texture, 0);
    EXPECT_EQ(plan.textures[last.key.texture], "Builtin/Stripes");
    // One bit for each submesh seen: submesh 0 sets 1 and submesh 1 sets 2, so both together give
    // 0b11.
    int bundleSubmeshes = 0;
    for (auto& b : plan.batches)
        if (b.key.mesh == MeshLibrary::Find("BanknoteBundle")) bundleSubmeshes |= 1 << b.key.submesh;
    EXPECT_EQ(bundleSubmeshes, 0b11);
}

TEST_F(Planning, TransparentObjectsDrawFarToNear) {
    // Spawned near, far, middle, so neither the spawn order nor its reverse would pass as sorted.
    for (float z : {-4.f, 6.f, 1.f}) {
        auto glass = Colored({1, 1, 1, 0.5f});
        glass->transparent = true;
        Spawn("Sphere", {0, 0.5f, z}, glass);
    }
    Plan();
    ASSERT_EQ(plan.instances.size(), 3u);
    EXPECT_FLOAT_EQ(plan.instances[0].model[3].z, 6);
    EXPECT_FLOAT_EQ(plan.instances[1].model[3].z, 1);
    EXPECT_FLOAT_EQ(plan.instances[2].model[3].z, -4);
}

TEST_F(Planning, ObjectsOutOfViewOrOnHiddenLayersAreLeftOut) {
    Spawn("Cube", {0, 0.5f, 0}, Colored(Color::White()));
    Spawn("Cube", {0, 0.5f, -30}, Colored(Color::White()));  // behind the camera
    Spawn("Cube", {500, 0.5f, 0}, Colored(Color::White()));  // far to the side
    MeshRenderer* hidden = Spawn("Cube", {1, 0.5f, 0}, Colored(Color::White()));
    hidden->gameObject().SetLayer(LayerMask::NameToLayer("UI"));
    // The mask has one bit for each layer; this clears the UI bit and leaves the others set.
    camera->cullingMask = ~(1u << LayerMask::NameToLayer("UI"));
    Plan();
    EXPECT_EQ(plan.instances.size(), 1u);
    // Of four cubes one is drawn and two are culled for their position. The one on the hidden
    // layer counts as neither.
    EXPECT_EQ(plan.culled, 2);
}

TEST_F(Planning, GroundOpeningsAndShadows) {
    auto groundMat = Colored(Color::Green());
    MeshRenderer* ground = Spawn("Plane", {0, 0, 0}, groundMat);
    // The flag moves the plane to the ground pass, apart from the cubes, which share one opaque
    // batch.
    ground->ground = true;
    ground->transform().SetLocalScale({40, 1, 40});
    Spawn("Cube", {3, 0.5f, 0}, Colored(Color::Red()));  // on the ground
    Spawn("Cube", {-3, 8, 0}, Colored(Color::Red()));    // high above: no shadow
    Spawn("Cube", {0, -2, 0}, Colored(Color::Red()));    // fallen in: no shadow
    MeshRenderer* quiet = Spawn("Cube", {-1, 0.5f, 2}, Colored(Color::Red()));
    quiet->castShadows = false;
    auto* hole = GameObject::Create("Hole");
    hole->transform().SetPosition({0, 0, 0});
    hole->transform().SetLocalScale({2, 1, 2});
    hole->AddComponent<GroundOpening>()->radius = 0.5f;
    Plan();
    EXPECT_EQ(Batches(DrawPass::Ground), 1);
    EXPECT_EQ(Batches(DrawPass::Opaque), 1);
    ASSERT_EQ(plan.openings.size(), 1u);
    // The opening's own radius of 0.5 is scaled by the hole's 2 across, giving 1 in the world.
    EXPECT_FLOAT_EQ(plan.openings[0].radius, 1.f);
    // Of the four cubes only the one at x = 3 may leave a shadow: the others are too high, below
    // the ground or have castShadows off.
    ASSERT_EQ(plan.shadows.size(), 1u);
    EXPECT_FLOAT_EQ(plan.shadows[0].center.x, 3);
    EXPECT_FLOAT_EQ(plan.shadows[0].center.y, 0) << "shadows lie on the ground plane";
    // A cube resting on the ground with its centre at 0.5 has a half side of 0.5, and its shadow
    // must reach past that.
    EXPECT_GT(plan.shadows[0].radius, 0.5f);
}

}  // namespace
