#pragma once
// A picture on the canvas: a sprite (a texture asset path; empty draws a plain rectangle of the colour),
// drawn whole, nine-sliced, tiled or filled. A filled image shows `fillAmount` of itself, growing from
// `fillOrigin` by `fillMethod`.
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace Engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom left,
    // 1 top left, 2 top right, 3 bottom right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360
    // 0 bottom, 1 right, 2 top, 3 left.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1

private:
    float _fillAmount = 1;
};

}  // namespace Engine
