#pragma once
// Texts as textures, rasterized once and kept while they are drawn: a text not asked for during
// kKeptFrames frames gives its texture back at the next EndFrame.
#include <cstdint>
#include <map>
#include <string>

#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"

namespace Render {

class TextTextures {
public:
    static constexpr int64_t kKeptFrames = 120;  // two seconds at 60 frames a second

    explicit TextTextures(TextureCache& textures) : _textures(textures) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // White glyphs on a clear background (see TextRasterizer); a texture with id 0 when the text is
    // empty or cannot be drawn.
    const Texture& Get(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                       TextAlign align);
    void EndFrame();

private:
    struct Cached {
        Texture texture;
        int64_t lastUsed = 0;
    };

    TextureCache& _textures;
    TextRasterizer _rasterizer;
    std::map<std::string, Cached> _texts;
    int64_t _frame = 1;
};

}  // namespace Render
