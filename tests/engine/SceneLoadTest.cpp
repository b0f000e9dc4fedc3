// Scene and template assets: fields, references, template instances with overrides, asynchronous loads
// and unloads, objects kept across loads, and what a broken asset does.
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/epsilon.hpp>

#include "framework/FrameworkFixture.h"

#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneSystem.h"

using namespace Engine;

namespace {

// Loads scene and template files through the SceneManager and checks the objects that come out, or
// the error when a file is bad. TestProbe, registered under its field names, has a field for each
// kind of value the loader is tested on, so one component shows how they are read. The SceneLoad
// fixture owns a World rooted at the fixture files, and its Finish steps frames, since
// asynchronous operations advance only as the world runs. BrokenAsset reuses that fixture with a
// table of bad files. The last test writes its own files and drives SceneBuild directly, without
// frames.
enum class Mode { Slow, Fast };

struct View {
    std::string name;
    float distance = 0;
};

// Holds plain values, an enum, lists, a struct list and three forms of reference: raw Transform
// and GameObject pointers and a Ref. The defaults differ from what the tests expect, so a field
// that is skipped shows up as a failure.
class TestProbe : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.f};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    Mode mode = Mode::Slow;
    std::vector<int> weights;
    Transform* target = nullptr;
    GameObject* self = nullptr;
    Ref<TestProbe> probe;
    std::vector<GameObject*> objects;
    std::vector<View> views;

    // Shared by all probes, and null means no logging. A test points it at a local vector and must
    // set it back to null before that vector dies, or a later Awake would write through a dangling
    // pointer.
    static inline std::vector<std::string>* awakeLog = nullptr;
    void Awake() override {
        if (awakeLog) awakeLog->push_back(transform().Path());
    }
};

