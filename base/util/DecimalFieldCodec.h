#pragma once
// A Decimal field of a component or settings struct in an asset file: a JSON text such as "1.50" (exact,
// keeping its scale; "." or "," as the separator) or a JSON number (a whole number is exact; a number with
// a fraction has already been read as a double and keeps 15 significant digits, so write "1.50" as text
// when the scale matters).
//
// Declared here, next to Decimal, so that every reader of Decimal sees it: a field read without it would
// be taken for a registered struct and fail at load time.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace KivGF {
class Decimal;
}

namespace Engine {

struct LoadContext;
template <class T, class>
struct FieldCodec;

template <>
struct FieldCodec<KivGF::Decimal, void> {
    static constexpr bool kShareable = true;  // a number
    static bool Read(const nlohmann::ordered_json& j, KivGF::Decimal& out, LoadContext& ctx,
                     std::string& err);
};

}  // namespace Engine
