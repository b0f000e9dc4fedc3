// The success form: the level is played, a next item taken (as the hole would take one), the bridge
// carries the hole over, and the form comes up.
#include "app/ScreenStage.h"
#include "controller/Game.h"
#include "platform/engine/input/Input.h"

namespace {

constexpr int kFirstTouch = kFirstTouchFrame;
constexpr int kTaken = kFirstTouch + 30;
// The move over the bridge takes 5.5 s; the form fades in over 0.3 s and its stars pop in over 0.7 s.
constexpr int kReady = kTaken + 5 + 330 + 20 + 50;

void SuccessStep(int frame, ScreenStageContext& c) {
    const glm::vec2 thumb(c.screen.x * 0.5f, c.screen.y * 0.25f);
    if (frame == kFirstTouch) c.fingers->FingerDown(0, thumb);
    if (frame == kFirstTouch + 2) c.fingers->FingerUp(0);
    if (frame == kTaken)
        if (KivGF::Game* game = KivGF::Game::TryInstance()) game->CollectNextEnough();
}

const bool kSuccess = ScreenStages::Register(
    {"success", "the success form after the bridge: the finished level and the continue button", kReady,
     SuccessStep});

}  // namespace
