/*
 * Paints each UI sprite from signed distance shapes and can lay the whole set out on one contact
 * sheet. A painter works on a Paint canvas from back to front, so the order of its calls is the
 * stacking order. Sprites() binds each painter to a name, a canvas size and a slice border; Render
 * runs it on a fresh canvas, Meta turns the border into text, and ContactSheet renders the table
 * and composites it through SliceMap and Draw. Painter coordinates assume the canvas size and
 * border in the table, so these must change together.
 */
#include "tools/UiKit.h"

#include <algorithm>
#include <cmath>

namespace Tools {

// ===================================================================================================
// [SECTION] the look
// ===================================================================================================

namespace {

const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kShadow = Hex(0x141633);  // shadows are a deep blue, never black

// Inside above the line y (image rows grow downwards).
Sdf Above(float y) {
    // The value is a signed distance, negative inside: for y = 24, row 20 gives -4 and row 30
    // gives 6. Intersecting a shape with it keeps the part above that row.
    return [=](glm::vec2 p) { return p.y - y; };
}

// The mirror of Above: inside is every row greater than y.
Sdf Below(float y) {
    return [=](glm::vec2 p) { return y - p.y; };
}

// A vertical gradient that changes only within the top `top` and bottom `bottom` rows of a sliced
// sprite's body, so stretching the middle keeps it continuous.
Brush Banded(float y0, float top, float bottom, float y1, Rgba light, Rgba base, Rgba shade) {
    // y0 and y1 are the body's first and last rows. With the button's 2, 30, 60, 86, row 16 is (16
    // - 2) / 28 = 0.5, halfway from light to base, and row 73 is (73 - 60) / 26 = 0.5, halfway to
    // shade. Rows 30 to 60 are flat. The bands need a height above zero, as each is a divisor.
    return [=](glm::vec2 p) {
        if (p.y < top) return Mix(light, base, (p.y - y0) / (top - y0));
        if (p.y > bottom) return Mix(base, shade, (p.y - bottom) / (y1 - bottom));
        return base;
    };
}

// A cartoon shape: a soft shadow under it, a dark outline, a top-lit gradient, a darker rim inside the
// lower edge and a gloss over the upper part. `top` and `bottom` are the shape's first and last rows.
struct Toon {
    // Light is the fill at the top row and dark the fill at the bottom row; the lower rim mixes
    // dark with 30% of the outline colour.
    Rgba light, dark, outline;
    // Pixels the outline reaches beyond the shape, so the canvas needs that margin as well as room
    // for the shadow.
    float outlineWidth = 5;
    // Opacity of the gloss at its top, falling to a quarter of that at its lower end; 0 leaves the
    // gloss out.
    float gloss = 0.38f;
    // Opacity of the shadow; 0 leaves it out.
    float shadow = 0.3f;
};

void PaintToon(Paint& p, const Sdf& shape, float top, float bottom, const Toon& t) {
    // The shadow and the outline both use the grown shape, so the shadow starts from the outline's
    // edge instead of hiding beneath it.
    const Sdf outer = Grow(shape, t.outlineWidth);
    if (t.shadow > 0) p.Shadow(outer, WithAlpha(kShadow, t.shadow), {0, 5}, 3);
    if (t.outlineWidth > 0) p.Fill(outer, Solid(t.outline));
    p.Fill(shape, Linear({0, top}, t.light, {0, bottom}, t.dark));
    // The shape minus a copy of itself moved up 5 leaves only a strip along its lower edges, at
    // most 5 pixels high. The same trick with other offsets makes the rims and lit edges of the
    // sprites below.
    p.Fill(Subtract(shape, Move(shape, {0, -5})), Solid(WithAlpha(Mix(t.dark, t.outline, 0.3f), 0.5f)));
    if (t.gloss > 0) {
        // The gloss ends 42% of the way down: for a body from row 64 to 120 that is 64 + 56 * 0.42
        // = 87.5. Shrinking the shape by 4 keeps the gloss off the outline.
        const float cut = top + (bottom - top) * 0.42f;
        p.Fill(Intersect(Grow(shape, -4), Above(cut)),
               Linear({0, top}, WithAlpha(kWhite, t.gloss), {0, cut}, WithAlpha(kWhite, t.gloss * 0.25f)));
    }
}

// A white symbol for a coloured button or badge, with a soft shadow to lift it.
void PaintSymbol(Paint& p, const Sdf& shape, float top, float bottom,
                 Rgba shadow = WithAlpha(kShadow, 0.35f)) {
    // The shadow goes first so that the fill covers all but the part sticking out 4 pixels below.
    p.Shadow(shape, shadow, {0, 4}, 2.5f);
    p.Fill(shape, Linear({0, top}, kWhite, {0, bottom}, Hex(0xE3E9F3)));
}

// Colours as 0xRRGGBB. PaintButton uses all four; PaintBadge never reads base, so the badges pass
// 0 there.
struct Tone {
    uint32_t light, base, shade, lip;
};

// ===================================================================================================
// [SECTION] sliced sprites
// ===================================================================================================

// Buttons: 80×96, corners of 24, an 8-pixel darker lip under the body so they look pressable.
void PaintButton(Paint& p, const Tone& t) {
    // Body and lip are the same box 8 rows apart. The lip is painted first, so only its rows 86 to
    // 94 and the slivers beside the lower corners stay visible.
    const Sdf body = RoundBox({2, 2}, {78, 86}, 24);
    const Sdf lip = RoundBox({2, 10}, {78, 94}, 24);
    p.Fill(lip, Solid(Hex(t.lip)));
    // The flat rows 30 to 60 are exactly the ones kButtonBorder lets stretch: 30 kept at the top,
    // and 96 - 36 = 60 where the bottom part begins.
    p.Fill(body, Banded(2, 30, 60, 86, Hex(t.light), Hex(t.base), Hex(t.shade)));
    // The gloss stops at row 24, inside the unstretched top slice, so a taller button doesn't
    // smear it.
    p.Fill(Intersect(Grow(body, -5), Above(24)),
           Linear({0, 6}, WithAlpha(kWhite, 0.42f), {0, 24}, WithAlpha(kWhite, 0.1f)));
    // A thin lit line along the top edge; the cut at row 28 keeps it out of the stretched rows
    // too.
    p.Fill(Intersect(Subtract(body, Move(body, {0, 3})), Above(28)), Solid(WithAlpha(kWhite, 0.5f)));
}
// Left, bottom, right, top. The corners end at column 2 + 24 = 26, inside the 28 kept on each
// side.
constexpr glm::ivec4 kButtonBorder{28, 36, 28, 30};

// A white card with a grey lip, for tinting.
void PaintPanel(Paint& p) {
    // The geometry matches PaintButton's, which is why the table can give the panel the same
    // border.
    const Sdf body = RoundBox({2, 2}, {78, 86}, 24);
    const Sdf lip = RoundBox({2, 10}, {78, 94}, 24);
    p.Fill(lip, Solid(Hex(0xCDD3DF)));
    // Light and base are both white, so only the lower band shades.
    p.Fill(body, Banded(2, 30, 60, 86, kWhite, kWhite, Hex(0xF1F3F7)));
}

// A recessed field: a darker band inside its top edge.
void PaintInset(Paint& p) {
    // Corners end at 2 + 24 = 26, within the border of 28. Only rows and columns 28 to 36 stretch,
    // and the two cuts below end the strips at those rows.
    const Sdf body = RoundBox({2, 2}, {62, 62}, 24);
    p.Fill(body, Solid(kWhite));
    p.Fill(Intersect(Subtract(body, Move(body, {0, 5})), Above(28)), Solid(Hex(0x000000, 0.22f)));
    // A copy moved up 2 leaves a thin light line inside the bottom edge, opposite the dark band at
    // the top.
    p.Fill(Intersect(Subtract(body, Move(body, {0, -2})), Below(36)), Solid(Hex(0xFFFFFF, 0.6f)));
}

void PaintPill(Paint& p) {
    // The radius equals the border of 32, so 72 - 64 = 8 pixels remain to stretch along each axis.
    p.Fill(RoundBox({0, 0}, {72, 72}, 32), Solid(kWhite));
}

void PaintToggleTrack(Paint& p) {
    // The body is 70 high with a radius of 35, so its ends are half circles. The border of 36
    // takes all 72 rows and leaves columns 36 to 44: this sprite can widen but has no middle rows
    // to grow taller.
    const Sdf body = RoundBox({1, 1}, {79, 71}, 35);
    p.Fill(body, Solid(kWhite));
    p.Fill(Intersect(Subtract(body, Move(body, {0, 6})), Above(36)), Solid(Hex(0x000000, 0.16f)));
}

void PaintProgressTrack(Paint& p) {
    // Half-circle ends again: a radius of 24 on 48 rows. The borders use up the height and leave
    // 80 - 48 = 32 columns to stretch.
    const Sdf body = RoundBox({0, 0}, {80, 48}, 24);
    p.Fill(body, Solid(Hex(0x1B1D3A, 0.34f)));
    p.Fill(Intersect(Subtract(body, Move(body, {0, 5})), Above(24)), Solid(Hex(0x000000, 0.22f)));
    p.Fill(Intersect(Subtract(body, Move(body, {0, -2})), Below(24)), Solid(Hex(0xFFFFFF, 0.18f)));
}

void PaintProgressFill(Paint& p) {
    const Sdf body = RoundBox({0, 0}, {80, 48}, 24);
    // The two bands meet at row 24, where both reach the base colour, so the gradient has no step
    // and no flat part.
    p.Fill(body, Banded(0, 24, 24, 48, kWhite, Hex(0xF4F4F4), Hex(0xD2D2D2)));
    p.Fill(Intersect(Grow(body, -5), Above(20)),
           Linear({0, 5}, WithAlpha(kWhite, 0.7f), {0, 20}, WithAlpha(kWhite, 0.15f)));
}

// A banner with folded tails, for titles; only its middle stretches.
void PaintRibbon(Paint& p) {
    // The right side is mirrored from the canvas width, so the two halves match at whatever width
    // the table gives.
    const float w = static_cast<float>(p.width());
    const Rgba outline = Hex(0x8E1B2E);
    // Coordinates are for the left tail; mirroring about the centre sends x = 6 to 234 on a
    // 240-wide canvas. The point at {26, 81} cuts the notch.
    auto tail = [&](bool right) {
        Sdf shape = Polygon({{6, 40}, {78, 40}, {78, 122}, {6, 122}, {26, 81}});
        Sdf fold = Polygon({{58, 98}, {80, 98}, {80, 122}});
        if (right) shape = MirrorX(shape, w * 0.5f), fold = MirrorX(fold, w * 0.5f);
        p.Fill(Grow(shape, 4), Solid(outline));
        p.Fill(shape, Linear({0, 40}, Hex(0xE2404F), {0, 122}, Hex(0xC22A3D)));
        p.Fill(fold, Solid(Hex(0x7A1426)));
    };
    tail(false);
    tail(true);
    // The band is painted after the tails and hides their inner ends: it starts at column 58 while
    // a tail runs to 78. The folds start at row 98, just under the band. Everything uneven ends
    // before column 110, so the 20 middle columns can stretch.
    const Sdf band = RoundBox({58, 14}, {w - 58, 98}, 10);
    p.Fill(Grow(band, 4), Solid(outline));
    p.Fill(band, Linear({0, 14}, Hex(0xFF7A7F), {0, 98}, Hex(0xEE3F52)));
    p.Fill(Intersect(Grow(band, -5), Above(46)),
           Linear({0, 18}, WithAlpha(kWhite, 0.4f), {0, 46}, WithAlpha(kWhite, 0.08f)));
    p.Fill(Subtract(band, Move(band, {0, -5})), Solid(Hex(0xB0243A, 0.6f)));
}

// ===================================================================================================
// [SECTION] icons
// ===================================================================================================

void PaintCoin(Paint& p) {
    // Centred 3 pixels above the canvas middle to leave room for the shadow: the outline disc
    // spans rows 3 to 119, and its shadow lies 5 lower.
    const glm::vec2 c(64, 61);
    const float r = 54;
    p.Shadow(Circle(c, r + 4), WithAlpha(kShadow, 0.3f), {0, 5}, 3);
    p.Fill(Circle(c, r + 4), Solid(Hex(0xA8620A)));
    p.Fill(Circle(c, r), Linear({0, c.y - r}, Hex(0xFFE977), {0, c.y + r}, Hex(0xF29D12)));
    // This gradient runs dark to light, the reverse of the rim's, which makes the face look
    // sunken.
    p.Fill(Circle(c, r - 11), Linear({0, c.y - r}, Hex(0xF5A81C), {0, c.y + r}, Hex(0xFFD24A)));
    p.Stroke(Circle(c, r - 11), 3, Solid(Hex(0xD98409, 0.8f)));
    const Sdf star = Grow(Star(c, 22, 10, 5), 2.5f);
    // A darker copy 3 pixels lower gives the star its thickness, so it has to be painted before
    // the star.
    p.Fill(Move(star, {0, 3}), Solid(Hex(0xC7780A, 0.9f)));
    p.Fill(star, Linear({0, c.y - 24}, Hex(0xFFF6C8), {0, c.y + 22}, Hex(0xFFE27A)));
    p.Fill(Intersect(Grow(Circle(c, r), -5), Above(c.y - 12)),
           Linear({0, c.y - r}, WithAlpha(kWhite, 0.45f), {0, c.y - 12}, WithAlpha(kWhite, 0.05f)));
}

void PaintGear(Paint& p) {
    const glm::vec2 c(64, 62);
    // Teeth start 24 from the centre, well inside the disc of 38, so they join it without a seam.
    // Eight turns of 45 degrees close the circle.
    Sdf gear = Circle(c, 38);
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Turn(RoundBox({c.x - 12, c.y - 55}, {c.x + 12, c.y - 24}, 6), c, 45.f * i));
    gear = Subtract(gear, Circle(c, 15));
    PaintSymbol(p, gear, c.y - 55, c.y + 55);
}

void PaintClose(Paint& p) {
    // Stroke ends lie at rows 23 and 69 with a radius of 11, which gives the gradient its range of
    // 12 to 80.
    const Sdf cross = Union(Capsule({25, 23}, {71, 69}, 11), Capsule({71, 23}, {25, 69}, 11));
    PaintSymbol(p, cross, 12, 80);
}

void PaintVideo(Paint& p) {
    const Sdf body = RoundBox({8, 34}, {88, 98}, 15);
    const Sdf lens = Grow(Polygon({{86, 58}, {114, 42}, {114, 90}, {86, 74}}), 4);
    const Sdf play = Grow(Polygon({{38, 52}, {38, 80}, {62, 66}}), 2.5f);
    // The play mark is subtracted, not painted, so the button's colour shows through it. The lens,
    // grown by 4, reaches back to column 82 and overlaps the body, which ends at 88.
    PaintSymbol(p, Union(Subtract(body, play), lens), 34, 98);
}

void PaintLock(Paint& p) {
    const glm::vec2 c(64, 52);
    // The ring spans 19 to 31 from the centre, so at its sides it covers columns 33 to 45 and 83
    // to 95, exactly the width of the legs. They begin at row 50 and the arc ends at 52.5, an
    // overlap that avoids a gap.
    const Sdf arc = Intersect(Subtract(Circle(c, 31), Circle(c, 19)), Above(c.y + 0.5f));
    const Sdf shackle = Union(arc, Union(RoundBox({33, 50}, {45, 78}, 2), RoundBox({83, 50}, {95, 78}, 2)));
    PaintToon(p, shackle, 21, 78, {Hex(0xF4F7FB), Hex(0xA7B2C6), Hex(0x4B536B), 4.5f, 0.3f, 0.25f});
    // Painted after the shackle, so it covers the legs' lower ends: they reach row 78 and the body
    // starts at 64.
    const Sdf body = RoundBox({18, 64}, {110, 120}, 16);
    PaintToon(p, body, 64, 120, {Hex(0xFFDD63), Hex(0xF5A000), Hex(0xA35C06), 5, 0.4f, 0.3f});
    const Sdf hole = Union(Circle({64, 86}, 9), RoundBox({59.5f, 88}, {68.5f, 106}, 3));
    p.Fill(hole, Solid(Hex(0x6A3D06)));
}

void PaintSpeed(Paint& p) {
    // Two round strokes that meet at {x + 32, 80}. Their radius of 13 makes the rows run from 44 -
    // 13 = 31 to 116 + 13 = 129, the range handed to PaintToon.
    auto chevron = [](float x) {
        return Union(Capsule({x, 44}, {x + 32, 80}, 13), Capsule({x + 32, 80}, {x, 116}, 13));
    };
    PaintToon(p, Union(chevron(40), chevron(80)), 31, 129, {Hex(0x86E8FF), Hex(0x1F86E8), Hex(0x15357A)});
}

void PaintSize(Paint& p) {
    const glm::vec2 c(80, 80);
    Sdf shape = Subtract(Circle(c, 38), Circle(c, 20));
    for (int i = 0; i < 4; ++i) {
        const Sdf head = Grow(Polygon({{c.x, c.y - 72}, {c.x - 15, c.y - 50}, {c.x + 15, c.y - 50}}), 2.5f);
        // Each head is built pointing up and turned onto a diagonal: 45, 135, 225 and 315 degrees.
        // Its base lies 47.5 from the centre and the ring ends at 38, so two outlines of 5 fill
        // the gap of 9.5 between them.
        shape = Union(shape, Turn(head, c, 45.f + 90.f * i));
    }
    PaintToon(p, shape, 22, 138, {Hex(0xE7B3FF), Hex(0x8B3CEB), Hex(0x451B80)});
}

void PaintCapacity(Paint& p) {
    const Toon look{Hex(0xFFCB6B), Hex(0xFF861A), Hex(0x9C4704)};
    // Painted from the bottom bar up. The bars are one row apart, so each higher bar's outline and
    // shadow fall on the bar below.
    PaintToon(p, RoundBox({22, 106}, {138, 136}, 11), 106, 136, look);
    PaintToon(p, RoundBox({33, 75}, {127, 105}, 11), 75, 105, look);
    PaintToon(p, RoundBox({44, 44}, {116, 74}, 11), 44, 74, look);
}

// A note of music: two heads joined by a beam.
void PaintMusic(Paint& p) {
    // The second note is the first moved by {50, -10}, stem included, and the beam follows that
    // slope.
    const Sdf heads = Union(Ellipse({42, 96}, {17, 13}), Ellipse({92, 86}, {17, 13}));
    const Sdf stems = Union(RoundBox({52, 30}, {62, 96}, 3), RoundBox({102, 20}, {112, 86}, 3));
    const Sdf beam = Polygon({{52, 30}, {112, 20}, {112, 40}, {52, 50}});
    PaintSymbol(p, Union(Union(heads, stems), beam), 20, 109);
}

// A loudspeaker with two waves.
void PaintSound(Paint& p) {
    const Sdf cone =
        Union(RoundBox({16, 48}, {44, 80}, 5), Polygon({{36, 48}, {68, 22}, {68, 106}, {36, 80}}));
    const glm::vec2 c(66, 64);
    auto wave = [&](float r) {
        const Sdf ring = Subtract(Circle(c, r + 5), Circle(c, r - 5));
        // The wedge opens to the right and keeps points where |dy| is below 1.1 * dx: 10 right and
        // 8 down gives 8 - 11 = -3, inside; 10 right and 20 down gives 9, outside. Its value grows
        // about 1.5 per pixel instead of 1, so it isn't a true distance and growing it would give
        // a wrong width.
        return Intersect(ring, [=](glm::vec2 q) { return std::abs(q.y - c.y) - (q.x - c.x) * 1.1f; });
    };
    PaintSymbol(p, Union(Grow(cone, 2), Union(wave(24), wave(44))), 16, 112);
}

// A phone shaking: the phone upright, a pair of strokes either side.
void PaintVibrate(Paint& p) {
    const Sdf phone = Subtract(RoundBox({42, 16}, {86, 112}, 10), RoundBox({50, 28}, {78, 92}, 3));
    // A zigzag of three strokes that first steps towards dir. The pairs mirror each other about
    // column 64: 28 with 100, and 16 with 112.
    auto zig = [](float x, float dir) {
        return Union(
            Capsule({x, 40}, {x + 8 * dir, 52}, 4.5f),
            Union(Capsule({x + 8 * dir, 52}, {x, 64}, 4.5f), Capsule({x, 64}, {x + 8 * dir, 76}, 4.5f)));
    };
    const Sdf marks = Union(Union(zig(28, -1), zig(16, -1)), Union(zig(100, 1), zig(112, 1)));
    PaintSymbol(p, Union(Union(phone, Circle({64, 102}, 4.5f)), marks), 16, 112);
}

// A circular arrow: start the level again.
void PaintRestart(Paint& p) {
    const glm::vec2 c(64, 66);
    const Sdf ring = Subtract(Circle(c, 42), Circle(c, 26));
    // The ring open at the upper right, where the arrow head points into the gap.
    const Sdf gap = Polygon({c, {c.x + 60, c.y - 60}, {c.x + 60, c.y - 4}});
    // The head points right, with its axis 34 above the centre, the middle of the ring's band from
    // 26 to 42. Turning it about the ring's centre keeps it on that band.
    const Sdf head = Grow(Polygon({{c.x + 8, c.y - 60}, {c.x + 8, c.y - 8}, {c.x + 44, c.y - 34}}), 2);
    PaintSymbol(p, Union(Subtract(ring, gap), Turn(head, c, -20)), 14, 110);
}

// A plain disc with a darker rim, for tinting: level badges, round backs of icons.
void PaintDisc(Paint& p) {
    const glm::vec2 c(48, 46);
    p.Shadow(Circle(c, 42), WithAlpha(kShadow, 0.3f), {0, 4}, 3);
    p.Fill(Circle(c, 42), Solid(Hex(0xC9D0DD)));
    p.Fill(Circle(c, 37), Linear({0, c.y - 37}, kWhite, {0, c.y + 37}, Hex(0xEDF0F5)));
}

// A round badge: an outlined white rim around a coloured disc, a white symbol on it.
void PaintBadge(Paint& p, const Tone& t, const Sdf& symbol, float top, float bottom) {
    // Symbols must be built around this same centre and fit the coloured disc, whose radius is 66
    // - 9 = 57.
    const glm::vec2 c(80, 78);
    const float r = 66;
    p.Shadow(Circle(c, r + 4), WithAlpha(kShadow, 0.3f), {0, 5}, 3);
    p.Fill(Circle(c, r + 4), Solid(Hex(t.lip)));
    p.Fill(Circle(c, r), Linear({0, c.y - r}, kWhite, {0, c.y + r}, Hex(0xDCE4EF)));
    p.Fill(Circle(c, r - 9), Linear({0, c.y - r}, Hex(t.light), {0, c.y + r}, Hex(t.shade)));
    p.Fill(Intersect(Grow(Circle(c, r - 9), -4), Above(c.y - 8)),
           Linear({0, c.y - r}, WithAlpha(kWhite, 0.4f), {0, c.y - 8}, WithAlpha(kWhite, 0.04f)));
    // The symbol's shadow takes the badge's own dark colour instead of the common blue.
    PaintSymbol(p, symbol, top, bottom, WithAlpha(Hex(t.lip), 0.55f));
}

// The sign of no limit: a lemniscate drawn as a chain of round strokes.
void PaintBoostCapacity(Paint& p) {
    const glm::vec2 c(80, 78);
    constexpr int kSteps = 48;
    std::vector<glm::vec2> points;
    // One step more than kSteps repeats the first point, which closes the loop.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = 6.2831853f * static_cast<float>(i) / kSteps;
        const float k = 1.f + std::sin(t) * std::sin(t);
        // At t = 0 the point is 40 right of the centre; at a quarter turn it is the centre itself,
        // where the loops cross. At an eighth, k = 1.5 gives about {18.9, 16.7}; the factor 1.25
        // makes the loops taller.
        points.push_back(c + glm::vec2(40.f * std::cos(t) / k, 40.f * std::sin(t) * std::cos(t) / k * 1.25f));
    }
    Sdf infinity = Capsule(points[0], points[1], 8.5f);
    for (size_t i = 1; i + 1 < points.size(); ++i)
        infinity = Union(infinity, Capsule(points[i], points[i + 1], 8.5f));
    PaintBadge(p, {0x74EC90, 0, 0x1E9E43, 0x0F5F28}, infinity, c.y - 24, c.y + 24);
}

