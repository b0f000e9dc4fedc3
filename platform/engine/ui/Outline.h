#pragma once
// An outline around every glyph of the text on the same object, `effectDistance` canvas units wide, in
// `effectColor`, drawn under the text.
#include "platform/engine/object/Component.h"
#include "platform/engine/render/Color.h"

namespace Engine {

class Outline : public Component {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    float effectDistance = 1;  // canvas units
};

}  // namespace Engine
