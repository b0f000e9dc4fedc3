/*
 * Paints the ad placeholders and the toast as flat shapes and text through one overlay painter. A
 * frame runs between the painter's Begin and End and goes from back to front: banner, cover,
 * toast. Nothing is kept here between frames; what to show is read anew from the ad and device
 * objects. Sizes are written in design units and multiplied by a unit that turns them into pixels,
 * with y growing upwards. The view shift is computed apart from drawing and needs no painter.
 */
#include "platform/render/StandInRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/bridge/AdPlaceholders.h"
#include "platform/bridge/DevicePlugDesktop.h"
#include "platform/engine/World.h"

namespace Render {

namespace {

using Bridge::AdPlaceholders;

// ===================================================================================================
// [SECTION] look: colours and sizes in units of a 1080 x 1920 screen
// ===================================================================================================

glm::vec4 Rgba(uint32_t rgb, float alpha = 1) {
    // Takes 0xRRGGBB and maps each byte to 0..1: 0xFFC83D gives about (1, 0.78, 0.24). Alpha is
    // passed apart and is not part of the number.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

// Slightly see-through, so 4% of the game still shows behind a cover.
const glm::vec4 kCover = Rgba(0x141722, 0.96f);
const glm::vec4 kCardEdge = Rgba(0x3A4160);
const glm::vec4 kCard = Rgba(0x262B3D);
const glm::vec4 kBadge = Rgba(0xFFC83D);
const glm::vec4 kBadgeText = Rgba(0x1B1E2B);
const glm::vec4 kWhite = Rgba(0xFFFFFF);
const glm::vec4 kSoftWhite = Rgba(0xFFFFFF, 0.16f);
const glm::vec4 kMuted = Rgba(0x9AA3C0);
const glm::vec4 kBanner = Rgba(0x2B2F45);
// This alpha is the most the toast's background reaches; the toast's own fade multiplies it.
const glm::vec4 kToast = Rgba(0x000000, 0.78f);

// These are units, not pixels, so each use has to multiply by the unit of the layout it belongs
// to.
constexpr float kRadius = 24;
constexpr float kTitle = 72, kLabel = 48, kSmall = 36;
constexpr float kToastText = 40, kToastWrap = 900, kToastPadX = 48, kToastPadY = 26;
constexpr float kToastCenterShare = 0.3f;  // of the screen height, from the bottom
constexpr float kToastAboveBanner = 100;

// Rounds to whole pixels but never below 1, so text on a tiny window keeps a valid size: 36 units
// at 0.5 give 18, at 0.01 they give 1 instead of 0.
int Px(float units, float unit) {
    return std::max(1, static_cast<int>(std::lround(units * unit)));
}

struct CoverTexts {
    const char* title;
    const char* line;
};

// The default branch serves the splash and also makes sure that every value returns texts.
CoverTexts TextsOf(AdPlaceholders::Cover c) {
    switch (c) {
        case AdPlaceholders::Cover::Video:
            return {"Rewarded video", "Watch to the end for the reward"};
        case AdPlaceholders::Cover::Interstitial:
            return {"Interstitial ad", "Closes by itself"};
        default:
            return {"Splash ad", "Closes by itself"};
    }
}

}  // namespace

// ===================================================================================================
// [SECTION] the frame
// ===================================================================================================

void StandInRenderer::Draw(int screenWidth, int screenHeight, RenderStats& stats) {
    // Leaving before Begin keeps Begin and End paired. DrawToast asks for the current world
    // without checking, so it relies on this test.
    if (!Engine::World::Exists()) return;
    const glm::vec2 screen(screenWidth, screenHeight);
    _painter.Begin(screenWidth, screenHeight);
    if (auto ads = AdPlaceholders::Current()) {
        if (ads->bannerShown()) DrawBanner(*ads, screen);
        if (ads->covering()) DrawCover(*ads, screen);
    }
    // Outside the ads block, so a toast shows without any ad object, and last, so it lies over a
    // cover.
    DrawToast(screen);
    _painter.End(stats);
}

// The shake is scaled by the same unit as the drawing, so it looks alike on every screen size: a
// shake of 10 at unit 0.5 moves the view 5 pixels. Without a world or a device service the view
// stays in place.
glm::vec2 StandInRenderer::ViewShift(int screenWidth, int screenHeight) {
    if (!Engine::World::Exists()) return glm::vec2(0.f);
    auto* device = Engine::World::Current().FindService<Bridge::DevicePlugDesktop>();
    if (!device) return glm::vec2(0.f);
    return device->shake() * AdPlaceholders::UnitFor({screenWidth, screenHeight});
}

// ===================================================================================================
// [SECTION] the ad placeholders
// ===================================================================================================

void StandInRenderer::DrawCover(const AdPlaceholders& ads, glm::vec2 screen) {
    const AdPlaceholders::Layout l = AdPlaceholders::LayoutFor(screen, ads.bannerPosition());
    const float u = l.unit;
    _painter.RoundedRect(l.screen.min(), l.screen.max(), 0, kCover);

    // The card in the middle says which ad this stands for, so it reads as a placeholder.
    const float edge = 3 * u;
    _painter.RoundedRect(l.card.min(), l.card.max(), kRadius * u, kCardEdge);
    // The border is the larger rectangle showing around this one. Taking the edge off the radius
    // too (24 to 21 at unit 1) keeps the border equally wide around the corners.
    _painter.RoundedRect(l.card.min() + edge, l.card.max() - edge, kRadius * u - edge, kCard);
    const CoverTexts texts = TextsOf(ads.cover());
    // With y upwards the card's top is its max y, so the texts below it subtract.
    const float top = l.card.max().y, middle = l.card.center().x;
    _painter.Text(texts.title, Px(kTitle, u), {middle, top - 120 * u}, kWhite);
    _painter.Text(texts.line, Px(kSmall, u), {middle, top - 210 * u}, kMuted);
    _painter.Text("Desktop placeholder", Px(kSmall, u), {middle, l.card.min().y + 150 * u}, kMuted);
    if (ads.cover() == AdPlaceholders::Cover::Video) {
        const float radius = l.progress.size.y * 0.5f;
        _painter.RoundedRect(l.progress.min(), l.progress.max(), radius, kSoftWhite);
        const glm::vec2 filled(l.progress.min().x + l.progress.size.x * ads.videoProgress(),
                               l.progress.max().y);
        // A fill narrower than its two round ends could not keep its shape, so it is left out. On
        // a bar 600 wide and 20 high it first appears at a progress of 20 / 600, about 3%.
        if (filled.x - l.progress.min().x >= 2 * radius)
            _painter.RoundedRect(l.progress.min(), filled, radius, kBadge);
    }

    // "Ad" and the seconds left in the top left corner, the close button in the top right one.
    _painter.RoundedRect(l.badge.min(), l.badge.max(), 20 * u, kBadge);
    _painter.Text("Ad", Px(kLabel, u), l.badge.center(), kBadgeText);
    _painter.RoundedRect(l.countdown.min(), l.countdown.max(), l.countdown.size.y * 0.5f, kSoftWhite);
    _painter.Text(std::to_string(ads.secondsLeft()), Px(kLabel, u), l.countdown.center(), kWhite);
    _painter.RoundedRect(l.close.min(), l.close.max(), l.close.size.x * 0.5f, kSoftWhite);
    const glm::vec2 c = l.close.center();
    // The cross keeps a stroke of at least 2 pixels, which takes over once the unit falls below a
    // third.
    const float arm = 20 * u, stroke = std::max(2.f, 6 * u);
    _painter.Line(c + glm::vec2(-arm, -arm), c + glm::vec2(arm, arm), stroke, kWhite);
    _painter.Line(c + glm::vec2(-arm, arm), c + glm::vec2(arm, -arm), stroke, kWhite);
}

void StandInRenderer::DrawBanner(const AdPlaceholders& ads, glm::vec2 screen) {
    const AdPlaceholders::Layout l = AdPlaceholders::LayoutFor(screen, ads.bannerPosition());
    // The banner has a unit of its own in the layout, apart from the one the cover uses.
    const float u = l.bannerUnit;
    const Engine::UIRect& b = l.banner;
    _painter.RoundedRect(b.min(), b.max(), 0, kBanner);
    // A lighter seam on the side that faces the game.
    const bool bottom = b.min().y <= 0;
    const float seam = std::max(1.f, 4 * u);
    // The seam lies inside the banner: along its upper edge when it sits at the bottom of the
    // screen, along its lower edge otherwise.
    const float seamY = bottom ? b.max().y - seam : b.min().y;
    _painter.RoundedRect({0, seamY}, {b.max().x, seamY + seam}, 0, kCardEdge);
    const glm::vec2 badgeSize = glm::vec2(84, 52) * u;
    const glm::vec2 badgeMin(b.min().x + 32 * u, b.center().y - badgeSize.y * 0.5f);
    _painter.RoundedRect(badgeMin, badgeMin + badgeSize, 14 * u, kBadge);
    _painter.Text("Ad", Px(kSmall, u), badgeMin + badgeSize * 0.5f, kBadgeText);
    _painter.Text("Banner", Px(kLabel, u), b.center(), kWhite);
}

// ===================================================================================================
// [SECTION] the toast
// ===================================================================================================

void StandInRenderer::DrawToast(glm::vec2 screen) {
    auto* device = Engine::World::Current().FindService<Bridge::DevicePlugDesktop>();
    if (!device) return;
    const auto toast = device->toast();
    if (!toast || toast->text.empty() || toast->alpha <= 0) return;
    const float u = AdPlaceholders::UnitFor(screen);
    const int pixelSize = Px(kToastText, u);
    // The text may take 900 units, or less where the screen minus both paddings is narrower: at
    // unit 1 a 1080 wide screen allows 984, so 900 holds.
    const int wrap = static_cast<int>(std::min(kToastWrap * u, screen.x - 2 * kToastPadX * u));
    // Measured with the same size and wrap width as the drawing below; if they differed, the pill
    // would not fit its text.
    const glm::vec2 text = _painter.TextSize(toast->text, pixelSize, wrap);
    if (text.x <= 0) return;
    const glm::vec2 pill = text + glm::vec2(2 * kToastPadX, 2 * kToastPadY) * u;
    // In the lower middle, clear of a banner at the bottom.
    const float y = std::max(screen.y * kToastCenterShare,
                             AdPlaceholders::kBannerUnits * AdPlaceholders::CanvasUnitFor(screen) +
                                 kToastAboveBanner * u + pill.y * 0.5f);
    // y is the pill's centre, which is why half its height was added above the banner. That room
    // is kept whether or not a banner is showing.
    const glm::vec2 center(screen.x * 0.5f, y);
    // Background and text fade together: at a toast alpha of 0.5 the background gets 0.78 * 0.5 =
    // 0.39.
    const glm::vec4 back(glm::vec3(kToast), kToast.w * toast->alpha);
    _painter.RoundedRect(center - pill * 0.5f, center + pill * 0.5f, pill.y * 0.5f, back);
    _painter.Text(toast->text, pixelSize, center, glm::vec4(1, 1, 1, toast->alpha), wrap);
}

}  // namespace Render
