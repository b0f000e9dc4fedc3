/*
 * Keeps a list of named stages that other files add to during static initialisation, and gives
 * those stages a shared first touch.
 */
#include "app/ScreenStage.h"

#include <algorithm>

#include "platform/engine/input/Input.h"

namespace {
// Filled by static initialisers of several files: made on first use.
std::vector<ScreenStage>& Stages() {
    static std::vector<ScreenStage> stages;
    return stages;
}
}  // namespace

bool ScreenStages::Register(ScreenStage stage) {
    // The first stage of a name wins; a duplicate is dropped and reported as false.
    if (Find(stage.name)) return false;
    Stages().push_back(std::move(stage));
    return true;
}

// The pointer leads into the vector, so it holds only until the next Register().
const ScreenStage* ScreenStages::Find(const std::string& name) {
    for (const ScreenStage& s : Stages())
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> ScreenStages::Names() {
    std::vector<std::string> names;
    for (const ScreenStage& s : Stages()) names.push_back(s.name);
    std::sort(names.begin(), names.end());
    return names;
}

glm::vec2 StageThumb(const ScreenStageContext& context) {
    return {context.screen.x * 0.5f, context.screen.y * 0.2f};
}

int StartLevel(int frame, ScreenStageContext& context) {
    // Negative before frame 240; the finger goes down at frame 240 and up at 242.
    const int t = frame - kFirstTouchFrame;
    if (t == 0) context.fingers->FingerDown(0, StageThumb(context));
    if (t == 2) context.fingers->FingerUp(0);
    return t;
}
