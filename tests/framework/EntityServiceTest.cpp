// The entity service: asynchronous shows with their success and failure events, pooled instances and
// the callbacks of each use, attaching, hiding, and entities that hide themselves while updated.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/framework/GameEntry.h"

using namespace Framework;
using FrameworkTest::EventLog;
using FrameworkTest::kFrame;

namespace {

// Cube is the template with the child path Body/Socket, which the attach tests need. The file name
// also becomes the name of the object, "Cube" or "Sphere", as the checks and the journal show.
const std::string kCube = "Assets/GameMain/Entities/Cube.prefab";
const std::string kSphere = "Assets/GameMain/Entities/Sphere.prefab";

// A payload that can be recognised when the success event hands it back.
struct Record : UserDataBase {
    explicit Record(int sender) : Sender(sender) {}
    int Sender;
};

// The service creates the probes, so a test cannot pass them its journal; they reach it through
// this pointer. Null means that nothing is noted. It must not stay set once the vector it points
// to is gone.
std::vector<std::string>* g_journal = nullptr;

// Writes each callback to the journal in the order it happens, so a test can compare the whole
// sequence at once.
class Probe : public EntityLogic {
public:
    // Not reset by OnShow, so it counts initialisations over the whole life of a pooled instance.
    int initCount = 0;
    float keepTime = 0;  // hides itself once this much scaled time has passed (0: never)
    float elapsed = 0;

protected:
    // Uses the id at the time of the call, so one reused instance appears as "1.OnRecycle" and
    // later as "2.OnShow".
    void Note(const std::string& what) {
        if (g_journal) g_journal->push_back(std::to_string(Id()) + "." + what);
    }
    void OnInit(const UserDataPtr&) override {
        ++initCount;
        Note("OnInit");
    }
    void OnShow(const UserDataPtr&) override {
        // A pooled instance comes back with its old members, so the time has to start again at
        // each show.
        elapsed = 0;
        Note("OnShow");
    }
    void OnHide(bool isShutdown, const UserDataPtr&) override {
        Note(isShutdown ? "OnHide(shutdown)" : "OnHide");
    }
    void OnRecycle() override { Note("OnRecycle"); }
    // Notes the name of the transform actually used: "Body" when a path was given, the parent's
    // own object name when not.
    void OnAttachTo(EntityLogic& parent, Engine::Transform& at, const UserDataPtr&) override {
        Note("OnAttachTo " + std::to_string(parent.Id()) + " " + at.gameObject().name());
    }
    void OnAttached(EntityLogic& child, Engine::Transform&, const UserDataPtr&) override {
        Note("OnAttached " + std::to_string(child.Id()));
    }
    void OnDetachFrom(EntityLogic& parent, const UserDataPtr&) override {
        Note("OnDetachFrom " + std::to_string(parent.Id()));
    }
    void OnDetached(EntityLogic& child, const UserDataPtr&) override {
        Note("OnDetached " + std::to_string(child.Id()));
    }
    void OnUpdate(float e, float) override {
        elapsed += e;
        // Hides the entity from inside its own update, so the service has to cope with its
        // entities changing while it goes through them.
        if (keepTime > 0 && elapsed >= keepTime) GameEntry::Entity().HideEntity(*this);
    }
};

// Behaves like Probe but is a type of its own, which is enough to make the service replace a
// pooled Probe.
class OtherProbe : public Probe {};

class EntityServiceTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the journal exists when the pointer is set,
    // although it is declared after the world.
    EntityServiceTest() : world(FrameworkTest::Options()) {
        g_journal = &journal;
        // Keeps at most two pooled instances, which the capacity test relies on.
        GameEntry::Entity().AddEntityGroup("Player", 2);
        GameEntry::Entity().AddEntityGroup("Effect");
    }
    // The body runs before the members are destroyed. The journal goes before the world, so
    // callbacks raised while the world ends must no longer find it.
    ~EntityServiceTest() override { g_journal = nullptr; }
    // Null when the entity's logic is not a Probe; an OtherProbe passes too, as it derives from
    // Probe.
    Probe* Shown(int id) { return dynamic_cast<Probe*>(GameEntry::Entity().GetEntity(id)); }

    Engine::World world;
    std::vector<std::string> journal;
    EventLog<ShowEntitySuccessEventArgs> shown;
    EventLog<ShowEntityFailureEventArgs> failed;
};

