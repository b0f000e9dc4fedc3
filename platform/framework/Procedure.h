#pragma once
// A procedure: one top-level state of the app (launch, splash, preload, main...). The procedure manager
// owns the set the app gives it and runs exactly one of them at a time.
//
// Order of the callbacks: OnInit once for every procedure when the manager takes them; OnEnter when a
// procedure becomes the current one; OnUpdate every frame while it is; OnLeave(false) when it changes
// to another, OnLeave(true) when the app shuts down; OnDestroy once for every procedure at shutdown.
#include <typeindex>

namespace Framework {

class ProcedureManager;

class Procedure {
public:
    virtual ~Procedure() = default;

protected:
    virtual void OnInit() {}
    virtual void OnEnter() {}
    // Seconds of scaled and of real time since the previous frame.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(bool /*isShutdown*/) {}
    virtual void OnDestroy() {}

    // Leaves this procedure and enters T at once; only the current procedure may change.
    template <class T>
    void ChangeState() {
        ChangeState(typeid(T));
    }
    void ChangeState(std::type_index type);
    ProcedureManager& Owner() const { return *_owner; }

private:
    friend class ProcedureManager;
    ProcedureManager* _owner = nullptr;
};

}  // namespace Framework
