/*
 * Passes the level reader's collected share to the bar, once on enabling and then at each event
 * until disabling. The level numbers take a separate path: they change only when SetLevelValue is
 * called.
 */
#include "ui/LevelProgressBar.h"

#include <cmath>

#include "gameplay/LevelReader.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIText.h"
#include "ui/UIExtension.h"

namespace KivGF {

namespace {
const auto kLevelProgressBar = Engine::RegisterComponent<LevelProgressBar>("LevelProgressBar")
                                   .Field("_bar", &LevelProgressBar::_bar)
                                   .Field("_levelValue", &LevelProgressBar::_levelValue)
                                   .Field("_nextLevelValue", &LevelProgressBar::_nextLevelValue);
}  // namespace

void LevelProgressBar::OnEnable() {
    // The reader must exist before the bar is enabled, since its event and its current share are
    // both used at once.
    LevelReader* reader = LevelReader::Instance();
    _collectPercent =
        reader->CollectPercentEvent.Connect({this, &LevelProgressBar::Instance_CollectPercentEvent});
    // The form is pooled: reopened on a new level, the bar would otherwise show where the last one ended
    // until the first swallow.
    UpdateBar(reader->CollectedPercent());
}

void LevelProgressBar::OnDisable() {
    _collectPercent.Reset();
}

void LevelProgressBar::Instance_CollectPercentEvent(float t) {
    UpdateBar(t);
}

void LevelProgressBar::UpdateBar(float t) {
    // NaN is replaced before the call because it fails every ordered comparison and can slip
    // through a range clamp. Other values go to the image unchanged.
    if (Engine::Image* bar = _bar.Get()) bar->SetFillAmount(std::isnan(t) ? 0.f : t);
}

void LevelProgressBar::SetLevelValue(int level) {
    UIExtension::SetLocalText(_levelValue.Get(), "Home.Level", level);
    // Level 7 gives a localized title with 7 and the bare digits 8 here.
    if (Engine::UIText* next = _nextLevelValue.Get()) next->text = std::to_string(level + 1);
}

}  // namespace KivGF