TEST_F(EntityServiceTest, AShowCompletesOnTheNextFrameAndReportsTheEntityAndTheUserData) {
    auto& entities = GameEntry::Entity();
    auto data = std::make_shared<Record>(42);
    // Negative ids are valid. Until the next frame the id counts as loading and not as present.
    entities.ShowEntity<Probe>(-1, kCube, "Player", 100, data);
    EXPECT_TRUE(entities.IsLoadingEntity(-1));
    EXPECT_FALSE(entities.HasEntity(-1));
    EXPECT_TRUE(journal.empty()) << "nothing is made on the caller's stack";

    world.Frame(kFrame);
    Probe* probe = Shown(-1);
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(entities.IsLoadingEntity(-1));
    EXPECT_EQ(journal, (std::vector<std::string>{"-1.OnInit", "-1.OnShow"}));
    EXPECT_TRUE(probe->Available());
    EXPECT_EQ(probe->EntityAssetName(), kCube);
    EXPECT_EQ(probe->EntityGroupName(), "Player");
    EXPECT_EQ(probe->gameObject().name(), "Cube");
    // Shown entities sit under an object that belongs to their group.
    EXPECT_EQ(probe->transform().parent()->gameObject().name(), "Entity Group - Player");
    EXPECT_TRUE(shown.events.empty()) << "the success event is deferred like every Fire";

    // The entity exists after the first frame; its event needs this second one.
    world.Frame(kFrame);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.last().Entity.Get(), probe);
    EXPECT_EQ(UserDataAs<Record>(shown.last().UserData), data);
    EXPECT_EQ(shown.last().LogicType.type, std::type_index(typeid(Probe)));
    EXPECT_EQ(shown.senders[0], &entities);
}

TEST_F(EntityServiceTest, AHiddenInstanceIsReusedWithOnInitOnlyOnce) {
    auto& entities = GameEntry::Entity();
    entities.ShowEntity<Probe>(1, kCube, "Player", 100);
    world.Frame(kFrame);
    Probe* first = Shown(1);
    ASSERT_NE(first, nullptr);
    entities.HideEntity(1);
    EXPECT_FALSE(entities.HasEntity(1));
    // Hiding switches the object off at once, but the instance reaches the pool only in the next
    // frame.
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->Available());
    world.Frame(kFrame);  // recycled into the group's pool
    EXPECT_EQ(entities.GetEntityGroup("Player")->PooledCount(), 1);

    entities.ShowEntity<Probe>(2, kCube, "Player", 100);
    world.Frame(kFrame);
    EXPECT_EQ(Shown(2), first) << "the same object serves the next show of its template";
    EXPECT_EQ(first->initCount, 1);
    EXPECT_EQ(first->Id(), 2);
    EXPECT_TRUE(first->gameObject().activeSelf());
    // Two shows but a single OnInit: it belongs to the instance, while OnShow and OnHide belong to
    // each use.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"1.OnInit", "1.OnShow", "1.OnHide", "1.OnRecycle", "2.OnShow"}));

    // Another logic class on the same template replaces the pooled logic and initialises anew.
    Engine::GameObject* object = &first->gameObject();
    // Turns false once the logic is destroyed, which a plain pointer could not tell. The game
    // object is held by plain pointer because it is expected to survive.
    Engine::Ref<Probe> oldLogic(first);
    entities.HideEntity(2);
    world.Frame(kFrame);
    entities.ShowEntity<OtherProbe>(3, kCube, "Player", 100);
    world.Frame(kFrame);
    auto* other = dynamic_cast<OtherProbe*>(entities.GetEntity(3));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(&other->gameObject(), object);
    // A count of 1 shows a newly made logic; the old one had already counted its own OnInit.
    EXPECT_EQ(other->initCount, 1);
    EXPECT_FALSE(oldLogic) << "the old logic is gone";
    // The lookup by base class also finds the derived logic, so this shows that no old Probe is
    // left in front of it.
    EXPECT_EQ(object->GetComponent<Probe>(), other);
}

TEST_F(EntityServiceTest, ThePoolKeepsNoMoreThanItsCapacity) {
    auto& entities = GameEntry::Entity();
    for (int id = 1; id <= 3; ++id) entities.ShowEntity<Probe>(id, kSphere, "Player", 0);
    world.Frame(kFrame);
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    // Taken while the entities are still shown, since they can no longer be looked up by id after
    // hiding.
    for (int id = 1; id <= 3; ++id) objects.emplace_back(&Shown(id)->gameObject());
    for (int id = 1; id <= 3; ++id) entities.HideEntity(id);
    world.Frame(kFrame);
    EXPECT_EQ(entities.GetEntityGroup("Player")->PooledCount(), 2);
    // The instances are recycled in the order they were hidden: 1 and 2 fill the pool, and 3 finds
    // it full.
    EXPECT_FALSE(objects[2]) << "the instance beyond the capacity of 2 is destroyed";
}

