#include "ui/ButtonSquash.h"

#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/Tween.h"

namespace KivGF {

namespace {
const auto kButtonSquash = Engine::RegisterComponent<ButtonSquash>("ButtonSquash");
}  // namespace

void ButtonSquash::Awake() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.Add({this, &ButtonSquash::OnClick});
}

void ButtonSquash::OnDisable() {
    // Back to its own size, so a form reopened from the pool never shows it squashed.
    if (_punch.IsActive()) _punch.Complete();
    _punch.Kill();
}

void ButtonSquash::OnClick() {
    if (_punch.IsActive()) _punch.Complete();  // from its rest size, however fast the taps come
    _punch = Tween::DOPunchScale(&transform(), {kSquash, kSquash, 0}, kSeconds, 4, 0.6f);
}

}  // namespace KivGF
