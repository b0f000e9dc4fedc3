/*
 * Runs a set of procedures as a state machine, driven by an Update hook on the world. Initialize
 * must come before StartProcedure, which looks the entrance up among the stored procedures; from
 * then on the current procedure moves on through its own ChangeState, which forwards to the
 * manager. Once Shutdown has begun, _shutDown stops both updates and changes.
 */
#include "platform/framework/ProcedureManager.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/framework/TypeName.h"

namespace Framework {

void Procedure::ChangeState(std::type_index type) {
    if (!_owner) {
        Engine::Log::Error("Procedure '{0}' is not owned by a procedure manager.", TypeName(typeid(*this)));
        return;
    }
    _owner->ChangeState(*this, type);
}

ProcedureManager::ProcedureManager(Engine::World& world) : _world(world) {
    _hook = _world.AddHook(
        Engine::FramePhase::Update, [this] { Update(); }, Engine::HookOrder::Procedures);
}

ProcedureManager::~ProcedureManager() {
    // Shutdown ran when the world began to end (GameEntry::Shutdown); by now other services may be
    // gone, so procedures are not called back here.
}

void ProcedureManager::Initialize(std::vector<std::unique_ptr<Procedure>> procedures) {
    if (_initialized) {
        Engine::Log::Error("Procedure manager is initialised already.");
        return;
    }
    _initialized = true;
    _procedures = std::move(procedures);
    // Nulls are dropped first, because the loops below and Find dereference each pointer
    // unchecked.
    std::erase(_procedures, nullptr);
    // Owners are set in a pass of their own, so that any OnInit can already reach the manager.
    for (auto& p : _procedures) p->_owner = this;
    for (auto& p : _procedures) p->OnInit();
}

Procedure* ProcedureManager::Find(std::type_index type) const {
    for (auto& p : _procedures) {
        Procedure& procedure = *p;
        // typeid of the reference gives the object's dynamic type, so the match is exact: asking
        // for a base class doesn't find a procedure derived from it.
        if (std::type_index(typeid(procedure)) == type) return &procedure;
    }
    return nullptr;
}

void ProcedureManager::StartProcedure(std::type_index type) {
    if (_current) {
        Engine::Log::Error("Procedure manager is running already.");
        return;
    }
    Procedure* entrance = Find(type);
    if (!entrance) {
        Engine::Log::Error("Entrance procedure '{0}' is invalid.", TypeName(type));
        return;
    }
    Enter(*entrance);
}

void ProcedureManager::Enter(Procedure& next) {
    // Set before OnEnter, so that a ChangeState called inside OnEnter passes the current-procedure
    // check.
    _current = &next;
    _currentTime = 0;
    next.OnEnter();
}

void ProcedureManager::ChangeState(Procedure& from, std::type_index to) {
    if (_shutDown) return;
    if (&from != _current) {
        Engine::Log::Error("Only the current procedure can change the state, not '{0}'.",
                           TypeName(typeid(from)));
        return;
    }
    // Looked up before OnLeave, so an unknown target leaves the current procedure running.
    Procedure* next = Find(to);
    if (!next) {
        Engine::Log::Error("Can not change state to procedure '{0}' which is not exist.", TypeName(to));
        return;
    }
    from.OnLeave(false);
    Enter(*next);
}

void ProcedureManager::Update() {
    if (!_current || _shutDown) return;
    _currentTime += Engine::Time::deltaTime();
    _current->OnUpdate(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
}

void ProcedureManager::Shutdown() {
    if (_shutDown) return;
    // Set before the callbacks, so a ChangeState made from OnLeave or OnDestroy is ignored.
    _shutDown = true;
    if (_current) _current->OnLeave(true);
    _current = nullptr;
    for (auto& p : _procedures) p->OnDestroy();
}

}  // namespace Framework
