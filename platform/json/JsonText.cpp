#include "platform/json/JsonText.h"

#include <cstdint>
#include <limits>

namespace Json {

Value Parse(std::string_view text) {
    return Value::parse(text.begin(), text.end(), nullptr, false);
}

std::string Compact(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

bool ToInt32(const Value& value, int& out) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

}  // namespace Json
