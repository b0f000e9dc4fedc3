#pragma once
// The camera settings asset: the four views of a level, each with a twin for recording promotional
// clips; `cPI` switches every view to its twin.
#include <string>

#include "gameplay/camera/CameraViewPortSettingSo.h"
#include "gameplay/camera/CameraViewType.h"
#include "platform/engine/scene/SettingsAsset.h"

namespace KivGF {

struct CameraSettingSo {
    using View = Engine::AssetRef<CameraViewPortSettingSo>;

    bool cPI = false;
    View HomeView;
    View HomeView_Cpi;
    View RunningView;
    View RunningView_Cpi;
    View FailView;
    View FailView_Cpi;
    View Success;
    View Success_Cpi;

    // The view of that type (its twin while `cPI` is on); empty for a value that names no view.
    View GetView(CameraViewType type) const;
    void TogglCameraSetting() { cPI = !cPI; }
    // What the designers' info box on the asset says.
    std::string CPIInfoBox() const;
};

}  // namespace KivGF