void PaintBoostScale(Paint& p) {
    const glm::vec2 c(80, 78);
    Sdf arrows = Circle(c, 9);
    for (int i = 0; i < 4; ++i) {
        // The tip of the upper left arrow. Its outermost ink lies about 42.4 + 6 = 48.4 from the
        // centre, inside the disc of 57; quarter turns make the other three.
        const glm::vec2 k(c.x - 30, c.y - 30);
        const Sdf corner =
            Union(Union(Capsule(k, k + glm::vec2(19, 0), 6), Capsule(k, k + glm::vec2(0, 19), 6)),
                  Capsule(k, k + glm::vec2(15, 15), 6));
        arrows = Union(arrows, Turn(corner, c, 90.f * i));
    }
    PaintBadge(p, {0xCFA6FF, 0, 0x7A35EE, 0x3D1A80}, arrows, c.y - 36, c.y + 36);
}

void PaintBoostSell(Paint& p) {
    const glm::vec2 c(80, 78);
    // The shaft starts at c.y - 8, above the head's base at c.y - 2, so the two overlap.
    const Sdf arrow = Union(RoundBox({c.x - 10, c.y - 8}, {c.x + 10, c.y + 32}, 4),
                            Grow(Polygon({{c.x, c.y - 32}, {c.x - 26, c.y - 2}, {c.x + 26, c.y - 2}}), 3));
    PaintBadge(p, {0xFFDC5E, 0, 0xF39A00, 0x94540A}, arrow, c.y - 35, c.y + 32);
}

