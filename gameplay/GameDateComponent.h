#pragma once
// The moment of the last login, kept in the settings store as whole seconds since the start of 1970
// (that start taken in the device's time zone), held in an int32 through a single-precision float:
// present-day values are multiples of 128 seconds. A component of the framework object:
// Framework::GameEntry::GetComponent<GameDateComponent>().
#include "platform/engine/object/Component.h"
#include "platform/engine/time/LocalClock.h"

namespace KivGF {

class GameDateComponent : public Engine::Component {
public:
    static constexpr const char* SettingKey_LoginTime = "GameDateComponent_LoginDateTIme";

    // Remembers the stored login as the last one, then stores now as the new one.
    void LocalLogin();
    // Today is the day of the last login.
    bool IsSameDay() const;

    // The stored login moment (the 1970 start when nothing is stored).
    Engine::LocalTime GetLastLginDate() const;
    void SetLocalLoginDate(Engine::LocalTime dateTime);
    // The local 1970 start plus the seconds.
    static Engine::LocalTime ConvertToDateTime(int timeStamp);
    // Seconds from the local 1970 start, rounded through a float to the nearest integer (ties to even)
    // and held at the ends of the int32 range beyond them.
    static int ToTimeStamp(Engine::LocalTime dateTime);

    Engine::LocalTime cachedLastLoginTime{};

private:
    // 1970-01-01 00:00 UTC in the device's time zone.
    static Engine::LocalTime LocalEpoch();
};

}  // namespace KivGF