TEST_F(EntityServiceTest, BadRequestsRaiseShowFailureWithAMessageAndShowNothing) {
    struct Case {
        int id;
        std::string asset, group, message;
    };
    // Entity 7 has to exist before the cases run, because the last of them asks for the same id.
    GameEntry::Entity().ShowEntity<Probe>(7, kCube, "Player", 0);
    world.Frame(kFrame);
    const std::vector<Case> cases = {
        {10, "Assets/GameMain/Entities/Missing.prefab", "Player", "Missing.prefab"},
        {11, "Assets/GameMain/Entities/Broken.prefab", "Player", "Broken.prefab"},
        {12, kCube, "NoSuchGroup", "Entity group 'NoSuchGroup' does not exist."},
        {7, kCube, "Player", "Entity id '7' already exists."},
    };
    Engine::LogCapture log;
    for (auto& c : cases) GameEntry::Entity().ShowEntity<Probe>(c.id, c.asset, c.group, 0);
    world.Frames(2, kFrame);
    ASSERT_EQ(failed.size(), cases.size());
    for (auto& c : cases) {
        SCOPED_TRACE(c.asset + " in " + c.group);
        // Looks the failure up by id, so the check does not depend on the order in which the
        // failures arrive.
        auto it = std::find_if(failed.events.begin(), failed.events.end(),
                               [&](const ShowEntityFailureEventArgs& e) { return e.EntityId == c.id; });
        ASSERT_NE(it, failed.events.end());
        EXPECT_EQ(it->EntityAssetName, c.asset);
        EXPECT_NE(it->ErrorMessage.find(c.message), std::string::npos) << it->ErrorMessage;
    }
    EXPECT_EQ(GameEntry::Entity().EntityCount(), 1);
    EXPECT_EQ(shown.size(), 1u) << "only the first show of entity 7 succeeded";
    EXPECT_TRUE(log.Contains("Show entity failure"));
}

TEST_F(EntityServiceTest, HigherPriorityShowsAreServedFirst) {
    auto& entities = GameEntry::Entity();
    // Requested in the order 1, 2, 3 with priorities 80, 100, 80. Entity 2 overtakes, and the two
    // equal ones keep their order, giving 2, 1, 3 within a single frame.
    entities.ShowEntity<Probe>(1, kSphere, "Effect", 80);
    entities.ShowEntity<Probe>(2, kSphere, "Effect", 100);
    entities.ShowEntity<Probe>(3, kSphere, "Effect", 80);
    world.Frame(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"2.OnInit", "2.OnShow", "1.OnInit", "1.OnShow", "3.OnInit",
                                                 "3.OnShow"}));
}

TEST_F(EntityServiceTest, HidingAShowThatIsStillLoadingCancelsIt) {
    auto& entities = GameEntry::Entity();
    entities.ShowEntity<Probe>(5, kCube, "Player", 0);
    // No frame has run yet, so there is only a request to cancel. It ends silently, with neither a
    // success nor a failure event.
    entities.HideEntity(5);
    world.Frames(2, kFrame);
    EXPECT_FALSE(entities.HasEntity(5));
    EXPECT_TRUE(shown.events.empty());
    EXPECT_TRUE(failed.events.empty());
    Engine::LogCapture log;
    // The cancelled id is forgotten, so hiding it again is logged as an error.
    entities.HideEntity(5);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "Can not find entity '5'."));
}

TEST_F(EntityServiceTest, AttachingMovesTheChildUnderThePathAndHidingTheParentHidesTheChild) {
    auto& entities = GameEntry::Entity();
    entities.ShowEntity<Probe>(1, kCube, "Player", 0);
    entities.ShowEntity<Probe>(2, kSphere, "Effect", 0);
    world.Frame(kFrame);
    journal.clear();
    Probe* parent = Shown(1);
    Probe* child = Shown(2);
    // Away from the origin, so an attach that moved the child to its parent's place would be
    // noticed.
    child->transform().SetPosition({5, 0, 0});

    entities.AttachEntity(2, 1, "Body/Socket");
    EXPECT_EQ(child->transform().parent(), parent->transform().Find("Body/Socket"));
    EXPECT_EQ(child->transform().position(), glm::vec3(5, 0, 0)) << "the world placement stays";
    EXPECT_EQ(entities.GetParentEntity(2), parent);
    EXPECT_EQ(entities.GetChildEntities(1), std::vector<EntityLogic*>{child});

    Engine::LogCapture log;
    // A path that does not exist is logged, but the child is still attached, now directly under
    // the parent's own transform.
    entities.AttachEntity(*child, 1, "No/Such/Path");
    EXPECT_TRUE(log.Contains("Can not find transform path 'No/Such/Path' from parent entity '1'."));
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    // Entity 2 already hangs below 1, so this would close a loop. It is refused and entity 1 stays
    // without a parent.
    entities.AttachEntity(1, 2);
    EXPECT_TRUE(log.Contains("its own descendant"));
    EXPECT_EQ(entities.GetParentEntity(1), nullptr);

    // A transform given directly, as an effect's record names one.
    Engine::Transform* socket = parent->transform().Find("Body/Socket");
    entities.AttachEntity(*child, 1, socket);
    EXPECT_EQ(child->transform().parent(), socket);
    // Unlike the unknown path, this request changes nothing: the child stays at the socket.
    entities.AttachEntity(*child, 1, &child->transform());
    EXPECT_TRUE(log.Contains("under its own transform"));
    EXPECT_EQ(child->transform().parent(), socket);

    journal.clear();
    entities.HideEntity(1);
    // The child is detached and hidden before its parent, so its callbacks still meet a parent
    // that is shown.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"2.OnDetachFrom 1", "1.OnDetached 2", "2.OnHide", "1.OnHide"}));
    EXPECT_FALSE(entities.HasEntity(2));
    // The detached child goes back under its own group's object, even though it is hidden as well.
    EXPECT_EQ(child->transform().parent()->gameObject().name(), "Entity Group - Effect");
}