void PaintJoystickRing(Paint& p) {
    const glm::vec2 c(110, 110);
    p.Fill(Circle(c, 100), Solid(WithAlpha(kWhite, 0.16f)));
    // A ring as a distance: 98 from the centre gives |98 - 95| - 5 = -2, inside. A full disc here
    // would darken the see-through middle as well as the rim.
    p.Shadow([&](glm::vec2 q) { return std::abs(glm::length(q - c) - 95.f) - 5.f; },
             WithAlpha(kShadow, 0.18f), {0, 3}, 3);
    p.Stroke(Circle(c, 95), 10, Solid(WithAlpha(kWhite, 0.9f)));
}

void PaintJoystickKnob(Paint& p) {
    const glm::vec2 c(56, 53);
    const Sdf knob = Circle(c, 46);
    p.Shadow(knob, WithAlpha(kShadow, 0.32f), {0, 4}, 4);
    p.Fill(knob, Linear({0, c.y - 46}, kWhite, {0, c.y + 46}, Hex(0xD9E1EC)));
    p.Stroke(knob, 2, Solid(Hex(0xBBC6D8)));
    p.Fill(Intersect(Grow(knob, -6), Above(c.y - 6)),
           Linear({0, c.y - 46}, WithAlpha(kWhite, 0.9f), {0, c.y - 6}, WithAlpha(kWhite, 0.f)));
}

