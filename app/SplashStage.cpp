// The start of the game: the splash with its bar held at 50 %, and the splash with every compliance link
// the publisher's plug-in can ask for. The splash ad that covers the window after a second is closed with
// its button, as a tester would.
#include "app/ScreenStage.h"
#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "ui/SplashView.h"

namespace {

using KivGF::SplashView;

void CloseTheSplashAd() {
    auto& ads = Bridge::RavSDKPlugDesktop::Current().ads();
    if (ads.splashShown()) ads.CloseSplash();
}

// Stops the simulated progress at exactly half; the real load is done long before.
void HoldAtHalf() {
    SplashView* splash = SplashView::TryInstance();
    if (!splash || !splash->Simulating() || splash->SimuProgressValue < 0.49f) return;
    splash->PauseSimulate();
    splash->AddSimuProgress(0.5f - splash->SimuProgressValue);
}

// The plug-in now offers the age tip and more games; the links view asks again when it is switched on.
void OfferEveryLink() {
    auto& plug = Bridge::RavSDKPlugDesktop::Current().settings();
    plug.appChannel = "OPPO_store";
    plug.underAgeLimitLevel = 8;
    SplashView* splash = SplashView::TryInstance();
    Engine::Transform* links = splash ? splash->transform().Find("Compliance") : nullptr;
    if (!links) return;
    links->gameObject().SetActive(false);
    links->gameObject().SetActive(true);
}

const bool kSplash =
    ScreenStages::Register({"splash", "the splash with its bar at 50 %", 190, [](int, ScreenStageContext&) {
                                CloseTheSplashAd();
                                HoldAtHalf();
                            }});

const bool kCompliance =
    ScreenStages::Register({"compliance",
                            "the splash with every compliance link: age tip, more games, privacy "
                            "policy, user agreement",
                            190, [](int frame, ScreenStageContext&) {
                                if (frame == 1) OfferEveryLink();
                                CloseTheSplashAd();
                                HoldAtHalf();
                            }});

}  // namespace
