#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/engine/io/Log.h"
#include "platform/engine/scene/Assets.h"

namespace Render {

// ===================================================================================================
// [SECTION] types
// ===================================================================================================

namespace {

struct Glyph {
    uint32_t code;
    std::string_view bytes;  // into the text, or the replacement character
    int font;                // 0: the asked font, 1: the fallback
};

// A line is a range of glyphs of one paragraph, trailing spaces left out.
struct LineRange {
    size_t begin, end;
};

struct Run {
    TTF_Font* font;
    TTF_Font* outlineFont;
    std::string text;
    int x = 0;
};

struct Layout {
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    std::vector<Line> lines;
    int width = 0;
    int ascent = 0;   // pixels above the baseline, the largest of the fonts used
    int descent = 0;  // pixels below it
    int lineSkip = 0;
};

}  // namespace

// ===================================================================================================
// [SECTION] characters
// ===================================================================================================

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The code points of a UTF-8 text; a malformed sequence becomes one replacement character.
std::vector<Glyph> Decode(std::string_view s) {
    std::vector<Glyph> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool ok = length > 0 && i + length <= s.size();
        uint32_t code = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next >> 6) == 2;
            code = (code << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back({0xFFFD, kReplacement, 0});
            ++i;
            continue;
        }
        out.push_back({code, s.substr(i, length), 0});
        i += length;
    }
    return out;
}

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool IsWide(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that never starts a line, and punctuation that never ends one.
bool IsClosing(uint32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、！？：；）」』】》〉…,.!?:;)]}%";
    return kClosing.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}
