#pragma once
// The static registry of the framework's services. Every service belongs to the current World and is
// made on first use; a new World starts with fresh ones. The first use also makes the framework object
// "GameFramework" (kept across scene loads) unless a scene already placed a BaseComponent.
//
// The game reaches its own service components the same way: its registry derives from this one and
// adds accessors over GetComponent<T>(), e.g.
//   struct GameEntry : Framework::GameEntry {
//       static UserComponent& User() { return GetComponent<UserComponent>(); }
//   };
#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/framework/BaseComponent.h"
#include "platform/framework/ConfigService.h"
#include "platform/framework/DataTableService.h"
#include "platform/framework/DebuggerService.h"
#include "platform/framework/EntityService.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/LocalizationService.h"
#include "platform/framework/ProcedureManager.h"
#include "platform/framework/ResourceService.h"
#include "platform/framework/SceneService.h"
#include "platform/framework/SettingStore.h"
#include "platform/framework/SoundService.h"
#include "platform/framework/UIFormService.h"

namespace Framework {

class GameEntry {
public:
    static BaseComponent& Base();
    static ConfigService& Config() { return ServiceOf<ConfigService>(); }
    static DataTableService& DataTable() { return ServiceOf<DataTableService>(); }
    static DebuggerService& Debugger() { return ServiceOf<DebuggerService>(); }
    static EntityService& Entity() { return ServiceOf<EntityService>(); }
    static EventPool& Event() { return ServiceOf<EventPool>(); }
    static LocalizationService& Localization() { return ServiceOf<LocalizationService>(); }
    static ProcedureManager& Procedure() { return ServiceOf<ProcedureManager>(); }
    static ResourceService& Resource() { return ServiceOf<ResourceService>(); }
    static SceneService& Scene() { return ServiceOf<SceneService>(); }
    static SettingStore& Setting() { return ServiceOf<SettingStore>(); }
    static SoundService& Sound() { return ServiceOf<SoundService>(); }
    static UIFormService& UI() { return ServiceOf<UIFormService>(); }

    // The framework object.
    static Engine::GameObject& Root() { return Base().gameObject(); }
    // A component on the framework object, added on first use.
    template <class T>
    static T& GetComponent() {
        Engine::GameObject& root = Root();
        if (T* found = root.GetComponent<T>()) return *found;
        return *root.AddComponent<T>();
    }

    // Ends the services in order: the current procedure leaves (shutdown), open forms close, shown
    // entities hide, sounds stop, and the settings are saved. Runs when the world ends (from the
    // framework object's OnApplicationQuit); only services that exist are touched.
    static void Shutdown();

protected:
    template <class T>
    static T& ServiceOf() {
        Engine::World& world = Engine::World::Current();
        if (!world.isQuitting()) Base();
        return world.Service<T>();
    }
};

}  // namespace Framework