// These constants exist for their initialisers, which register the types as the program starts,
// before a test loads a scene. Within one file they run from top to bottom, so Mode and View are
// known before TestProbe, whose mode and views fields use them.
const bool kMode = RegisterEnum<Mode>({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
const auto kView = RegisterStruct<View>().Field("name", &View::name).Field("distance", &View::distance);
// The component and field names given here also appear in load errors, as in "TestProbe.speed:
// expected a number", so renaming one means changing the fixture files and the expected texts too.
const auto kProbe = RegisterComponent<TestProbe>("TestProbe")
                        .Field("count", &TestProbe::count)
                        .Field("speed", &TestProbe::speed)
                        .Field("flag", &TestProbe::flag)
                        .Field("label", &TestProbe::label)
                        .Field("offset", &TestProbe::offset)
                        .Field("turn", &TestProbe::turn)
                        .Field("tint", &TestProbe::tint)
                        .Field("mode", &TestProbe::mode)
                        .Field("weights", &TestProbe::weights)
                        .Field("target", &TestProbe::target)
                        .Field("self", &TestProbe::self)
                        .Field("probe", &TestProbe::probe)
                        .Field("objects", &TestProbe::objects)
                        .Field("views", &TestProbe::views);

WorldOptions Fixtures() {
    WorldOptions o;
    // The "Assets/" prefix of a path stands for this folder: the depth test below writes
    // Deep.scene into its root and opens it as "Assets/Deep.scene".
    o.assetRoot = HOLE_TEST_FIXTURES;
    return o;
}

// The tolerance is absolute and applies to each axis on its own, which suits the small coordinates
// used here.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

class SceneLoad : public ::testing::Test {
protected:
    World world{Fixtures()};

    // Runs frames until the operation is done; returns how many it took.
    int Finish(AsyncOperation& op, int limit = 100) {
        int n = 0;
        // The limit keeps an operation that never completes from hanging the run. Reaching it is
        // not reported here, so callers check the operation or its effects afterwards.
        while (!op.isDone && n < limit) {
            world.Frame(0.02);
            ++n;
        }
        return n;
    }
};

TEST_F(SceneLoad, FieldsOfEveryKindAreRead) {
    Scene scene = SceneManager::LoadScene("Assets/engine/Good.scene");
    ASSERT_TRUE(scene.isLoaded());
    ASSERT_EQ(scene.rootCount(), 2);
    GameObject* level = scene.GetRootGameObjects()[0];
    auto* p = level->GetComponent<TestProbe>();
    // An ASSERT rather than an EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "root");
    EXPECT_TRUE(Near(p->offset, {1, 2, 3}));
    // Checked by its effect, a quarter turn about z that takes +x to +y, because a quaternion and
    // its negation are the same rotation and comparing components could fail on the sign.
    EXPECT_TRUE(Near(p->turn * glm::vec3(1, 0, 0), {0, 1, 0}));
    EXPECT_EQ(p->tint, Color(1, 128 / 255.f, 0, 1));
    EXPECT_EQ(p->mode, Mode::Fast);
    EXPECT_EQ(p->weights, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(p->views.size(), 2u);
    EXPECT_EQ(p->views[1].name, "play");
    EXPECT_FLOAT_EQ(p->views[0].distance, 12.5f);
    EXPECT_TRUE(Near(level->transform().position(), {0, 1, 2}));
}

TEST_F(SceneLoad, ReferencesResolveByPathIncludingIntoTemplateInstances) {
    Scene scene = SceneManager::LoadScene("Assets/engine/Good.scene");
    GameObject* level = scene.GetRootGameObjects()[0];
    auto* p = level->GetComponent<TestProbe>();
    EXPECT_EQ(p->target, level->transform().Find("Bridge/End"));
    ASSERT_TRUE(p->probe);
    // The reference leads from the scene into an object that exists only once the template has
    // been expanded, so it cannot be resolved while the file is still being read.
    EXPECT_EQ(&p->probe->transform(), level->transform().Find("Coin (1)/Body"));
    ASSERT_EQ(p->objects.size(), 2u);
    EXPECT_EQ(p->objects[0]->name(), "Bridge");
    EXPECT_EQ(p->objects[1], level);
}

TEST_F(SceneLoad, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
    Scene scene = SceneManager::LoadScene("Assets/engine/Good.scene");
    Transform& level = scene.GetRootGameObjects()[0]->transform();
    Transform* coin = level.Find("Coin (1)");
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(Near(coin->localPosition(), {3, 0, 0})) << "the instance's position replaces the template's";
    EXPECT_EQ(coin->gameObject().tag(), "Collect") << "what the instance leaves out comes from the template";
    auto* rootProbe = coin->GetComponent<TestProbe>();
    EXPECT_EQ(rootProbe->target, coin->Find("Body")) << "template paths start at the template's root";
    EXPECT_EQ(rootProbe->self, &coin->gameObject());
    Transform* body = coin->Find("Body");
    EXPECT_FALSE(body->gameObject().activeSelf());
    auto* bodyProbe = body->GetComponent<TestProbe>();
    EXPECT_EQ(bodyProbe->count, 5) << "overridden";
    EXPECT_EQ(bodyProbe->label, "body") << "kept from the template";
    // The same field resolves against two roots: written in the template it starts at the
    // template's root, written in an instance's override it starts in the scene.
    EXPECT_EQ(bodyProbe->target, level.Find("Bridge")) << "an override's paths are the scene's";
    // The lambda is called on the spot to turn GetComponents, which fills a vector, into a value
    // whose size can be compared.
    EXPECT_EQ(std::vector<TestProbe*>([&] {
                  std::vector<TestProbe*> v;
                  body->gameObject().GetComponents(v);
                  return v;
              }())
                  .size(),
              1u)
        << "an override changes the template's component rather than adding one";

    Transform* second = level.Find("Coin");
    ASSERT_NE(second, nullptr) << "an instance without a name keeps the template root's";
    EXPECT_NE(second->Find("Extra"), nullptr) << "an instance can add children";
    EXPECT_EQ(second->Find("Body")->localScale(), glm::vec3(0.5f));
    // The template's entries are read once for both instances: values alike, references each its own.
    EXPECT_EQ(second->GetComponent<TestProbe>()->target, second->Find("Body"));
    // Comparing with this instance's own objects catches references resolved once and then shared,
    // which would point into the first coin.
    EXPECT_EQ(second->GetComponent<TestProbe>()->self, &second->gameObject());
    EXPECT_EQ(second->Find("Body")->GetComponent<TestProbe>()->count, 2) << "the other instance's override";
    EXPECT_EQ(second->Find("Body")->GetComponent<TestProbe>()->label, "body");
}

TEST_F(SceneLoad, InactiveObjectsAndDisabledComponentsStayAsleep) {
    std::vector<std::string> awake;
    // Logging is switched on only around the load, which completes within the call, so the list
    // holds the wake-ups of this scene alone.
    TestProbe::awakeLog = &awake;
    Scene scene = SceneManager::LoadScene("Assets/engine/Good.scene");
    TestProbe::awakeLog = nullptr;
    GameObject* inactive = scene.GetRootGameObjects()[1];
    EXPECT_FALSE(inactive->activeSelf());
    EXPECT_FALSE(inactive->GetComponent<TestProbe>()->enabled());
    EXPECT_EQ(std::count(awake.begin(), awake.end(), "Inactive"), 0);
    EXPECT_EQ(std::count(awake.begin(), awake.end(), "Level/Coin (1)/Body"), 0)
        << "deactivated by an override";
    // The positive case: without it the zero counts above would also pass if nothing had been
    // logged at all.
    EXPECT_EQ(std::count(awake.begin(), awake.end(), "Level"), 1);
}

TEST_F(SceneLoad, AsyncLoadSpreadsOverFramesWithRisingProgress) {
    // The budget belongs to this test's own world, so it needs no resetting.
    world.scenes().objectsPerFrame = 8;
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.path()); });
    auto op = SceneManager::LoadSceneAsync("Assets/engine/Forty.scene");
    // Starting the load does not make the scene visible; it can be looked up only after frames
    // have run.
    EXPECT_FALSE(SceneManager::GetSceneByPath("Assets/engine/Forty.scene").IsValid());
    std::vector<float> progress;
    while (!op->isDone) {
        world.Frame(0.02);
        progress.push_back(op->progress);
        // Ends the test if the load stalls, where the while loop alone would spin forever.
        ASSERT_LT(progress.size(), 50u);
    }
    EXPECT_TRUE(op->succeeded);
    // 41 objects at 8 a frame need 6 frames, since 5 would cover only 40. The reading frame would
    // make it 7, so the bound leaves one to spare.
    EXPECT_GE(progress.size(), 6u) << "41 objects at 8 a frame, after a frame to read the file";
    // Sorted allows equal neighbours, so progress may stand still for a frame but must not fall
    // back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Assets/engine/Forty.scene"}));
    Scene scene = SceneManager::GetSceneByPath("Assets/engine/Forty.scene");
    ASSERT_TRUE(scene.isLoaded());
    EXPECT_EQ(scene.name(), "Forty");
    EXPECT_EQ(scene.GetRootGameObjects()[0]->transform().childCount(), 40);
}

