#pragma once
// The procedure manager: the app's top-level state machine. The app gives it its procedures and names
// the entrance; the manager updates the current one every frame (framework update, after the
// components' Update) and shuts them all down when the world ends.
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/Procedure.h"

namespace Framework {

class ProcedureManager : public Engine::WorldService {
public:
    explicit ProcedureManager(Engine::World& world);
    ~ProcedureManager() override;

    // Takes the procedures and runs OnInit on each, in the order given. Only once per world.
    void Initialize(std::vector<std::unique_ptr<Procedure>> procedures);
    // Enters the entrance procedure.
    template <class T>
    void StartProcedure() {
        StartProcedure(typeid(T));
    }
    void StartProcedure(std::type_index type);

    template <class T>
    bool HasProcedure() const {
        return Find(typeid(T)) != nullptr;
    }
    template <class T>
    T* GetProcedure() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    Procedure* CurrentProcedure() const { return _current; }
    // Seconds of scaled time since the current procedure was entered.
    float CurrentProcedureTime() const { return _currentTime; }

    // OnLeave(true) for the current procedure, then OnDestroy for all. Runs once; later calls do
    // nothing.
    void Shutdown();

private:
    friend class Procedure;
    Procedure* Find(std::type_index type) const;
    void ChangeState(Procedure& from, std::type_index to);
    void Enter(Procedure& next);
    void Update();

    Engine::World& _world;
    Engine::HookHandle _hook;
    std::vector<std::unique_ptr<Procedure>> _procedures;
    Procedure* _current = nullptr;
    float _currentTime = 0;
    bool _initialized = false;
    bool _shutDown = false;
};

}  // namespace Framework
