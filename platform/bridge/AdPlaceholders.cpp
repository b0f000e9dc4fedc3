/*
 * Turns the simulator's ad state into rectangles, a countdown and press handling, keeping nothing
 * itself but a reference to the simulator. The cover method picks the one ad that owns the screen,
 * and both the countdown and Press follow it. Press works out the layout afresh, so it matches
 * what is drawn only if the drawing used the same screen size and banner position.
 */
#include "platform/bridge/AdPlaceholders.h"

#include <algorithm>
#include <cmath>

#include "platform/bridge/RavSDKPlugDesktop.h"
#include "platform/engine/World.h"

namespace Bridge {

namespace {
constexpr glm::vec2 kReference{1080.f, 1920.f};
constexpr float kBadgeHeight = 80, kBadgeWidth = 120, kCountdownWidth = 150, kGap = 16;
constexpr float kCardWidth = 840, kCardHeight = 520, kCardPadding = 60, kProgressHeight = 20;

Engine::UIRect Centered(glm::vec2 center, glm::vec2 size) {
    return {center - size * 0.5f, size};
}
}  // namespace

// A 1920 x 1080 window gives ratios of about 1.78 and 0.56, whose geometric mean is 1. Sizes below
// one pixel are raised to 1, which keeps the unit above zero.
float AdPlaceholders::UnitFor(glm::vec2 screen) {
    const glm::vec2 ratio = glm::max(screen, glm::vec2(1.f)) / kReference;
    return std::sqrt(ratio.x * ratio.y);
}

// The same 1920 x 1080 window gives 0.5625 here, so its banner is about 84 pixels high.
float AdPlaceholders::CanvasUnitFor(glm::vec2 screen) {
    const glm::vec2 ratio = glm::max(screen, glm::vec2(1.f)) / kReference;
    return std::min(ratio.x, ratio.y);
}

AdPlaceholders::Layout AdPlaceholders::LayoutFor(glm::vec2 screen, int bannerPosition) {
    Layout l;
    const float u = l.unit = UnitFor(screen);
    const float m = kMarginUnits * u;
    l.screen = {{0, 0}, screen};
    // Y grows upwards, so subtracting from the height measures from the top. At 1080 x 1920 the
    // centre is (992, 1832), and the 160-unit press square still ends 8 pixels inside the screen.
    const glm::vec2 closeCenter(screen.x - m - kCloseUnits * u * 0.5f, screen.y - m - kCloseUnits * u * 0.5f);
    l.close = Centered(closeCenter, glm::vec2(kCloseUnits * u));
    l.closeTarget = Centered(closeCenter, glm::vec2(kCloseTargetUnits * u));
    // The badge and the countdown sit on the close button's middle line.
    const float badgeY = closeCenter.y - kBadgeHeight * u * 0.5f;
    l.badge = {{m, badgeY}, glm::vec2(kBadgeWidth, kBadgeHeight) * u};
    l.countdown = {{m + (kBadgeWidth + kGap) * u, badgeY}, glm::vec2(kCountdownWidth, kBadgeHeight) * u};
    // On a narrow screen the card gives up width to keep the side margins.
    const glm::vec2 card(std::min(kCardWidth * u, screen.x - 2 * m), kCardHeight * u);
    l.card = Centered(screen * 0.5f, card);
    // The card's position is its lower left corner, so the bar lies near its bottom edge.
    l.progress = {l.card.position + glm::vec2(kCardPadding * u),
                  {card.x - 2 * kCardPadding * u, kProgressHeight * u}};
    l.bannerUnit = CanvasUnitFor(screen);
    const float banner = kBannerUnits * l.bannerUnit;
    // ADPlace: 1 is the top of the screen, everything else the bottom.
    l.banner = {{0, bannerPosition == 1 ? screen.y - banner : 0}, {screen.x, banner}};
    return l;
}

std::optional<AdPlaceholders> AdPlaceholders::Current() {
    if (!Engine::World::Exists()) return std::nullopt;
    auto* plug = Engine::World::Current().FindService<RavSDKPlugDesktop>();
    if (!plug) return std::nullopt;
    // The result refers to the plug-in's simulator and must not outlive it.
    return AdPlaceholders(plug->ads());
}

// Several ads can be up at once; the ones underneath keep counting down unseen.
AdPlaceholders::Cover AdPlaceholders::cover() const {
    if (_ads.videoPlaying()) return Cover::Video;
    if (_ads.interstitialShown()) return Cover::Interstitial;
    if (_ads.splashShown()) return Cover::Splash;
    return Cover::None;
}

int AdPlaceholders::secondsLeft() const {
    float left = 0;
    switch (cover()) {
        case Cover::Video:
            // This counts to the full length, so a 30 s video that stops at 5 s disappears with
            // about 25 still showing.
            left = _ads.videoSecondsLeft();
            break;
        case Cover::Interstitial:
            left = _ads.interstitialSecondsLeft();
            break;
        case Cover::Splash:
            left = _ads.splashSecondsLeft();
            break;
        case Cover::None:
            break;
    }
    // A hair over a whole second still reads as that second: 2.0001 s left shows 2, not 3.
    return std::max(0, static_cast<int>(std::ceil(left - 1e-3f)));
}

float AdPlaceholders::videoProgress() const {
    if (!_ads.videoPlaying() || _ads.videoLength() <= 0) return 0;
    return std::clamp(1 - _ads.videoSecondsLeft() / _ads.videoLength(), 0.f, 1.f);
}

bool AdPlaceholders::Press(glm::vec2 p, glm::vec2 screen) {
    const Cover c = cover();
    const Layout l = LayoutFor(screen, bannerPosition());
    if (c == Cover::None) {
        // The banner takes presses only while no cover is up.
        if (!bannerShown() || !l.banner.Contains(p)) return false;
        _ads.ClickBanner();
        return true;
    }
    const bool close = l.closeTarget.Contains(p);
    switch (c) {
        case Cover::Video:
            if (close) _ads.CloseVideo();
            break;
        case Cover::Interstitial:
            close ? _ads.CloseInterstitial() : _ads.ClickInterstitial();
            break;
        case Cover::Splash:
            close ? _ads.CloseSplash() : _ads.ClickSplash();
            break;
        case Cover::None:
            break;
    }
    // A cover swallows every press, even one on a video outside the close square, which does
    // nothing.
    return true;
}

}  // namespace Bridge
