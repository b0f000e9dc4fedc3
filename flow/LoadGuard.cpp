/*
 * Routes load failures to Engine::Application::FailLoad for as long as the guard exists. Failure
 * events come through subscriptions whose handlers build one line of text from the event; missing
 * dictionary keys come through a callback on the localization service. The subscriptions are
 * members and go with the guard, while the callback sits in another service and has to be cleared
 * by the destructor.
 */
#include "flow/LoadGuard.h"

#include "platform/engine/Application.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadDataTableFailureEventArgs.h"
#include "platform/framework/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/LoadSceneFailureEventArgs.h"
#include "platform/framework/OpenUIFormFailureEventArgs.h"
#include "platform/framework/ShowEntityFailureEventArgs.h"

namespace KivGF {

namespace {

// Args is named by the caller and Describe is deduced. The cast holds because the handler is
// subscribed under the id of that same Args type.
template <class Args, class Describe>
Framework::EventSubscription On(Describe describe) {
    return Framework::EventSubscription(
        Args::EventId, [describe](const void*, const Framework::GameEventArgs& e) {
            Engine::Application::FailLoad(describe(static_cast<const Args&>(e)));
        });
}

// For the events that call their asset AssetName; the scene, entity and form events name that
// field differently and bring their own lambdas.
template <class Args>
Framework::EventSubscription OnDataAsset() {
    return On<Args>([](const Args& e) { return LoadGuard::Named(e.AssetName, e.ErrorMessage); });
}

}  // namespace

LoadGuard::LoadGuard(Engine::World&) {
    _subscriptions.push_back(OnDataAsset<Framework::LoadConfigFailureEventArgs>());
    _subscriptions.push_back(OnDataAsset<Framework::LoadDataTableFailureEventArgs>());
    _subscriptions.push_back(OnDataAsset<Framework::LoadDictionaryFailureEventArgs>());
    _subscriptions.push_back(On<Framework::LoadSceneFailureEventArgs>(
        [](const auto& e) { return Named(e.SceneAssetName, e.ErrorMessage); }));
    _subscriptions.push_back(On<Framework::ShowEntityFailureEventArgs>(
        [](const auto& e) { return Named(e.EntityAssetName, e.ErrorMessage); }));
    _subscriptions.push_back(On<Framework::OpenUIFormFailureEventArgs>(
        [](const auto& e) { return Named(e.UIFormAssetName, e.ErrorMessage); }));
    // Made before the guard, so it is gone only after the guard.
    _localization = &Framework::GameEntry::Localization();
    _localization->onMissingKey = [](const std::string& key, const std::string& files) {
        Engine::Application::FailLoad(files + ": the dictionary key '" + key + "' is missing");
    };
}

LoadGuard::~LoadGuard() {
    // Uses the pointer kept by the constructor, so no service is looked up while the world is
    // being taken down.
    _localization->onMissingKey = nullptr;
}

std::string LoadGuard::Named(const std::string& asset, const std::string& error) {
    // With asset "a.txt", the error "bad row" becomes "a.txt: bad row", while "a.txt: bad row"
    // stays as it is. An empty asset returns the error alone, without a leading colon.
    if (asset.empty() || error.find(asset) != std::string::npos) return error;
    return asset + ": " + error;
}

}  // namespace KivGF
