/*
 * Switches the sell boost on and off with the base countdown; the end hook calls the base first to
 * set the ended flag.
 */
#include "ui/CountdownBtnSell.h"

#include "gameplay/BoostEffects.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kButton = Engine::RegisterComponent<CountdownBtnSell>("CountdownBtnSell").Base<CountdownBtn>();
}  // namespace

void CountdownBtnSell::OnCountdownStart() {
    BoostEffects::Sell(true);
}

void CountdownBtnSell::OnCountdownEnd() {
    CountdownBtn::OnCountdownEnd();
    BoostEffects::Sell(false);
}

}  // namespace KivGF