bool IsOpening(uint32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【《〈([{";
    return kOpening.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

bool CanBreakBetween(uint32_t before, uint32_t after) {
    if (IsSpace(after) || IsClosing(after) || IsOpening(before)) return false;
    return IsSpace(before) || IsWide(before) || IsWide(after);
}

int Advance(const Glyph& g, TTF_Font* const fonts[2]) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(fonts[g.font], g.code, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return advance;
}

// Greedy breaking of one paragraph within `wrap` pixels (0: no wrapping). Widths are sums of glyph
// advances, close enough to the drawn width for choosing breaks.
std::vector<LineRange> BreakLines(const std::vector<Glyph>& g, size_t begin, size_t end, int wrap,
                                  TTF_Font* const fonts[2]) {
    std::vector<LineRange> lines;
    auto trimmed = [&](size_t a, size_t b) {
        while (b > a && IsSpace(g[b - 1].code)) --b;
        return LineRange{a, b};
    };
    size_t start = begin;
    while (start < end) {
        int width = 0;
        size_t lastBreak = 0;  // 0: none yet in this line
        size_t i = start;
        for (; i < end; ++i) {
            const int advance = Advance(g[i], fonts);
            if (wrap > 0 && i > start && width + advance > wrap && !IsSpace(g[i].code)) break;
            width += advance;
            if (i + 1 < end && CanBreakBetween(g[i].code, g[i + 1].code)) lastBreak = i + 1;
        }
        if (i == end) {
            lines.push_back(trimmed(start, end));
            break;
        }
        const size_t next = lastBreak > start ? lastBreak : i;  // a word wider than the line breaks anywhere
        lines.push_back(trimmed(start, next));
        start = next;
        while (start < end && IsSpace(g[start].code)) ++start;
    }
    if (lines.empty()) lines.push_back({begin, begin});
    return lines;
}

// Glyph pixels of a rendered run, blended into the picture (rows from the bottom up) with their top left
// corner at (x, top) counted from the picture's top left.
void Blit(SDL_Surface* surface, Bitmap& out, int x, int top) {
    if (!surface) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const int row = out.height - 1 - (top + y);
        if (row < 0 || row >= out.height) continue;
        for (int sx = 0; sx < rgba->w; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= out.width) continue;
            const uint8_t a = src[static_cast<size_t>(y) * rgba->pitch + static_cast<size_t>(sx) * 4 + 3];
            uint8_t* p = out.pixel(dx, row);
            p[0] = p[1] = p[2] = 255;
            p[3] = std::max(p[3], a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// The file a small text file names on its first line, or "".
std::string FontNamedBy(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::file_size(file, ec) > 4096 || ec) return {};
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line)) return {};
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.empty() || !std::all_of(line.begin(), line.end(), [](unsigned char c) { return c >= 0x20; }))
        return {};
    return std::filesystem::exists(line) ? line : Engine::Assets::Resolve(line).string();
}

int StyleBits(bool bold, bool italic) {
    return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}

// A face designed heavy ("Bold", "ExtraBold", "Black"...): its fallback glyphs are drawn bold to match.
bool IsHeavyFace(TTF_Font* font) {
    const char* name = font ? TTF_FontFaceStyleName(font) : nullptr;
    if (!name) return false;
    const std::string_view s(name);
    return s.find("Bold") != s.npos || s.find("Black") != s.npos || s.find("Heavy") != s.npos;
}

}  // namespace

// ===================================================================================================
// [SECTION] fonts
// ===================================================================================================

TextRasterizer::TextRasterizer() {
    _ready = TTF_Init() == 0;
    if (!_ready) Engine::Log::Error("Text cannot be drawn: {0}", TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ready) TTF_Quit();
}

TTF_Font* TextRasterizer::FontFor(const std::string& font, int pixelSize, int style, int outline) {
    const auto key = std::make_tuple(font, pixelSize, style, outline);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    std::string file = font.empty() ? kDefaultFont : font;
    if (!font.empty() && !std::filesystem::exists(file)) file = Engine::Assets::Resolve(font).string();
    // A collection file (.ttc) holds several faces; the first is the regular one.
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!f) {
        // A font asset may be a one-line text naming the font file (the repository ships no font
        // binaries; the system's font packages have them).
        const std::string target = FontNamedBy(file);
        if (!target.empty()) f = TTF_OpenFontIndex(target.c_str(), pixelSize, 0);
        if (f) file = target;
    }
    if (!f) {
        const bool first = std::none_of(_fonts.begin(), _fonts.end(), [&](const auto& e) {
            return std::get<0>(e.first) == font && !e.second;
        });
        if (first) Engine::Log::Error("Font '{0}' cannot be opened: {1}", file, TTF_GetError());
    } else {
        TTF_SetFontStyle(f, style);
        TTF_SetFontOutline(f, outline);
    }
    _fonts[key] = f;
    return f;
}

TTF_Font* TextRasterizer::FallbackFor(const std::string& font, TTF_Font* primary, int pixelSize,
                                      const TextStyle& style, int outline) {
    if (font.empty()) return nullptr;  // the default font is the fallback
    const bool bold = style.bold || IsHeavyFace(primary);
    return FontFor("", pixelSize, StyleBits(bold, style.italic), outline);
}

// ===================================================================================================
// [SECTION] drawing
// ===================================================================================================

bool TextRasterizer::Rasterize(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                               TextAlign align, Bitmap& out) {
    Bitmap unused;
    return Rasterize(text, font, pixelSize, wrapWidth, align, TextStyle{}, out, unused);
}

