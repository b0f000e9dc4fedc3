#pragma once
// How the services that read a data asset (data tables, the config, dictionaries) load it: through the
// resource service, then their own parse, then the kind's success or failure event on the event pool
// (deferred). A failure is also logged as "Load <kind> failure, asset name '...', error message '...'.".
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/io/Log.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/ReferencePool.h"

namespace Framework {

// `Success` and `Failure` are the kind's event classes (LoadConfigSuccessEventArgs, ...).
template <class Success, class Failure>
class DataAssetReader {
public:
    // Turns the asset's bytes into the service's data; false with the reason.
    using Parse =
        std::function<bool(const std::string& assetName, std::string_view bytes, std::string& error)>;

    static void Read(const void* sender, const char* kind, const std::string& assetName, int priority,
                     UserDataPtr userData, Parse parse) {
        LoadAssetCallbacks callbacks;
        callbacks.LoadAssetSuccessCallback = [sender, kind, parse](const std::string& asset,
                                                                   const std::shared_ptr<const Asset>& loaded,
                                                                   float duration, const UserDataPtr& data) {
            std::string error;
            if (!parse(asset, loaded->Bytes, error)) return Fail(sender, kind, asset, error, data);
            auto e = ReferencePool::Acquire<Success>();
            e->AssetName = asset;
            e->Duration = duration;
            e->UserData = data;
            GameEntry::Event().Fire(sender, std::move(e));
        };
        callbacks.LoadAssetFailureCallback =
            [sender, kind](const std::string& asset, LoadResourceStatus, const std::string& error,
                           const UserDataPtr& data) { Fail(sender, kind, asset, error, data); };
        GameEntry::Resource().LoadAsset(assetName, priority, std::move(callbacks), std::move(userData));
    }

    static void Fail(const void* sender, const char* kind, const std::string& assetName,
                     const std::string& error, const UserDataPtr& userData) {
        Engine::Log::Warning("Load {0} failure, asset name '{1}', error message '{2}'.", kind, assetName,
                             error);
        auto e = ReferencePool::Acquire<Failure>();
        e->AssetName = assetName;
        e->ErrorMessage = error;
        e->UserData = userData;
        GameEntry::Event().Fire(sender, std::move(e));
    }
};

}  // namespace Framework
