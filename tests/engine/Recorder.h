/*
 * Turns lifecycle calls into lines such as "A.Update" in a journal that several components can
 * share, so a test can compare call order across objects. Recorder holds the journal by plain
 * pointer and writes up to OnDestroy, so the journal must outlive the components.
 */
#pragma once
// A component that writes every lifecycle call into a shared journal, for tests of the call order.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/GameObject.h"

namespace EngineTest {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        // A moved-from vector need not be empty, so the clear makes sure the next Take holds only
        // new lines.
        lines.clear();
        return out;
    }
};

class Recorder : public Engine::Component {
public:
    Recorder() = default;
    Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}

    Journal* journal = nullptr;
    std::string label = "?";
    std::function<void(Recorder&)> onUpdate;

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        // Runs after the line is written, so whatever the hook causes is listed after this Update.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Log(focus ? "Focus" : "Unfocus"); }

private:
    void Log(const char* what) {
        if (journal) journal->Add(label + "." + what);
    }
};

}  // namespace EngineTest
