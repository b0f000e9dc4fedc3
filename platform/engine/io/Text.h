#pragma once
// Values written into texts the way the game's texts expect them: a bool as True/False, a float in its
// shortest form with at most 7 significant digits, and "{0}"-style placeholders filled through fmt.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

namespace Engine::Text {

std::string FromFloat(float value);    // 0.9, 1.5, 0.3333333, 1E-05
std::string FromDouble(double value);  // up to 15 significant digits
inline std::string FromBool(bool value) {
    return value ? "True" : "False";
}

template <class T>
std::string Display(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return FromBool(value);
    } else if constexpr (std::is_same_v<V, float>) {
        return FromFloat(value);
    } else if constexpr (std::is_same_v<V, double>) {
        return FromDouble(value);
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else {
        return fmt::format("{}", value);
    }
}

// Fills "{0}", "{1}", ... with the texts of the arguments. A malformed pattern is returned as it stands.
std::string FormatStrings(std::string_view pattern, const std::vector<std::string>& args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return std::string(pattern);
    } else {
        return FormatStrings(pattern, std::vector<std::string>{Display(args)...});
    }
}

}  // namespace Engine::Text
