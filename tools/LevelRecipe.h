#pragma once
// Level authoring: a compact recipe (size, colours, where the born point, sell point, upgrade zone and
// bridge go, and groups of collections laid out in grids, rings or lines) becomes a level scene file
// with everything the game needs under its root "Level".
//
//   { "name": "Level1", "size": [24, 40], "ground": "#9EDB6E", "born": [0, 4],
//     "sell": [-7, 34], "upgrade": [7, 34],
//     "groups": [ { "template": "Coin", "grid": { "at": [-8, 10], "cols": 5, "rows": 2, "step": [4, 5] } },
//                 { "template": "Gem", "ring": { "at": [0, 22], "radius": 3, "count": 6 } },
//                 { "template": "Ingot", "line": { "from": [-6, 28], "to": [6, 28], "count": 4 } } ] }
//
// Positions are [x, z] on the ground; the level runs from z = 0 to its length, x from -width/2 to width/2.
#include <string>

#include <nlohmann/json.hpp>

namespace Tools {

// The scene file's text, or "" with the reason in `error`.
std::string AuthorLevel(const nlohmann::ordered_json& recipe, std::string& error);

// Where the templates of collection kinds live: "Assets/GameMain/Entities/Collections/<name>.prefab".
std::string CollectionTemplate(const std::string& name);

}  // namespace Tools
