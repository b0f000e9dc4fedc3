// The settings form in play, opened with a tap on the gear ("settings"), and its restart confirmation
// after a tap on the restart button ("restart").
#include "app/ScreenStage.h"
#include "app/StageTaps.h"
#include "platform/engine/input/Input.h"

namespace {

using KivGF::UIFormId;

constexpr int kFirstTouch = kFirstTouchFrame;
constexpr int kGear = kFirstTouch + 40;
constexpr int kRestart = kFirstTouch + 90;

void StartPlay(int frame, ScreenStageContext& c) {
    const glm::vec2 thumb(c.screen.x * 0.5f, c.screen.y * 0.25f);
    if (frame == kFirstTouch) c.fingers->FingerDown(0, thumb);
    if (frame > kFirstTouch && frame < kFirstTouch + 20) c.fingers->FingerMove(0, thumb + glm::vec2(0, 60));
    if (frame == kFirstTouch + 20) c.fingers->FingerUp(0);
}

void SettingsStep(int frame, ScreenStageContext& c) {
    StartPlay(frame, c);
    StageTaps::Tap(frame, kGear, c, UIFormId::HomeForm, "TopBar/SettingBtn");
}

void RestartStep(int frame, ScreenStageContext& c) {
    SettingsStep(frame, c);
    StageTaps::Tap(frame, kRestart, c, UIFormId::SettingForm, "Card/Restart");
}

const bool kSettings =
    ScreenStages::Register({"settings", "the settings form over the level: music, sound, vibration, restart",
                            kGear + 40, SettingsStep});
const bool kRestartStage = ScreenStages::Register(
    {"restart", "the settings form asking whether to restart the level", kRestart + 30, RestartStep});

}  // namespace
