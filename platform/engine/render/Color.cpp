/*
 * Reads colours from hex text and blends two colours channel by channel.
 */
#include "platform/engine/render/Color.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

bool Color::FromHex(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha stays 1 when the text has no fourth pair.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        char buf[3] = {text[i], text[i + 1], 0};
        char* end = nullptr;
        long v = std::strtol(buf, &end, 16);
        // Both characters must have been consumed.
        if (end != buf + 2) return false;
        ch[k] = static_cast<float>(v) / 255.f;
    }
    // Written only after every pair has parsed, so a failure leaves `out` unchanged.
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace Engine
