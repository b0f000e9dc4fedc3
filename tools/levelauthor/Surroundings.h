#pragma once
// The world beyond a level's walls: land on every side, a little darker than the lane or of another
// colour so that the lane still reads, with a scatter of scenery templates (trees, rocks, fences...),
// static and without colliders, so that a view pulled against a wall shows a finished world.
//
//   "outside": { "colour": "#84C65A",        the land (default: the lane's ground, darker)
//                "pattern": "checker",       "checker" (default), "stripes" or "plain"
//                "tile": 10,                 metres of one pattern repeat (default: twice the lane's)
//                "scenery": ["Tree", "Tree", "Fence"],   templates of Assets/GameMain/Entities/Scenery;
//                                            one named twice stands twice as often; fences stand in
//                                            runs along the side walls
//                "seed": 1 }                 where they stand
//
// The land runs 60 m out at the sides, from 16 m behind the back wall and, in front, to the end of
// the bridge, where the next level begins, three times its size until the player gets there. The part
// behind the back wall is shown with the walls, only once the level is played: otherwise, behind a
// next level that is scaled up, it would lie under the far end of the level before and hide its hole.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tools {

class Surroundings {
public:
    using Json = nlohmann::ordered_json;

    struct Frame {
        double width = 0, length = 0;  // the lane inside the walls
        double wall = 0;               // the walls' thickness
        double bridge = 0;             // how far the bridge reaches beyond the far wall's inner face
        std::string ground;            // the lane's colour, "#RRGGBB"
        double checker = 4;            // the lane's pattern tile, metres
    };
    struct Nodes {
        Json land;    // a child of the level's root
        Json behind;  // a child of "Walls"
    };

    static constexpr double kSide = 60, kBehind = 16;

    // Throws RecipeFields::Error naming a wrong member of the recipe's "outside"; `scenery` lists the
    // templates there are.
    static Nodes Build(const Json& recipe, const Frame& frame, const std::vector<std::string>& scenery);

    // Where scenery templates live: "Assets/GameMain/Entities/Scenery/<name>.prefab".
    static std::string Template(const std::string& name);
};

}  // namespace Tools
