/*
 * Links a component to its game object and the current World. Name, tag and active state are read
 * through the object, enable changes and routines go to the World, and text messages go to
 * handlers kept here. The object pointer is set on attaching, so a constructor must not use it.
 */
#include "platform/engine/object/Component.h"

#include "platform/engine/World.h"
#include "platform/engine/time/RoutineScheduler.h"

namespace Engine {

Component::~Component() {
    // An index of -1 means not listed; a component may also be destroyed when no World exists.
    if ((_listIndex[0] >= 0 || _listIndex[1] >= 0 || _listIndex[2] >= 0) && World::Exists())
        World::Current().RemoveFromLists(this);
}

const std::string& Component::name() const {
    return _gameObject->name();
}
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    // Changed before the World is told, so isActiveAndEnabled already gives the new answer.
    _enabled = value;
    World::Current().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject->activeInHierarchy()) return {};  // an inactive object runs no routines
    return RoutineHandle{World::Current().routines().Start(*this, std::move(routine))};
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) World::Current().routines().Stop(handle.id);
}

void Component::StopAllRoutines() {
    World::Current().routines().StopAll(*this);
}

void Component::RegisterMessage(std::string method, std::function<void(const std::string&)> handler) {
    _messages.emplace_back(std::move(method), std::move(handler));
}

bool Component::HandleMessage(const std::string& method, const std::string& argument) {
    bool handled = false;
    // A copy: a handler may register more.
    auto handlers = _messages;
    // Every handler with this name runs, in order of registration.
    for (auto& [name, fn] : handlers) {
        if (name == method) {
            fn(argument);
            handled = true;
        }
    }
    return handled;
}

}  // namespace Engine
