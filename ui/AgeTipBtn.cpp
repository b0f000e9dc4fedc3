/*
 * Forwards clicks on the bound button to AppUserAndroid's age alert, and in Start shows or hides
 * the button by what RavHomeView offers. With no button bound, both steps do nothing.
 */
#include "ui/AgeTipBtn.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "sdk/AppUserAndroid.h"
#include "ui/RavHomeView.h"

namespace RavSDK {

struct AgeTipBtnFields {
    static auto Register() {
        return Engine::RegisterComponent<AgeTipBtn>("AgeTipBtn").Field("_btn", &AgeTipBtn::_btn);
    }
};

namespace {
const auto kAgeTipBtn = AgeTipBtnFields::Register();
}  // namespace

void AgeTipBtn::Awake() {
    if (Engine::Button* btn = _btn.Get()) btn->onClick.Add({this, &AgeTipBtn::Click});
}

void AgeTipBtn::Start() {
    // Switches the button's own object, which need not be the one this component sits on.
    if (Engine::Button* btn = _btn.Get()) btn->gameObject().SetActive(RavHomeView::OffersAgeTip());
}

void AgeTipBtn::Click() {
    AppUserAndroid::ShowEligibleAgeAlertStatic();
}

}  // namespace RavSDK
