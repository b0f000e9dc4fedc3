// The camera rig: snapping and easing to the view around the target, the offset grown by the distance
// rate, the yaw rule, and the rig standing still without a target or a view.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <glm/gtc/epsilon.hpp>

#include "gameplay/camera/CameraFollower.h"
#include "gameplay/camera/CameraSetting.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/SceneManager.h"

namespace {

using namespace KivGF;
using Engine::Rotation::Angle;
using Engine::Rotation::Euler;

constexpr double kFrame = 1.0 / 60;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    // The comparison runs axis by axis, so eps bounds each component's difference, not the
    // distance between the points.
    if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

// The setting is copied into a new shared object, so a caller may change v afterwards and reuse it
// without touching views already made.
CameraSettingSo::View MakeView(const CameraViewPortSettingSo& v) {
    return {"", std::make_shared<CameraViewPortSettingSo>(v)};
}

// Yaw 30, pitch 50 and roll 10 differ, as do the three offset axes, so a value that lands on the
// wrong joint or axis fails a test. The offset's z is given as a positive distance; the camera
// point is expected at its negative.
CameraViewPortSettingSo TestView() {
    CameraViewPortSettingSo v;
    v.followT = {0.2f, 0.2f, 0.2f};
    v.rotate = 30;
    v.rotateT = 0.5f;
    v.evel = 50;
    v.evelT = 0.5f;
    v.rotateZ = 10;
    v.evelZT = 0.5f;
    v.offset = {1, 10, 15};
    v.offsetT = 0.2f;
    return v;
}

// The rig as the base scene has it: root, yaw joint, pitch joint, camera point, main camera.
class Rig : public ::testing::Test {
protected:
    // Declared first, so it exists before SetUp creates objects in it. The pointers below are
    // plain views of those objects and are not deleted here.
    Engine::World world;
    Engine::Transform* yaw = nullptr;
    Engine::Transform* pitch = nullptr;
    Engine::Transform* point = nullptr;
    Engine::Camera* camera = nullptr;
    CameraFollower* follower = nullptr;
    Engine::Transform* target = nullptr;

