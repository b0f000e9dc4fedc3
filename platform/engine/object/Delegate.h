#pragma once
// Callbacks with an identity, and multicast lists of them. A callback made from an object and one of its
// member functions equals any other made from the same pair, so a handler can be removed by building it
// again; a callback made from a lambda equals only its own copies. Invocation walks a snapshot, so a
// handler may add or remove handlers (the change applies from the next invocation).
//
// A callback made from an engine object (a component, a game object) holds a weak Ref to it: once the
// object is gone the callback does nothing and a list drops it. Any other target is held as a raw
// pointer, and its owner takes the callback out before it goes (or holds a ScopedConnection).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/object/Object.h"
#include "platform/engine/object/ScopedConnection.h"

namespace Engine {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // From a target and one of its member functions.
    template <class T>
    Delegate(T* target, R (T::*method)(A...)) : _target(target), _type(&typeid(T)) {
        static_assert(sizeof(method) <= sizeof(_method));
        std::memcpy(_method, &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) {
                _object = Ref<Object>(static_cast<Object*>(target));
                _instanceId = target->GetInstanceID();  // an object born later at the same address differs
            }
            _fn = [ref = Ref<T>(target), method](A... args) -> R {
                if (T* live = ref.Get()) return (live->*method)(std::forward<A>(args)...);
                if constexpr (!std::is_void_v<R>) return R{};
            };
        } else {
            _fn = [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); };
        }
    }

    // From any callable; equal only to its own copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& fn) : _fn(std::forward<F>(fn)), _token(std::make_shared<char>()) {}

    // A callback of a gone object does nothing (and gives a default R).
    R operator()(A... args) const { return _fn(std::forward<A>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    const void* Target() const { return _target; }
    // True once the engine object it was made from is gone.
    bool Expired() const { return _instanceId != 0 && !_object.GetObject(); }

    bool operator==(const Delegate& o) const {
        if (_token || o._token) return _token == o._token;
        return _target == o._target && _instanceId == o._instanceId && _type == o._type &&
               std::memcmp(_method, o._method, sizeof _method) == 0;
    }

private:
    std::function<R(A...)> _fn;
    const void* _target = nullptr;
    int64_t _instanceId = 0;  // of an engine object target; 0 for any other
    Ref<Object> _object;
    const std::type_info* _type = nullptr;
    alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
    std::shared_ptr<char> _token;
};

// A list of callbacks called in the order they were added. `Remove` takes out the last registration equal
// to the given one, as the game's handler lists do; `Connect` adds one that its ScopedConnection takes
// out. Handlers of gone objects are skipped and dropped. A copy copies the handlers, not the
// connections.
template <class... A>
class MulticastDelegate {
public:
    using Handler = Delegate<void(A...)>;

    MulticastDelegate() = default;
    MulticastDelegate(const MulticastDelegate& o)
        : _core(o._core ? std::make_shared<Core>(*o._core) : nullptr) {}
    MulticastDelegate& operator=(const MulticastDelegate& o) {
        if (this != &o) _core = o._core ? std::make_shared<Core>(*o._core) : nullptr;
        return *this;
    }
    MulticastDelegate(MulticastDelegate&&) noexcept = default;
    MulticastDelegate& operator=(MulticastDelegate&&) noexcept = default;

    void Add(Handler h) { Register(std::move(h)); }
    // Adds `h` for as long as the returned connection lives.
    [[nodiscard]] ScopedConnection Connect(Handler h) {
        const uint64_t id = Register(std::move(h));
        if (!id) return {};
        return ScopedConnection(std::weak_ptr<void>(_core), id, &kOps);
    }
    bool Remove(const Handler& h) {
        if (!_core) return false;
        auto& list = _core->list;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->handler == h) {
                list.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    MulticastDelegate& operator+=(Handler h) {
        Add(std::move(h));
        return *this;
    }
    MulticastDelegate& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }
    void Invoke(A... args) const {
        if (!_core || _core->list.empty()) return;
        // The list stays alive even if a handler destroys its owner.
        const std::shared_ptr<Core> core = _core;
        const auto snapshot = core->list;
        bool expired = false;
        for (auto& e : snapshot) {
            if (e.handler.Expired()) {
                expired = true;
                continue;
            }
            e.handler(args...);
        }
        if (expired) std::erase_if(core->list, [](const Entry& e) { return e.handler.Expired(); });
    }
    void operator()(A... args) const { Invoke(args...); }
    void Clear() {
        if (_core) _core->list.clear();
    }
    bool Empty() const { return Count() == 0; }
    // Live registrations.
    size_t Count() const {
        if (!_core) return 0;
        return static_cast<size_t>(std::count_if(_core->list.begin(), _core->list.end(),
                                                 [](const Entry& e) { return !e.handler.Expired(); }));
    }
    bool Contains(const Handler& h) const {
        if (!_core) return false;
        for (auto& e : _core->list)
            if (e.handler == h && !e.handler.Expired()) return true;
        return false;
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
    };
    struct Core {
        std::vector<Entry> list;
        uint64_t nextId = 1;
    };

    uint64_t Register(Handler h) {
        if (!h || h.Expired()) return 0;
        if (!_core) _core = std::make_shared<Core>();
        const uint64_t id = _core->nextId++;
        _core->list.push_back({id, std::move(h)});
        return id;
    }
    static void RemoveById(void* list, uint64_t id) {
        std::erase_if(static_cast<Core*>(list)->list, [id](const Entry& e) { return e.id == id; });
    }
    static bool HasId(const void* list, uint64_t id) {
        const auto& entries = static_cast<const Core*>(list)->list;
        return std::any_of(entries.begin(), entries.end(),
                           [id](const Entry& e) { return e.id == id && !e.handler.Expired(); });
    }
    static constexpr ScopedConnection::Ops kOps{&RemoveById, &HasId};

    std::shared_ptr<Core> _core;  // shared with the connections, weakly
};

}  // namespace Engine
