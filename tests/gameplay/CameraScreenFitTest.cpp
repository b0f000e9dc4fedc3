// The main camera's field of view for other screen shapes than the portrait reference.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "gameplay/camera/CameraScreenFit.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/Camera.h"

namespace {

using KivGF::FitFieldOfView;

constexpr float kReference = 1080.f / 1920;

float TanHalf(float fovDegrees) {
    return std::tan(fovDegrees * 0.5f * 3.14159265f / 180);
}

struct FitCase {
    const char* name;
    float shape, wideMatch;  // width / height
    float visibleWidth;      // tan(fov / 2) * width / height, against the reference's
    float visibleHeight;     // tan(fov / 2), against the reference's
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, KeepsWidthOnNarrowerScreensAndBlendsOnWiderOnes) {
    const FitCase c = GetParam();
    const float fov = FitFieldOfView(60, kReference, c.shape, c.wideMatch);
    EXPECT_NEAR(TanHalf(fov) * c.shape / (TanHalf(60) * kReference), c.visibleWidth, 1e-3f);
    EXPECT_NEAR(TanHalf(fov) / TanHalf(60), c.visibleHeight, 1e-3f);
}

// At 16:9 the screen is 3.16 times as wide for its height as the reference: matching halfway shows
// sqrt(3.16) = 1.778 times the width and 1 / 1.778 of the height.
INSTANTIATE_TEST_SUITE_P(Cases, Fit,
                         ::testing::Values(FitCase{"Reference", kReference, 0.5f, 1, 1},
                                           FitCase{"TallerPhoneKeepsTheWidth", 1080.f / 2340, 0.5f, 1,
                                                   (1080.f / 1920) / (1080.f / 2340)},
                                           FitCase{"LandscapeMatchingWidth", 16.f / 9, 0, 1, 0.3164f},
                                           FitCase{"LandscapeMatchingHeight", 16.f / 9, 1, 3.1605f, 1},
                                           FitCase{"LandscapeHalfway", 16.f / 9, 0.5f, 1.7778f, 0.5625f}));

TEST(Fit, ShapelessScreenKeepsTheReference) {
    EXPECT_FLOAT_EQ(FitFieldOfView(60, kReference, 0, 0.5f), 60);
}

TEST(Fit, TheComponentSetsItsCamerasFieldOfViewForTheScreen) {
    Engine::WorldOptions o;
    o.screenWidth = 1280;
    o.screenHeight = 720;
    Engine::World world(o);
    auto* go = Engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* fit = go->AddComponent<KivGF::CameraScreenFit>();
    fit->wideMatch = 1;
    world.Frame(1.0 / 60);
    EXPECT_NEAR(camera->fieldOfView, 60, 1e-3f);
    fit->wideMatch = 0;
    world.Frame(1.0 / 60);
    EXPECT_NEAR(TanHalf(camera->fieldOfView) * (1280.f / 720), TanHalf(60) * kReference, 1e-3f);
}

}  // namespace