void PaintToggleKnob(Paint& p) {
    const glm::vec2 c(36, 34);
    const Sdf knob = Circle(c, 28);
    p.Shadow(knob, WithAlpha(kShadow, 0.3f), {0, 3}, 3);
    p.Fill(knob, Linear({0, c.y - 28}, kWhite, {0, c.y + 28}, Hex(0xE6EBF3)));
    p.Stroke(knob, 1.5f, Solid(Hex(0xC5CEDD, 0.8f)));
}

// A pointing hand for the guide: the index finger up, a white glove with a blue cuff.
void PaintHand(Paint& p) {
    const Rgba ink = Hex(0x2B2D5C);
    // Each part gets its own outline just before its fill, so a part painted later draws a visible
    // edge across the ones beneath it.
    auto part = [&](const Sdf& s, float top, float bottom) {
        p.Fill(Grow(s, 5), Solid(ink));
        p.Fill(s, Linear({0, top}, kWhite, {0, bottom}, Hex(0xE1E7F1)));
    };
    const Sdf palm = RoundBox({60, 90}, {152, 166}, 30);
    const Sdf index = Capsule({90, 30}, {90, 112}, 18);
    const Sdf thumb = Capsule({78, 146}, {50, 118}, 16);
    // Curled fingers: knuckles peeking over the top of the palm.
    const Sdf fingers[3] = {Circle({124, 96}, 18), Circle({148, 106}, 16), Circle({162, 126}, 13)};
    const Sdf cuff = RoundBox({68, 160}, {146, 190}, 9);
    Sdf all = Union(Union(palm, index), Union(thumb, cuff));
    for (const Sdf& f : fingers) all = Union(all, f);
    // One shadow for the union: separate shadows would darken where the parts overlap and fall on
    // each other.
    p.Shadow(Grow(all, 5), WithAlpha(kShadow, 0.3f), {5, 6}, 4);
    // The farthest finger goes first so that each nearer one overlaps it; the palm then hides the
    // lower halves and leaves the knuckles.
    for (int i = 2; i >= 0; --i) part(fingers[i], 78, 139);
    part(palm, 90, 166);
    part(thumb, 102, 162);
    // Painted after the palm, so the finger's outline continues down over it.
    part(index, 12, 130);
    p.Fill(Grow(cuff, 5), Solid(ink));
    p.Fill(cuff, Linear({0, 160}, Hex(0x6EC0FF), {0, 190}, Hex(0x2C86DA)));
    p.Fill(Capsule({84, 34}, {84, 62}, 4), Solid(WithAlpha(kWhite, 0.9f)));
}

