#pragma once
// Textures by asset path, made once and kept while the renderer lives, and the textures made in code:
// "Builtin/White", "Builtin/Stripes", "Builtin/Checker", "Builtin/Dots" for surfaces, and for the UI
// "Builtin/RoundedRect" (white, corners of 24 pixels that sliced images keep), "Builtin/Circle" and
// "Builtin/Ring". A texture that cannot be read is logged once and drawn white.
//
// A texture file may have a "<file>.meta" beside it, `{ "border": [left, bottom, right, top] }`: the
// pixels that a sliced image keeps unstretched on each side. A meta file that cannot be read is logged
// and the texture has no border.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/Bitmap.h"
#include "platform/render/GlApi.h"

namespace Render {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    glm::ivec4 border{0};  // left, bottom, right, top: pixels that a sliced image keeps unstretched
    bool sliced() const { return border != glm::ivec4(0); }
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
    // The border a texture file's meta file gives it; 0 without one. False (with the reason) when
    // the meta file is there but unreadable.
    static bool ReadBorder(const std::string& path, glm::ivec4& border, std::string& error);

private:
    const GlApi& _gl;
    Texture _white;
    std::unordered_map<std::string, Texture> _repeating, _clamped;
};

}  // namespace Render
