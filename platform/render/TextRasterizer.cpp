#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/io/Log.h"
#include "platform/engine/scene/Assets.h"

namespace Render {

namespace {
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
}  // namespace

TextRasterizer::TextRasterizer() {
    _ready = TTF_Init() == 0;
    if (!_ready) Engine::Log::Error("Text cannot be drawn: {0}", TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ready) TTF_Quit();
}

TTF_Font* TextRasterizer::FontFor(const std::string& font, int pixelSize) {
    const auto key = std::make_pair(font, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    std::string file = font.empty() ? kDefaultFont : font;
    if (!font.empty() && !std::filesystem::exists(file)) file = Engine::Assets::Resolve(font).string();
    // A collection file (.ttc) holds several faces; the first is the regular one.
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
    if (!f) {
        // A font asset may be a one-line text naming the font file (the repository ships no font
        // binaries; the system's font package has them).
        const std::string target = FontNamedBy(file);
        if (!target.empty()) f = TTF_OpenFontIndex(target.c_str(), pixelSize, 0);
        if (f) file = target;
    }
    if (!f) {
        const bool first = std::none_of(_fonts.begin(), _fonts.end(),
                                        [&](const auto& e) { return e.first.first == font && !e.second; });
        if (first) Engine::Log::Error("Font '{0}' cannot be opened: {1}", file, TTF_GetError());
    }
    _fonts[key] = f;
    return f;
}

bool TextRasterizer::Rasterize(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                               TextAlign align, Bitmap& out) {
    out = Bitmap();
    if (!_ready) return false;
    TTF_Font* f = FontFor(font, std::clamp(pixelSize, 1, 512));
    if (!f) return false;
    if (text.empty()) return true;
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!s) return true;  // nothing to draw (only spaces, say)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    out = Bitmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)  // top row first in the surface, bottom first in the picture
        std::memcpy(out.pixel(0, rgba->h - 1 - y), src + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace Render