void PaintStar(Paint& p) {
    const glm::vec2 c(80, 86);
    // Growing by 6 rounds the points; the top one reaches 86 - 56 - 6 = 24.
    PaintToon(p, Grow(Star(c, 56, 25, 5), 6), 24, 138, {Hex(0xFFEA70), Hex(0xFFA800), Hex(0xB85F00), 6});
}

// Rays from the centre fading outwards; tinted and turned behind a reward.
void PaintBurst(Paint& p) {
    const glm::vec2 c(128, 128);
    constexpr float kPi = 3.14159265f;
    Sdf rays = Circle(c, 20);
    for (int i = 0; i < 12; ++i) {
        // Rays are 30 degrees apart, and h is half a ray's width in radians: 0.26 in all, about 15
        // degrees, so rays and gaps are equally wide.
        const float a = kPi * static_cast<float>(i) / 6.f, h = 0.13f;
        const glm::vec2 u(std::sin(a - h), -std::cos(a - h)), v(std::sin(a + h), -std::cos(a + h));
        // The sides are 190 long, so a ray's flat end lies beyond the circle of 127 below, and
        // that circle shapes the outer edge.
        rays = Union(rays, Polygon({c, c + u * 190.f, c + v * 190.f}));
    }
    p.Fill(Intersect(rays, Circle(c, 127)), Radial(c, 128, WithAlpha(kWhite, 0.95f), WithAlpha(kWhite, 0.f)));
}

