#include "base/util/Decimal.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <ostream>

#include "platform/engine/io/Log.h"

namespace KivGF {

namespace {

// ===================================================================================================
// [SECTION] types
// ===================================================================================================

using Uint128 = Decimal::Uint128;

constexpr Uint128 kCoefficientLimit = Uint128{1} << 96;  // one past the largest coefficient
constexpr int kMaxScale = Decimal::MaxScale;
// Significant digits a text may carry before the rest only decides the rounding; far more than the 29
// a coefficient holds, and 10^60 stays well inside a Wide.
constexpr int kParseDigits = 60;

constexpr std::array<Uint128, 39> MakePowers() {
    std::array<Uint128, 39> p{};
    p[0] = 1;
    for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<Uint128, 39> kPow10 = MakePowers();

// Powers of ten as doubles, each the nearest double to the exact power (the literals are rounded once).
constexpr std::array<double, 29> kDoublePow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                                 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                                 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};
constexpr double kTwoTo96 = 79228162514264337593543950336.0;  // exact in a double

// An unsigned integer of 256 bits, least significant limb first: wide enough for the product of two
// coefficients and for a coefficient raised by 10^28 to meet another's scale, with room to spare.
struct Wide {
    uint64_t w[4] = {0, 0, 0, 0};

    static Wide From(Uint128 v) {
        Wide r;
        r.w[0] = static_cast<uint64_t>(v);
        r.w[1] = static_cast<uint64_t>(v >> 64);
        return r;
    }
    // Both factors below 2^96.
    static Wide Product(Uint128 a, Uint128 b);

    bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool Fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
    bool IsOdd() const { return w[0] & 1; }
    Uint128 Low128() const { return (static_cast<Uint128>(w[1]) << 64) | w[0]; }

