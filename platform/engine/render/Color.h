/*
 * A plain value of four floats, opaque white by default, with constants usable at compile time.
 * The constructor doesn't clamp, so channels outside 0..1 are kept as given.
 */
#pragma once
// An RGBA colour, each channel 0..1.
#include <string>

namespace Engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    // "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
    static bool FromHex(const std::string& text, Color& out);
    // Clamps t to 0..1, so 0 or less gives a; alpha is blended too.
    static Color Lerp(const Color& a, const Color& b, float t);

    // Compares exactly, so colours that differ by rounding are unequal.
    bool operator==(const Color&) const = default;
};

}  // namespace Engine