void PaintGlow(Paint& p) {
    const glm::vec2 c(64, 64);
    p.Fill(Circle(c, 64), [&](glm::vec2 q) {
        // Squaring makes the fade level out at the rim, so no edge shows: halfway out, t = 0.5
        // gives an opacity of 0.25.
        const float t = std::clamp(glm::length(q - c) / 64.f, 0.f, 1.f);
        return WithAlpha(kWhite, (1.f - t) * (1.f - t));
    });
}

}  // namespace

// ===================================================================================================
// [SECTION] the set
// ===================================================================================================

const std::vector<UiKit::Sprite>& UiKit::Sprites() {
    // Built on the first call and then kept unchanged, so references and pointers to its sprites
    // stay valid, as ContactSheet needs.
    static const std::vector<Sprite> sprites = [] {
        std::vector<Sprite> s;
        // The painter copies the tone because it runs long after this helper has returned.
        auto button = [&](const char* name, Tone t) {
            s.push_back({name, 80, 96, kButtonBorder, [t](Paint& p) { PaintButton(p, t); }});
        };
        button("ButtonGreen", {0x7FEB8F, 0x4CD964, 0x37C255, 0x25934A});
        button("ButtonOrange", {0xFFC15C, 0xFF9F1C, 0xF2890B, 0xC4620A});
        button("ButtonBlue", {0x7CC8FF, 0x3DA5F4, 0x2C8FE0, 0x1D68B5});
        button("ButtonRed", {0xFF8A8D, 0xFF5A5F, 0xF0444A, 0xBF2D38});
        button("ButtonYellow", {0xFFE680, 0xFFD23F, 0xFFC21F, 0xD1920C});
        button("ButtonPurple", {0xC4A3FF, 0x9B6BFF, 0x8655F5, 0x5F35C4});
        button("ButtonGray", {0xEEF1F6, 0xD3D9E4, 0xC2CAD8, 0x8E99AE});
        s.push_back({"Panel", 80, 96, kButtonBorder, PaintPanel});
        s.push_back({"Inset", 64, 64, {28, 28, 28, 28}, PaintInset});
        s.push_back({"Pill", 72, 72, {32, 32, 32, 32}, PaintPill});
        s.push_back({"ToggleTrack", 80, 72, {36, 36, 36, 36}, PaintToggleTrack});
        s.push_back({"ProgressTrack", 80, 48, {24, 24, 24, 24}, PaintProgressTrack});
        s.push_back({"ProgressFill", 80, 48, {24, 24, 24, 24}, PaintProgressFill});
        s.push_back({"Ribbon", 240, 140, {110, 0, 110, 0}, PaintRibbon});
        // An empty border means the sprite isn't sliced: Meta returns no text, and the contact
        // sheet shows it once.
        s.push_back({"Coin", 128, 128, {}, PaintCoin});
        s.push_back({"IconGear", 128, 128, {}, PaintGear});
        s.push_back({"IconClose", 96, 96, {}, PaintClose});
        s.push_back({"IconVideo", 128, 128, {}, PaintVideo});
        s.push_back({"IconLock", 128, 128, {}, PaintLock});
        s.push_back({"IconMusic", 128, 128, {}, PaintMusic});
        s.push_back({"IconSound", 128, 128, {}, PaintSound});
        s.push_back({"IconVibrate", 128, 128, {}, PaintVibrate});
        s.push_back({"IconRestart", 128, 128, {}, PaintRestart});
        s.push_back({"Disc", 96, 96, {}, PaintDisc});
        s.push_back({"UpgradeSpeed", 160, 160, {}, PaintSpeed});
        s.push_back({"UpgradeSize", 160, 160, {}, PaintSize});
        s.push_back({"UpgradeCapacity", 160, 160, {}, PaintCapacity});
        s.push_back({"BoostCapacity", 160, 160, {}, PaintBoostCapacity});
        s.push_back({"BoostScale", 160, 160, {}, PaintBoostScale});
        s.push_back({"BoostSell", 160, 160, {}, PaintBoostSell});
        s.push_back({"ToggleKnob", 72, 72, {}, PaintToggleKnob});
        s.push_back({"JoystickRing", 220, 220, {}, PaintJoystickRing});
        s.push_back({"JoystickKnob", 112, 112, {}, PaintJoystickKnob});
        s.push_back({"Hand", 200, 200, {}, PaintHand});
        s.push_back({"Star", 160, 160, {}, PaintStar});
        s.push_back({"Burst", 256, 256, {}, PaintBurst});
        s.push_back({"Glow", 128, 128, {}, PaintGlow});
        return s;
    }();
    return sprites;
}