    void MulSmall(uint64_t m);
    void AddSmall(uint64_t a);
    uint64_t DivSmall(uint64_t d);  // the remainder
    void MulPow10(int n);
    void Add(const Wide& b);
    void Sub(const Wide& b);  // requires *this >= b
};

int CompareWide(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

// ===================================================================================================
// [SECTION] wide integer operations
// ===================================================================================================

Wide Wide::Product(Uint128 a, Uint128 b) {
    assert(a < kCoefficientLimit && b < kCoefficientLimit);
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    const Uint128 p00 = static_cast<Uint128>(a0) * b0, p01 = static_cast<Uint128>(a0) * b1;
    const Uint128 p10 = static_cast<Uint128>(a1) * b0, p11 = static_cast<Uint128>(a1) * b1;  // < 2^64
    Wide r;
    r.w[0] = static_cast<uint64_t>(p00);
    const Uint128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    r.w[1] = static_cast<uint64_t>(mid);
    const Uint128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + p11;
    r.w[2] = static_cast<uint64_t>(high);
    r.w[3] = static_cast<uint64_t>(high >> 64);
    return r;
}

void Wide::MulSmall(uint64_t m) {
    Uint128 carry = 0;
    for (auto& limb : w) {
        const Uint128 t = static_cast<Uint128>(limb) * m + carry;
        limb = static_cast<uint64_t>(t);
        carry = t >> 64;
    }
    assert(carry == 0);
}

void Wide::AddSmall(uint64_t a) {
    for (auto& limb : w) {
        limb += a;
        if (limb >= a) return;  // no carry out of this limb
        a = 1;
    }
}

uint64_t Wide::DivSmall(uint64_t d) {
    Uint128 rem = 0;
    for (int i = 3; i >= 0; --i) {
        const Uint128 cur = (rem << 64) | w[i];
        w[i] = static_cast<uint64_t>(cur / d);
        rem = cur % d;
    }
    return static_cast<uint64_t>(rem);
}

void Wide::MulPow10(int n) {
    constexpr uint64_t kTen19 = 10000000000000000000ull;
    for (; n >= 19; n -= 19) MulSmall(kTen19);
    if (n > 0) MulSmall(static_cast<uint64_t>(kPow10[n]));
}

void Wide::Add(const Wide& b) {
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const Uint128 t = static_cast<Uint128>(w[i]) + b.w[i] + carry;
        w[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    assert(carry == 0);
}

void Wide::Sub(const Wide& b) {
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const uint64_t bi = b.w[i] + borrow;
        const bool under = w[i] < bi || (borrow && bi == 0);
        w[i] -= bi;
        borrow = under ? 1 : 0;
    }
    assert(borrow == 0);
}

// ===================================================================================================
// [SECTION] fitting a result into a coefficient
// ===================================================================================================

// Brings a coefficient of any width at any scale to at most 96 bits and scale 28, dropping digits and
// rounding half to even once on everything dropped. `sticky` says that non-zero digits were dropped
// before the coefficient was formed. False when the value does not fit even at scale 0.
bool Fit(Wide& c, int64_t& scale, bool sticky) {
    int digit = 0;  // the last digit dropped
    for (;;) {
        while (scale > kMaxScale || !c.Fits96()) {
            if (scale == 0) return false;
            if (c.IsZero()) {
                // Every further digit is 0, so the result rounds down to 0 at the largest scale.
                scale = kMaxScale;
                return true;
            }
            sticky = sticky || digit != 0;
            digit = static_cast<int>(c.DivSmall(10));
            --scale;
        }
        if (digit > 5 || (digit == 5 && (sticky || c.IsOdd()))) {
            c.AddSmall(1);
            // Rounding 2^96 − 1 up leaves 2^96: one more digit goes, and as that digit is 6 the
            // rounding is the same as rounding the exact value there at once.
            digit = 0;
            sticky = false;
            if (!c.Fits96()) continue;
        }
        return true;
    }
}

Decimal Overflowed(bool negative, const char* operation) {
    const Decimal held = negative ? Decimal::MinValue() : Decimal::MaxValue();
    Engine::Log::Error("Decimal overflow in {0}: the result is held at {1}", operation, held.ToString());
    return held;
}

Decimal Finish(bool negative, Wide c, int64_t scale, bool sticky, const char* operation) {
    if (!Fit(c, scale, sticky)) return Overflowed(negative, operation);
    return Decimal::FromParts(negative, c.Low128(), static_cast<int>(scale));
}

// The coefficients of a and b raised to their common scale.
int AlignScales(const Decimal& a, const Decimal& b, Wide& x, Wide& y) {
    const int s = std::max(a.Scale(), b.Scale());
    x = Wide::From(a.Coefficient());
    x.MulPow10(s - a.Scale());
    y = Wide::From(b.Coefficient());
    y.MulPow10(s - b.Scale());
    return s;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// ===================================================================================================
// [SECTION] construction and conversions
// ===================================================================================================

Decimal Decimal::FromParts(bool negative, Uint128 coefficient, int scale) {
    if (coefficient < kCoefficientLimit && scale >= 0 && scale <= kMaxScale) {
        return Decimal(negative, static_cast<uint64_t>(coefficient), static_cast<uint32_t>(coefficient >> 64),
                       static_cast<uint8_t>(scale));
    }
    Wide c = Wide::From(coefficient);
    if (scale < 0) {
        // A negative scale multiplies; beyond 10^29 a non-zero coefficient cannot fit.
        if (coefficient != 0 && scale < -(kMaxScale + 1)) return Overflowed(negative, "conversion");
        if (coefficient != 0) c.MulPow10(-scale);
        scale = 0;
    }
    return Finish(negative, c, scale, false, "conversion");
}

Decimal Decimal::FromSingle(float value) {
    return FromBinary(value, 7, "conversion from float");
}

Decimal Decimal::FromDouble(double value) {
    return FromBinary(value, 15, "conversion from double");
}

Decimal Decimal::FromBinary(double value, int digits, const char* operation) {
    if (std::isnan(value)) {
        Engine::Log::Error("Decimal {0} of NaN: the result is 0", operation);
        return {};
    }
    const bool negative = std::signbit(value);
    const double d = std::fabs(value);
    if (d == 0) return {};
    if (d >= kTwoTo96) return Overflowed(negative, operation);

    // m = d × 10^power with `digits` digits before the point, as the double arithmetic gives it.
    auto scaled = [d](int power) { return power >= 0 ? d * kDoublePow10[power] : d / kDoublePow10[-power]; };
    int power = std::min(digits - 1 - static_cast<int>(std::floor(std::log10(d))), kMaxScale);
    double m = scaled(power);
    if (m >= kDoublePow10[digits]) {
        m = scaled(--power);
    } else if (m < kDoublePow10[digits - 1] && power < kMaxScale) {
        m = scaled(++power);
    }
    uint64_t mantissa = static_cast<uint64_t>(m);
    const double fraction = m - static_cast<double>(mantissa);
    if (fraction > 0.5 || (fraction == 0.5 && (mantissa & 1))) ++mantissa;
    if (mantissa == 0) return {};
    if (mantissa == static_cast<uint64_t>(kPow10[digits])) {  // 9999999.5 rounded up to 10^7
        mantissa /= 10;
        --power;
    }
    if (power < 0) {
        Wide c = Wide::From(mantissa);
        c.MulPow10(-power);
        return Finish(negative, c, 0, false, operation);
    }
    for (; power > 0 && mantissa % 10 == 0; --power) mantissa /= 10;
    return FromParts(negative, mantissa, power);
}

double Decimal::ToDouble() const {
    // The customary conversion of this decimal type: the two halves converted apart and summed, so a
    // value next to a rounding edge of a gold label (999.95 thousand) lands on the customary double.
    const double magnitude =
        (static_cast<double>(_lo) + static_cast<double>(_hi) * 18446744073709551616.0) / kDoublePow10[_scale];
    return _negative ? -magnitude : magnitude;
}

float Decimal::ToSingle() const {
    return static_cast<float>(ToDouble());
}

int64_t Decimal::ToInt64() const {
    const Uint128 whole = Coefficient() / kPow10[_scale];
    constexpr Uint128 kMaxMagnitude = static_cast<Uint128>(std::numeric_limits<int64_t>::max());
    if (whole > kMaxMagnitude + (_negative ? 1 : 0)) {
        const int64_t held =
            _negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        Engine::Log::Error("Decimal overflow in conversion to Int64: {0} is held at {1}", ToString(), held);
        return held;
    }
    if (!_negative) return static_cast<int64_t>(whole);
    return static_cast<int64_t>(0 - static_cast<uint64_t>(whole));  // also right for 2^63
}

// ===================================================================================================
// [SECTION] text
// ===================================================================================================

std::string Decimal::ToString() const {
    std::string text;
    Uint128 c = Coefficient();
    do {
        text.push_back(static_cast<char>('0' + static_cast<int>(c % 10)));
        c /= 10;
    } while (c != 0);
    const size_t scale = _scale;
    if (text.size() <= scale) text.append(scale + 1 - text.size(), '0');
    if (_negative) text.push_back('-');
    std::reverse(text.begin(), text.end());
    if (scale > 0) text.insert(text.size() - scale, 1, '.');
    return text;
}

bool Decimal::TryParse(std::string_view text, Decimal& out) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    Wide c;
    int64_t scale = 0;
    int significant = 0;
    bool anyDigit = false, inFraction = false, sticky = false;
    for (const char ch : text) {
        if (ch == '.' || ch == ',') {
            if (inFraction) return false;
            inFraction = true;
            continue;
        }
        if (ch < '0' || ch > '9') return false;
        anyDigit = true;
        const int digit = ch - '0';
        if (significant < kParseDigits) {
            if (significant > 0 || digit != 0) ++significant;
            c.MulSmall(10);
            c.AddSmall(static_cast<uint64_t>(digit));
            if (inFraction) ++scale;
        } else if (!inFraction) {
            return false;  // more than 60 digits before the point: far beyond the range
        } else {
            sticky = sticky || digit != 0;
        }
    }
    if (!anyDigit || !Fit(c, scale, sticky)) return false;
    out = FromParts(negative, c.Low128(), static_cast<int>(scale));
    return true;
}

std::ostream& operator<<(std::ostream& os, const Decimal& d) {
    return os << d.ToString();
}

// ===================================================================================================
// [SECTION] arithmetic
// ===================================================================================================

Decimal Decimal::AddSigned(const Decimal& a, const Decimal& b, bool negateB, const char* operation) {
    const bool bNegative = b._negative != negateB;
    Wide x, y;
    const int scale = AlignScales(a, b, x, y);
    bool negative = a._negative;
    if (a._negative == bNegative) {
        x.Add(y);
    } else if (CompareWide(x, y) >= 0) {
        x.Sub(y);
    } else {
        y.Sub(x);
        x = y;
        negative = bNegative;
    }
    return Finish(negative, x, scale, false, operation);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return Decimal::AddSigned(a, b, false, "addition");
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return Decimal::AddSigned(a, b, true, "subtraction");
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return Finish(a._negative != b._negative, Wide::Product(a.Coefficient(), b.Coefficient()),
                  a._scale + b._scale, false, "multiplication");
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) {
        Engine::Log::Error("Decimal division by zero: {0} / 0 gives 0", a.ToString());
        return {};
    }
    const bool negative = a._negative != b._negative;
    const Uint128 divisor = b.Coefficient();
    Uint128 q = a.Coefficient() / divisor, r = a.Coefficient() % divisor;
    int scale = a._scale - b._scale;  // the scale of q
    // r < divisor < 2^96, so 10 r never overflows; q stays below 2^96 before each step.
    auto nextDigit = [&] {
        const Uint128 shifted = r * 10;
        q = q * 10 + shifted / divisor;
        r = shifted % divisor;
        ++scale;
    };
    while (scale < 0) {
        nextDigit();
        if (q >= kCoefficientLimit) return Overflowed(negative, "division");
    }
    while (r != 0 && scale < kMaxScale && q * 10 + r * 10 / divisor < kCoefficientLimit) nextDigit();
    if (r == 0) return Decimal::FromParts(negative, q, scale);

    // Inexact: round half to even on the remainder.
    if (r > divisor - r || (r == divisor - r && (q & 1))) ++q;
    if (q >= kCoefficientLimit) {
        // 2^96 − 1 rounded up: one digit fewer, and that digit (6) rounds up again.
        if (scale == 0) return Overflowed(negative, "division");
        q = q / 10 + 1;
        --scale;
    }
    // A rounded quotient carries no trailing zeros: 0.12499...9 rounded to 0.125000...0 is written 0.125.
    for (; scale > 0 && q % 10 == 0; --scale) q /= 10;
    return Decimal::FromParts(negative, q, scale);
}

Decimal Decimal::operator-() const {
    return Decimal(!_negative, _lo, _hi, _scale);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    const int signA = a.IsZero() ? 0 : (a._negative ? -1 : 1);
    const int signB = b.IsZero() ? 0 : (b._negative ? -1 : 1);
    if (signA != signB) return signA < signB ? -1 : 1;
    if (signA == 0) return 0;
    Wide x, y;
    AlignScales(a, b, x, y);
    const int magnitude = CompareWide(x, y);
    return signA < 0 ? -magnitude : magnitude;
}

// ===================================================================================================
// [SECTION] rounding
// ===================================================================================================

Decimal Decimal::RoundToScale(const Decimal& d, int scale, Rounding mode) {
    if (d._scale <= scale) return d;
    const Uint128 unit = kPow10[d._scale - scale];
    Uint128 q = d.Coefficient() / unit;
    const Uint128 r = d.Coefficient() % unit;
    bool up = false;
    switch (mode) {
        case Rounding::ToEven:
            up = r > unit - r || (r == unit - r && (q & 1));
            break;
        case Rounding::TowardZero:
            break;
        case Rounding::Down:
            up = r != 0 && d._negative;
            break;
        case Rounding::Up:
            up = r != 0 && !d._negative;
            break;
    }
    if (up) ++q;
    return FromParts(d._negative, q, scale);
}

Decimal Decimal::Round(const Decimal& d, int decimals) {
    assert(decimals >= 0 && decimals <= kMaxScale);
    return RoundToScale(d, std::clamp(decimals, 0, kMaxScale), Rounding::ToEven);
}

Decimal Decimal::Truncate(const Decimal& d) {
    return RoundToScale(d, 0, Rounding::TowardZero);
}

Decimal Decimal::Floor(const Decimal& d) {
    return RoundToScale(d, 0, Rounding::Down);
}

Decimal Decimal::Ceiling(const Decimal& d) {
    return RoundToScale(d, 0, Rounding::Up);
}

}  // namespace KivGF
