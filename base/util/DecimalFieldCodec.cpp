/*
 * Converts one JSON value from an asset into a Decimal, picking the route by JSON type: text is
 * parsed, whole numbers convert exactly and fractions go through a double. Every failure returns
 * false with a message in err and leaves out unchanged.
 */
#include "base/util/DecimalFieldCodec.h"

#include <cmath>

#include "base/util/Decimal.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

bool FieldCodec<KivGF::Decimal, void>::Read(const Json& j, KivGF::Decimal& out, LoadContext&,
                                            std::string& err) {
    if (j.is_string()) {
        if (KivGF::Decimal::TryParse(j.get_ref<const std::string&>(), out)) return true;
        err = "expected a decimal number, got " + detail::Describe(j);
        return false;
    }
    // Tested before is_number_integer, which nlohmann also answers true for unsigned values; one
    // above 2^63 − 1 read as int64_t would turn negative.
    if (j.is_number_unsigned()) {
        out = KivGF::Decimal(j.get<uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        out = KivGF::Decimal(j.get<int64_t>());
        return true;
    }
    if (j.is_number_float()) {
        // Out of range is bad data in the asset, not a value to hold at the end of the range.
        if (std::fabs(j.get<double>()) >= KivGF::Decimal::MaxValue().ToDouble()) {
            err = "decimal number out of range: " + detail::Describe(j);
            return false;
        }
        out = KivGF::Decimal::FromDouble(j.get<double>());
        return true;
    }
    err = "expected a decimal number, got " + detail::Describe(j);
    return false;
}

}  // namespace Engine
