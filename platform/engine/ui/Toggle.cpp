/*
 * Keeps the stored value and the graphic in step. A tap reaches SetIsOn, which also notifies
 * listeners, while the registered "isOn" property sets the value silently.
 */
#include "platform/engine/ui/Toggle.h"

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Graphic.h"

namespace Engine {

namespace {
const auto kToggle =
    RegisterComponent<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Property<bool>("isOn", [](Toggle& t, const bool& on) { t.SetIsOnWithoutNotify(on); });
}  // namespace

void Toggle::SetIsOn(bool on) {
    // Stopping on an equal value ends the recursion when a listener sets the same value again.
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick() {
    SetIsOn(!_isOn);
}

void Toggle::Start() {
    ShowGraphic();  // the graphic's reference is only resolved once the asset is built
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get(); g && g->enabled() != _isOn) g->SetEnabled(_isOn);
}

}  // namespace Engine
