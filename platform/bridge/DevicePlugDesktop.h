#pragma once
// The desktop stand-in of the device plug-in "com.torvex.kivvantaplugins_v1_0.Utils": its two static
// methods, "Vibrator" (a pattern of milliseconds, off and on in turn, and the index to repeat from, -1
// for once) and "ShowToast" (a text and a length, 1 long, anything else short). Every call is appended
// as a JSON line to "Utils-events.jsonl" in the data folder and kept in memory. What a phone would show
// is kept as state for the window to draw: the toast on screen with its fade, and a short shake of the
// view for a vibration. A headless run only writes the journal. One per world, made on first use.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/bridge/EventJournal.h"
#include "platform/bridge/NativeClass.h"
#include "platform/engine/World.h"

namespace Bridge {

class DevicePlugDesktop : public Engine::WorldService, public NativeClass {
public:
    static constexpr const char* kClassName = "com.torvex.kivvantaplugins_v1_0.Utils";
    static constexpr const char* kEventsFile = "Utils-events.jsonl";
    // Seconds of real time, as a phone shows them.
    static constexpr float kShortToastSeconds = 2.0f;
    static constexpr float kLongToastSeconds = 3.5f;
    static constexpr float kToastFadeInSeconds = 0.15f;
    static constexpr float kToastFadeOutSeconds = 0.4f;  // the end of its time
    static constexpr float kShakeSeconds = 0.1f;
    static constexpr float kShakeUnits = 6;  // amplitude, in units of a 1080 x 1920 screen

    explicit DevicePlugDesktop(Engine::World& world);
    ~DevicePlugDesktop() override;
    static DevicePlugDesktop& Current();

    bool CallStatic(const std::string& method, const Args& args, Value& result) override;

    struct Call {
        std::string method;
        Args args;
    };
    // The calls answered, in order (the recent ones in a long session, see Engine::KeepRecent).
    const std::vector<Call>& calls() const { return _calls; }
    const EventJournal& events() const { return _events; }

    struct Toast {
        std::string text;
        float alpha = 1;  // 0..1, fading in and out
    };
    // The toast on screen now, if any; a new toast replaces the one showing.
    std::optional<Toast> toast() const;
    // How far the view stands off its place now, in units of a 1080 x 1920 screen: zero but for a short
    // while after each vibration.
    glm::vec2 shake() const;

    // Real time passing, seconds; the world's frames call it.
    void Advance(float seconds);

    // Pure helpers of the state above.
    static float ToastSeconds(int length);
    static float ToastAlpha(float age, float seconds);
    static glm::vec2 ShakeAt(float age);

private:
    void Vibrator(const Value::LongArray& pattern, int repeat);
    void ShowToast(const std::string& text, int length);

    Engine::World& _world;
    Engine::HookHandle _hook;
    EventJournal _events;
    std::vector<Call> _calls;
    std::string _toastText;
    float _toastAge = 0, _toastSeconds = 0;  // _toastSeconds 0: no toast
    float _shakeAge = kShakeSeconds;         // kShakeSeconds or more: still
};

}  // namespace Bridge
