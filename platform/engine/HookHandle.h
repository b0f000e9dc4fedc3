#pragma once
// A frame hook's registration, owned by whoever installed it: the hook is removed when the handle goes
// (or on Reset). A handle that outlives its world, or meets a later one, removes nothing. Move-only.
#include <cstdint>

namespace Engine {

class HookHandle {
public:
    HookHandle() = default;
    HookHandle(uint64_t worldSerial, int id) : _worldSerial(worldSerial), _id(id) {}
    ~HookHandle() { Reset(); }
    HookHandle(HookHandle&& other) noexcept;
    HookHandle& operator=(HookHandle&& other) noexcept;
    HookHandle(const HookHandle&) = delete;
    HookHandle& operator=(const HookHandle&) = delete;

    void Reset();
    explicit operator bool() const { return _id != 0; }

private:
    uint64_t _worldSerial = 0;
    int _id = 0;  // 0: none
};

}  // namespace Engine
