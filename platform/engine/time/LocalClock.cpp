/*
 * Gives local wall-clock time from a replaceable source. Now asks the source when one is set and
 * otherwise reads the device clock.
 */
#include "platform/engine/time/LocalClock.h"

#include <ctime>

#include "platform/engine/object/ProcessWide.h"

namespace Engine {

namespace {
ProcessWide<std::function<LocalTime()>> g_source;
}  // namespace

LocalTime LocalClock::Now() {
    return *g_source ? (*g_source)() : DeviceNow();
}

void LocalClock::SetSource(std::function<LocalTime()> source) {
    g_source = std::move(source);
}

LocalTime LocalClock::DeviceNow() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);  // tm_gmtoff: the zone's offset at that moment, summer time included
    // The clock counts from the epoch in UTC, so the zone offset is added to get local time: 12:00
    // UTC with an offset of 7200 s becomes 14:00.
    return LocalTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

LocalTime LocalClock::At(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const local_days date{std::chrono::year(year) / month / day};
    // The time parts are added as durations, so they carry: hour 24 on 31 January gives midnight
    // of 1 February.
    return time_point_cast<milliseconds>(date + hours(hour) + minutes(minute) + seconds(second));
}

}  // namespace Engine
