// Scene and template JSON: the input is one asset, "Assets/Fuzz/Input.json", read both as a scene and as
// a template, next to the game's own assets (which it may include, as it may include itself). It builds
// or fails with a reason; a template that builds is instantiated (its components wake) and destroyed.
#include "FuzzSupport.h"
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/scene/SceneBuild.h"

namespace {
constexpr const char* kAsset = "Assets/Fuzz/Input.json";

Engine::World& SharedWorld() {
    static Engine::World* world = [] {
        const auto root = Fuzz::Scratch() / "assets";
        std::filesystem::create_directories(root / "Fuzz");
        const std::filesystem::path assets = HOLE_SOURCE_ASSETS;
        std::filesystem::create_directory_symlink(assets / "GameMain", root / "GameMain");
        std::filesystem::create_directory_symlink(assets / "ProjectSettings", root / "ProjectSettings");
        Engine::WorldOptions o;
        o.assetRoot = root;
        return new Engine::World(o);  // lives as long as the fuzzer
    }();
    return *world;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::World& world = SharedWorld();
    Fuzz::WriteFile(Engine::Assets::Resolve(kAsset), Fuzz::Text(data, size));
    world.Service<Engine::AssetCache>().json.clear();
    std::string error;
    if (auto build = Engine::SceneBuild::Open(kAsset, false, error)) {
        build->Step(1 << 30);
        if (!build->failed()) build->Resolve();
        if (build->failed() && build->error().empty()) std::abort();  // failed without a reason
    } else if (error.empty()) {
        std::abort();
    }
    if (Engine::GameObject* go = Engine::InstantiateTemplate(kAsset)) Engine::Object::Destroy(go);
    world.Frame(1.0 / 60);
    return 0;
}
