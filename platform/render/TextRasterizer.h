#pragma once
// Texts turned into pictures with SDL2_ttf: white glyphs on a clear background, to be tinted when
// drawn. The default font is WenQuanYi Micro Hei, which has Latin and Chinese glyphs alike.
#include <map>
#include <string>
#include <utility>

#include "platform/render/Bitmap.h"

struct _TTF_Font;

namespace Render {

enum class TextAlign { Left, Center, Right };

class TextRasterizer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // `font`: a file, an asset path, or empty for the default; a font asset that is a one-line text
    // naming a font file stands for that file. Lines break at "\n" and, with
    // `wrapWidth` > 0, before words that would pass that many pixels. False (with the reason logged
    // once per font) when the font cannot be opened; an empty text gives an empty picture.
    bool Rasterize(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                   TextAlign align, Bitmap& out);

private:
    _TTF_Font* FontFor(const std::string& font, int pixelSize);

    bool _ready = false;
    std::map<std::pair<std::string, int>, _TTF_Font*> _fonts;  // null: failed to open
};

}  // namespace Render
