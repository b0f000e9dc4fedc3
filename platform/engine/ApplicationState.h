#pragma once
// The registered load-time hooks, read by the world.
#include <functional>
#include <vector>

namespace Engine {

struct LoadHook {
    int order;
    std::function<void()> fn;
};
std::vector<LoadHook>& LoadHooks();

}  // namespace Engine
