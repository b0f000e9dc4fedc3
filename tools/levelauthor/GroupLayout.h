#pragma once
// Where the items of one group of a level recipe go: grids, lines, rings and arcs, filled discs,
// spirals, random scatters and heaps (see LevelRecipe.h for the members of each).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelauthor/KindCatalog.h"

namespace Tools {

struct Spot {
    double x = 0, z = 0;
    double y = 0;  // above the ground: the upper layers of a heap
};

class GroupLayout {
public:
    // Whether an item of the group's kind can still go at (x, z) on layer height y: nothing else there.
    using Free = std::function<bool(double x, double z, double y)>;

    // The group's places; throws RecipeFields::Error naming what is wrong.
    static std::vector<Spot> Spots(const nlohmann::ordered_json& group, const std::string& where,
                                   const CollectionKind& kind, const Free& free);
};

}  // namespace Tools
