#pragma once
// The game's money: a sign, a 96-bit unsigned coefficient and a base-10 scale of 0 to 28, worth
// ± coefficient ÷ 10^scale. Every gold amount, price and worth is one; it never passes through a binary
// float except where a caller asks for a float explicitly.
//
// Results are exact whenever the exact value fits the coefficient at some scale up to 28; otherwise they
// are rounded half to even. The scale a result keeps is part of its value's text: 1.50 + 1 is 2.50,
// 1.5 × 2.0 is 3.00, 1.00 ÷ 2 is 0.50 and 1 ÷ 8 is 0.125.
//
// Overflow (an exact result beyond ±79228162514264337593543950335) throws nothing: the result is held at
// the nearest end of the range, MaxValue() or MinValue(), and an error naming the operation is logged.
// Division by zero logs an error and gives 0. Zero is never negative.
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace KivGF {

class Decimal {
public:
    __extension__ typedef unsigned __int128 Uint128;

    static constexpr int MaxScale = 28;

    // --- construction ---
    constexpr Decimal() = default;
    // Exact, scale 0. Implicit, so an int or a 64-bit int reads as money wherever money is expected.
    template <std::signed_integral T>
    constexpr Decimal(T value)
        : Decimal(value < 0, value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value)
        : Decimal(false, static_cast<uint64_t>(value)) {}

    // ± coefficient ÷ 10^scale, rounded half to even when the coefficient is wider than 96 bits or the
    // scale above 28; overflow as above.
    static Decimal FromParts(bool negative, Uint128 coefficient, int scale);
    // A float keeps 7 significant digits and a double 15, rounded half to even, with trailing zeros
    // dropped: 0.1f gives 0.1, 244140625.0f (stored as 244140624) gives 244140600, 1.0 / 3 gives
    // 0.333333333333333. Below 10^-28 the result is 0; NaN gives 0 and infinities the nearest end of the
    // range, each with an error in the log.
    static Decimal FromSingle(float value);
    static Decimal FromDouble(double value);

    static constexpr Decimal MaxValue() { return Decimal(false, ~uint64_t{0}, ~uint32_t{0}, 0); }
    static constexpr Decimal MinValue() { return Decimal(true, ~uint64_t{0}, ~uint32_t{0}, 0); }

    // --- text ---
    // Exact, keeping the scale, "." as the separator: "25", "0.2", "1.50", "-3.000".
    std::string ToString() const;
    // Optional white space, an optional sign, digits with at most one separator, "." or "," (so a text
    // written under any device number format reads back), optional white space. No group separators, no
    // exponent. Digits beyond what fits are rounded half to even. False, leaving `out` alone, for any
    // other text and for a value beyond the range.
    static bool TryParse(std::string_view text, Decimal& out);

    // --- parts ---
    constexpr Uint128 Coefficient() const { return (static_cast<Uint128>(_hi) << 64) | _lo; }
    constexpr int Scale() const { return _scale; }
    constexpr bool IsNegative() const { return _negative; }
    constexpr bool IsZero() const { return _lo == 0 && _hi == 0; }

    // --- conversions ---
    double ToDouble() const;
    float ToSingle() const;  // through double
    // Toward zero; beyond the 64-bit range the nearest end of it, with an error in the log.
    int64_t ToInt64() const;

    // --- arithmetic ---
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // The quotient at the smallest scale (not below the dividend's scale minus the divisor's, nor 0) at
    // which it is exact, or else with as many digits as fit: 1 ÷ 3 is 0.3333333333333333333333333333.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal operator+() const { return *this; }
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    // By value: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

    // --- rounding; each result has the scale of the digits kept ---
    static Decimal Round(const Decimal& d) { return Round(d, 0); }
    static Decimal Round(const Decimal& d, int decimals);  // half to even; decimals 0..28
    static Decimal Truncate(const Decimal& d);             // toward zero
    static Decimal Floor(const Decimal& d);                // toward negative infinity
    static Decimal Ceiling(const Decimal& d);              // toward positive infinity
    static Decimal Abs(const Decimal& d) { return d._negative ? -d : d; }

private:
    enum class Rounding { ToEven, TowardZero, Down, Up };

    constexpr Decimal(bool negative, uint64_t magnitude) : _lo(magnitude), _negative(negative && magnitude) {}
    constexpr Decimal(bool negative, uint64_t lo, uint32_t hi, uint8_t scale)
        : _lo(lo), _hi(hi), _scale(scale), _negative(negative && (lo || hi)) {}

    static int Compare(const Decimal& a, const Decimal& b);
    static Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB, const char* operation);
    static Decimal RoundToScale(const Decimal& d, int scale, Rounding mode);
    static Decimal FromBinary(double value, int digits, const char* operation);

    uint64_t _lo = 0;  // low 64 bits of the coefficient
    uint32_t _hi = 0;  // high 32 bits
    uint8_t _scale = 0;
    bool _negative = false;
};

std::ostream& operator<<(std::ostream& os, const Decimal& d);

}  // namespace KivGF

// Every reader of Decimal can read one from an asset field.
#include "base/util/DecimalFieldCodec.h"
