/*
 * Keeps one process-wide pointer to the splash view, null until one is set, and does not own it.
 */
#include "flow/GamePorts.h"

#include "platform/engine/object/ProcessWide.h"

namespace KivGF {

namespace {
Engine::ProcessWide<ISplashView*> g_splash{nullptr};
}  // namespace

ISplashView* GamePorts::Splash() {
    return *g_splash;
}
void GamePorts::SetSplash(ISplashView* splash) {
    *g_splash = splash;
}

}  // namespace KivGF
