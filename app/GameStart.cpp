#include "app/GameStart.h"

#include <cstdlib>

#include "platform/engine/Application.h"
#include "platform/engine/scene/SceneManager.h"

namespace {
// The first scene: the framework object, the game settings and the UI camera; the game starts from it.
constexpr const char* kLaunchScene = "Assets/GameMain/Scenes/Launch.scene";
}  // namespace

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

void GameStart::ApplyHostFacts(const Options& o) {
    if (o.language == "en") Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
    if (o.language == "zh") Engine::Application::SetSystemLanguage(Engine::SystemLanguage::ChineseSimplified);
}

bool GameStart::LoadLaunchScene(std::string& error) {
    return Engine::SceneManager::LoadScene(kLaunchScene, Engine::LoadSceneMode::Additive, &error).IsValid();
}
