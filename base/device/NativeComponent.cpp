/*
 * Passes vibration and toast requests to a Java class through static calls, and keeps the player's
 * choice about vibration. Awake creates the bridge object, and until then the requests do nothing.
 * Vibration requests all end in Vibrate, which checks the choice; VibrateContinue adds a time gate
 * that Update reopens. The choice is read from the settings store when first needed, and each
 * change goes to both the cached value and the store.
 */
#include "base/device/NativeComponent.h"

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kNativeComponent = Engine::RegisterComponent<NativeComponent>("NativeComponent");
}  // namespace

void NativeComponent::Awake() {
    // Made before the first frame, and before any call that comes in the frame it was added in.
    kivJavaClass = Bridge::NativeObject::Create(KivJavaClassName);
}

void NativeComponent::Update() {
    // The count keeps falling below zero while idle, but VibrateContinue sets it afresh, so no old
    // remainder carries over. With an interval of 0.1 and frames of 0.04 seconds, the third update
    // reopens the gate.
    _minVibrateInterval -= Engine::Time::deltaTime();
    if (_minVibrateInterval <= 0) _canContinueVibrate = true;
}

// ===================================================================================================
// [SECTION] vibration
// ===================================================================================================

void NativeComponent::Vibrate(const std::vector<int64_t>& patter, int repeat) {
    if (IsVibrateTurnOff() || !kivJavaClass) return;
    kivJavaClass->CallStatic("Vibrator", patter, repeat);
}

void NativeComponent::VibrateNormal() {
    Vibrate(normalVibratePat, -1);
}

void NativeComponent::VibrateContinue(float interval) {
    if (!_canContinueVibrate) return;
    _canContinueVibrate = false;
    _minVibrateInterval = interval;
    Vibrate(normalVibratePat, -1);
}

// ===================================================================================================
// [SECTION] the player's choice
// ===================================================================================================

void NativeComponent::TurnVirbrate(bool off) {
    off ? VibrateTurnOff() : VibrateTurnOn();
}

void NativeComponent::VibrateTurnOff() {
    _turnOff = TurnOffState::Off;
    StoreTurnOff(true);
}

void NativeComponent::VibrateTurnOn() {
    _turnOff = TurnOffState::On;
    StoreTurnOff(false);
}

void NativeComponent::StoreTurnOff(bool off) {
    auto& settings = Framework::GameEntry::Setting();
    settings.SetBool(VibrateTurnOffKey, off);
    settings.Save();
}

bool NativeComponent::IsVibrateTurnOff() {
    // None means not loaded yet; a missing key counts as vibration on. Once either value is
    // cached, the store is not read here again.
    if (_turnOff == TurnOffState::None)
        _turnOff = Framework::GameEntry::Setting().GetBool(VibrateTurnOffKey, false) ? TurnOffState::Off
                                                                                     : TurnOffState::On;
    return _turnOff == TurnOffState::Off;
}

// ===================================================================================================
// [SECTION] toasts
// ===================================================================================================

void NativeComponent::ShowToast(const std::string& msg, int length) {
    if (kivJavaClass) kivJavaClass->CallStatic("ShowToast", msg, length);
}

}  // namespace KivGF
