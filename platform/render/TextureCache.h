#pragma once
// Textures by asset path, made once and kept while the renderer lives, and the textures made in code:
// "Builtin/White", "Builtin/Stripes", "Builtin/Checker", "Builtin/Dots" for surfaces, and for the UI
// "Builtin/RoundedRect" (white, corners of 24 pixels that sliced images keep), "Builtin/Circle" and
// "Builtin/Ring". A texture that cannot be read is logged once and drawn white.
#include <string>
#include <unordered_map>

#include "platform/render/Bitmap.h"
#include "platform/render/GlApi.h"

namespace Render {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    int border = 0;  // pixels on every side that a sliced image keeps unstretched
};

class TextureCache {
public:
    explicit TextureCache(const GlApi& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `repeat`: coordinates past 0..1 wrap (surfaces, tiled images); otherwise they stop at the edge,
    // so a sprite's border pixels do not bleed in from the other side.
    const Texture& Get(const std::string& path, bool repeat = true);
    const Texture& white() const { return _white; }
    // A texture from a picture; `repeat` wraps coordinates, otherwise they clamp at the edges.
    Texture Upload(const Bitmap& image, bool repeat, bool mipmaps);
    // Replaces the pixels of a texture of the same size, or makes it again at the new size.
    void Update(Texture& texture, const Bitmap& image);
    void Release(Texture& texture);

    // The picture behind a built-in name and its sliced border; false for any other name.
    static bool MakeBuiltin(const std::string& name, Bitmap& out, int* border = nullptr);

private:
    const GlApi& _gl;
    Texture _white;
    std::unordered_map<std::string, Texture> _repeating, _clamped;
};

}  // namespace Render