std::vector<uint8_t> UiKit::Render(const Sprite& sprite) {
    // The canvas is new on each call and nothing is cached, so every call paints the sprite again.
    Paint p(sprite.width, sprite.height);
    sprite.paint(p);
    return p.Pixels();
}

std::string UiKit::Meta(const Sprite& sprite) {
    if (sprite.border == glm::ivec4(0)) return {};
    const glm::ivec4& b = sprite.border;
    // For kButtonBorder this gives { "border": [28, 36, 28, 30] } and a line break.
    return "{ \"border\": [" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.z) +
           ", " + std::to_string(b.w) + "] }\n";
}

// ===================================================================================================
// [SECTION] contact sheet
// ===================================================================================================

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // top row first
    // Bilinear sample at pixel coordinates, where whole numbers are pixel centres. The result is
    // premultiplied by alpha. Positions outside are clamped, which repeats the edge pixels; the
    // picture must have at least one pixel.
    glm::vec4 At(float x, float y) const {
        x = std::clamp(x, 0.f, static_cast<float>(w - 1));
        y = std::clamp(y, 0.f, static_cast<float>(h - 1));
        const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
        const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        auto texel = [&](int tx, int ty) {
            const uint8_t* q = &px[(static_cast<size_t>(ty) * w + tx) * 4];
            const float a = q[3] / 255.f;
            // Colours are weighted by alpha before mixing, so the hidden colour of a transparent
            // pixel can't tint a soft edge.
            return glm::vec4(q[0] / 255.f * a, q[1] / 255.f * a, q[2] / 255.f * a, a);
        };
        return glm::mix(glm::mix(texel(x0, y0), texel(x1, y0), fx),
                        glm::mix(texel(x0, y1), texel(x1, y1), fx), fy);
    }
};

