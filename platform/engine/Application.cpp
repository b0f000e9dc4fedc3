#include "platform/engine/Application.h"

#include <algorithm>
#include <vector>

#include "platform/engine/ApplicationState.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {
struct HostFacts {
    SystemLanguage language = SystemLanguage::English;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool editor = false;
};
HostFacts& Host() {
    static HostFacts h;
    return h;
}
}  // namespace

std::vector<LoadHook>& LoadHooks() {
    static std::vector<LoadHook> hooks;
    return hooks;
}

std::string Application::persistentDataPath() {
    return World::Current().dataDir().string();
}
std::string Application::dataPath() {
    return World::Current().options().assetRoot.string();
}
bool Application::isFocused() {
    return World::Current().hasFocus();
}
bool Application::isEditor() {
    return Host().editor;
}
RuntimePlatform Application::platform() {
    return Host().platform;
}
SystemLanguage Application::systemLanguage() {
    return Host().language;
}
std::string Application::version() {
    return "1.0.0";
}
bool Application::isQuitting() {
    return World::Exists() && World::Current().isQuitting();
}
void Application::Quit() {
    World::Current().RequestQuit();
}
bool Application::quitRequested() {
    return World::Exists() && World::Current().quitRequested();
}
void Application::SetSystemLanguage(SystemLanguage language) {
    Host().language = language;
}
void Application::SetPlatform(RuntimePlatform platform) {
    Host().platform = platform;
}
void Application::SetEditor(bool editor) {
    Host().editor = editor;
}

void Application::AddLoadHook(std::function<void()> hook, int order) {
    auto& hooks = LoadHooks();
    hooks.push_back({order, std::move(hook)});
    std::stable_sort(hooks.begin(), hooks.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

}  // namespace Engine
