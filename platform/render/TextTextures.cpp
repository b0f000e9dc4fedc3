#include "platform/render/TextTextures.h"

#include <algorithm>

namespace Render {

TextTextures::~TextTextures() {
    for (auto& [key, t] : _texts) {
        _textures.Release(t.picture.fill);
        _textures.Release(t.picture.outline);
    }
}

const Texture& TextTextures::Get(const std::string& text, const std::string& font, int pixelSize,
                                 int wrapWidth, TextAlign align) {
    return Get(text, font, pixelSize, wrapWidth, align, TextStyle{}).fill;
}

const TextTextures::Picture& TextTextures::Get(const std::string& text, const std::string& font,
                                               int pixelSize, int wrapWidth, TextAlign align,
                                               const TextStyle& style) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapWidth) +
                            '\x1f' + std::to_string(static_cast<int>(align)) + '\x1f' +
                            std::to_string(style.bold) + std::to_string(style.italic) + '\x1f' +
                            std::to_string(style.outline) + '\x1f' + text;
    Cached& cached = _texts[key];
    if (cached.lastUsed == 0) {
        Bitmap fill, outline;
        if (_rasterizer.Rasterize(text, font, pixelSize, wrapWidth, align, style, fill, outline) &&
            !fill.empty()) {
            cached.picture.fill = _textures.Upload(fill, false, false);
            if (!outline.empty()) {
                cached.picture.outline = _textures.Upload(outline, false, false);
                cached.picture.pad = style.outline;
            }
        }
    }
    cached.lastUsed = _frame;
    return cached.picture;
}

void TextTextures::EndFrame() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > kKeptFrames) {
            _textures.Release(it->second.picture.fill);
            _textures.Release(it->second.picture.outline);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

}  // namespace Render
