/*
 * Registers the fields of a view and of the settings that group the views, and picks the view for
 * a moment of the level. GetView reads cPI at each call, so a toggle shows only when a caller asks
 * again; the follower keeps the view it holds until its next change.
 */
#include "gameplay/camera/CameraSettingSo.h"

namespace KivGF {

namespace {
// The strings are separate from the member names, so renaming a member alone does not change the
// name a field is registered under.
const auto kView = Engine::RegisterStruct<CameraViewPortSettingSo>()
                       .Field("portName", &CameraViewPortSettingSo::portName)
                       .Field("followT", &CameraViewPortSettingSo::followT)
                       .Field("rotate", &CameraViewPortSettingSo::rotate)
                       .Field("ignoreTargetOnEulerY", &CameraViewPortSettingSo::ignoreTargetOnEulerY)
                       .Field("rotateT", &CameraViewPortSettingSo::rotateT)
                       .Field("evel", &CameraViewPortSettingSo::evel)
                       .Field("evelT", &CameraViewPortSettingSo::evelT)
                       .Field("rotateZ", &CameraViewPortSettingSo::rotateZ)
                       .Field("evelZT", &CameraViewPortSettingSo::evelZT)
                       .Field("offset", &CameraViewPortSettingSo::offset)
                       .Field("offsetT", &CameraViewPortSettingSo::offsetT);

const auto kSetting = Engine::RegisterStruct<CameraSettingSo>()
                          .Field("cPI", &CameraSettingSo::cPI)
                          .Field("HomeView", &CameraSettingSo::HomeView)
                          .Field("HomeView_Cpi", &CameraSettingSo::HomeView_Cpi)
                          .Field("RunningView", &CameraSettingSo::RunningView)
                          .Field("RunningView_Cpi", &CameraSettingSo::RunningView_Cpi)
                          .Field("FailView", &CameraSettingSo::FailView)
                          .Field("FailView_Cpi", &CameraSettingSo::FailView_Cpi)
                          .Field("Success", &CameraSettingSo::Success)
                          .Field("Success_Cpi", &CameraSettingSo::Success_Cpi);
}  // namespace

// There is no fallback between twins: with cPI on and FailView_Cpi empty, the result is empty even
// if FailView is set.
CameraSettingSo::View CameraSettingSo::GetView(CameraViewType type) const {
    switch (type) {
        case CameraViewType::HomeView:
            return cPI ? HomeView_Cpi : HomeView;
        case CameraViewType::RunningView:
            return cPI ? RunningView_Cpi : RunningView;
        case CameraViewType::FailView:
            return cPI ? FailView_Cpi : FailView;
        case CameraViewType::Success:
            return cPI ? Success_Cpi : Success;
    }
    // Reached only by a number cast to the enum, such as 4. Leaving out a default case lets
    // compilers warn when a new view type is not handled.
    return {};
}

std::string CameraSettingSo::CPIInfoBox() const {
    return cPI ? "现在的视角是CPI视角" : "现在的视角是上线版本的视角";
}

}  // namespace KivGF
