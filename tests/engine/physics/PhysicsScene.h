#pragma once
// Small builders for physics tests: a world on the test fixtures (their Layers.json and Physics.json
// are the project's), ground, boxes, bodies, and a component that writes down trigger events.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/World.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace PhysicsTest {

inline Engine::WorldOptions Fixtures() {
    Engine::WorldOptions o;
    o.assetRoot = HOLE_TEST_FIXTURES;
    return o;
}

inline int Layer(const char* name) {
    return Engine::LayerMask::NameToLayer(name);
}

inline Engine::GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               const char* layer = "Default", bool trigger = false) {
    auto* go = Engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->SetLayer(Layer(layer));
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

// A 40 by 40 metre slab whose top is at y = 0.
inline Engine::GameObject* Ground() {
    return Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
}

inline Engine::Rigidbody* Body(Engine::GameObject* go, float mass = 1) {
    auto* rb = go->AddComponent<Engine::Rigidbody>();
    rb->SetMass(mass);
    return rb;
}

// Writes "Enter Other", "Stay Other", "Exit Other" (the other collider's object name) into a journal.
class TriggerLog : public Engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;  // prefixed when several logs share a journal
    std::function<void(const char*, Engine::Collider&)> react;

    void OnTriggerEnter(Engine::Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Engine::Collider& other) override { Note("Exit", other); }

    std::vector<std::string> own;  // when no shared journal is set

private:
    void Note(const char* what, Engine::Collider& other) {
        std::string line = (label.empty() ? "" : label + ": ") + what + " " + other.gameObject().name();
        (journal ? *journal : own).push_back(line);
        if (react) react(what, other);
    }
};

inline TriggerLog* Listen(Engine::GameObject* go, std::vector<std::string>* journal = nullptr,
                          std::string label = "") {
    auto* log = go->AddComponent<TriggerLog>();
    log->journal = journal;
    log->label = std::move(label);
    return log;
}

// Counts lines equal to `line`.
inline int Count(const std::vector<std::string>& lines, const std::string& line) {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
}

}  // namespace PhysicsTest
