#pragma once
// The base of every state of a KivFSM: its callbacks and its own table of event subscriptions.
#include <any>
#include <map>

#include "platform/engine/object/Delegate.h"

namespace KivGF::Fsm {

template <class TOwner, class TStateKey>
class KivFSM;

// A handler of machine events: (the machine, the sender, the data). Handlers made from the same object
// and member function are equal, so one made anew unsubscribes an earlier one.
template <class TOwner, class TStateKey>
using FSMEventHandler = Engine::Delegate<void(KivFSM<TOwner, TStateKey>&, const void*, const std::any&)>;

template <class TOwner, class TStateKey>
class KivFSMState {
public:
    using Machine = KivFSM<TOwner, TStateKey>;
    using Handler = FSMEventHandler<TOwner, TStateKey>;

    KivFSMState() : KivFSMState(false) {}
    explicit KivFSMState(bool isGolbalState) : _isGolbalState(isGolbalState) {}
    virtual ~KivFSMState() = default;

    bool IsGolbalState() const { return _isGolbalState; }

    // Derived states call the base first.
    virtual void OnInit(TOwner& owner, Machine& fsm) {
        _cachedOwner = &owner;
        _cachedFsm = &fsm;
    }
    virtual void OnEnter(TOwner& /*owner*/, Machine& /*fsm*/) {}
    virtual void OnUpdate(TOwner& /*owner*/, Machine& /*fsm*/, float /*dt*/) {}
    virtual void OnExit(TOwner& /*owner*/, Machine& /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(TOwner& /*owner*/, Machine& /*fsm*/) { _fSMEventHandlers.clear(); }

    // Delivered by the machine to its current state: every registration of the id, in order.
    void OnEvent(Machine& fsm, const void* sender, int eventId, const std::any& userData) {
        auto it = _fSMEventHandlers.find(eventId);
        if (it == _fSMEventHandlers.end() || it->second.Empty()) return;
        it->second.Invoke(fsm, sender, userData);
    }

protected:
    void SubscribeEvent(int eventId, Handler handler) { _fSMEventHandlers[eventId].Add(std::move(handler)); }
    // Removes the last registration equal to the handler; the id stays, possibly with an empty list.
    void UnsubscribeEvent(int eventId, const Handler& handler) {
        auto it = _fSMEventHandlers.find(eventId);
        if (it != _fSMEventHandlers.end()) it->second.Remove(handler);
    }
    void UnsubscribeAllEvent() { _fSMEventHandlers.clear(); }
    void ChangeState(Machine& fsm, TStateKey stateKey) { fsm.ChangeState(stateKey); }

    TOwner* _cachedOwner = nullptr;
    Machine* _cachedFsm = nullptr;

public:
    // The event table, for tests and diagnostics.
    const std::map<int, Engine::MulticastDelegate<Machine&, const void*, const std::any&>>& EventHandlers()
        const {
        return _fSMEventHandlers;
    }

private:
    bool _isGolbalState;
    std::map<int, Engine::MulticastDelegate<Machine&, const void*, const std::any&>> _fSMEventHandlers;
};

}  // namespace KivGF::Fsm
