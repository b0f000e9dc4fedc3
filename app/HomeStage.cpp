// The home form: waiting for the first touch with the steering guide up ("ready"), and in play, the
// level started by a touch in the lower middle and the hole steered a little ("home").
#include "app/ScreenStage.h"
#include "platform/engine/input/Input.h"

namespace {

void PlayStep(int frame, ScreenStageContext& c) {
    const glm::vec2 thumb(c.screen.x * 0.5f, c.screen.y * 0.25f);
    if (frame == kFirstTouchFrame) c.fingers->FingerDown(0, thumb);
    // Up the lane through the first row of coins, so the level's bar has something to show.
    if (frame > kFirstTouchFrame && frame < kFirstTouchFrame + 150)
        c.fingers->FingerMove(0, thumb + glm::vec2(0, 80));
}

const bool kReady = ScreenStages::Register(
    {"ready", "the home form before the first touch: the steering guide and the top bar",
     kFirstTouchFrame - 5, [](int, ScreenStageContext&) {}});
const bool kHome =
    ScreenStages::Register({"home", "the home form while playing: the level started, the hole moving",
                            kFirstTouchFrame + 150, PlayStep});

}  // namespace
