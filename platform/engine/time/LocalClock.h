#pragma once
// The device's wall clock as its owner reads it: local date and time in milliseconds. A world starts on
// the device clock; tests and headless runs put in a source of their own so dates are repeatable.
#include <chrono>
#include <functional>

namespace Engine {

using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class LocalClock {
public:
    static LocalTime Now();
    // Replaces the clock until the next world starts; an empty source goes back to the device clock.
    static void SetSource(std::function<LocalTime()> source);
    static LocalTime DeviceNow();
    // A local date and time, month and day counted from 1.
    static LocalTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

}  // namespace Engine