// Where a destination coordinate samples a nine-sliced source along one axis.
float SliceMap(float d, float size, float source, float lo, float hi) {
    // The near border maps one to one from the start and the far border one to one from the end.
    // For 80 pixels drawn at 240 with borders of 28, d = 230 gives 80 - 10 = 70, and d = 100 gives
    // 28 + 72 / 184 * 24 = 37.4.
    if (d < lo) return d;
    if (d >= size - hi) return source - (size - d);
    const float middle = size - lo - hi, sourceMiddle = source - lo - hi;
    // The lower limit of 1 prevents a division by zero when the borders use up the whole size.
    return lo + (d - lo) / std::max(middle, 1.f) * sourceMiddle;
}

// Blends the picture over the sheet without clipping, so the target rectangle must lie inside it.
// The tint multiplies colour only, and the sheet's own alpha is left as it was.
void Draw(std::vector<uint8_t>& sheet, int sheetW, const Picture& pic, glm::ivec2 at, glm::ivec2 size,
          glm::ivec4 border, glm::vec3 tint) {
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Half a pixel is added to map centres and taken off again for At, so at native size x
            // = 10 samples exactly 10 and the copy stays sharp.
            const float sx = border == glm::ivec4(0)
                                 ? (x + 0.5f) * pic.w / size.x - 0.5f
                                 : SliceMap(x + 0.5f, static_cast<float>(size.x), static_cast<float>(pic.w),
                                            static_cast<float>(border.x), static_cast<float>(border.z)) -
                                       0.5f;
            // Rows run downwards, so the near border is the top one, w, and the far one is the
            // bottom, y.
            const float sy = border == glm::ivec4(0)
                                 ? (y + 0.5f) * pic.h / size.y - 0.5f
                                 : SliceMap(y + 0.5f, static_cast<float>(size.y), static_cast<float>(pic.h),
                                            static_cast<float>(border.w), static_cast<float>(border.y)) -
                                       0.5f;
            const glm::vec4 s = pic.At(sx, sy);
            uint8_t* d = &sheet[(static_cast<size_t>(at.y + y) * sheetW + at.x + x) * 4];
            // The sample is already premultiplied, so it is added whole: white at half opacity
            // over 0x8F gives 0.5 + 0.56 * 0.5 = 0.78, stored as 199.
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>(
                    std::lround(std::clamp(s[k] * tint[k] + d[k] / 255.f * (1.f - s.a), 0.f, 1.f) * 255.f));
        }
}

}  // namespace

std::vector<uint8_t> UiKit::ContactSheet(int& width, int& height) {
    constexpr int kCell = 280, kColumns = 6;
    const auto& sprites = Sprites();
    struct Item {
        const Sprite* sprite;
        glm::ivec2 size;
        glm::vec3 tint;
    };
    std::vector<Item> items;
    for (const Sprite& s : sprites) {
        items.push_back({&s, {s.width, s.height}, glm::vec3(1.f)});
        if (s.border == glm::ivec4(0)) continue;
        // The second showing is stretched: a button of 80×96 becomes 240×120. The ribbon keeps its
        // height because it has no top or bottom border.
        const glm::ivec2 wide(std::max(s.width * 3, 240), s.name == "Ribbon" ? s.height : s.height + 24);
        glm::vec3 tint(1.f);
        // Sprites meant for tinting are shown in a sample colour, as white would hardly show on
        // the light cells.
        if (s.name == "Panel" || s.name == "Pill" || s.name == "Inset") tint = {0.16f, 0.18f, 0.35f};
        if (s.name == "ToggleTrack") tint = {0.3f, 0.85f, 0.4f};
        if (s.name == "ProgressFill") tint = {1.f, 0.78f, 0.24f};
        // The width is capped at 264, which cuts the ribbon's 720. The bars and the switch track
        // keep their height, since their borders leave no rows to stretch.
        items.push_back(
            {&s,
             {std::min(wide.x, kCell - 16),
              s.name == "ProgressFill" || s.name == "ProgressTrack" || s.name == "ToggleTrack" ? s.height
                                                                                               : wide.y},
             tint});
    }
    // Rounds up so a part-filled last row still gets its cells: 37 sprites and 14 stretched copies
    // make 51 items, hence 9 rows.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    width = kCell * kColumns;
    height = kCell * rows;
    // Starting at 255 makes the sheet opaque; the loop below sets the colours only.
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Light and sky-blue cells in turn: sprites are seen on both kinds of ground.
            const bool sky = ((x / kCell) + (y / kCell)) % 2 == 1;
            uint8_t* d = &sheet[(static_cast<size_t>(y) * width + x) * 4];
            d[0] = sky ? 0x8F : 0xF2, d[1] = sky ? 0xD3 : 0xF4, d[2] = sky ? 0xFF : 0xF8;
        }
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        Picture pic{it.sprite->width, it.sprite->height, Render(*it.sprite)};
        const glm::ivec2 cell(static_cast<int>(i % kColumns) * kCell, static_cast<int>(i / kColumns) * kCell);
        const glm::ivec2 at = cell + (glm::ivec2(kCell) - it.size) / 2;
        // Only the stretched copy differs from the native size; the plain one gets a zero border
        // and is copied straight.
        const bool sliced = it.size != glm::ivec2(it.sprite->width, it.sprite->height);
        Draw(sheet, width, pic, at, it.size, sliced ? it.sprite->border : glm::ivec4(0), it.tint);
    }
    return sheet;
}

}  // namespace Tools
