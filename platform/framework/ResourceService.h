#pragma once
// Where the app's assets come from and the asynchronous loading of them. In the editor resource mode
// (BaseComponent::EditorResourceMode) assets are read straight from the asset folder. Otherwise the
// resource mode applies: Package reads them from the packaged asset folder once InitResources has
// completed (a load asked for before that fails); the updatable modes need an update server that this
// app does not have, so they fail.
// A load is served in the framework update of the next frame at the earliest, higher priority first,
// and calls back the success or the failure callback of the request.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

enum class ResourceMode { Unspecified, Package, Updatable, UpdatableWhilePlaying };

enum class LoadResourceStatus { Success, NotExist, NotReady, DependencyError, TypeError, AssetError };

// A loaded asset: its path and its bytes (text assets are UTF-8).
struct Asset {
    std::string Name;
    std::string Bytes;
};

struct LoadAssetCallbacks {
    // Seconds of real time since the request.
    std::function<void(const std::string& assetName, const std::shared_ptr<const Asset>& asset,
                       float duration, const UserDataPtr& userData)>
        LoadAssetSuccessCallback;
    std::function<void(const std::string& assetName, LoadResourceStatus status,
                       const std::string& errorMessage, const UserDataPtr& userData)>
        LoadAssetFailureCallback;
};

class ResourceService : public Engine::WorldService {
public:
    explicit ResourceService(Engine::World& world);
    ~ResourceService() override;

    ResourceMode GetResourceMode() const { return _mode; }
    // Only before InitResources.
    void SetResourceMode(ResourceMode mode);
    // The resource variant ("en-us", "zh-cn"). The packaged asset folder has no variant copies, so it
    // changes nothing that is loaded.
    const std::string& CurrentVariant() const { return _variant; }
    void SetCurrentVariant(std::string variant) { _variant = std::move(variant); }

    // Makes packaged resources ready; the callback runs on a later frame. A mode that cannot be
    // initialised is logged and the callback never runs.
    void InitResources(std::function<void()> initResourcesCompleteCallback);
    // Editor mode, or package mode after InitResources completed.
    bool ResourcesReady() const;

    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                   UserDataPtr userData = nullptr);
    int LoadingAssetCount() const { return static_cast<int>(_loads.size()); }

private:
    struct Load {
        uint64_t serial;
        std::string assetName;
        int priority;
        LoadAssetCallbacks callbacks;
        UserDataPtr userData;
        int64_t frame;
        double requestTime;
        bool ready;  // the resources were ready when it was asked for
    };
    void Update();
    void Serve(const Load& load);

    Engine::World& _world;
    Engine::HookHandle _hook;
    ResourceMode _mode = ResourceMode::Package;
    std::string _variant;
    bool _initializing = false;
    bool _initialized = false;
    int64_t _initFrame = 0;
    std::function<void()> _initCallback;
    uint64_t _nextSerial = 1;
    std::vector<Load> _loads;
};

}  // namespace Framework
