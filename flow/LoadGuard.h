#pragma once
// Every asset the game asks for is one it cannot play without: a data table, the config or a dictionary
// that does not read, a scene that does not build, an entity or form template that is missing, a text
// key that no dictionary holds. The guard hears each such failure and hands it to
// Engine::Application::FailLoad with the file and the object, so the run ends (headless) or says so on
// screen (in the window) instead of waiting in a loading state for what never comes.
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"
#include "platform/framework/LocalizationService.h"

namespace KivGF {

class LoadGuard : public Engine::WorldService {
public:
    explicit LoadGuard(Engine::World& world);
    ~LoadGuard() override;

    // `error` as one line that names `asset` (most errors already start with it).
    static std::string Named(const std::string& asset, const std::string& error);

private:
    std::vector<Framework::EventSubscription> _subscriptions;
    Framework::LocalizationService* _localization = nullptr;
};

}  // namespace KivGF
