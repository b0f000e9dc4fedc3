#pragma once
// A canvas scaler that follows the screen's shape: on a screen relatively narrower than the reference
// resolution it matches the width, so nothing is cut at the sides; otherwise (wider, or the same shape)
// it matches the height.
#include "platform/engine/ui/CanvasScaler.h"

namespace KivGF {

class KivCanvasScaler : public Engine::CanvasScaler {
public:
    void HandleScaleWithScreenSize() override;
};

}  // namespace KivGF
