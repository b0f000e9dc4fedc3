/*
 * Turns numbers into the form the game's texts use and fills patterns through fmt. Both number
 * functions share one formatter and differ only in the significant digits they ask for.
 */
#include "platform/engine/io/Text.h"

#include <cmath>
#include <cstdio>

#include <fmt/args.h>

namespace Engine::Text {

namespace {

// printf's %g, with the exponent written as the game's texts write it ("1E-05", "1E+15").
std::string General(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    std::string s(buf);
    if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
    // Negative zero prints as "-0" under %g; its sign is dropped here.
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

std::string FromFloat(float value) {
    return General(static_cast<double>(value), 7);
}

std::string FromDouble(double value) {
    return General(value, 15);
}

std::string FormatStrings(std::string_view pattern, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& a : args) store.push_back(a);
    try {
        // vformat throws on a missing argument too, so "{2}" with two arguments comes back
        // unfilled.
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error&) {
        return std::string(pattern);
    }
}

}  // namespace Engine::Text
