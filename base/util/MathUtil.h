#pragma once
// The game's number helpers, all static: the short currency text of every gold label (1.2K, 15.6M), a
// float rounding and division, random numbers and shuffles.
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "base/util/Decimal.h"
#include "platform/engine/Random.h"
#include "platform/framework/UtilityRandom.h"

namespace KivGF {

class MathUtil {
public:
    // The unit of a currency text by the number of divisions by 1000 (the last is "B", not "Z").
    static constexpr std::array<std::string_view, 8> unitList = {"", "K", "M", "G", "T", "P", "E", "B"};

    // The amount in single precision divided by 1000 while it is at least 1000, then Round(a, digit)
    // followed by its unit: 1250 gives "1.3K", 999950 "1000K" (the rounding never moves to the next
    // unit), -1250 "-1250" (a negative amount is never divided). From 10^24 on there is no unit: the
    // error "超出单位表中的最大单位" is logged and the amount's own full text returned.
    static std::string FormatCurrency(const Decimal& num, int digit);
    static std::string FormatCurrency(int64_t num, int digit);

    // ⌊10^digits × value + 0.5⌋ ÷ 10^digits in single precision. A value whose scaled floor lies
    // outside the int range (or NaN) comes back unchanged: it has no digits there to round.
    static float Round(float value, int digits);
    // data ÷ b in single precision: 0 ÷ 0 is NaN, n ÷ 0 infinite.
    static float DivToFloat(int data, int b);

    // From the framework's shared random source: an int in [min, max) (min when the range is empty),
    // and min + r × (max − min) with r a double in [0, 1).
    static int Random(int min, int max);
    static float Random(float min, float max);

    // |data| below 10^3: unit "", data as it is; below 10^6: "K", data ÷ 10^3; below 10^9: "M"; below
    // 10^12: "G"; otherwise "T", data ÷ 10^12. Rounded to decimalPlaces (0..15) decimals, half to even.
    static double ConvertToKMG(double data, std::string& unit, int decimalPlaces);

    // A triangle wave from 0 to 1 and back, each way taking interval + 1 (its ramp clamped to one unit),
    // starting after `delay`; 0 before it.
    static float LinearLoop01(float t, float interval, float delay);

    // Swaps two positions, each picked in [0, size) from the framework's shared random source, 10 times;
    // an empty container is left alone. Any container with size() and [] (vector, array, span).
    template <class C>
    static C& RandomArr(C& arr) {
        const int n = static_cast<int>(std::size(arr));
        if (n == 0) return arr;
        for (int k = 0; k < 10; ++k) {
            const int a = Random(0, n), b = Random(0, n);
            Swap(arr, static_cast<size_t>(a), static_cast<size_t>(b));
        }
        return arr;
    }

    // For i from size − 1 down to 1, swaps element i with one at an index in [0, i) from the engine's
    // random source: a random single-cycle permutation (no element stays where it was).
    template <class C>
    static void SortRandom(C& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i)
            Swap(list, static_cast<size_t>(i), static_cast<size_t>(Engine::Random::Range(0, i)));
    }

    template <class C>
    static void Swap(C& list, size_t index1, size_t index2) {
        assert(index1 < std::size(list) && index2 < std::size(list));
        if (index1 >= std::size(list) || index2 >= std::size(list)) return;
        using std::swap;
        swap(list[index1], list[index2]);
    }
};

}  // namespace KivGF
