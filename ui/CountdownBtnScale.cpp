/*
 * Switches the scale boost on and off with the base countdown, keeping the base's label slide and
 * its length of 30 seconds.
 */
#include "ui/CountdownBtnScale.h"

#include "gameplay/BoostEffects.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kButton = Engine::RegisterComponent<CountdownBtnScale>("CountdownBtnScale").Base<CountdownBtn>();
}  // namespace

void CountdownBtnScale::OnCountdownStart() {
    BoostEffects::Scale(true);
}

void CountdownBtnScale::OnCountdownEnd() {
    CountdownBtn::OnCountdownEnd();
    BoostEffects::Scale(false);
}

}  // namespace KivGF
