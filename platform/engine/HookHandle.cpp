/*
 * Moves and drops the registration; a moved-from handle is left at id 0, so the hook has one
 * owner.
 */
#include "platform/engine/HookHandle.h"

#include <utility>

#include "platform/engine/World.h"

namespace Engine {

HookHandle::HookHandle(HookHandle&& other) noexcept
    : _worldSerial(std::exchange(other._worldSerial, 0)), _id(std::exchange(other._id, 0)) {}

HookHandle& HookHandle::operator=(HookHandle&& other) noexcept {
    if (this != &other) {
        // The hook held so far is removed first; overwriting its id would leave it installed with
        // no owner.
        Reset();
        _worldSerial = std::exchange(other._worldSerial, 0);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void HookHandle::Reset() {
    if (_id && World::Exists() && World::Current().serial() == _worldSerial) World::Current().RemoveHook(_id);
    _worldSerial = 0;
    _id = 0;
}

}  // namespace Engine
