/*
 * Turns asset paths and built-in names into GL textures and keeps them in two maps, one per
 * wrapping mode, because wrapping is set on the texture object. Get tries its map, then the
 * built-in pictures, then the file and its meta file, and stores even a failure, so a bad path
 * costs one attempt per map. Upload and Release also serve callers that own their textures. The GL
 * context must be current throughout, in the constructor and destructor too.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/io/Log.h"
#include "platform/engine/scene/Assets.h"

namespace Render {

namespace {

void Fill(Bitmap& img, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
}

// Bands across v with soft edges: light bands opaque, the gaps darker and see-through, so the
// picture reads as a belt both on its own and laid over another material.
void Stripes(Bitmap& img) {
    for (int y = 0; y < img.height; ++y) {
        // The half samples the middle of the row. One cosine period spans the picture, light at
        // both ends and dark in the middle, so it repeats without a seam.
        const float v = (static_cast<float>(y) + 0.5f) / img.height;
        const float band = 0.5f + 0.5f * std::cos(v * 6.2831853f);
        // Gives 0 for a band up to 0.35 and 1 from 0.6, with the soft edge between them.
        const float t = std::clamp((band - 0.35f) * 4.f, 0.f, 1.f);
        const auto shade = static_cast<uint8_t>(150 + 105 * t);
        const auto alpha = static_cast<uint8_t>(90 + 165 * t);
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = shade;
            p[3] = alpha;
        }
    }
}

void Checker(Bitmap& img) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Cells (0, 0) and (1, 1) of the two by two grid are light. The divisions need a
            // picture of at least 2 pixels each way.
            const bool light = ((x / (img.width / 2)) + (y / (img.height / 2))) % 2 == 0;
            uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = light ? 255 : 238;
            p[3] = 255;
        }
}

void Dots(Bitmap& img) {
    // The centre comes from the width alone, so the picture has to be square. At 32 pixels the
    // radius is 9.6, and alpha falls from full at distance 9.1 to nothing at 10.1.
    const float c = img.width * 0.5f, r = img.width * 0.3f;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            uint8_t* p = img.pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(255 * std::clamp(r + 0.5f - d, 0.f, 1.f));
        }
}

// White with soft-edged coverage in alpha: a rounded rectangle of corner radius `radius`, or a disc, or
// a ring of width `ring` (0: filled).
void Rounded(Bitmap& img, float radius, float ring) {
    const glm::vec2 half(img.width * 0.5f, img.height * 0.5f);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Folding about the centre lets one quarter stand for all four; q is then measured
            // from the centre of that quarter's corner arc.
            const glm::vec2 p = glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - half);
            const glm::vec2 q = p - (half - radius);
            // Signed distance to the outline, negative inside; the min term takes over where both
            // parts of q are negative. In a 64-pixel square with radius 24, pixel (63, 32) has q =
            // (23.5, -7.5), so outside is -0.5 and cover is 1.
            const float outside =
                glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
            float cover = std::clamp(0.5f - outside, 0.f, 1.f);
            // Cuts away what lies deeper than the ring: with a width of 10, coverage falls from 1
            // to 0 between distances -9.5 and -10.5.
            if (ring > 0) cover *= std::clamp(outside + ring + 0.5f, 0.f, 1.f);
            uint8_t* px = img.pixel(x, y);
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<uint8_t>(255 * cover);
        }
}

}  // namespace

// Works in memory only and needs no GL context. An unknown name leaves `out` untouched but still
// zeroes `border`.
bool TextureCache::MakeBuiltin(const std::string& name, Bitmap& out, int* border) {
    if (border) *border = 0;
    if (name == "Builtin/RoundedRect") {
        out = Bitmap(64, 64);
        Rounded(out, 24, 0);
        if (border) *border = 24;
        return true;
    }
    if (name == "Builtin/Circle" || name == "Builtin/Ring") {
        out = Bitmap(128, 128);
        // A radius of half the side leaves no straight edges, which turns the rounded rectangle
        // into a disc.
        Rounded(out, 64, name == "Builtin/Ring" ? 10 : 0);
        return true;
    }
    if (name == "Builtin/White") {
        out = Bitmap(4, 4);
        Fill(out, 255, 255, 255, 255);
    } else if (name == "Builtin/Stripes") {
        out = Bitmap(16, 64);
        Stripes(out);
    } else if (name == "Builtin/Checker") {
        out = Bitmap(64, 64);
        Checker(out);
    } else if (name == "Builtin/Dots") {
        out = Bitmap(32, 32);
        Dots(out);
    } else {
        return false;
    }
    return true;
}

bool TextureCache::ReadBorder(const std::string& path, glm::ivec4& border, std::string& error) {
    border = glm::ivec4(0);
    const auto file = Engine::Assets::Resolve(path + ".meta");
    // With an error code the check does not throw; a failed check counts as no meta file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::string text;
    if (!Engine::Assets::ReadText(path + ".meta", text, error)) return false;
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so ends in the format error below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    const auto* b = json.is_object() && json.contains("border") ? &json["border"] : nullptr;
    if (!b || !b->is_array() || b->size() != 4 ||
        !std::all_of(b->begin(), b->end(), [](const auto& v) { return v.is_number_integer() && v >= 0; })) {
        error = path + ".meta: expected { \"border\": [left, bottom, right, top] } in whole pixels";
        return false;
    }
    border = {(*b)[0].get<int>(), (*b)[1].get<int>(), (*b)[2].get<int>(), (*b)[3].get<int>()};
    return true;
}

TextureCache::TextureCache(const GlApi& gl) : _gl(gl) {
    Bitmap white;
    MakeBuiltin("Builtin/White", white);
    _white = Upload(white, true, false);
}

TextureCache::~TextureCache() {
    for (auto* map : {&_repeating, &_clamped})
        for (auto& [path, t] : *map) Release(t);
    Release(_white);
}

Texture TextureCache::Upload(const Bitmap& image, bool repeat, bool mipmaps) {
    Texture t;
    t.width = image.width;
    t.height = image.height;
    _gl.GenTextures(1, &t.id);
    _gl.BindTexture(GL_TEXTURE_2D, t.id);
    // The unpack alignment is context state that other code may have changed; 1 reads the rows as
    // tightly packed.
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   image.rgba.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mipmaps, and a texture without them would be
    // incomplete, so the filter is set in both cases.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (mipmaps) _gl.GenerateMipmap(GL_TEXTURE_2D);
    return t;
}

void TextureCache::Update(Texture& texture, const Bitmap& image) {
    // Making the texture again may change its id, clamps it and clears its border. The same-size
    // path below keeps all of these and rewrites level 0 only.
    if (texture.id == 0 || texture.width != image.width || texture.height != image.height) {
        Release(texture);
        texture = Upload(image, false, false);
        return;
    }
    _gl.BindTexture(GL_TEXTURE_2D, texture.id);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      image.rgba.data());
}

void TextureCache::Release(Texture& texture) {
    if (texture.id) _gl.DeleteTextures(1, &texture.id);
    // The id becomes 0, so a second Release of the same texture does nothing.
    texture = {};
}

const Texture& TextureCache::Get(const std::string& path, bool repeat) {
    auto& map = repeat ? _repeating : _clamped;
    // A stored id of 0 is an earlier failure, answered with white without reading the file again.
    if (auto it = map.find(path); it != map.end()) return it->second.id ? it->second : _white;
    Bitmap img;
    std::string error;
    Texture made;
    int builtinBorder = 0;
    if (MakeBuiltin(path, img, &builtinBorder)) {
        made = Upload(img, repeat, true);
        made.border = glm::ivec4(builtinBorder);
    } else if (img.Load(Engine::Assets::Resolve(path), error)) {
        made = Upload(img, repeat, true);
        std::string metaError;
        // A path in the other map was already tried there, so one bad file warns once and not once
        // per wrapping mode.
        if (!ReadBorder(path, made.border, metaError) && !(repeat ? _clamped : _repeating).contains(path))
            Engine::Log::Warning("Texture '{0}' has no slicing: {1}", path, metaError);
        made.border =
            glm::clamp(made.border, glm::ivec4(0), glm::ivec4(img.width, img.height, img.width, img.height));
    } else if (!(repeat ? _clamped : _repeating).contains(path)) {
        Engine::Log::Warning("Texture '{0}' cannot be loaded: {1}", path, error);
    }
    // An unordered_map keeps its elements in place when it grows, so references handed out earlier
    // stay valid.
    auto& slot = map[path] = made;
    return slot.id ? slot : _white;
}

}  // namespace Render
