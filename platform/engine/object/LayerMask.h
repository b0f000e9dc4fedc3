#pragma once
// The 32 named layers of the project ("ProjectSettings/Layers.json" under the asset folder, read when a
// world first asks) and masks of them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class LayerMask {
public:
    static int NameToLayer(std::string_view name);  // -1 for an unknown name
    static std::string LayerToName(int layer);      // "" for an unnamed layer
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // What is wrong with "ProjectSettings/Layers.json" of the current world's assets, one line per
    // problem naming the file; the layer names log the same lines and leave those layers out.
    static std::vector<std::string> SettingsProblems();
};

}  // namespace Engine
