#pragma once
// A registration in a callback list that takes itself out when it goes, so a subscriber that dies before
// the source is never called back; a source that died first leaves nothing to take out. The subscriber
// owns it as a member. Move-only.
//
//   _follow = mover.MoverTransformUpdateEvent.Connect({this, &PlayerEntity::MoverHandler});
#include <cstdint>
#include <memory>
#include <utility>

namespace Engine {

class ScopedConnection {
public:
    // How a kind of list takes out and finds a registration by its id.
    struct Ops {
        void (*remove)(void* list, uint64_t id);
        bool (*has)(const void* list, uint64_t id);
    };

    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<void> list, uint64_t id, const Ops* ops)
        : _list(std::move(list)), _id(id), _ops(ops) {}
    ~ScopedConnection() { Reset(); }
    ScopedConnection(ScopedConnection&& other) noexcept
        : _list(std::move(other._list)), _id(std::exchange(other._id, 0)), _ops(other._ops) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            _list = std::move(other._list);
            _id = std::exchange(other._id, 0);
            _ops = other._ops;
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    // Takes the registration out now; nothing when the source is gone or it was taken out already.
    void Reset() {
        if (auto list = _list.lock(); list && _id) _ops->remove(list.get(), _id);
        _list.reset();
        _id = 0;
    }
    // Whether the source is alive and still holds the registration.
    bool Connected() const {
        auto list = _list.lock();
        return list && _id && _ops->has(list.get(), _id);
    }
    explicit operator bool() const { return Connected(); }

private:
    std::weak_ptr<void> _list;
    uint64_t _id = 0;  // 0: none
    const Ops* _ops = nullptr;
};

}  // namespace Engine