bool TextRasterizer::Rasterize(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                               TextAlign align, const TextStyle& style, Bitmap& fill, Bitmap& outline) {
    fill = Bitmap();
    outline = Bitmap();
    if (!_ready) return false;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int bits = StyleBits(style.bold, style.italic);
    const int pad = std::max(style.outline, 0);
    TTF_Font* primary = FontFor(font, pixelSize, bits, 0);
    if (!primary) return false;
    if (text.empty()) return true;
    TTF_Font* fallback = FallbackFor(font, primary, pixelSize, style, 0);
    TTF_Font* fonts[2] = {primary, fallback ? fallback : primary};
    TTF_Font* outlineFonts[2] = {nullptr, nullptr};
    if (pad > 0) {
        outlineFonts[0] = FontFor(font, pixelSize, bits, pad);
        TTF_Font* f = FallbackFor(font, primary, pixelSize, style, pad);
        outlineFonts[1] = f ? f : outlineFonts[0];
    }

    // Which font draws each character: the asked one when it has the glyph, else the fallback when that
    // has it; spaces go with the character before them, so runs stay long.
    std::vector<Glyph> glyphs = Decode(text);
    int previous = 0;
    for (Glyph& g : glyphs) {
        if (g.code == '\n') {
            previous = 0;
            continue;
        }
        if (IsSpace(g.code)) {
            g.font = previous;
            continue;
        }
        const bool own = TTF_GlyphIsProvided32(primary, g.code);
        g.font = !own && fallback && TTF_GlyphIsProvided32(fallback, g.code) ? 1 : 0;
        previous = g.font;
    }

    Layout layout;
    bool used[2] = {true, false};
    for (const Glyph& g : glyphs) used[1] = used[1] || g.font == 1;
    for (int k = 0; k < 2; ++k) {
        if (!used[k]) continue;
        layout.ascent = std::max(layout.ascent, TTF_FontAscent(fonts[k]));
        layout.descent = std::max(layout.descent, -TTF_FontDescent(fonts[k]));
        layout.lineSkip = std::max(layout.lineSkip, TTF_FontLineSkip(fonts[k]));
    }
    layout.lineSkip = std::max(layout.lineSkip, layout.ascent + layout.descent);

    size_t paragraph = 0;
    for (size_t i = 0; i <= glyphs.size(); ++i) {
        if (i < glyphs.size() && glyphs[i].code != '\n') continue;
        for (const LineRange& r : BreakLines(glyphs, paragraph, i, wrapWidth, fonts)) {
            Layout::Line line;
            for (size_t k = r.begin; k < r.end; ++k) {
                const Glyph& g = glyphs[k];
                if (line.runs.empty() || line.runs.back().font != fonts[g.font])
                    line.runs.push_back({fonts[g.font], outlineFonts[g.font], {}});
                line.runs.back().text.append(g.bytes);
            }
            for (Run& run : line.runs) {
                int w = 0, h = 0;
                TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h);
                run.x = line.width;
                line.width += w;
            }
            layout.width = std::max(layout.width, line.width);
            layout.lines.push_back(std::move(line));
        }
        paragraph = i + 1;
    }
    if (layout.width == 0) return true;  // only spaces

    const int height =
        static_cast<int>(layout.lines.size() - 1) * layout.lineSkip + layout.ascent + layout.descent;
    fill = Bitmap(layout.width + 2 * pad, height + 2 * pad);
    if (pad > 0) outline = Bitmap(fill.width, fill.height);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t n = 0; n < layout.lines.size(); ++n) {
        const Layout::Line& line = layout.lines[n];
        const int shift = align == TextAlign::Left     ? 0
                          : align == TextAlign::Center ? (layout.width - line.width) / 2
                                                       : layout.width - line.width;
        const int baseline = pad + static_cast<int>(n) * layout.lineSkip + layout.ascent;
        for (const Run& run : line.runs) {
            const int x = pad + shift + run.x;
            const int top = baseline - TTF_FontAscent(run.font);
            Blit(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white), fill, x, top);
            // An outlined glyph is drawn `pad` pixels up and left of the plain one.
            if (pad > 0)
                Blit(TTF_RenderUTF8_Blended(run.outlineFont, run.text.c_str(), white), outline, x - pad,
                     top - pad);
        }
    }
    // The stroker draws a band along each glyph's edge, hollow inside a thick stroke: the outline picture
    // also covers the glyphs themselves, so a shadow drawn from it is solid.
    for (size_t i = 3; i < outline.rgba.size(); i += 4)
        outline.rgba[i] = std::max(outline.rgba[i], fill.rgba[i]);
    return true;
}

}  // namespace Render
