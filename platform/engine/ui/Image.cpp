/*
 * Registers images and their two enums by name and keeps the fill amount in range. The fill amount
 * is registered as a property that runs the setter, not as a plain field, so a value set by name
 * is clamped just like one set from code.
 */
#include "platform/engine/ui/Image.h"

#include <algorithm>

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
const bool kType = RegisterEnum<Image::Type>({{"Simple", Image::Type::Simple},
                                              {"Sliced", Image::Type::Sliced},
                                              {"Tiled", Image::Type::Tiled},
                                              {"Filled", Image::Type::Filled}});
const bool kFillMethod = RegisterEnum<Image::FillMethod>({{"Horizontal", Image::FillMethod::Horizontal},
                                                          {"Vertical", Image::FillMethod::Vertical},
                                                          {"Radial90", Image::FillMethod::Radial90},
                                                          {"Radial180", Image::FillMethod::Radial180},
                                                          {"Radial360", Image::FillMethod::Radial360}});
// Statics in one file initialise from top to bottom, so both enum tables are in place before the
// component with fields of those types registers.
const auto kImage = RegisterComponent<Image>("Image")
                        .Base<Graphic>()
                        .Field("sprite", &Image::sprite)
                        .Field("type", &Image::type)
                        .Field("fillMethod", &Image::fillMethod)
                        .Field("fillOrigin", &Image::fillOrigin)
                        .Field("fillClockwise", &Image::fillClockwise)
                        .Field("preserveAspect", &Image::preserveAspect)
                        .Property<float>("fillAmount", [](Image& i, const float& v) { i.SetFillAmount(v); });
}  // namespace

void Image::SetFillAmount(float amount) {
    // An amount of 1.3 is stored as 1, and -0.2 as 0.
    _fillAmount = std::clamp(amount, 0.f, 1.f);
}

}  // namespace Engine
