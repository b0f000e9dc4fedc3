/*
 * Rebuilds the UI batch each frame from the engine's canvases. Draw sorts the root canvases and
 * Walk visits each tree depth first; OnScreen projects an element's corners to pixels, and
 * AddImage or AddText picks a texture and a unit-square shape, which Emit maps onto those corners.
 * `_shape` is a scratch buffer shared by the two, so each clears it before filling it. Init has to
 * succeed before the first Draw.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UISystem.h"
#include "platform/engine/ui/UIText.h"
#include "platform/render/Shaders.h"

namespace Render {

namespace {

glm::vec4 ToVec(const Engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Only the anchor's column counts here; the left anchors take the default.
TextAlign HorizontalOf(Engine::TextAnchor a) {
    switch (a) {
        case Engine::TextAnchor::UpperCenter:
        case Engine::TextAnchor::MiddleCenter:
        case Engine::TextAnchor::LowerCenter:
            return TextAlign::Center;
        case Engine::TextAnchor::UpperRight:
        case Engine::TextAnchor::MiddleRight:
        case Engine::TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

// 0 bottom, 0.5 middle, 1 top: where the text block sits in its rectangle.
float VerticalOf(Engine::TextAnchor a) {
    switch (a) {
        case Engine::TextAnchor::UpperLeft:
        case Engine::TextAnchor::UpperCenter:
        case Engine::TextAnchor::UpperRight:
            return 1;
        case Engine::TextAnchor::MiddleLeft:
        case Engine::TextAnchor::MiddleCenter:
        case Engine::TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 0;
    }
}

}  // namespace

// ===================================================================================================
// [SECTION] set-up
// ===================================================================================================

UiRenderer::UiRenderer(const GlApi& gl, TextureCache& textures)
    : _textures(textures), _texts(textures), _batch(gl) {}

bool UiRenderer::Init(std::string& error) {
    return _batch.Init(error);
}

// ===================================================================================================
// [SECTION] walking the canvases
// ===================================================================================================

void UiRenderer::Draw(int screenWidth, int screenHeight, RenderStats& stats) {
    _batch.Clear();
    auto* ui = Engine::World::Current().FindService<Engine::UISystem>();
    // Without a UI system the batch stays empty and Flush returns without touching GL state, but
    // the text frame still ends, so unused texts age out.
    if (ui) {
        std::vector<Engine::Canvas*> roots;
        // Nested canvases are left out because Walk reaches them through their parents, with the
        // root's camera; their own sorting order plays no part.
        for (Engine::Canvas* c : ui->canvases())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
        // Stable, so canvases of equal order keep the order in which the UI system lists them.
        // Later ones are painted on top.
        std::stable_sort(roots.begin(), roots.end(), [](Engine::Canvas* a, Engine::Canvas* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        for (Engine::Canvas* c : roots) Walk(c->gameObject(), c->eventCamera());
    }
    _batch.Flush(screenWidth, screenHeight, stats);
    _texts.EndFrame();
}

// Adds an object's graphics before its children's. An inactive object or a disabled canvas drops
// the whole branch, while a disabled graphic hides only itself.
void UiRenderer::Walk(Engine::GameObject& go, Engine::Camera* camera) {
    if (!go.activeInHierarchy()) return;
    if (auto* nested = go.GetComponent<Engine::Canvas>(); nested && !nested->enabled()) return;
    Corners corners;
    std::vector<Engine::Graphic*> graphics;
    go.GetComponents(graphics);
    for (Engine::Graphic* g : graphics) {
        // The corners are projected only for enabled graphics, so plain containers cost nothing. A
        // failed projection skips this graphic but not the children, which are tested on their
        // own.
        if (!g->enabled() || !OnScreen(go, camera, corners)) continue;
        if (auto* image = dynamic_cast<Engine::Image*>(g)) AddImage(*image, corners);
        if (auto* text = dynamic_cast<Engine::UIText*>(g)) AddText(*text, corners);
    }
    Engine::Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), camera);
}

// False means that there is no rectangle or that a corner is not in front of the camera; `out` may
// then be half written. One such corner hides the whole element, as nothing is clipped here.
// Elements beyond the screen's edges still pass.
bool UiRenderer::OnScreen(const Engine::GameObject& go, Engine::Camera* camera, Corners& out) const {
    auto* rt = go.GetComponent<Engine::RectTransform>();
    if (!rt) return false;
    const auto world = rt->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        if (!camera) {  // an overlay: canvas world units are pixels
            out.p[i] = glm::vec2(world[i]);
            continue;
        }
        const glm::vec3 s = camera->WorldToScreenPoint(world[i]);
        if (s.z <= 0) return false;  // behind the camera
        out.p[i] = glm::vec2(s);
    }
    return true;
}

// ===================================================================================================
// [SECTION] elements
// ===================================================================================================

void UiRenderer::Emit(GLuint texture, const std::vector<UiShapes::Vertex>& shape, const Corners& c,
                      glm::vec2 lo, glm::vec2 hi, const glm::vec4& color) {
    // Puts the shape on the part lo..hi of the rectangle: from 0.25 to 0.75 across a 200-pixel
    // width it starts 50 pixels in and is 100 wide. Corner 2 is not used, so an element seen in
    // perspective is drawn as a parallelogram.
    const glm::vec2 span = hi - lo;
    _batch.Add(texture, shape, c.At(lo), (c.p[3] - c.p[0]) * span.x, (c.p[1] - c.p[0]) * span.y, color);
}

void UiRenderer::AddImage(const Engine::Image& image, const Corners& c) {
    const glm::vec4 color = ToVec(image.EffectiveColor());
    if (color.w <= 0.f) return;
    using Type = Engine::Image::Type;
    // Tiling runs the coordinates past 1, which needs the repeating copy of the texture; the other
    // types take the clamped one.
    const bool tiled = image.type == Type::Tiled;
    const Texture& tex = image.sprite.empty() ? _textures.white() : _textures.Get(image.sprite, tiled);
    // Measured in the rectangle's own units, not in screen pixels, so the number of tiles does not
    // depend on the canvas's scale on the screen.
    const glm::vec2 size = image.rectTransform() ? image.rectTransform()->rect().size : glm::vec2(1.f);
    glm::vec2 lo(0.f), hi(1.f);
    if (image.preserveAspect && !image.sprite.empty() && tex.height > 0 && c.height() > 0) {
        // Shrink the drawn area around the centre to the sprite's proportions.
        const float k = (static_cast<float>(tex.width) / tex.height) / (c.width() / c.height());
        // k is the sprite's aspect over the rectangle's. A 64 by 64 sprite in 200 by 100 pixels
        // gives k = 0.5, so x runs from 0.25 to 0.75 and the drawn area is 100 by 100.
        if (k < 1) lo.x = 0.5f - k * 0.5f, hi.x = 0.5f + k * 0.5f;
        if (k > 1) lo.y = 0.5f - 0.5f / k, hi.y = 0.5f + 0.5f / k;
    }
    _shape.clear();
    switch (image.type) {
        case Type::Filled:
            UiShapes::Filled(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount(),
                             _shape);
            break;
        case Type::Sliced:
            if (tex.border > 0 && size.x > 0 && size.y > 0) {
                const float b = static_cast<float>(tex.border);
                UiShapes::Sliced(glm::vec2(b) / size, glm::vec2(b / tex.width, b / tex.height), _shape);
                break;
            }
            [[fallthrough]];
        case Type::Simple:
            UiShapes::Quad({0, 0}, {1, 1}, {0, 0}, {1, 1}, _shape);
            break;
        case Type::Tiled: {
            // A 64 by 64 sprite on a 160 by 64 rectangle repeats (2.5, 1) times. Tiling starts at
            // the lower left, so the cut tile is at the right.
            const glm::vec2 repeats =
                tex.width > 0 ? size / glm::vec2(tex.width, tex.height) : glm::vec2(1.f);
            UiShapes::Quad({0, 0}, {1, 1}, {0, 0}, repeats, _shape);
            break;
        }
    }
    Emit(tex.id, _shape, c, lo, hi, color);
}

void UiRenderer::AddText(const Engine::UIText& text, const Corners& c) {
    const glm::vec4 color = ToVec(text.EffectiveColor());
    auto* rt = text.rectTransform();
    // The two height tests also keep the divisions by these heights further down off zero.
    if (color.w <= 0.f || text.text.empty() || !rt || rt->rect().size.y <= 0 || c.height() < 1) return;
    // Drawn at the pixel size it appears at, so it stays sharp on every screen.
    const float pixelsPerUnit = c.height() / rt->rect().size.y;
    // A font size of 20 in a rectangle 50 units high that covers 100 pixels gives 40. The height
    // alone sets the scale, for both directions.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)), 1, 512);
    // Rounded down, so the wrap limit does not exceed the rectangle.
    const int wrap = static_cast<int>(std::floor(c.width()));
    const TextAlign align = HorizontalOf(text.alignment);
    const Texture& texture = _texts.Get(text.text, text.font, pixelSize, wrap, align);
    if (!texture.id) return;
    // The block's place in the rectangle, in shares of it; a block wider or taller than the rectangle
    // overflows evenly around the anchor.
    const glm::vec2 box(texture.width / c.width(), texture.height / c.height());
    const float h = align == TextAlign::Left ? 0 : align == TextAlign::Center ? 0.5f : 1;
    const float v = VerticalOf(text.alignment);
    // A centred block half as wide as the rectangle starts at 0.25; one 1.5 times as wide starts
    // at -0.25 and sticks out equally on both sides.
    glm::vec2 lo((1 - box.x) * h, (1 - box.y) * v);
    // Whole pixels keep glyph edges crisp on an upright overlay.
    const glm::vec2 start = c.At(lo);
    // The shift goes back into shares of the rectangle, as Emit expects: a start at x = 10.4 in a
    // 100-pixel width moves lo.x by -0.004.
    lo += (glm::round(start) - start) / glm::vec2(c.width(), c.height());
    _shape.clear();
    UiShapes::Quad({0, 0}, {1, 1}, {0, 0}, {1, 1}, _shape);
    // Adding the box to the shifted lo keeps the quad at the bitmap's own size, so the glyphs are
    // not rescaled.
    Emit(texture.id, _shape, c, lo, lo + box, color);
}

}  // namespace Render
