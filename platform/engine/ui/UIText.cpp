/*
 * Registers the text component and its two enums by name while static objects are initialised,
 * with no call from elsewhere in this code. The constants exist to run those registrations. Within
 * one source file they are initialised from top to bottom, so both enums are registered before the
 * component whose fields use them; keep that order.
 */
#include "platform/engine/ui/UIText.h"

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {
// The strings are separate from the enumerators: renaming an enumerator in C++ leaves its
// registered name alone, while editing a string changes the name that is looked up.
const bool kAnchor = RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                               {"UpperCenter", TextAnchor::UpperCenter},
                                               {"UpperRight", TextAnchor::UpperRight},
                                               {"MiddleLeft", TextAnchor::MiddleLeft},
                                               {"MiddleCenter", TextAnchor::MiddleCenter},
                                               {"MiddleRight", TextAnchor::MiddleRight},
                                               {"LowerLeft", TextAnchor::LowerLeft},
                                               {"LowerCenter", TextAnchor::LowerCenter},
                                               {"LowerRight", TextAnchor::LowerRight}});
const bool kStyle = RegisterEnum<FontStyle>({{"Normal", FontStyle::Normal},
                                             {"Bold", FontStyle::Bold},
                                             {"Italic", FontStyle::Italic},
                                             {"BoldAndItalic", FontStyle::BoldAndItalic}});
const auto kText = RegisterComponent<UIText>("UIText")
                       .Base<Graphic>()
                       .Field("text", &UIText::text)
                       .Field("font", &UIText::font)
                       .Field("fontSize", &UIText::fontSize)
                       .Field("fontStyle", &UIText::fontStyle)
                       .Field("alignment", &UIText::alignment)
                       .Field("lineSpacing", &UIText::lineSpacing);
}  // namespace

}  // namespace Engine
