#include "platform/bridge/DevicePlugDesktop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/KeepRecent.h"
#include "platform/engine/time/Time.h"
#include "platform/json/JsonText.h"

namespace Bridge {

namespace {

const bool g_registered = [] {
    NativeClass::Register(DevicePlugDesktop::kClassName,
                          [] { return &Engine::World::Current().Service<DevicePlugDesktop>(); });
    return true;
}();

constexpr float kTwoPi = 6.2831853f;

}  // namespace

// ===================================================================================================
// [SECTION] life and dispatch
// ===================================================================================================

DevicePlugDesktop::DevicePlugDesktop(Engine::World& world)
    : _world(world), _events(world.dataDir() / kEventsFile) {
    (void)g_registered;
    // A toast stays up for its time even while the game is paused (time scale 0).
    _hook =
        _world.AddHook(Engine::FramePhase::Update, [this] { Advance(Engine::Time::unscaledDeltaTime()); });
}

DevicePlugDesktop::~DevicePlugDesktop() = default;

DevicePlugDesktop& DevicePlugDesktop::Current() {
    return Engine::World::Current().Service<DevicePlugDesktop>();
}

bool DevicePlugDesktop::CallStatic(const std::string& method, const Args& args, Value& result) {
    const std::string signature = Signature(args);
    if (method == "Vibrator" && signature == "([JI)") {
        _calls.push_back({method, args});
        Engine::KeepRecent(_calls);
        Vibrator(args[0].As<Value::LongArray>(), args[1].As<int32_t>());
    } else if (method == "ShowToast" && signature == "(SI)") {
        _calls.push_back({method, args});
        Engine::KeepRecent(_calls);
        ShowToast(args[0].As<std::string>(), args[1].As<int32_t>());
    } else {
        return false;
    }
    result = Value();
    return true;
}

// ===================================================================================================
// [SECTION] the two methods
// ===================================================================================================

void DevicePlugDesktop::Vibrator(const Value::LongArray& pattern, int repeat) {
    Json::Value line{{"method", "Vibrator"}, {"pattern", pattern}, {"repeat", repeat}};
    _events.Append(Json::Compact(line));
    // A phone has no way to see a repeating pattern stop either (the plug-in offers no cancel), so the
    // desktop shows every pattern as one short shake.
    _shakeAge = 0;
}

void DevicePlugDesktop::ShowToast(const std::string& text, int length) {
    Json::Value line{{"method", "ShowToast"}, {"msg", text}, {"length", length}};
    _events.Append(Json::Compact(line));
    _toastText = text;
    _toastAge = 0;
    _toastSeconds = ToastSeconds(length);
}

// ===================================================================================================
// [SECTION] what the window shows
// ===================================================================================================

float DevicePlugDesktop::ToastSeconds(int length) {
    // As the phone's toast service reads it: 1 is long, every other value short.
    return length == 1 ? kLongToastSeconds : kShortToastSeconds;
}

float DevicePlugDesktop::ToastAlpha(float age, float seconds) {
    if (age < 0 || age >= seconds) return 0;
    const float in = age / kToastFadeInSeconds, out = (seconds - age) / kToastFadeOutSeconds;
    return std::clamp(std::min(in, out), 0.f, 1.f);
}

glm::vec2 DevicePlugDesktop::ShakeAt(float age) {
    if (age < 0 || age >= kShakeSeconds) return glm::vec2(0.f);
    // Two unrelated frequencies so the view jitters rather than swings; it dies away over the shake.
    const float fade = kShakeUnits * (1 - age / kShakeSeconds);
    return {fade * std::cos(kTwoPi * 25 * age), 0.5f * fade * std::sin(kTwoPi * 35 * age)};
}

std::optional<DevicePlugDesktop::Toast> DevicePlugDesktop::toast() const {
    if (_toastSeconds <= 0 || _toastAge >= _toastSeconds) return std::nullopt;
    return Toast{_toastText, ToastAlpha(_toastAge, _toastSeconds)};
}

glm::vec2 DevicePlugDesktop::shake() const {
    return ShakeAt(_shakeAge);
}

void DevicePlugDesktop::Advance(float seconds) {
    if (seconds <= 0) return;
    _shakeAge = std::min(_shakeAge + seconds, kShakeSeconds);
    if (_toastSeconds <= 0) return;
    _toastAge += seconds;
    if (_toastAge >= _toastSeconds) _toastSeconds = 0;
}

}  // namespace Bridge
