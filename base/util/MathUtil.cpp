/*
 * Formats amounts as short unit texts and supplies rounding, random and wave helpers. Both
 * FormatCurrency overloads divide a float down while counting the steps; CurrencyText then rounds
 * it through Round and appends the unit at that count. ConvertToKMG works apart from them, in
 * double with its own unit chain.
 */
#include "base/util/MathUtil.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"

namespace KivGF {

namespace {

// The text once the unit is chosen ("{0}{1}": the rounded amount, then the unit, nothing between); a
// is below 1000 (or negative) by then. Joined directly: this runs on every gold label refresh.
std::string CurrencyText(float a, size_t unit, int digit) {
    return Engine::Text::FromFloat(MathUtil::Round(a, digit)).append(MathUtil::unitList[unit]);
}

}  // namespace

std::string MathUtil::FormatCurrency(const Decimal& num, int digit) {
    float a = num.ToSingle();
    size_t i = 0;
    // The largest Decimal, about 7.9 × 10^28, takes nine divisions, past the eight units, so i
    // must be checked before it indexes unitList.
    while (a >= 1000) {
        a /= 1000;
        ++i;
    }
    if (i < unitList.size()) return CurrencyText(a, i, digit);
    Engine::Log::Error("超出单位表中的最大单位");
    return num.ToString();
}

std::string MathUtil::FormatCurrency(int64_t num, int digit) {
    float a = static_cast<float>(num);
    size_t i = 0;
    if (num >= 1000) {
        while (a >= 1000) {
            a /= 1000;
            ++i;
        }
    }
    if (i < unitList.size()) return CurrencyText(a, i, digit);
    Engine::Log::Error("超出单位表中的最大单位");
    return std::to_string(num);
}

float MathUtil::Round(float value, int digits) {
    const float power = static_cast<float>(std::pow(10.0, digits));
    // Halves go toward positive infinity: with 0 digits 2.5 becomes 3, but -2.5 becomes -2.
    const float floor = std::floor(power * value + 0.5f);
    // Casting a float outside the int range is undefined; the negated test also catches NaN, for
    // which both comparisons are false.
    if (!(floor >= -2147483648.f && floor < 2147483648.f)) return value;
    return static_cast<float>(static_cast<int>(floor)) / power;
}

float MathUtil::DivToFloat(int data, int b) {
    return static_cast<float>(data) / static_cast<float>(b);
}

int MathUtil::Random(int min, int max) {
    return Framework::UtilityRandom::GetRandom(min, max);
}

float MathUtil::Random(float min, float max) {
    const double r = Framework::UtilityRandom::GetRandomDouble();
    return static_cast<float>(min + r * static_cast<double>(max - min));
}

double MathUtil::ConvertToKMG(double data, std::string& unit, int decimalPlaces) {
    // The unit is chosen before rounding, so 999.96 at one decimal gives 1000 with an empty unit.
    // NaN fails each comparison and ends under "T".
    const double magnitude = std::fabs(data);
    double value = data;
    if (magnitude < 1e3) {
        unit = "";
    } else if (magnitude < 1e6) {
        unit = "K";
        value = data / 1e3;
    } else if (magnitude < 1e9) {
        unit = "M";
        value = data / 1e6;
    } else if (magnitude < 1e12) {
        unit = "G";
        value = data / 1e9;
    } else {
        unit = "T";
        value = data / 1e12;
    }
    assert(decimalPlaces >= 0 && decimalPlaces <= 15);
    const double power = std::pow(10.0, std::clamp(decimalPlaces, 0, 15));
    // Beyond 10^16 a double has no fraction left to round.
    if (std::fabs(value) >= 1e16) return value;
    return std::nearbyint(value * power) / power;  // the default rounding mode: half to even
}

float MathUtil::LinearLoop01(float t, float interval, float delay) {
    const float local = t - delay;
    if (local < 0) return 0;
    const float period = interval + 1;
    // n counts whole periods; odd ones run downward. With interval 1 and delay 0 the period is 2:
    // t = 0.5 gives 0.5, 1.5 holds at 1, 2.5 gives 0.5 falling and 3.5 holds at 0.
    const float n = std::floor(local / period);
    const float v = std::clamp(std::fmod(local, period), 0.f, 1.f);
    return std::fmod(n, 2.f) == 0 ? v : 1 - v;
}

}  // namespace KivGF
