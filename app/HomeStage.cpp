// The home form in play: the first touch in the lower middle starts the level, then a short drag.
#include "app/ScreenStage.h"
#include "platform/engine/input/Input.h"

namespace {

const bool kHome =
    ScreenStages::Register({"home", "the home form while playing: the level started, the hole moving",
                            kFirstTouchFrame + 40, [](int frame, ScreenStageContext& c) {
                                const int t = frame - kFirstTouchFrame;
                                const glm::vec2 thumb(c.screen.x * 0.5f, c.screen.y * 0.25f);
                                if (t == 0) c.fingers->FingerDown(0, thumb);
                                if (t > 0 && t < 35) c.fingers->FingerMove(0, thumb + glm::vec2(0, 60));
                            }});

}  // namespace
