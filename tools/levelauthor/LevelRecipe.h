#pragma once
// Level authoring: a compact recipe becomes a level scene file with everything the game needs under its
// root "Level": the ground, walls, bridge, born point, collections, next items, sell point, upgrade zone,
// obstacles, ground patches and the land beyond the walls.
//
//   { "tier": 0,                   the level's place in play order: worth is multiplied by 25^tier
//     "worth": 600,                the level's total worth before that (optional): the templates'
//                                  worths are scaled to add up to it, each item to whole gold
//     "size": [16, 44],            width (x) and length (z) in metres
//     "ground": "#9EDB6E", "checker": 4, "wall": "#FFFFFF", "accent": "#FF8A5B", "bridge": "#F4C06A",
//     "born": [0, 4], "sell": [-5, 12], "upgrade": [5, 12],
//     "outside": { "colour": "#84C65A", "scenery": ["Tree", "Rock"], "seed": 3 },
//     "obstacles": [ { "rock": { "at": [0, 30], "size": 2 } }, { "fence": { "from": [-4, 20], "to": [4, 20] }
//     } ], "patches": [ { "at": [0, 30], "size": [8, 8], "colour": "#F2D98B", "round": true } ], "groups": [
//     { "template": "CoinCopper", "grid": { "at": [-6, 9], "cols": 5, "rows": 2, "step": [3, 3] } } ] }
//
// Positions are [x, z] on the ground; the level runs from z = 0 to its length, x from -width/2 to
// width/2, and the player looks along +z. Colours are "#RRGGBB"; "checker" is the ground's tile in metres
// (two squares a side); "accent" colours the obstacles' trim and the gate at the far end.
//
// Layouts of a group (every count at least 1):
//   grid {at, cols, rows, step [dx, dz]}         line {from, to, count}
//   ring {at, radius, count, from?, to?}          an arc from..to degrees when given (0 = +x, 90 = +z)
//   disc {at, radius, count}                      a filled disc, sunflower-fashion
//   spiral {at, radius, turns, count, inner?}     evenly spaced along the spiral, outwards from inner
//   scatter {at, size [w, d] | radius (+ inner), count, seed}   random free places in a box or a ring
//   pile {at, rings, layers?}                     a hexagon; with layers, a heap, each resting on the one
//   below
// A group may give its items one heading, "yaw" in degrees; otherwise they get a steady scatter. With
// "skip": true, the places of a group that are taken (or outside the walls) are left out, so that a
// carpet can be laid around what stands on it.
// Obstacles: rock, crate, pillar, tree {at, size}; fence, block {from, to} (block: "height" too).
//
// "outside" dresses the land beyond the walls (colour, pattern, scenery; see Surroundings.h).
//
// Collections keep 0.1 m clear of one another (resting bodies that touch keep each other awake; a heap's
// layers are the exception, and cost for it), may not overlap the obstacles, or the places of the born point,
// the sell point (its pad, machine, belt and money pile), the upgrade zone and the next items, and must lie
// inside the walls: the author says which one is in the way.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levelauthor/KindCatalog.h"

namespace Tools {

struct PlacedCollection {
    const CollectionKind* kind;
    std::string worth;  // what it sells for in this level, the decimal text the scene gives it
};

struct AuthoredLevel {
    std::string scene;  // the scene file's text
    int tier = 0;
    std::vector<PlacedCollection> collections;  // every collection placed, in scene order
};

// False with the reason in `error` when the recipe is wrong.
bool AuthorLevel(const nlohmann::ordered_json& recipe, const KindCatalog& kinds, AuthoredLevel& out,
                 std::string& error);

// Where the templates of collection kinds live: "Assets/GameMain/Entities/Collections/<name>.prefab".
std::string CollectionTemplate(const std::string& name);

// The scene templates every level instances.
inline constexpr const char* kSellPointTemplate = "Assets/GameMain/Entities/Level/SellPoint.prefab";
inline constexpr const char* kUpgradeZoneTemplate = "Assets/GameMain/Entities/Level/UpgradeZone.prefab";

}  // namespace Tools
