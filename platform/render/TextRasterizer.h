#pragma once
// Texts turned into pictures with SDL2_ttf: white glyphs on a clear background, to be tinted when
// drawn. The default font is WenQuanYi Micro Hei, which has Latin and Chinese glyphs alike; a character
// that another font lacks is drawn in the default font instead, so no text shows empty boxes where the
// default font has the glyph (in bold when the text or the font itself is bold, to keep the weight).
//
// Layout is our own: lines break at "\n" and, with a wrap width, before a word that would pass it, or
// between two Chinese characters (not before closing punctuation, not after opening punctuation); a word
// wider than the whole width breaks between its characters.
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Bitmap.h"

struct _TTF_Font;

namespace Render {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    bool bold = false;
    bool italic = false;
    int outline = 0;  // pixels of outline around every glyph; 0: none
};

class TextRasterizer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // `font`: a file, an asset path, or empty for the default; a font asset that is a one-line text
    // naming a font file stands for that file. Lines break as above with `wrapWidth` > 0 (pixels). False
    // (with the reason logged once per font) when the font cannot be opened; an empty text gives an
    // empty picture.
    bool Rasterize(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                   TextAlign align, Bitmap& out);
    // The same with a style. With an outline both pictures are `style.outline` pixels larger on every
    // side than the text itself, the glyphs of `fill` in the same place as the ones of `outline`;
    // without one `outline` is left empty.
    bool Rasterize(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                   TextAlign align, const TextStyle& style, Bitmap& fill, Bitmap& outline);

private:
    _TTF_Font* FontFor(const std::string& font, int pixelSize, int style, int outline);
    _TTF_Font* FallbackFor(const std::string& font, _TTF_Font* primary, int pixelSize, const TextStyle& style,
                           int outline);

    bool _ready = false;
    // By font, pixel size, style bits and outline; null: failed to open.
    std::map<std::tuple<std::string, int, int, int>, _TTF_Font*> _fonts;
};

}  // namespace Render
