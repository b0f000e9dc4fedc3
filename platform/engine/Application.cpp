/*
 * Answers the game's questions about the program it runs in. Paths, focus and quitting come from
 * the current world; language, platform and the editor flag are kept once per process and outlive
 * a change of world. It also keeps the first load failure of a world and an ordered list of load
 * hooks.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <vector>

#include "platform/engine/ApplicationState.h"
#include "platform/engine/World.h"
#include "platform/engine/io/Log.h"
#include "platform/json/JsonText.h"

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

namespace {
// Belongs to a world, so a new world starts with no failure.
class LoadFailureRecord : public WorldService {
public:
    explicit LoadFailureRecord(World&) {}
    std::string first;
};
}  // namespace

void Application::FailLoad(const std::string& what) {
    // One line on a terminal, whatever bytes a broken file put into the message.
    const std::string line = what.empty() ? "a load failed" : Json::Printable(what, 400);
    Log::Error("Cannot go on: {0}", line);
    auto& record = World::Current().Service<LoadFailureRecord>();
    // Later failures are logged but do not replace the first. An empty message was given a
    // fallback text above, since an empty text in the record stands for no failure.
    if (record.first.empty()) record.first = line;
}

const std::string& Application::loadFailure() {
    // Returned by reference, so it has to outlive the call.
    static const std::string none;
    if (!World::Exists()) return none;
    auto* record = World::Current().FindService<LoadFailureRecord>();
    return record ? record->first : none;
}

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
// May be asked while no world exists, and then says no.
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
    // Stable, so hooks of equal order stay as they were added: with orders 0 and 10 present, a
    // second 0 lands between them.
    std::stable_sort(hooks.begin(), hooks.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

}  // namespace Engine
