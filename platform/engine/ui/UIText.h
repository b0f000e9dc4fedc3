#pragma once
// A text on the canvas. (Named UIText: Engine::Text is the namespace of the text formatting helpers.)
#include <string>

#include "platform/engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class UIText : public Graphic {
public:
    std::string text;
    std::string font;   // font asset path; empty: the game's default font
    int fontSize = 14;  // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
};

}  // namespace Engine