TEST_F(SceneLoad, UnloadTakesOneFrameAndTellsWhichSceneWent) {
    SceneManager::LoadScene("Assets/engine/Forty.scene");
    std::vector<std::string> unloaded;
    SceneManager::sceneUnloaded().Add([&](Scene s) { unloaded.push_back(s.path()); });
    auto op = SceneManager::UnloadSceneAsync("Assets/engine/Forty.scene");
    // Asked before a frame has run: the scene is hidden by the call itself, while the operation
    // completes on the next frame.
    EXPECT_EQ(GameObject::Find("Big"), nullptr) << "an unloading scene answers no look-ups";
    EXPECT_EQ(Finish(*op), 1);
    EXPECT_TRUE(op->succeeded);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Assets/engine/Forty.scene"}));
    EXPECT_FALSE(SceneManager::GetSceneByPath("Assets/engine/Forty.scene").IsValid());
    // Unloading a path that is no longer loaded still returns an operation, already marked as not
    // succeeded, so callers need no null check here.
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("Assets/engine/Forty.scene")->succeeded);
}

TEST_F(SceneLoad, KeptObjectsSurviveASingleModeLoad) {
    auto* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);
    auto* plain = GameObject::Create("Plain");
    // The raw pointer must not be used once the object is destroyed, whereas the Ref then tests
    // false.
    Ref<GameObject> plainRef(plain);
    SceneManager::LoadScene("Assets/engine/Forty.scene");
    auto op = SceneManager::LoadSceneAsync("Assets/engine/Good.scene", LoadSceneMode::Single);
    Finish(*op);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_FALSE(plainRef);
    EXPECT_EQ(GameObject::Find("Big"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().path(), "Assets/engine/Good.scene");
    // The kept object survives without adding a scene to the count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoad, TemplatesInstantiateAtRunTime) {
    auto* parent = GameObject::Create("Holder");
    GameObject* coin = InstantiateTemplate("Assets/engine/Coin.prefab", &parent->transform());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->transform().parent(), &parent->transform());
    EXPECT_EQ(coin->GetComponent<TestProbe>()->target, coin->transform().Find("Body"));
    EXPECT_TRUE(coin->activeInHierarchy());
}

// --- broken assets ---

struct BadCase {
    const char* file;
    // Matched as a substring, so a case may leave out the part of the message it does not care
    // about.
    const char* expected;  // part of the error
};

// GoogleTest finds this by argument-dependent lookup and prints the file name in place of the raw
// bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.file;
}

