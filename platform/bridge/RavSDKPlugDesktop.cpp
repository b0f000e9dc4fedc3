/*
 * Answers the game's static plug-in calls from a table of small handlers, filled once in the
 * constructor. CallStatic builds a key from the method name and the kinds of the arguments and
 * runs the handler found under it. The handlers drive the simulated ads, answer from the settings,
 * append event lines to the journal or log a line. Outcomes such as a login go out as messages
 * through Report rather than as return values, and a frame hook moves the ads on.
 */
#include "platform/bridge/RavSDKPlugDesktop.h"

#include "platform/bridge/NativeMessage.h"
#include "platform/engine/KeepRecent.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/json/JsonText.h"

namespace Bridge {

namespace {

// The initialiser registers the class as the program starts, before a world has to exist: only the
// function is stored, and the world is asked for when a lookup runs it.
const bool g_registered = [] {
    NativeClass::Register(RavSDKPlugDesktop::kClassName,
                          [] { return &Engine::World::Current().Service<RavSDKPlugDesktop>(); });
    return true;
}();

// These three unbox without a check of their own. The key a handler is defined under fixes the
// number and kinds of its arguments, so a[i] exists and holds the kind asked for, as long as the
// handler reads what its signature says.
std::string Text(const Args& a, size_t i) {
    return a[i].As<std::string>();
}
int Int(const Args& a, size_t i) {
    return a[i].As<int32_t>();
}
bool Bool(const Args& a, size_t i) {
    return a[i].As<bool>();
}

}  // namespace

// ===================================================================================================
// [SECTION] life and dispatch
// ===================================================================================================

RavSDKPlugDesktop::RavSDKPlugDesktop(Engine::World& world)
    : _world(world),
      _settings(RavSDKPlugSettings::Load(world.dataDir() / RavSDKPlugSettings::kFileName)),
      _ads(_settings, [this](const std::string& m, const std::string& t) { Report(m, t); }),
      _events(world.dataDir() / kEventsFile) {
    (void)g_registered;
    DefineAds();
    DefineUserServices();
    DefineEvents();
    // Ads run in real time: a paused game (time scale 0) still watches its video to the end.
    _hook = _world.AddHook(Engine::FramePhase::Update,
                           [this] { _ads.Advance(Engine::Time::unscaledDeltaTime()); });
}

RavSDKPlugDesktop::~RavSDKPlugDesktop() = default;

RavSDKPlugDesktop& RavSDKPlugDesktop::Current() {
    return Engine::World::Current().Service<RavSDKPlugDesktop>();
}

bool RavSDKPlugDesktop::CallStatic(const std::string& method, const Args& args, Value& result) {
    // Kinds must match exactly: showBanner with an int looks up "showBanner(I)", while a 64-bit
    // integer gives "showBanner(J)", which is not defined, so the call returns false and leaves
    // result as it was.
    auto it = _methods.find(method + Signature(args));
    if (it == _methods.end()) return false;
    // Noted before the handler runs but only once one is found, so calls() holds no refused calls.
    _calls.push_back({method, args});
    Engine::KeepRecent(_calls);
    result = it->second(args);
    return true;
}

// Overloads live side by side, since "showInters()" and "showInters(S)" are two keys; defining the
// same key again replaces the earlier handler.
void RavSDKPlugDesktop::Define(const std::string& name, const std::string& signature, Method method) {
    _methods[name + signature] = std::move(method);
}

// The ad simulator reports through here too, by the function given to it in the constructor, so ad
// and login outcomes go to the same receiver.
void RavSDKPlugDesktop::Report(const std::string& method, const std::string& text) {
    NativeMessage::Send(kReceiver, method, text);
}

void RavSDKPlugDesktop::Logged(const std::string& name) {
    Engine::Log::Info("RavSDKPlug: {0}", name);
}

// ===================================================================================================
// [SECTION] ads
// ===================================================================================================

void RavSDKPlugDesktop::DefineAds() {
    Define("initRavSDK", "(ZZZZZ)", [this](const Args& a) {
        _ads.Init(Bool(a, 0), Bool(a, 1), Bool(a, 2), Bool(a, 3), Bool(a, 4));
        return Value();
    });
    Define("onBackPressed", "()", [this](const Args&) {
        Report("onBackPressedCallback", R"({"code":0})");
        return Value();
    });
    Define("getAppChannel", "()", [this](const Args&) { return Value(_settings.appChannel); });
    Define("getGameBanhao", "()", [this](const Args&) { return Value(_settings.gameBanhao); });
    // The handlers capture page by value; it points to a string literal, so it stays valid after
    // the loop ends.
    for (const char* page : {"jumpToPrivacyPolicyView", "jumpToUserAgreementView"}) {
        Define(page, "()", [this, page](const Args&) {
            Logged(page);
            return Value();
        });
    }
    Define("showBanner", "(I)", [this](const Args& a) {
        _ads.ShowBanner(Int(a, 0));
        return Value();
    });
    Define("hideBanner", "()", [this](const Args&) {
        _ads.HideBanner();
        return Value();
    });
    // The form without a text passes an empty one, so both forms share one path in the simulator.
    Define("showInters", "()", [this](const Args&) {
        _ads.ShowInterstitial("");
        return Value();
    });
    Define("showInters", "(S)", [this](const Args& a) {
        _ads.ShowInterstitial(Text(a, 0));
        return Value();
    });
    Define("setTimeInterval", "(I)", [this](const Args& a) {
        _ads.SetTimeInterval(Int(a, 0));
        return Value();
    });
    Define("playVideoAds", "()", [this](const Args&) {
        _ads.PlayVideo();
        return Value();
    });
    Define("isVideoReady", "()", [this](const Args&) { return Value(_ads.IsVideoReady()); });
    Define("isInterstitialReady", "()", [this](const Args&) { return Value(_ads.IsInterstitialReady()); });
    Define("showNativeAd", "()", [this](const Args&) {
        _ads.ShowNative(0);
        return Value();
    });
    Define("showNativeAd", "(I)", [this](const Args& a) {
        _ads.ShowNative(Int(a, 0));
        return Value();
    });
    Define("removeNativeAd", "()", [this](const Args&) {
        _ads.RemoveNative();
        return Value();
    });
}

// ===================================================================================================
// [SECTION] user services
// ===================================================================================================

void RavSDKPlugDesktop::DefineUserServices() {
    // The call itself returns nothing; the outcome goes out as one of two messages, chosen by the
    // settings at the time of the call. Method names travel as text, so their spelling here has to
    // match the receiver's.
    Define("login", "()", [this](const Args&) {
        if (_settings.loginSucceeds)
            Report("onLoginSuccessCallback", _settings.loginUserInfo);
        else
            Report("onLoginFaildCallback", R"({"code":1})");
        return Value();
    });
    Define("switchLogin", "()", [this](const Args&) {
        if (_settings.loginSucceeds)
            Report("onSwitchLoginSuccessCallback", _settings.loginUserInfo);
        else
            Report("onSwitchLoginFaildCallback", R"({"code":1})");
        return Value();
    });
    Define("getLoginUserInfo", "()", [this](const Args&) { return Value(_settings.loginUserInfo); });
    Define("isLocationInEea", "()", [this](const Args&) { return Value(_settings.locationInEea); });
    for (const char* page : {"overrideUserInfo", "showGDPRDialogInGame", "jumpLeisureSubject", "goEvaluate",
                             "goFeedBack", "showEligibleAgeAlertStatic"}) {
        Define(page, "()", [this, page](const Args&) {
            Logged(page);
            return Value();
        });
    }
    // The text comes back unchanged, whatever words it holds.
    Define("checkSensitiveWord", "(S)", [](const Args& a) { return Value(Text(a, 0)); });
    Define("getOnlineParamByKey", "(S)", [this](const Args& a) {
        // An unknown key gives an empty text, which the caller cannot tell from a parameter set to
        // empty.
        auto it = _settings.onlineParams.find(Text(a, 0));
        return Value(it == _settings.onlineParams.end() ? std::string() : it->second);
    });
    Define("getOrganicInstall", "()", [this](const Args&) { return Value(_settings.organicInstall); });
    Define("getABChannelId", "()", [this](const Args&) { return Value(_settings.abChannelId); });
    Define("getUnderAgeLimitLevelStatic", "()",
           [this](const Args&) { return Value(_settings.underAgeLimitLevel); });
    Define("flushCurrentUserInfo", "(S)", [](const Args& a) {
        Engine::Log::Info("RavSDKPlug: flushCurrentUserInfo {0}", Text(a, 0));
        return Value();
    });
}

// ===================================================================================================
// [SECTION] event calls
// ===================================================================================================

void RavSDKPlugDesktop::DefineEvents() {
    // Both write a line on each call, and the method member tells them apart.
    for (const char* name : {"onEvent", "onEventOnlyOnce"}) {
        Define(name, "(SSI)", [this, name](const Args& a) {
            Json::Value line{
                {"method", name}, {"event_id", Text(a, 0)}, {"label", Text(a, 1)}, {"count", Int(a, 2)}};
            _events.Append(Json::Compact(line));
            return Value();
        });
    }
    // Kept out of the loop above because its number is written as time, not as count.
    Define("onDuration", "(SSI)", [this](const Args& a) {
        Json::Value line{
            {"method", "onDuration"}, {"event_id", Text(a, 0)}, {"label", Text(a, 1)}, {"time", Int(a, 2)}};
        _events.Append(Json::Compact(line));
        return Value();
    });
    for (const char* name : {"onNewEvent", "onNewEventOnlyOnce"}) {
        Define(name, "(SS)", [this, name](const Args& a) {
            // Properties that are a JSON object are kept as one; anything else as the text that came.
            Json::Value properties = Json::Parse(Text(a, 1));
            // The text {"level":3} is written as a nested object; [1] parses but is no object, so
            // it is written as the text "[1]".
            if (!properties.is_object()) properties = Text(a, 1);
            // These calls write eventId where the ones above write event_id, so a reader of the
            // file has to know both.
            Json::Value line{
                {"method", name}, {"eventId", Text(a, 0)}, {"properties", std::move(properties)}};
            _events.Append(Json::Compact(line));
            return Value();
        });
    }
}

}  // namespace Bridge
