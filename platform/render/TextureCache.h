#pragma once
// Textures by asset path, made once and kept while the renderer lives, and the textures made in code
// ("Builtin/White", "Builtin/Stripes", "Builtin/Checker", "Builtin/Dots"). A texture that cannot be
// read is logged once and drawn white.
#include <string>
#include <unordered_map>

#include "platform/render/GlApi.h"
#include "platform/render/Image.h"

namespace Render {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
};

class TextureCache {
public:
    explicit TextureCache(const GlApi& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    const Texture& Get(const std::string& path);
    const Texture& white() const { return _white; }
    // A texture from a picture; `repeat` wraps coordinates, otherwise they clamp at the edges.
    Texture Upload(const Image& image, bool repeat, bool mipmaps);
    // Replaces the pixels of a texture of the same size, or makes it again at the new size.
    void Update(Texture& texture, const Image& image);
    void Release(Texture& texture);

    // The picture behind a built-in name; false for any other name.
    static bool MakeBuiltin(const std::string& name, Image& out);

private:
    const GlApi& _gl;
    Texture _white;
    std::unordered_map<std::string, Texture> _byPath;
};

}  // namespace Render
