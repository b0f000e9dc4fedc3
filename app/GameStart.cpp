/*
 * Prepares a run from the command line's options: it fills in the world's settings, applies a
 * language choice and loads the launch scene. A failed load leaves its reason with the
 * Application, where LoadFailure reads it.
 */
#include "app/GameStart.h"

#include <cstdlib>

#include "flow/GameLauncher.h"
#include "platform/engine/Application.h"
#include "platform/engine/scene/SceneManager.h"

// An empty variable counts as unset. With only HOME=/root the result is /root/.local/share/hole;
// with neither, a folder relative to the working directory.
std::string GameStart::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/hole";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/hole";
    return ".hole-data";
}

Engine::WorldOptions GameStart::WorldOptionsFor(const Options& o, int screenWidth, int screenHeight) {
    Engine::WorldOptions wo;
    wo.assetRoot = o.assets;
    wo.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    wo.seed = o.seed;
    wo.screenWidth = screenWidth;
    wo.screenHeight = screenHeight;
    return wo;
}

// Any value other than "en" or "zh" leaves the system language as it was.
void GameStart::ApplyHostFacts(const Options& o) {
    if (o.language == "en") Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
    if (o.language == "zh") Engine::Application::SetSystemLanguage(Engine::SystemLanguage::ChineseSimplified);
}

bool GameStart::LoadLaunchScene() {
    std::string error;
    if (Engine::SceneManager::LoadScene(KivGF::GameLauncher::kLaunchScene, Engine::LoadSceneMode::Additive,
                                        &error)
            .IsValid())
        return true;
    // A reason already recorded during the load is kept; the scene error only fills the gap.
    if (Engine::Application::loadFailure().empty()) Engine::Application::FailLoad(error);
    return false;
}

std::string GameStart::LoadFailure() {
    return Engine::Application::loadFailure();
}
