/*
 * Hooks the button on its own object at Start and looks the ads manager up at each click, so the
 * manager may come into being after the button.
 */
#include "ui/PrivacyBtn.h"

#include "ads/AdsManager.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"

namespace RavSDK {

namespace {
const auto kPrivacyBtn = Engine::RegisterComponent<PrivacyBtn>("PrivacyBtn");
}  // namespace

void PrivacyBtn::Start() {
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.Add({this, &PrivacyBtn::Click});
}

void PrivacyBtn::Click() {
    if (AdsManager* ads = AdsManager::TryInstance()) ads->JumpToPrivacyPolicyView();
}

}  // namespace RavSDK