class BrokenAsset : public SceneLoad, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BrokenAsset, FailsWithFileObjectAndFieldAndLeavesTheWorldAsItWas) {
    // A healthy scene is loaded first so that the checks at the end can show a failed load leaves
    // it untouched.
    Scene good = SceneManager::LoadScene("Assets/engine/Forty.scene");
    const int scenesBefore = SceneManager::sceneCount();
    // Created before the load starts, because the error has to reach the log as well as the
    // operation.
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync(std::string("Assets/engine/") + GetParam().file);
    Finish(*op);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->succeeded);
    EXPECT_NE(op->error.find(GetParam().expected), std::string::npos) << op->error;
    EXPECT_TRUE(log.Contains(GetParam().expected));
    EXPECT_EQ(SceneManager::sceneCount(), scenesBefore);
    EXPECT_TRUE(good.isLoaded());
    EXPECT_EQ(good.GetRootGameObjects()[0]->transform().childCount(), 40);
    EXPECT_EQ(GameObject::Find("Level"), nullptr) << "nothing of the broken scene is left behind";
}

// The numbers in the wrapping cases are chosen to look valid once cut to 32 bits: 4294967296 is
// 2^32 and would become layer 0, and 4294967297 would become a count of 1. 1e999 is beyond the
// range of a double. A missing template is reported under the template's own path, and a template
// loop lists the whole chain of files.
INSTANTIATE_TEST_SUITE_P(
    Engine, BrokenAsset,
    ::testing::Values(
        BadCase{"Missing.scene", "Assets/engine/Missing.scene: file not found"},
        BadCase{"Malformed.scene", "Assets/engine/Malformed.scene: not valid JSON"},
        BadCase{"UnknownType.scene",
                "Assets/engine/UnknownType.scene: Level/Walls: unknown component type 'NoSuchThing'"},
        BadCase{"WrongField.scene",
                "Assets/engine/WrongField.scene: Level/Walls: TestProbe.speed: expected a number"},
        BadCase{"BadReference.scene",
                "Assets/engine/BadReference.scene: Level: TestProbe.target: "
                "reference 'Level/Nowhere' resolves to nothing"},
        BadCase{"MissingTemplate.scene", "Assets/engine/Nope.prefab: file not found"},
        BadCase{"Overflow.scene",
                "Assets/engine/Overflow.scene: not valid JSON (number overflow parsing '1e999' at byte"},
        BadCase{"SelfTemplate.scene",
                "Assets/engine/SelfTemplate.scene: a template includes itself: Assets/engine/Loop.prefab -> "
                "Assets/engine/LoopInside.prefab -> Assets/engine/Loop.prefab"},
        BadCase{"WrappingLayer.scene", "Level/Walls: layer: unknown layer 4294967296"},
        BadCase{"WrappingField.scene",
                "Level/Walls: TestProbe.count: the number 4294967297 is out of range"}));

// Chains of children far deeper than any level: one file nesting 50 000 objects, and two templates
// that each nest 70 and together pass the bound of objects inside objects.
TEST(SceneDepth, ChainsOfChildrenFailWithTheirDepthNamedAndNothingOverflows) {
    // Declared before the world, so the folder outlives it.
    FrameworkTest::TempDir root;
    // Builds the text with loops, since the point is depth: chain(1, "{}") gives
    // {"name":"n","children":[{}]}. One level opens two JSON nestings, an object and an array.
    auto chain = [](int depth, const std::string& innermost) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"name":"n","children":[)";
        text += innermost;
        for (int i = 0; i < depth; ++i) text += "]}";
        return text;
    };
    auto write = [&](const char* name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything opens it.
        std::ofstream(root.path() / name) << text;
    };
    write("Deep.scene", R"({"objects":[)" + chain(50000, "{}") + "]}");
    // 70 levels make 140 JSON nestings, plus 3 for the wrapper and the innermost object, so each
    // file stays under the parser's 200. Only together do the two chains, over 140 objects deep,
    // pass the bound of 128.
    write("Outer.prefab", R"({"objects":[)" + chain(70, R"({"template":"Assets/Inner.prefab"})") + "]}");
    write("Inner.prefab", R"({"objects":[)" + chain(70, R"({"name":"leaf"})") + "]}");
    write("TwoTemplates.scene", R"({"objects":[{"template":"Assets/Outer.prefab"}]})");
    WorldOptions o;
    o.assetRoot = root.path();
    World world(o);
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Deep.scene", "Assets/Deep.scene: not valid JSON (nested deeper than 200 levels)"},
        {"Assets/TwoTemplates.scene", "objects nest more than 128 levels deep"},
    };
    for (auto [path, expected] : cases) {
        std::string error;
        auto build = SceneBuild::Open(path, false, error);
        // The error may come from either stage: Open returns null and fills in error, or the build
        // starts and fails while stepping.
        if (build) {
            // A budget far above the object count, so a single call does all the work.
            build->Step(1 << 30);
            error = build->error();
        }
        EXPECT_NE(error.find(expected), std::string::npos) << path << ": " << error;
    }
}

}  // namespace
