#pragma once
// The phone's two services for the game: short vibrations as feedback and toast messages, both calls
// into the device plug-in "com.torvex.kivvantaplugins_v1_0.Utils", and the player's choice to turn
// vibration off, kept in the settings store under "Setting.VibrateTurnOff". A custom component of the
// framework entry, reached as Framework::GameEntry::GetComponent<NativeComponent>() and living on the
// framework object for the whole run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/bridge/NativeObject.h"
#include "platform/engine/object/Component.h"

namespace KivGF {

enum class TurnOffState : int32_t {
    None = 0,  // not read from the settings store yet
    Off = 1,   // vibration turned off
    On = 2,    // vibration turned on
};

class NativeComponent : public Engine::Component {
public:
    static constexpr const char* KivJavaClassName = "com.torvex.kivvantaplugins_v1_0.Utils";
    static constexpr const char* VibrateTurnOffKey = "Setting.VibrateTurnOff";

    // One vibration through the plug-in: `patter` in milliseconds, off and on in turn; `repeat` the
    // index to repeat from, -1 for once. Nothing at all while vibration is turned off.
    void Vibrate(const std::vector<int64_t>& patter, int repeat);
    void VibrateNormal();
    // The normal vibration, at most one each `interval` seconds of game time (so never two in one
    // frame, however many objects fall in at once). The wait runs even while vibration is off.
    void VibrateContinue(float interval);

    void TurnVirbrate(bool off);
    void VibrateTurnOff();  // written through to the settings store at once
    void VibrateTurnOn();
    bool IsVibrateTurnOff();

    // `length` 0 is a short toast.
    void ShowToast(const std::string& msg, int length);

    void Awake() override;
    void Update() override;

    // No delay, then 30 ms of vibration.
    const std::vector<int64_t> normalVibratePat{0, 30};

private:
    void StoreTurnOff(bool off);

    float _minVibrateInterval = 0;  // seconds left before the next rate-limited vibration may start
    bool _canContinueVibrate = true;
    TurnOffState _turnOff = TurnOffState::None;
    std::shared_ptr<Bridge::NativeObject> kivJavaClass;  // null when the plug-in class is not there
};

}  // namespace KivGF
