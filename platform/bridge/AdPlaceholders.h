#pragma once
// What a desktop window shows of the simulated ads, worked out without any drawing: a rewarded video,
// an interstitial or the splash covers the whole screen with "Ad", a countdown in the top left corner
// and a close button in the top right one; a banner is a strip along the bottom (or top) edge. While a
// cover is up the player's presses go to it and never to the game: the close button ends the ad at
// once (a video closed early earns no reward), a press elsewhere on an interstitial or splash is a
// click on the ad, and a press on the banner clicks the banner.
//
// Sizes are in units of a 1080 x 1920 portrait screen, scaled by the geometric mean of the two axes so
// a landscape desktop window gets readable placeholders as well. The banner alone scales as the game's
// canvas does (the width on a screen narrower than the reference, else the height), so that it fills
// exactly the strip the screens keep free for it.
#include <optional>

#include <glm/glm.hpp>

#include "platform/bridge/AdNetworkSimulator.h"
#include "platform/engine/ui/RectTransform.h"

namespace Bridge {

class AdPlaceholders {
public:
    enum class Cover { None, Video, Interstitial, Splash };

    static constexpr float kBannerUnits = 150;  // the banner strip's height
    static constexpr float kMarginUnits = 40;
    static constexpr float kCloseUnits = 96;         // the close button's diameter
    static constexpr float kCloseTargetUnits = 160;  // the square that takes a press on it

    // Rectangles in pixels, origin at the lower left of the screen.
    struct Layout {
        float unit = 1;        // pixels per unit
        float bannerUnit = 1;  // pixels per canvas unit, for the banner and what is drawn on it
        Engine::UIRect screen, badge, countdown, close, closeTarget, card, progress, banner;
    };
    static Layout LayoutFor(glm::vec2 screenPixels, int bannerPosition);
    static float UnitFor(glm::vec2 screenPixels);
    static float CanvasUnitFor(glm::vec2 screenPixels);

    explicit AdPlaceholders(AdNetworkSimulator& ads) : _ads(ads) {}
    // The placeholders of the current world; none while its publisher-SDK stand-in has not been made.
    static std::optional<AdPlaceholders> Current();

    // The ad over the whole screen: a video before an interstitial before the splash.
    Cover cover() const;
    bool covering() const { return cover() != Cover::None; }
    // Whole seconds left of the covering ad, rounded up; 0 when none.
    int secondsLeft() const;
    // Share of the video played, 0..1.
    float videoProgress() const;
    bool bannerShown() const { return _ads.bannerShown(); }
    int bannerPosition() const { return _ads.bannerPosition(); }

    // A finger going down at `p` (pixels): true when the placeholders take it, so the game must not see
    // it, its moves or its release.
    bool Press(glm::vec2 p, glm::vec2 screenPixels);

private:
    AdNetworkSimulator& _ads;
};

}  // namespace Bridge