    // The joints and the tagged camera must stand before the follower is added, because it looks
    // for them at that moment. The target is placed off the origin so that a rig which fails to
    // move is noticed. Installing the settings chooses no view yet; each test does that with a
    // ChangeTo call.
    void SetUp() override {
        auto* root = Engine::GameObject::Create("CameraRig");
        yaw = &Engine::GameObject::Create("Yaw", &root->transform())->transform();
        pitch = &Engine::GameObject::Create("Pitch", yaw)->transform();
        point = &Engine::GameObject::Create("CameraPoint", pitch)->transform();
        auto* cam = Engine::GameObject::Create("Main Camera", point);
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Engine::Camera>();
        follower = root->AddComponent<CameraFollower>();  // takes its joints as it is made
        target = &Engine::GameObject::Create("Mover")->transform();
        target->SetPosition({3, 0.5f, 7});
        UseView(TestView());
    }
    // Replaces the settings in the shared CameraSetting and fills HomeView alone, so a test that
    // needs other views builds its own settings. A follower picks the new values up at its next
    // ChangeTo call.
    void UseView(const CameraViewPortSettingSo& v, bool cpi = false) {
        auto so = std::make_shared<CameraSettingSo>();
        so->cPI = cpi;
        so->HomeView = MakeView(v);
        CameraSetting::Instance()->Setting = {"", so};
    }
    glm::vec3 RigPosition() const { return follower->transform().position(); }
};

TEST_F(Rig, TakesItsJointsAndTheMainCamera) {
    EXPECT_EQ(follower->Camera(), camera);
    EXPECT_EQ(Engine::Camera::main(), camera);
}

// With the target unturned, the yaw joint ends at the view's own 30 degrees. One frame must be
// enough for the root, the three joints and the offset together.
TEST_F(Rig, WithoutTweenSnapsToTheTargetAndTheViewInTheSameFrame) {
    follower->Target = target;
    follower->SetTween(false);
    follower->ChangeToHomeView();
    world.Frame(kFrame);
    EXPECT_TRUE(Near(RigPosition(), {3, 0.5f, 7}));
    EXPECT_NEAR(Angle(yaw->localRotation(), Euler({0, 30, 0})), 0, 0.01f);
    EXPECT_NEAR(Angle(pitch->localRotation(), Euler({50, 0, 0})), 0, 0.01f);
    EXPECT_NEAR(Angle(point->localRotation(), Euler({0, 0, 10})), 0, 0.01f);
    EXPECT_TRUE(Near(point->localPosition(), {1, 10, -15}));

    // A jump of the target is followed at once as well.
    target->SetPosition({-4, 0, 20});
    world.Frame(kFrame);
    EXPECT_TRUE(Near(RigPosition(), {-4, 0, 20}));
}

// Two kinds of easing are told apart. The joints cover a share of the remaining angle per frame:
// with 0.5, pitch goes from 0 to 25 of 50 and yaw from 0 to 15 of 30. Position and offset are
// smoothed over 0.2 s, of which one frame is a twelfth, so the point's height stays below half of
// its 10.
TEST_F(Rig, WithTweenEasesTheJointsByTheirShareAndSmoothsTowardsTheTarget) {
    follower->Target = target;
    follower->ChangeToHomeView();
    world.Frame(kFrame);
    // Half the way per frame from the rest pose.
    EXPECT_NEAR(Angle(pitch->localRotation(), Euler({25, 0, 0})), 0, 0.5f);
    EXPECT_NEAR(Angle(yaw->localRotation(), Euler({0, 15, 0})), 0, 0.5f);
    const glm::vec3 first = RigPosition();
    EXPECT_GT(first.x, 0.f);
    EXPECT_LT(first.x, 1.f) << "smoothing over 0.2 s moves only a little in one frame";
    EXPECT_LT(point->localPosition().y, 5.f);

    // Three seconds are fifteen times the 0.2 s smoothing time, enough to settle within the
    // tolerance.
    world.Frames(180, kFrame);  // three seconds
    EXPECT_TRUE(Near(RigPosition(), {3, 0.5f, 7}, 1e-2f));
    EXPECT_TRUE(Near(point->localPosition(), {1, 10, -15}, 1e-2f));
    EXPECT_NEAR(Angle(pitch->localRotation(), Euler({50, 0, 0})), 0, 0.05f);
}

// The snap frame puts the rig exactly on the target, so any speed kept from the first three frames
// would push it off again in the last one. That is why the tolerance is tighter here than
// elsewhere.
TEST_F(Rig, AfterASnapEasingStartsFromRest) {
    follower->Target = target;
    follower->ChangeToHomeView();
    world.Frames(3, kFrame);  // easing towards the target gathers speed
    follower->SetTween(false);
    world.Frame(kFrame);
    follower->SetTween(true);
    world.Frame(kFrame);
    EXPECT_TRUE(Near(RigPosition(), {3, 0.5f, 7}, 1e-4f)) << "no speed left over from before the snap";
}

struct RateCase {
    glm::vec3 offset;
    float rate;
    glm::vec3 local;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RateCase; without it a failing case would be shown as raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "offset (" << c.offset.x << ", " << c.offset.y << ", " << c.offset.z << ") rate " << c.rate;
}

// Rig already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RigRate : public Rig, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RigRate, OffsetGrowsInHeightAndDistanceOnly) {
    const RateCase c = GetParam();
    CameraViewPortSettingSo v = TestView();
    v.offset = c.offset;
    // The settings go in before ChangeToHomeView, which takes its view from them.
    UseView(v);
    follower->Target = target;
    follower->SetTween(false);
    follower->SetDistanceRate(c.rate);
    follower->ChangeToHomeView();
    world.Frame(kFrame);
    EXPECT_TRUE(Near(point->localPosition(), c.local));
}

// Rate 1 shows the bare sign change of z, and rate 0 folds height and distance away, leaving the
// camera point on its joint.
INSTANTIATE_TEST_SUITE_P(Cases, RigRate,
                         ::testing::Values(RateCase{{0, 10, 15}, 1.4f, {0, 14, -21}},
                                           RateCase{{2, 10, 15}, 0.7f, {2, 7, -10.5f}},
                                           RateCase{{2, 10, 15}, 1, {2, 10, -15}},
                                           RateCase{{0, 10, 15}, 0, {0, 0, 0}}));

// When the target counts, the view's yaw is added to its y angle and its x and z pass through:
// (20, 40, 5) with 30 gives (20, 70, 5). When it is ignored, the result is (0, 30, 0) whatever the
// target does.
struct YawCase {
    const char* name;
    bool ignoreTarget;
    glm::vec3 targetEuler;
    glm::vec3 wanted;
};

void PrintTo(const YawCase& c, std::ostream* os) {
    *os << c.name;
}

class RigYaw : public Rig, public ::testing::WithParamInterface<YawCase> {};

