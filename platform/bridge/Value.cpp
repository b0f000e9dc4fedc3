/*
 * Names and prints boxed values by the alternative they hold; Signature joins those names into the
 * key that method lookup uses.
 */
#include "platform/bridge/Value.h"

#include <iterator>

#include "platform/engine/io/Text.h"

namespace Bridge {

std::string Value::Kind() const {
    // Indexed by the variant's position, so the order must follow Storage; the assertion below
    // catches a missing entry but not two swapped ones.
    static constexpr const char* kinds[] = {"V", "Z", "I", "J", "F", "D", "S", "[J"};
    static_assert(std::size(kinds) == std::variant_size_v<Storage>);
    return kinds[_v.index()];
}

std::string Value::ToString() const {
    struct Visit {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool v) const { return Engine::Text::FromBool(v); }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return Engine::Text::FromFloat(v); }
        std::string operator()(double v) const { return Engine::Text::FromDouble(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const LongArray& v) const {
            std::string out = "[";
            // The comma goes before each element but the first, so 0 and 30 give [0,30] and an
            // empty array gives [].
            for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
            return out + "]";
        }
    };
    return std::visit(Visit{}, _v);
}

std::string Signature(const Args& args) {
    std::string sig = "(";
    // A bool followed by an array of longs gives "(Z[J)".
    for (const Value& a : args) sig += a.Kind();
    return sig + ")";
}

}  // namespace Bridge
