#include "platform/engine/object/ProcessWide.h"

#include <map>
#include <vector>

namespace Engine {

namespace {
struct Registry {
    std::map<int, std::function<void()>> resets;  // in registration order
    int next = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

int ProcessState::Register(std::function<void()> reset) {
    int id = Reg().next++;
    Reg().resets.emplace(id, std::move(reset));
    return id;
}

void ProcessState::Unregister(int id) {
    Reg().resets.erase(id);
}

void ProcessState::ResetAll() {
    // A reset may register or unregister others; walk a copy of the ids.
    std::vector<int> ids;
    for (auto& [id, fn] : Reg().resets) ids.push_back(id);
    for (int id : ids) {
        auto it = Reg().resets.find(id);
        if (it != Reg().resets.end()) it->second();
    }
}

}  // namespace Engine