// The target is turned before the single snapped frame, so the yaw joint can be compared with the
// full angle instead of an eased part of it.
TEST_P(RigYaw, WantedYawIsTheViewsOrAddsToTheTargets) {
    const YawCase c = GetParam();
    target->SetEulerAngles(c.targetEuler);
    follower->SetIgnoreTargetOnEulerY(c.ignoreTarget);
    follower->Target = target;
    follower->SetTween(false);
    follower->ChangeToHomeView();
    world.Frame(kFrame);
    EXPECT_NEAR(Angle(yaw->localRotation(), Euler(c.wanted)), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RigYaw,
    ::testing::Values(YawCase{"FollowsTheTargetsTurn", false, {0, 40, 0}, {0, 70, 0}},
                      YawCase{"TakesAllTheTargetsAngles", false, {20, 40, 5}, {20, 70, 5}},
                      YawCase{"IgnoresTheTargetsTurn", true, {0, 40, 0}, {0, 30, 0}},
                      YawCase{"IgnoresAllTheTargetsAngles", true, {20, 40, 5}, {0, 30, 0}}));

// The steps build on each other. Once chosen, the view stays, so the third step only has to give
// the target back to make the rig move.
TEST_F(Rig, StandsStillWithoutATargetOrAView) {
    follower->SetTween(false);
    follower->Target = target;
    world.Frame(kFrame);
    EXPECT_TRUE(Near(RigPosition(), {0, 0, 0})) << "a target but no view chosen yet";

    follower->Target = nullptr;
    follower->ChangeToHomeView();
    world.Frame(kFrame);
    EXPECT_TRUE(Near(RigPosition(), {0, 0, 0})) << "a view but no target";

    follower->Target = target;
    world.Frame(kFrame);
    EXPECT_TRUE(Near(RigPosition(), {3, 0.5f, 7}));
    // After this the local target pointer must not be used. The follower's Target has to read as
    // empty, and the rig keeps its last position instead of returning to the origin.
    Engine::Object::Destroy(&target->gameObject());
    world.Frames(2, kFrame);
    EXPECT_FALSE(follower->Target);
    EXPECT_TRUE(Near(RigPosition(), {3, 0.5f, 7})) << "the target went away";
}

// The flag is switched on in settings already installed, so this also shows that the follower
// reads it at each ChangeTo call. Only the running view has a twin here; home must give no view
// and not fall back to HomeView.
TEST_F(Rig, ViewsComeFromTheSettingsAndTheirTwinsWhenCpiIsOn) {
    CameraViewPortSettingSo v = TestView();
    auto so = std::make_shared<CameraSettingSo>();
    // Renames the one captured v each time; this works because MakeView copies it, so the earlier
    // views keep their names.
    const auto make = [&](const char* name) {
        v.portName = name;
        return MakeView(v);
    };
    so->HomeView = make("home");
    so->RunningView = make("running");
    so->FailView = make("fail");
    so->Success = make("success");
    so->RunningView_Cpi = make("running cpi");
    CameraSetting::Instance()->Setting = {"", so};
    follower->ChangeToRunningView();
    EXPECT_EQ(follower->CurrentView()->portName, "running");
    follower->ChangeToFailView();
    EXPECT_EQ(follower->CurrentView()->portName, "fail");
    follower->ChangeToSuccess();
    EXPECT_EQ(follower->CurrentView()->portName, "success");
    follower->ChangeToHomeView();
    EXPECT_EQ(follower->CurrentView()->portName, "home");
    so->cPI = true;
    follower->ChangeToRunningView();
    EXPECT_EQ(follower->CurrentView()->portName, "running cpi");
    follower->ChangeToHomeView();
    EXPECT_FALSE(follower->CurrentView()) << "a twin the designer left empty is no view";
}

// A view is chosen first so there is one to keep. It must outlive the settings it came from, since
// clearing Setting drops the fixture's last hold on them.
TEST_F(Rig, MissingSettingsAreLoggedAndKeepTheView) {
    follower->ChangeToHomeView();
    ASSERT_TRUE(follower->CurrentView());
    CameraSetting::Instance()->Setting = {};
    Engine::LogCapture log;
    follower->ChangeToRunningView();
    EXPECT_TRUE(follower->CurrentView());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "The camera settings are missing: no CameraSetting with a Setting asset."));
}

// Built without the Rig fixture, whose SetUp would already have made a complete follower. The log
// capture starts before Instance(), because the warning is written while the follower is being
// made. With no joints to turn, the root's position is what remains to check.
TEST(RigIncomplete, ABareFollowerWarnsAndStillFollows) {
    Engine::World world;
    Engine::LogCapture log;
    auto so = std::make_shared<CameraSettingSo>();
    so->HomeView = MakeView(TestView());
    CameraSetting::Instance()->Setting = {"", so};
    CameraFollower* follower = CameraFollower::Instance();  // made on an object of its own, no joints
    EXPECT_EQ(follower->gameObject().name(), "CameraFollower");
    EXPECT_TRUE(log.Contains("lacks its yaw joint, pitch joint or camera point"));
    auto* target = &Engine::GameObject::Create("Mover")->transform();
    target->SetPosition({1, 2, 3});
    follower->Target = target;
    follower->SetTween(false);
    follower->ChangeToHomeView();
    world.Frame(kFrame);
    EXPECT_TRUE(Near(follower->transform().position(), {1, 2, 3}));
}

}  // namespace
