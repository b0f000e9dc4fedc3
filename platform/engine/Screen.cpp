/*
 * Keeps the screen size as a service of the current world, starting from the world's options, so
 * another world has its own size.
 */
#include "platform/engine/Screen.h"

#include "platform/engine/World.h"

namespace Engine {

namespace {
class ScreenState : public WorldService {
public:
    explicit ScreenState(World& w) : width(w.options().screenWidth), height(w.options().screenHeight) {}
    int width, height;
};
ScreenState& S() {
    return World::Current().Service<ScreenState>();
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return 326.f;
}
void Screen::SetSize(int width, int height) {
    // A zero or negative size is ignored and the last one stays.
    if (width > 0 && height > 0) {
        S().width = width;
        S().height = height;
    }
}

}  // namespace Engine
