#pragma once
// The desktop stand-in of the publisher SDK plug-in "com.ravsdk.plug.vanta.RavSDKPlug": every static
// method the game calls, with the ads played by AdNetworkSimulator and the reports sent as messages to
// the scene object "RavSDKManager". Event calls ("onEvent", "onEventOnlyOnce", "onDuration",
// "onNewEvent", "onNewEventOnlyOnce") are appended as JSON lines to "RavSDKPlug-events.jsonl" in the
// data folder; compliance pages are only logged. One per world, made on first use.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/bridge/AdNetworkSimulator.h"
#include "platform/bridge/EventJournal.h"
#include "platform/bridge/NativeClass.h"
#include "platform/bridge/RavSDKPlugSettings.h"
#include "platform/engine/World.h"

namespace Bridge {

class RavSDKPlugDesktop : public Engine::WorldService, public NativeClass {
public:
    static constexpr const char* kClassName = "com.ravsdk.plug.vanta.RavSDKPlug";
    static constexpr const char* kReceiver = "RavSDKManager";
    static constexpr const char* kEventsFile = "RavSDKPlug-events.jsonl";

    // Reads its settings from RavSDKPlugSettings::kFileName in the data folder.
    explicit RavSDKPlugDesktop(Engine::World& world);
    ~RavSDKPlugDesktop() override;
    static RavSDKPlugDesktop& Current();

    bool CallStatic(const std::string& method, const Args& args, Value& result) override;

    // Changes apply from the next call or ad.
    RavSDKPlugSettings& settings() { return _settings; }
    AdNetworkSimulator& ads() { return _ads; }

    struct Call {
        std::string method;
        Args args;
    };
    // The static calls answered, in order (the recent ones in a long session, see Engine::KeepRecent).
    const std::vector<Call>& calls() const { return _calls; }
    const EventJournal& events() const { return _events; }

private:
    using Method = std::function<Value(const Args&)>;
    // `signature` as Signature() writes it: "(ZZZZZ)".
    void Define(const std::string& name, const std::string& signature, Method method);
    void DefineAds();
    void DefineUserServices();
    void DefineEvents();
    void Report(const std::string& method, const std::string& text);
    void Logged(const std::string& name);  // a page or dialog the phone would open

    Engine::World& _world;
    Engine::HookHandle _hook;
    RavSDKPlugSettings _settings;
    AdNetworkSimulator _ads;
    EventJournal _events;
    std::map<std::string, Method> _methods;  // by name + signature
    std::vector<Call> _calls;
};

}  // namespace Bridge
