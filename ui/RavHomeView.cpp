/*
 * Connects four buttons to plug-in calls in Awake, and on each enabling decides whether the age
 * tip and more games buttons are shown. The other two keep whatever visibility they have. Clicks
 * go either to the static user services or to the ads manager, which is looked up at each click
 * and may be absent. A button field left empty is skipped, both in connecting and in showing.
 */
#include "ui/RavHomeView.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/ui/Button.h"
#include "sdk/AppUserAndroid.h"

namespace RavSDK {

namespace {

const auto kRavHomeView = Engine::RegisterComponent<RavHomeView>("RavHomeView")
                              .Field("moreGameBtn", &RavHomeView::moreGameBtn)
                              .Field("ageTipBtn", &RavHomeView::ageTipBtn)
                              .Field("privacyBtn", &RavHomeView::privacyBtn)
                              .Field("userAgreeBtn", &RavHomeView::userAgreeBtn);

// Only the ASCII letters: a channel name in UTF-8 keeps its other bytes as they are.
std::string LowerAscii(std::string text) {
    // Every byte of a multi-byte UTF-8 character has its top bit set, so it lies outside 'A' to
    // 'Z' whether char is signed or not. "OPPO" becomes "oppo".
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

void Attach(const Engine::Ref<Engine::Button>& button, Engine::Delegate<void()> handler) {
    if (Engine::Button* b = button.Get()) b->onClick.Add(std::move(handler));
}

void Show(const Engine::Ref<Engine::Button>& button, bool shown) {
    // The button's whole object is switched, so its children, such as a label, appear and vanish
    // with it.
    if (Engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

void RavHomeView::Awake() {
    // The handlers are added here and not in OnEnable, where each new showing would add them again
    // and one click would make several calls.
    Attach(moreGameBtn, {this, &RavHomeView::OnMoreGameClick});
    Attach(ageTipBtn, {this, &RavHomeView::OnAgeTipClick});
    Attach(privacyBtn, {this, &RavHomeView::OnPrivacyClick});
    Attach(userAgreeBtn, {this, &RavHomeView::OnUserAgreeClick});
}

void RavHomeView::OnEnable() {
    Show(ageTipBtn, OffersAgeTip());
    Show(moreGameBtn, IsChannelOppo());
}

void RavHomeView::OnMoreGameClick() {
    AppUserAndroid::JumpLeisureSubject();
}

void RavHomeView::OnAgeTipClick() {
    AppUserAndroid::ShowEligibleAgeAlertStatic();
}

void RavHomeView::OnPrivacyClick() {
    if (AdsManager* ads = AdsManager::TryInstance()) ads->JumpToPrivacyPolicyView();
}

void RavHomeView::OnUserAgreeClick() {
    if (AdsManager* ads = AdsManager::TryInstance()) ads->JumpToUserAgreementView();
}

bool RavHomeView::IsChannelOppo() {
    AdsManager* ads = AdsManager::TryInstance();
    const std::string channel = LowerAscii(ads ? ads->GetAppChannel() : std::string());
    Engine::Log::Info("渠道:{0}", channel);  // the channel is data: never a pattern
    // A substring is enough: "oppo_cn" counts as well as "oppo". The constant must stay in lower
    // case, since the channel has been lowered before the search.
    return channel.find(kMoreGamesChannel) != std::string::npos;
}

bool RavHomeView::OffersAgeTip() {
    return AppUserAndroid::GetUnderAgeLimitLevelStatic() != 0;
}

}  // namespace RavSDK
