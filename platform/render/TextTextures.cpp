/*
 * Keys each text by everything that shapes its picture, rasterizes and uploads it on first
 * request, and stamps it with the current frame number. EndFrame, run once a frame, drops entries
 * unused for too long and advances that number; a reference from Get holds until its entry goes.
 * The texture cache must outlive this object, whose destructor releases through it.
 */
#include "platform/render/TextTextures.h"

#include <algorithm>

namespace Render {

TextTextures::~TextTextures() {
    for (auto& [key, t] : _texts) _textures.Release(t.texture);
}

const Texture& TextTextures::Get(const std::string& text, const std::string& font, int pixelSize,
                                 int wrapWidth, TextAlign align) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(wrapWidth) +
                            '\x1f' + std::to_string(static_cast<int>(align)) + '\x1f' + text;
    Cached& cached = _texts[key];
    // Frames count from 1, so 0 marks a new entry. A text that failed is stamped too and is not
    // tried again while it stays in use.
    if (cached.lastUsed == 0) {
        Bitmap img;
        if (_rasterizer.Rasterize(text, font, pixelSize, wrapWidth, align, img) && !img.empty())
            cached.texture = _textures.Upload(img, false, false);
    }
    cached.lastUsed = _frame;
    return cached.texture;
}

void TextTextures::EndFrame() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastUsed > kKeptFrames) {
            _textures.Release(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

}  // namespace Render
