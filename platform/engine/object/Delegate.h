#pragma once
// Callbacks with an identity, and multicast lists of them. A callback made from an object and one of its
// member functions equals any other made from the same pair, so a handler can be removed by building it
// again; a callback made from a lambda equals only its own copies. Invocation walks a snapshot, so a
// handler may add or remove handlers (the change applies from the next invocation).
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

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
        _fn = [target, method](A... args) -> R { return (target->*method)(std::forward<A>(args)...); };
    }

    // From any callable; equal only to its own copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& fn) : _fn(std::forward<F>(fn)), _token(std::make_shared<char>()) {}

    R operator()(A... args) const { return _fn(std::forward<A>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    const void* Target() const { return _target; }

    bool operator==(const Delegate& o) const {
        if (_token || o._token) return _token == o._token;
        return _target == o._target && _type == o._type &&
               std::memcmp(_method, o._method, sizeof _method) == 0;
    }

private:
    std::function<R(A...)> _fn;
    const void* _target = nullptr;
    const std::type_info* _type = nullptr;
    alignas(void*) unsigned char _method[2 * sizeof(void*)] = {};
    std::shared_ptr<char> _token;
};

// A list of callbacks called in the order they were added. `Remove` takes out the last registration equal
// to the given one, as the game's handler lists do.
template <class... A>
class MulticastDelegate {
public:
    using Handler = Delegate<void(A...)>;

    void Add(Handler h) {
        if (h) _list.push_back(std::move(h));
    }
    bool Remove(const Handler& h) {
        for (auto it = _list.rbegin(); it != _list.rend(); ++it) {
            if (*it == h) {
                _list.erase(std::next(it).base());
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
        if (_list.empty()) return;
        auto snapshot = _list;
        for (auto& h : snapshot) h(args...);
    }
    void operator()(A... args) const { Invoke(args...); }
    void Clear() { _list.clear(); }
    bool Empty() const { return _list.empty(); }
    size_t Count() const { return _list.size(); }
    bool Contains(const Handler& h) const {
        for (auto& x : _list)
            if (x == h) return true;
        return false;
    }

private:
    std::vector<Handler> _list;
};

}  // namespace Engine
