/*
 * Finds or creates the framework object of the current world and ends the services in a fixed
 * order.
 */
#include "platform/framework/GameEntry.h"

namespace Framework {

namespace {
// The framework object of the current world.
class GameEntryState : public Engine::WorldService {
public:
    explicit GameEntryState(Engine::World&) {}
    Engine::Ref<BaseComponent> base;
};
}  // namespace

BaseComponent& GameEntry::Base() {
    auto& state = Engine::World::Current().Service<GameEntryState>();
    // The cached reference is checked on each call, so a component that has gone is searched for
    // or made again.
    if (BaseComponent* alive = state.base.Get()) return *alive;
    BaseComponent* found = Engine::GameObject::FindObjectOfType<BaseComponent>(true);
    if (!found) found = Engine::GameObject::Create("GameFramework")->AddComponent<BaseComponent>();
    state.base = found;
    return *found;
}

void GameEntry::Shutdown() {
    Engine::World& world = Engine::World::Current();
    if (auto* procedures = world.FindService<ProcedureManager>()) procedures->Shutdown();
    if (auto* ui = world.FindService<UIFormService>()) ui->Shutdown();
    if (auto* entities = world.FindService<EntityService>()) entities->Shutdown();
    if (auto* sound = world.FindService<SoundService>()) sound->Shutdown();
    // Comes last, so settings changed while the other services shut down are in the store before
    // it saves.
    if (auto* settings = world.FindService<SettingStore>()) settings->Save();
}

}  // namespace Framework
