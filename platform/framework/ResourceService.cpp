/*
 * Queues asset requests and answers them from a per-frame Update hook, which also finishes the
 * initialisation started by InitResources. LoadAsset only records the request, its frame and
 * whether resources were ready then. Update picks out the requests of earlier frames, sorts them
 * by priority and hands each to Serve, which reads the asset and calls back. In package mode
 * initialisation must have completed before LoadAsset is called, because Serve goes by the
 * readiness stored with the request, not by the state when it is served.
 */
#include "platform/framework/ResourceService.h"

#include <algorithm>
#include <exception>

#include "platform/engine/io/Log.h"
#include "platform/engine/scene/Assets.h"
#include "platform/framework/GameEntry.h"

namespace Framework {

ResourceService::ResourceService(Engine::World& world) : _world(world) {
    _hook = _world.AddHook(
        Engine::FramePhase::Update, [this] { Update(); }, Engine::HookOrder::Resources);
}

ResourceService::~ResourceService() = default;

void ResourceService::SetResourceMode(ResourceMode mode) {
    if (_initializing || _initialized) {
        Engine::Log::Error("Resource mode can not be changed after resources are initialised.");
        return;
    }
    _mode = mode;
}

bool ResourceService::ResourcesReady() const {
    return GameEntry::Base().EditorResourceMode || (_mode == ResourceMode::Package && _initialized);
}

void ResourceService::InitResources(std::function<void()> initResourcesCompleteCallback) {
    if (_mode != ResourceMode::Package) {
        Engine::Log::Error(
            "Resources can not be initialised in this resource mode; only the package mode is "
            "available.");
        return;
    }
    if (_initializing || _initialized) {
        Engine::Log::Error("Resources are being initialised or are initialised already.");
        return;
    }
    _initializing = true;
    // Update needs a later frame than this one, so a start in frame 10 completes in frame 11 at
    // the earliest, even if Update has yet to run in frame 10.
    _initFrame = _world.clock.frameCount;
    _initCallback = std::move(initResourcesCompleteCallback);
}

void ResourceService::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                UserDataPtr userData) {
    _loads.push_back({_nextSerial++, assetName, priority, std::move(callbacks), std::move(userData),
                      _world.clock.frameCount, _world.clock.realtime, ResourcesReady()});
}

void ResourceService::Update() {
    const int64_t now = _world.clock.frameCount;
    if (_initializing && _initFrame < now) {
        std::error_code ec;
        const auto& root = _world.options().assetRoot;
        // Cleared before the folder check, so a missing folder leaves both flags false and
        // InitResources can be called again.
        _initializing = false;
        if (!std::filesystem::is_directory(root, ec)) {
            Engine::Log::Error("Resources can not be initialised: the asset folder '{0}' is missing.",
                               root.string());
        } else {
            _initialized = true;
            if (auto done = std::move(_initCallback)) done();
        }
    }
    std::vector<Load> due;
    // Due requests leave _loads before their callbacks run, so a callback may call LoadAsset
    // without disturbing this pass; its request carries the current frame and waits for a later
    // one.
    std::erase_if(_loads, [&](Load& l) {
        if (l.frame >= now) return false;
        due.push_back(std::move(l));
        return true;
    });
    // Stable, so equal priorities keep the order they were asked in: 0, 5, 0 is served as 5, the
    // first 0, the second 0.
    std::stable_sort(due.begin(), due.end(),
                     [](const Load& a, const Load& b) { return a.priority > b.priority; });
    for (const Load& l : due) Serve(l);
}

void ResourceService::Serve(const Load& load) {
    auto fail = [&](LoadResourceStatus status, const std::string& message) {
        if (load.callbacks.LoadAssetFailureCallback)
            load.callbacks.LoadAssetFailureCallback(load.assetName, status, message, load.userData);
        else
            Engine::Log::Error("Load asset '{0}' failed: {1}", load.assetName, message);
    };
    // A std::exception thrown by a callback is caught and logged for its own request, so the
    // remaining due requests are still served.
    try {
        if (!load.ready) {
            fail(LoadResourceStatus::NotReady, "Resources are not initialised; call InitResources first.");
            return;
        }
        auto asset = std::make_shared<Asset>();
        asset->Name = load.assetName;
        std::string error;
        if (!Engine::Assets::ReadText(load.assetName, asset->Bytes, error)) {
            fail(LoadResourceStatus::NotExist, error);
            return;
        }
        if (load.callbacks.LoadAssetSuccessCallback)
            load.callbacks.LoadAssetSuccessCallback(
                load.assetName, asset, static_cast<float>(_world.clock.realtime - load.requestTime),
                load.userData);
    } catch (const std::exception& e) {
        Engine::Log::Error("Load asset '{0}' callback failed: {1}", load.assetName, e.what());
    }
}

}  // namespace Framework
