/*
 * Keeps the login moment in the settings store and tells whether today is still the day of the
 * previous login. LocalLogin must run before IsSameDay, which compares against the cached moment
 * and not the stored one. Both conversions share LocalEpoch as their zero point.
 */
#include "gameplay/GameDateComponent.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

namespace {
const auto kDate = Engine::RegisterComponent<GameDateComponent>("GameDateComponent");
}  // namespace

Engine::LocalTime GameDateComponent::LocalEpoch() {
    const std::time_t epoch = 0;
    std::tm local{};
    localtime_r(&epoch, &local);  // the zone's offset as it was in 1970
    // With an offset of +8 hours, tm_gmtoff is 28800 and the result reads 08:00 on 1 January 1970.
    return Engine::LocalTime(std::chrono::seconds(local.tm_gmtoff));
}

Engine::LocalTime GameDateComponent::ConvertToDateTime(int timeStamp) {
    return LocalEpoch() + std::chrono::seconds(timeStamp);
}

int GameDateComponent::ToTimeStamp(Engine::LocalTime dateTime) {
    const double seconds = std::chrono::duration<double>(dateTime - LocalEpoch()).count();
    // At this size floats lie 128 apart: 1700000100 becomes 1700000128. The range checks come
    // before the cast because converting an out-of-range float to int is undefined.
    const auto single = static_cast<float>(seconds);
    // float(INT_MAX) is 2^31, one past the range.
    if (single >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (single <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::nearbyint(single));
}

Engine::LocalTime GameDateComponent::GetLastLginDate() const {
    return ConvertToDateTime(Framework::GameEntry::Setting().GetInt(SettingKey_LoginTime, 0));
}

void GameDateComponent::SetLocalLoginDate(Engine::LocalTime dateTime) {
    Framework::GameEntry::Setting().SetInt(SettingKey_LoginTime, ToTimeStamp(dateTime));
}

void GameDateComponent::LocalLogin() {
    // Must precede the store, or the cache would hold the current login.
    cachedLastLoginTime = GetLastLginDate();
    SetLocalLoginDate(Engine::LocalClock::Now());
}

bool GameDateComponent::IsSameDay() const {
    using std::chrono::days;
    // Compares calendar days, not elapsed time: 23:59 and 00:01 differ.
    return std::chrono::floor<days>(Engine::LocalClock::Now()) ==
           std::chrono::floor<days>(cachedLastLoginTime);
}

}  // namespace KivGF
