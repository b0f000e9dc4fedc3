// The camera settings: which view each type gives with and without the capture twins, the designers'
// info box, and the shipped asset with all eight views.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "gameplay/camera/CameraSetting.h"
#include "gameplay/camera/CameraSettingSo.h"
#include "platform/engine/World.h"

namespace {

using namespace KivGF;

// Each view carries its own field's name as portName, so a test can tell from the string alone
// which of the eight fields GetView picked.
CameraSettingSo Named() {
    CameraSettingSo so;
    auto view = [](const char* name) {
        auto v = std::make_shared<CameraViewPortSettingSo>();
        v->portName = name;
        return CameraSettingSo::View("", v);
    };
    so.HomeView = view("HomeView");
    so.HomeView_Cpi = view("HomeView_Cpi");
    so.RunningView = view("RunningView");
    so.RunningView_Cpi = view("RunningView_Cpi");
    so.FailView = view("FailView");
    so.FailView_Cpi = view("FailView_Cpi");
    so.Success = view("Success");
    so.Success_Cpi = view("Success_Cpi");
    return so;
}

struct ViewCase {
    bool cpi;
    // Held as an int so that a case can also cast values no view belongs to, such as 7 and -1.
    int type;
    const char* view;  // null: none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ViewCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "cPI " << c.cpi << " type " << c.type;
}

class GetView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(GetView, GivesTheViewOrItsTwinAndNoneForOtherValues) {
    const ViewCase c = GetParam();
    CameraSettingSo so = Named();
    so.cPI = c.cpi;
    const auto view = so.GetView(static_cast<CameraViewType>(c.type));
    if (!c.view) {
        EXPECT_FALSE(view);
    } else {
        // Stops the case on an empty view, since the next line dereferences it.
        ASSERT_TRUE(view);
        EXPECT_EQ(view->portName, c.view);
    }
}

// Types 0 to 3 are home, running, fail and success: {true, 2} must give FailView_Cpi. An unknown
// type must give an empty view under either flag, not fall back to one of the eight.
INSTANTIATE_TEST_SUITE_P(Cases, GetView,
                         ::testing::Values(ViewCase{false, 0, "HomeView"}, ViewCase{true, 0, "HomeView_Cpi"},
                                           ViewCase{false, 1, "RunningView"},
                                           ViewCase{true, 1, "RunningView_Cpi"},
                                           ViewCase{false, 2, "FailView"}, ViewCase{true, 2, "FailView_Cpi"},
                                           ViewCase{false, 3, "Success"}, ViewCase{true, 3, "Success_Cpi"},
                                           ViewCase{false, 7, nullptr}, ViewCase{true, 7, nullptr},
                                           ViewCase{false, -1, nullptr}));

// The texts are compared exactly: the first says the current view is the released version's, the
// second that it is the CPI view. Toggling twice must come back to the start.
TEST(CameraSettingSo, ToggleFlipsTheTwinsAndTheInfoBoxSaysWhich) {
    CameraSettingSo so = Named();
    EXPECT_EQ(so.CPIInfoBox(), "现在的视角是上线版本的视角");
    so.TogglCameraSetting();
    EXPECT_TRUE(so.cPI);
    EXPECT_EQ(so.CPIInfoBox(), "现在的视角是CPI视角");
    EXPECT_EQ(so.GetView(CameraViewType::Success)->portName, "Success_Cpi");
    so.TogglCameraSetting();
    EXPECT_FALSE(so.cPI);
}

TEST(CameraSetting, ShippedAssetHasEveryViewOutsideCpi) {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_SOURCE_ASSETS;
    Engine::World world(o);
    const CameraSettingSo* so = CameraSetting::SettingAsset();
    ASSERT_NE(so, nullptr);
    EXPECT_FALSE(so->cPI) << "the released views are in use";
    // Loops over pointers to the fields, so nothing is copied; a missing view ends the test before
    // it is dereferenced.
    for (const auto* view : {&so->HomeView, &so->HomeView_Cpi, &so->RunningView, &so->RunningView_Cpi,
                             &so->FailView, &so->FailView_Cpi, &so->Success, &so->Success_Cpi}) {
        ASSERT_TRUE(*view) << "a view is missing";
        const CameraViewPortSettingSo& v = **view;
        // Both bounds are strict: 0 and 90 degrees themselves fail.
        EXPECT_GT(v.evel, 0) << v.portName << ": looks down at the ground";
        EXPECT_LT(v.evel, 90) << v.portName;
        // The allowed range is above 0 up to and including 1.
        for (float share : {v.rotateT, v.evelT, v.evelZT}) {
            EXPECT_GT(share, 0) << v.portName << ": a share of 0 never moves the joint";
            EXPECT_LE(share, 1) << v.portName;
        }
    }
}

}  // namespace