TEST_F(EntityServiceTest, AttachCallbacksComeInOrderAndDetachPutsTheChildBack) {
    auto& entities = GameEntry::Entity();
    entities.ShowEntity<Probe>(1, kCube, "Player", 0);
    entities.ShowEntity<Probe>(2, kSphere, "Effect", 0);
    entities.ShowEntity<Probe>(3, kSphere, "Effect", 0);
    world.Frame(kFrame);
    journal.clear();
    entities.AttachEntity(3, 1, "Body");
    // A second attach without a detach: the service first detaches the child from 1, with both
    // callbacks, and then attaches it to 2.
    entities.AttachEntity(3, 2);  // moves from 1 to 2
    entities.DetachEntity(3);
    // In each pair the child is told first and the parent second, for attaching as well as for
    // detaching.
    EXPECT_EQ(journal, (std::vector<std::string>{"3.OnAttachTo 1 Body", "1.OnAttached 3", "3.OnDetachFrom 1",
                                                 "1.OnDetached 3", "3.OnAttachTo 2 Sphere", "2.OnAttached 3",
                                                 "3.OnDetachFrom 2", "2.OnDetached 3"}));
    EXPECT_EQ(Shown(3)->transform().parent()->gameObject().name(), "Entity Group - Effect");
}

TEST_F(EntityServiceTest, AnEntityThatHidesItselfWhileUpdatedGoesAtTheRightFrame) {
    auto& entities = GameEntry::Entity();
    entities.ShowEntity<Probe>(1, kSphere, "Effect", 0);
    entities.ShowEntity<Probe>(2, kSphere, "Effect", 0);
    world.Frame(0.1);
    // Three steps of 0.1f add up in float to the same value as 0.3f, so the >= test in OnUpdate
    // holds on the third update.
    Shown(1)->keepTime = 0.3f;
    Shown(2)->keepTime = 0;                   // stays until someone else hides it
    const float shownAt = Shown(1)->elapsed;  // its first update came in the frame it was shown
    int frames = 0;
    // The limit of 10 ends the loop if the entity never hides itself, so the test fails instead of
    // hanging.
    while (entities.HasEntity(1) && frames < 10) {
        world.Frame(0.1);
        ++frames;
    }
    EXPECT_FLOAT_EQ(shownAt, 0.1f);
    EXPECT_EQ(frames, 2) << "0.1 + 0.1 + 0.1 reaches 0.3 on the second frame after the show";
    // Being hidden in mid-update must not take the neighbour in the same group along.
    EXPECT_TRUE(entities.HasEntity(2));
}

// Uses no fixture, because EntityServiceTest clears the journal pointer before its world ends, and
// the callbacks of that end are what is checked here.
TEST(EntityServiceShutdown, TheWorldsEndHidesEveryEntityWithTheShutdownFlag) {
    std::vector<std::string> journal;
    g_journal = &journal;
    {
        // Lives in an inner block so that it ends while the journal is still alive and connected.
        Engine::World world(FrameworkTest::Options());
        GameEntry::Entity().AddEntityGroup("Player");
        GameEntry::Entity().ShowEntity<Probe>(1, kCube, "Player", 0);
        GameEntry::Entity().ShowEntity<Probe>(2, kCube, "Player", 0);
        world.Frame(kFrame);
        GameEntry::Entity().AttachEntity(2, 1);
        // Drops the callbacks of showing and attaching, so only those of the shutdown remain.
        journal.clear();
    }
    g_journal = nullptr;
    // The shutdown follows the same order as an ordinary hide, child before parent, and there is
    // no OnRecycle after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"2.OnDetachFrom 1", "1.OnDetached 2", "2.OnHide(shutdown)",
                                                 "1.OnHide(shutdown)"}));
}

}  // namespace
