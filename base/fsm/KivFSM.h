#pragma once
// A small finite-state machine, separate from the framework's procedures: one current state receives the
// per-frame update and the events fired at the machine; a string-keyed data store rides along.
// Main thread only.
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/fsm/KivFSMState.h"
#include "platform/engine/io/Log.h"

namespace KivGF::Fsm {

// The name of a state key in log texts: an ADL `ToString(key)` when the key type has one, else its number.
template <class K>
std::string StateKeyName(const K& key) {
    if constexpr (requires { ToString(key); }) {
        return ToString(key);
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return Engine::Text::Display(key);
    }
}

template <class TOwner, class TStateKey>
class KivFSM {
public:
    using State = KivFSMState<TOwner, TStateKey>;

    explicit KivFSM(TOwner& owner) : _owner(&owner) {}
    virtual ~KivFSM() = default;
    KivFSM(const KivFSM&) = delete;
    KivFSM& operator=(const KivFSM&) = delete;

    TOwner& Owner() const { return *_owner; }
    TStateKey CurrentStateKey() const { return _currentStateKey; }
    State* CurrentState() const { return _currentState; }
    State* LastState() const { return _lastState; }
    State* CurrentGlobalState() const { return _currentGlobalState; }
    // States in the order they were added.
    const std::vector<std::pair<TStateKey, std::unique_ptr<State>>>& States() const { return _states; }
    const std::vector<std::pair<TStateKey, std::unique_ptr<State>>>& GlobalStates() const {
        return _globalStates;
    }

    // Initialises and keeps the state; a key already present keeps its old state and the new one is
    // not initialised.
    void AddState(TStateKey stateKey, std::unique_ptr<State> state) {
        if (IsContainState(stateKey)) {
            Engine::Log::Warning("State <color=#F8F868>{0}</color> is already exist!!",
                                 StateKeyName(stateKey));
            return;
        }
        state->OnInit(*_owner, *this);
        _states.emplace_back(stateKey, std::move(state));
    }

    void LaunchWithState(TStateKey stateKey) { ChangeState(stateKey); }

    // Exits the current state, switches, then enters the new one; changing to the current state exits and
    // re-enters it. An unknown key only logs a warning.
    void ChangeState(TStateKey stateKey) {
        State* next = Find(stateKey);
        if (!next) {
            Engine::Log::Warning("State <color=#F8F868>{0}</color> Not Exist!!", StateKeyName(stateKey));
            return;
        }
        if (_currentState) _currentState->OnExit(*_owner, *this, false);
        _lastState = _currentState;
        _currentState = next;
        _currentStateKey = stateKey;
        next->OnEnter(*_owner, *this);
    }

    void Update(float dt) {
        if (_currentState) _currentState->OnUpdate(*_owner, *this, dt);
    }

    // Delivered at once, to the current state only; dropped when no state is current.
    void FireEvent(const void* sender, int eventId, const std::any& userdata = {}) {
        if (_currentState) _currentState->OnEvent(*this, sender, eventId, userdata);
    }

    void SetData(const std::string& key, std::any value) { _data[key] = std::move(value); }
    // The stored value, or an empty any.
    std::any GetData(const std::string& key) const {
        auto it = _data.find(key);
        return it == _data.end() ? std::any{} : it->second;
    }

    // Exits the current state (as a shutdown), destroys every state in order and empties the tables;
    // the current, last and key values stay as they were.
    void Shutdown() {
        if (_currentState) _currentState->OnExit(*_owner, *this, true);
        for (auto& [key, state] : _states) state->OnDestroy(*_owner, *this);
        for (auto& entry : _states) _retired.push_back(std::move(entry.second));
        _states.clear();
        _globalStates.clear();
        _data.clear();
        // The current and the last state stay reachable after a shutdown (a second one exits the current
        // state again), so a retired state is freed only once neither pointer names it.
        std::erase_if(_retired, [this](const std::unique_ptr<State>& s) {
            return s.get() != _currentState && s.get() != _lastState;
        });
    }

private:
    bool IsContainState(TStateKey key) const { return Find(key) != nullptr; }
    State* Find(TStateKey key) const {
        for (auto& [k, s] : _states)
            if (k == key) return s.get();
        return nullptr;
    }

    TOwner* _owner;
    std::vector<std::pair<TStateKey, std::unique_ptr<State>>> _states;
    std::vector<std::pair<TStateKey, std::unique_ptr<State>>> _globalStates;
    std::vector<std::unique_ptr<State>> _retired;
    std::unordered_map<std::string, std::any> _data;
    TStateKey _currentStateKey{};
    State* _currentState = nullptr;
    State* _lastState = nullptr;
    State* _currentGlobalState = nullptr;
};

}  // namespace KivGF::Fsm
