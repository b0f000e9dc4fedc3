#pragma once
// Taps on the controls of open forms, for stages that press buttons as a player would: where a control
// is on the screen, and a tap there spread over two frames (down, then up on the same spot).
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "ui/UIFormId.h"

struct ScreenStageContext;

class StageTaps {
public:
    // The screen point (pixels, origin bottom left) at the middle of the object at `path` below the open
    // form, or none while the form or the object is not there.
    static std::optional<glm::vec2> CentreOf(KivGF::UIFormId form, const std::string& path);
    // Called for every frame: puts a finger down on the control at `frame` and lifts it a frame later.
    // False when the control is not on screen at `frame`.
    static bool Tap(int frame, int at, ScreenStageContext& context, KivGF::UIFormId form,
                    const std::string& path);
};
