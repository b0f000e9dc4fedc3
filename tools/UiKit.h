#pragma once
// The game's UI sprites, painted in code: rounded panels and buttons with a darker bottom edge (nine-
// sliced), bars, switches, the joystick, and icons. Sizes are canvas units at the portrait reference
// 1080×1920, one pixel each, so a sliced panel keeps corners of 24 units. Grey sprites (Panel, Pill...)
// are meant to be tinted by the image's colour; the others carry their own colours.
//
// Each sprite is a PNG under assets/GameMain/UI/Sprites/; a sliced one has a "<name>.png.meta" beside it:
//   { "border": [left, bottom, right, top] }   pixels that slicing keeps unstretched
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/Paint.h"

namespace Tools {

class UiKit {
public:
    struct Sprite {
        std::string name;
        int width = 0, height = 0;
        glm::ivec4 border{0};  // left, bottom, right, top; all 0: not sliced
        std::function<void(Paint&)> paint;
    };

    static constexpr const char* kFolder = "assets/GameMain/UI/Sprites";

    static const std::vector<Sprite>& Sprites();
    // 8-bit RGBA rows, top first.
    static std::vector<uint8_t> Render(const Sprite& sprite);
    // The text of the sprite's .meta file, or "" for a sprite that is not sliced.
    static std::string Meta(const Sprite& sprite);
    // Every sprite on one picture, the sliced ones also stretched, over light and dark ground: for
    // looking at the set.
    static std::vector<uint8_t> ContactSheet(int& width, int& height);
};

}  // namespace Tools
