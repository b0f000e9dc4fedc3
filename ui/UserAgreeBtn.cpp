/*
 * Wires Click to the Button on the same object at Start, and does nothing if there is none.
 */
#include "ui/UserAgreeBtn.h"

#include "ads/AdsManager.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"

namespace RavSDK {

namespace {
const auto kUserAgreeBtn = Engine::RegisterComponent<UserAgreeBtn>("UserAgreeBtn");
}  // namespace

void UserAgreeBtn::Start() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.Add({this, &UserAgreeBtn::Click});
}

// The ads manager is looked up at each click, so it need not exist when Start runs.
void UserAgreeBtn::Click() {
    if (AdsManager* ads = AdsManager::TryInstance()) ads->JumpToUserAgreementView();
}

}  // namespace RavSDK
