#pragma once
// The size of the game's screen in pixels: the window's, or the headless size from the options.
namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height);  // the window reports a resize
};

}  // namespace Engine
