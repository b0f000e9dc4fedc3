#pragma once
// The object under the framework's root ("GameFramework") where a service keeps what it creates: made on
// first use, and again if it has gone.
#include <string>

#include "platform/engine/object/Object.h"

namespace Engine {
class Transform;
}

namespace Framework {

class InstanceRoot {
public:
    explicit InstanceRoot(std::string name) : _name(std::move(name)) {}
    Engine::Transform& Get();

private:
    std::string _name;
    Engine::Ref<Engine::Transform> _root;
};

}  // namespace Framework
