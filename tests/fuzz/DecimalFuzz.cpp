// Decimal text: a text is read or refused; a value read is written as a text that reads back to the
// same value and scale, and the arithmetic on it ends (overflow is held at the ends of the range).
#include "FuzzSupport.h"
#include "base/util/Decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using KivGF::Decimal;
    Decimal d;
    if (!Decimal::TryParse(Fuzz::Text(data, size), d)) return 0;
    const std::string text = d.ToString();
    Decimal again;
    if (!Decimal::TryParse(text, again) || again != d || again.ToString() != text) std::abort();
    const Decimal two = 2;
    (void)(d + d), (void)(d - two), (void)(d * d), (void)(d / two), (void)(two / d);
    (void)Decimal::Round(d, 2), (void)Decimal::Floor(d), (void)Decimal::Ceiling(d),
        (void)Decimal::Truncate(d);
    (void)d.ToDouble(), (void)d.ToInt64(), (void)Decimal::FromDouble(d.ToDouble());
    return 0;
}
