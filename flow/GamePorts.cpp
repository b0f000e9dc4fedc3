#include "flow/GamePorts.h"

#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {

Engine::ProcessWide<ICameraRig*> g_camera{nullptr};
Engine::ProcessWide<ISplashView*> g_splash{nullptr};

}  // namespace

ICameraRig* GamePorts::Camera() {
    return *g_camera;
}
ISplashView* GamePorts::Splash() {
    return *g_splash;
}
void GamePorts::SetCamera(ICameraRig* camera) {
    *g_camera = camera;
}
void GamePorts::SetSplash(ISplashView* splash) {
    *g_splash = splash;
}

}  // namespace KivGF
