/*
 * Turns a level recipe in JSON into the text of a scene, along with the list of collections in it
 * and what each is worth. AuthorLevel runs a LevelBuilder, whose steps share two records of used
 * ground: `taken` for the fixed places and obstacles, `placed` for the collections. The frame has
 * to be read first, because the checks measure against it, and the fixed places and obstacles have
 * to be claimed before collections are laid, because those are tested against them. A broken rule
 * ends the work with a message, and AuthorLevel then hands back an empty result. Write lays the
 * finished tree out as text once all of it has passed.
 */
#include "tools/levelauthor/LevelRecipe.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/util/Decimal.h"
#include "tools/levelauthor/GroupLayout.h"
#include "tools/levelauthor/RecipeFields.h"

namespace Tools {

using Json = nlohmann::ordered_json;

namespace {

using F = RecipeFields;

// Only turns the heading of a fence or block from radians into the degrees a node's rotation
// holds.
constexpr double kPi = 3.14159265358979;

// ===================================================================================================
// [SECTION] places taken: what collections must keep clear of
// ===================================================================================================

// A circle, a box or a thick segment on the ground, with what it is for messages.
struct Taken {
    enum class Shape { Circle, Box, Segment } shape;
    double x0, z0, x1, z1;  // circle: centre and (radius, -); box: corners; segment: ends
    double r;               // circle: radius; segment: half its thickness
    std::string what;

    // Distance from (x, z) to the shape's edge; negative inside.
    double Distance(double x, double z) const {
        switch (shape) {
            case Shape::Circle:
                return std::hypot(x - x0, z - z0) - r;
            case Shape::Box: {
                // dx and dz are 0 while the point is between the two sides on that axis. For a box
                // from 0 to 2 on both axes, the point (3, 1) gives dx = 1, dz = 0 and so 1; the
                // point (0.5, 1) is inside and gives -0.5, the way to the nearest side.
                const double dx = std::max({x0 - x, 0.0, x - x1}), dz = std::max({z0 - z, 0.0, z - z1});
                const bool inside = x > x0 && x < x1 && z > z0 && z < z1;
                return inside ? -std::min({x - x0, x1 - x, z - z0, z1 - z}) : std::hypot(dx, dz);
            }
            case Shape::Segment: {
                const double vx = x1 - x0, vz = z1 - z0, len2 = vx * vx + vz * vz;
                // t is where the nearest point of the centre line lies, 0 at the first end and 1
                // at the second; clamping it gives the segment round ends. Ends that coincide
                // would divide by 0, so t is 0 then and the segment acts as a circle.
                const double t = len2 > 0 ? std::clamp(((x - x0) * vx + (z - z0) * vz) / len2, 0.0, 1.0) : 0;
                return std::hypot(x - (x0 + t * vx), z - (z0 + t * vz)) - r;
            }
        }
        return 0;
    }
};

Taken Circle(double x, double z, double r, std::string what) {
    return {Taken::Shape::Circle, x, z, 0, 0, r, std::move(what)};
}
Taken Box(double x0, double z0, double x1, double z1, std::string what) {
    // The corners have to come lowest first: Distance and Overlap both take x0 < x1 and z0 < z1
    // for granted.
    return {Taken::Shape::Box, x0, z0, x1, z1, 0, std::move(what)};
}
Taken Segment(double x0, double z0, double x1, double z1, double half, std::string what) {
    return {Taken::Shape::Segment, x0, z0, x1, z1, half, std::move(what)};
}

// Whether two places cut into each other (touching is allowed). Segments are walked in short steps.
bool Overlap(const Taken& a, const Taken& b) {
    // A circle cuts into the other place when its centre is nearer to that place's edge than its
    // radius. Circles of radius 2 and 2.8 with centres 4.8 apart give a distance of 2, which is
    // not below 2 - 1e-6, so they may touch; the small allowance absorbs rounding.
    if (a.shape == Taken::Shape::Circle) return b.Distance(a.x0, a.z0) < a.r - 1e-6;
    if (b.shape == Taken::Shape::Circle) return a.Distance(b.x0, b.z0) < b.r - 1e-6;
    if (a.shape == Taken::Shape::Box && b.shape == Taken::Shape::Box)
        return a.x0 < b.x1 && b.x0 < a.x1 && a.z0 < b.z1 && b.z0 < a.z1;
    // Circles and pairs of boxes have been answered above, so at least one of the two is a segment
    // here.
    const Taken& seg = a.shape == Taken::Shape::Segment ? a : b;
    const Taken& other = a.shape == Taken::Shape::Segment ? b : a;
    // Steps come out at 0.25 m or less: a segment 1 m long gets 5 steps of 0.2 m. The + 1 also
    // keeps `steps` above 0 for a very short segment, so that t below has something to divide by.
    const int steps = static_cast<int>(std::hypot(seg.x1 - seg.x0, seg.z1 - seg.z0) / 0.25) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // At each step the segment counts as a disc of its half thickness, tested the same way as
        // a circle above.
        if (other.Distance(seg.x0 + (seg.x1 - seg.x0) * t, seg.z0 + (seg.z1 - seg.z0) * t) < seg.r - 1e-6)
            return true;
    }
    return false;
}

// The sell point template's pad is centred on its point; its machine stands behind (+z) and its belt
// carries the money to a pile on its right (+x).
constexpr double kSellLeft = 2.8, kSellRight = 8.4, kSellFront = 2.8, kSellBack = 6.4;
// The same radius serves for the check against the level's edge and for the place kept clear of
// obstacles and collections.
constexpr double kUpgradeRadius = 2.8;
constexpr double kBornRadius = 2.0;  // the hole opens here: nothing lies in it at the start

// ===================================================================================================
// [SECTION] building blocks of the scene
// ===================================================================================================

double R3(double v) {
    // Whole millimetres keep the written numbers short. Anything finer is lost, so offsets meant
    // to show in the scene must be at least 0.001.
    return std::round(v * 1000) / 1000;
}

Json Vec(double x, double y, double z) {
    return Json::array({R3(x), R3(y), R3(z)});
}

// A negative `specular` means that the member is left out of the material.
Json Material(const std::string& colour, double specular = -1) {
    Json m = {{"color", colour}};
    if (specular >= 0) m["specular"] = specular;
    return m;
}

Json Drawn(const char* mesh, const Json& material, bool shadows = true) {
    // The renderer has to stay second: Patches reaches it as element 1 to mark it as ground.
    return Json::array(
        {Json{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
         Json{{"type", "MeshRenderer"},
              {"fields", {{"castShadows", shadows}, {"materials", Json::array({material})}}}}});
}

Json Node(const std::string& name, const Json& position, const Json& scale, Json components = Json::array()) {
    Json n = {{"name", name}, {"position", position}};
    // Callers pass Json(), a null value, for a node without a scale of its own; the member is then
    // left out, as an empty component list is. Children of such a node are measured in plain
    // metres.
    if (!scale.is_null()) n["scale"] = scale;
    if (!components.empty()) n["components"] = std::move(components);
    return n;
}

Json Yawed(Json node, double yaw) {
    // Degrees about the vertical axis. The node is taken by value, so the caller's own copy stays
    // as it was.
    node["rotation"] = Vec(0, yaw, 0);
    return node;
}

// A wall piece: drawn `height` high, its collider ten times taller so that nothing thrown up leaves.
// Walls cast no shadow: the renderer's round shadow under an object is as wide as the object is long.
Json Wall(const std::string& name, double x, double z, double sx, double sz, double height,
          const std::string& colour) {
    // The collider's numbers are in the cube's own units and grow with the node's scale. A wall
    // 0.8 high has its centre at 0.4; the collider is 10 * 0.8 = 8 m high with its centre 4.5 *
    // 0.8 = 3.6 above that, so it reaches from the ground to 8 m.
    Json comps = Drawn("Cube", Material(colour, 0.2), false);
    comps.push_back(
        {{"type", "BoxCollider"}, {"fields", {{"size", Vec(1, 10, 1)}, {"center", Vec(0, 4.5, 0)}}}});
    return Node(name, Vec(x, height / 2, z), Vec(sx, height, sz), comps);
}

// ===================================================================================================
// [SECTION] obstacles: static, on Default, so the ground's rule holds for them too
// ===================================================================================================

struct ObstacleOut {
    // An obstacle's scene node and the ground it covers, worked out together from the same recipe
    // values so that the checks match what is drawn.
    Json node;
    Taken taken;
};

ObstacleOut Obstacle(const Json& entry, size_t i, const std::string& accent, const std::string& wallColour) {
    const std::string where = "obstacles[" + std::to_string(i) + "]";
    // An entry is an object with a single member whose name is the kind, such as {"rock": {"at":
    // [3, 8], "size": 2}}. The code after each Fail relies on it not returning.
    if (!entry.is_object() || entry.size() != 1)
        F::Fail(where + ": expected one of rock, crate, pillar, tree, fence, block");
    const std::string kind = entry.begin().key();
    const Json& o = entry.begin().value();
    const std::string w = where + "." + kind;
    const std::string name = kind + " (" + std::to_string(i) + ")";
    if (kind == "rock" || kind == "crate" || kind == "pillar" || kind == "tree") {
        const auto [x, z] = F::Pair(o, "at", w);
        const double s = F::Need(o, "size", w);
        if (s <= 0) F::Fail(w + ".size: expected more than 0");
        // A heading that looks scattered but depends only on the index, so the same recipe gives
        // the same scene: obstacle 1 is turned by 71 degrees, obstacle 6 by 426 - 360 = 66. Only
        // the rock uses it.
        const double yaw = static_cast<double>((i * 71) % 360);
        if (kind == "rock") {
            Json comps = Drawn("Sphere", Material("#9AA3AE", 0.1));
            comps.push_back({{"type", "MeshCollider"}, {"fields", {{"mesh", "Sphere"}}}});
            // The rock is widest along its own x, where it measures `s`, so a circle of half that
            // covers it at any heading. It is set low, with part of the ball under the ground.
            return {Yawed(Node(name, Vec(x, 0.12 * s, z), Vec(s, 0.6 * s, 0.85 * s), comps), yaw),
                    Circle(x, z, 0.5 * s, "a rock")};
        }
        if (kind == "crate") {
            Json comps = Drawn("Cube", Material("#D39B5B", 0.2));
            comps.push_back({{"type", "BoxCollider"}});
            // The crate is left unturned because the place it claims is a box along the axes; a
            // heading would swing its corners out of that box.
            Json node = Node(name, Vec(x, s / 2, z), Vec(s, s, s), comps);
            node["children"] = Json::array(
                {Node("Band", Vec(0, 0, 0), Vec(1.02, 0.22, 1.02), Drawn("Cube", Material(accent, 0.3)))});
            return {node, Box(x - s / 2, z - s / 2, x + s / 2, z + s / 2, "a crate")};
        }
        if (kind == "pillar") {
            Json comps = Drawn("Cylinder", Material(accent, 0.4));
            comps.push_back({{"type", "MeshCollider"}, {"fields", {{"mesh", "Cylinder"}}}});
            // A pillar's height does not depend on `size`, which sets only its thickness. The cap
            // is a child and takes on the pillar's scale, so its 1.15 is a multiple of `s`, not
            // metres.
            Json node = Node(name, Vec(x, 1.2, z), Vec(s, 1.2, s), comps);
            node["children"] = Json::array({Node("Cap", Vec(0, 1, 0), Vec(1.15, 0.06, 1.15),
                                                 Drawn("Cylinder", Material(wallColour, 0.3)))});
            // The radius is that of the cap, the widest part: 1.15 * s / 2. With a size of 2 the
            // cap is 2.3 m across and the circle has a radius of 1.15.
            return {node, Circle(x, z, 0.575 * s, "a pillar")};
        }
        // The root has no scale, so the parts below give their sizes in metres. Trunk, Crown and
        // Top are only drawn; Block is an undrawn cylinder that does the colliding, and its height
        // stays the same for every size of tree.
        Json tree = Node(name, Vec(x, 0, z), Json());
        tree["children"] = Json::array(
            {Node("Trunk", Vec(0, 0.4 * s, 0), Vec(0.22 * s, 0.4 * s, 0.22 * s),
                  Drawn("Cylinder", Material("#8B5A2B", 0.1))),
             Node("Crown", Vec(0, 1.25 * s, 0), Vec(s, 0.9 * s, s),
                  Drawn("Sphere", Material("#4CBF56", 0.15))),
             Node("Top", Vec(0.12 * s, 1.75 * s, -0.08 * s), Vec(0.6 * s, 0.55 * s, 0.6 * s),
                  Drawn("Sphere", Material("#63D16B", 0.15))),
             Node("Block", Vec(0, 1, 0), Vec(0.8 * s, 1, 0.8 * s),
                  Json::array({{{"type", "MeshCollider"}, {"fields", {{"mesh", "Cylinder"}}}}}))});
        // The place taken is as wide as the crown, not the narrower collider, so that collections
        // do not start under the leaves.
        return {tree, Circle(x, z, 0.5 * s, "a tree")};
    }
    if (kind == "fence" || kind == "block") {
        const auto [x0, z0] = F::Pair(o, "from", w);
        const auto [x1, z1] = F::Pair(o, "to", w);
        const double len = std::hypot(x1 - x0, z1 - z0);
        // The least length also keeps the post count below at 2 or more, which the spacing of the
        // posts divides by.
        if (len < 0.5) F::Fail(w + ": from and to are less than 0.5 m apart");
        // x comes first in atan2 because the length runs along the node's own z: heading 0 points
        // to +z and 90 to +x. From [0, 0] to [3, 0] this is atan2(3, 0), which is 90 degrees.
        const double yaw = std::atan2(x1 - x0, z1 - z0) * 180 / kPi;
        const double cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
        if (kind == "block") {
            const double h = F::Num(o, "height", w, 0.8);
            Json comps = Drawn("Cube", Material(accent, 0.25), false);
            comps.push_back({{"type", "BoxCollider"}});
            // The cube is 0.8 longer than the line from end to end, so it reaches 0.4 m beyond
            // each of them, just as the segment does with its half thickness of 0.4.
            return {Yawed(Node(name, Vec(cx, h / 2, cz), Vec(0.8, h, len + 0.8), comps), yaw),
                    Segment(x0, z0, x1, z1, 0.4, "a block")};
        }
        // Posts at most 2 m apart along the fence's own z, two rails between them.
        Json parts = Json::array();
        // A fence of 5 m gets ceil(2.5) + 1 = 4 posts, 5 / 3 = 1.67 m apart, with one standing at
        // each end.
        const int posts = static_cast<int>(std::ceil(len / 2)) + 1;
        for (int p = 0; p < posts; ++p) {
            const double t = -len / 2 + len * p / (posts - 1);
            parts.push_back(Node("Post (" + std::to_string(p) + ")", Vec(0, 0.45, t), Vec(0.18, 0.45, 0.18),
                                 Drawn("Cylinder", Material(wallColour, 0.3))));
        }
        for (double y : {0.35, 0.72})
            parts.push_back(Node(y < 0.5 ? "RailLow" : "RailHigh", Vec(0, y, 0), Vec(0.08, 0.12, len),
                                 Drawn("Cube", Material(accent, 0.3), false)));
        // The node sits on the ground at the fence's middle and carries the heading, so posts,
        // rails and the collider can all be laid out straight along z. One box 1 m high stands in
        // for all the parts in collisions.
        Json fence = Yawed(Node(name, Vec(cx, 0, cz), Json()), yaw);
        fence["components"] =
            Json::array({{{"type", "BoxCollider"},
                          {"fields", {{"size", Vec(0.3, 1, len)}, {"center", Vec(0, 0.5, 0)}}}}});
        fence["children"] = parts;
        // A half thickness of 0.2 leaves 0.05 m beside the collider, which is 0.3 wide, and also
        // covers the end posts, since the segment's round ends reach past `from` and `to`.
        return {fence, Segment(x0, z0, x1, z1, 0.2, "a fence")};
    }
    F::Fail(where + ": unknown obstacle \"" + kind + "\" (rock, crate, pillar, tree, fence, block)");
}

// ===================================================================================================
// [SECTION] the level
// ===================================================================================================

// Resting bodies closer than their collision margins (0.04 m each) touch, and touching ones keep each
// other awake: every physics step then costs. Collections start this far apart.
constexpr double kClearance = 0.1;

// Placed collections, found by cell, so that checking a new one against the rest stays cheap.
class Placed {
public:
    // x and z are the centre, r the footprint's radius; y is the height of the underside and h the
    // height from there up.
    struct Item {
        double x, z, y, r, h;
        std::string what;
    };
    // Gives the first item found that is too close, or null when the spot is clear. The pointer
    // leads into `_items`, so it must not be kept over a later Add, which may move them.
    const Item* Overlapping(double x, double z, double y, double r, double h) const {
        // Looking one cell to each side is enough as long as two footprints and the clearance
        // together are no more than a cell: items two cells apart have at least one whole cell
        // between their centres.
        const auto [cx, cz] = Cell(x, z);
        for (int i = cx - 1; i <= cx + 1; ++i)
            for (int k = cz - 1; k <= cz + 1; ++k) {
                auto it = _cells.find({i, k});
                if (it == _cells.end()) continue;
                for (size_t n : it->second) {
                    const Item& o = _items[n];
                    // Items whose heights do not cross may share the same ground: one with its
                    // underside at 0.5 rests on one that starts at 0 and is 0.5 high. The
                    // clearance applies only to items side by side.
                    const bool stacked = y >= o.y + o.h - 1e-6 || o.y >= y + h - 1e-6;
                    if (!stacked && std::hypot(o.x - x, o.z - z) < o.r + r + kClearance - 1e-6) return &o;
                }
            }
        return nullptr;
    }
    void Add(Item item) {
        // This has to come before the item is stored: the present size is the index the item is
        // about to get, and its position is read before it is moved away.
        _cells[Cell(item.x, item.z)].push_back(_items.size());
        _items.push_back(std::move(item));
    }

private:
    static constexpr double kCell = 4.6;  // at least the two largest footprints and the clearance
    static std::pair<int, int> Cell(double x, double z) {
        // Rounding down, not towards 0, keeps cells left of 0 the same size as the others: x = -1
        // falls in cell -1 and x = 1 in cell 0.
        return {static_cast<int>(std::floor(x / kCell)), static_cast<int>(std::floor(z / kCell))};
    }
    std::vector<Item> _items;
    // Holds indices into `_items`, which stay right when that vector grows, where pointers would
    // not.
    std::map<std::pair<int, int>, std::vector<size_t>> _cells;
};

std::string Where(double x, double z) {
    auto t = [](double v) {
        // to_string writes six decimals, so "1.500000" becomes "1.5" and "2.000000" first "2." and
        // then "2". The zeros of a number such as 10 are kept, because the point stops the search.
        std::string s = std::to_string(R3(v) + 0.0);  // + 0.0: no "-0"
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return "[" + t(x) + ", " + t(z) + "]";
}

KivGF::Decimal WorthOf(const CollectionKind& kind, const std::string& where) {
    // Refusing 0 and less also means that the sum LevelWorth divides by is positive.
    KivGF::Decimal worth;
    if (!KivGF::Decimal::TryParse(kind.worth, worth) || worth <= KivGF::Decimal(0))
        F::Fail(where + ": " + kind.name + " has a worth that is no positive number: \"" + kind.worth + "\"");
    return worth;
}

// What one item of a kind sells for in this level: its template's worth, scaled so that the level's
// templates add up to `total` (when the recipe names one), times 25 to the tier, to the nearest whole
// gold and at least 1.
KivGF::Decimal LevelWorth(const KivGF::Decimal& base, const KivGF::Decimal* total, const KivGF::Decimal& sum,
                          int tier) {
    using KivGF::Decimal;
    Decimal w = base;
    // Each tier multiplies by 25, so tier 2 makes it 625 times the template's worth.
    for (int i = 0; i < tier; ++i) w = w * Decimal(25);
    // Without a total nothing is rounded, so at tier 0 the worth is the template's own.
    if (!total) return w;
    // Items of worth 3, 3 and 2 have a sum of 8; with a total of 100, the first kind comes to 3 *
    // 100 / 8 = 37.5, rounded to 38, and the other to 25. As each kind is rounded by itself, the
    // level adds up to 101 here, so the total is met only nearly.
    const Decimal exact = w * *total / sum;
    const int64_t whole = exact.ToInt64();
    const Decimal rounded =
        exact - Decimal(whole) >= Decimal::FromParts(false, 5, 1) ? Decimal(whole + 1) : Decimal(whole);
    // A kind worth very little beside the others could round to 0; it still sells for 1.
    return rounded < Decimal(1) ? Decimal(1) : rounded;
}

// Builds one level: `taken` and `placed` only grow, so a second level needs a new builder. The
// three references come first because AuthorLevel fills them by position, and what they refer to
// must outlive the builder. The level lies around x = 0, from -half to half, and runs along z from
// 0 to `length`.
struct LevelBuilder {
    const Json& recipe;
    const KindCatalog& kinds;
    AuthoredLevel& out;

    double width = 0, length = 0, half = 0;
    std::string ground, wall, accent, bridge;
    // Fixed places and obstacles, which block the ground at every height. Collections go into
    // `placed` instead, where they may be stacked.
    std::vector<Taken> taken;
    Placed placed;

    void ReadFrame() {
        if (!recipe.is_object()) F::Fail("a recipe is a JSON object");
        std::tie(width, length) = F::Pair(recipe, "size", "recipe");
        if (width < 4 || length < 10) F::Fail("size: at least [4, 10]");
        half = width / 2;
        if (auto t = recipe.find("tier"); t != recipe.end()) {
            // Read as what it is: 2^32 + 3 is no tier 3.
            const bool fits = t->is_number_unsigned() ? t->get<uint64_t>() <= 18
                                                      : t->is_number_integer() && t->get<int64_t>() >= 0 &&
                                                            t->get<int64_t>() <= 18;
            // A number written as 3.0 is refused too, since JSON reads it as a fraction type and
            // not as a whole number.
            if (!fits) F::Fail("tier: expected a whole number from 0 to 18");
            out.tier = static_cast<int>(t->get<int64_t>());
        }
        ground = F::Colour(recipe, "ground", "", "#9EDB6E");
        wall = F::Colour(recipe, "wall", "", "#FFFFFF");
        accent = F::Colour(recipe, "accent", "", "#FF8A5B");
        bridge = F::Colour(recipe, "bridge", "", "#F4C06A");
    }

    void Inside(const std::string& what, double x0, double z0, double x1, double z1) const {
        // The callers pass the box around a shape. The allowance lets a place lie exactly against
        // the edge in spite of rounding.
        if (x0 < -half - 1e-6 || x1 > half + 1e-6 || z0 < -1e-6 || z1 > length + 1e-6)
            F::Fail(what + " lies outside the level");
    }

    // The places of the born point, the sell point, the upgrade zone and the next items.
    void TakeFixedPlaces() {
        const auto [bx, bz] = F::Pair(recipe, "born", "recipe");
        const auto [sx, sz] = F::Pair(recipe, "sell", "recipe");
        const auto [ux, uz] = F::Pair(recipe, "upgrade", "recipe");
        Inside("the born point " + Where(bx, bz), bx - kBornRadius, bz - kBornRadius, bx + kBornRadius,
               bz + kBornRadius);
        Inside("the sell point " + Where(sx, sz) + " with its machine and money pile", sx - kSellLeft,
               sz - kSellFront, sx + kSellRight, sz + kSellBack);
        Inside("the upgrade zone " + Where(ux, uz), ux - kUpgradeRadius, uz - kUpgradeRadius,
               ux + kUpgradeRadius, uz + kUpgradeRadius);
        // Each claim is tested against those before it, so the fixed places are checked against
        // one another here as well. Since they come before the obstacles, a clash between the two
        // is reported as the obstacle's.
        Claim(Circle(bx, bz, kBornRadius, "the born point"));
        Claim(Box(sx - kSellLeft, sz - kSellFront, sx + kSellRight, sz + kSellBack, "the sell point"));
        Claim(Circle(ux, uz, kUpgradeRadius, "the upgrade zone"));
        // The last 5.5 m of the middle are kept free for NextItemsNode, which puts its two items 3
        // m before the far end at x = -2 and 2. In a level 20 m long the box runs from z = 14.5 to
        // 20 and the items stand at 17.
        Claim(Box(-4, length - 5.5, 4, length, "the next items"));
    }

    // A new place must not cut into one taken before.
    void Claim(Taken t) {
        // The place is recorded only after it has passed, or it would be found to lie on itself.
        for (const Taken& o : taken)
            if (Overlap(t, o)) F::Fail(t.what + " lies on " + o.what);
        taken.push_back(std::move(t));
    }

    Json Obstacles() {
        Json nodes = Json::array();
        auto list = recipe.find("obstacles");
        if (list == recipe.end()) return nodes;
        if (!list->is_array()) F::Fail("obstacles: expected a list");
        for (size_t i = 0; i < list->size(); ++i) {
            ObstacleOut o = Obstacle((*list)[i], i, accent, wall);
            const Taken& t = o.taken;
            const std::string w = "obstacles[" + std::to_string(i) + "] (" + t.what + ")";
            // A segment may run in any direction, so its lowest and highest ends are picked for
            // each axis and widened by the half thickness.
            if (t.shape == Taken::Shape::Box)
                Inside(w, t.x0, t.z0, t.x1, t.z1);
            else if (t.shape == Taken::Shape::Circle)
                Inside(w, t.x0 - t.r, t.z0 - t.r, t.x0 + t.r, t.z0 + t.r);
            else
                Inside(w, std::min(t.x0, t.x1) - t.r, std::min(t.z0, t.z1) - t.r, std::max(t.x0, t.x1) + t.r,
                       std::max(t.z0, t.z1) + t.r);
            // The name gains its place in the list before the claim, so that this check and the
            // later ones on collections say which entry is meant, for instance "obstacles[3] (a
            // rock)".
            o.taken.what = w;
            Claim(o.taken);
            nodes.push_back(o.node);
        }
        return nodes;
    }

    Json Patches() const {
        // Patches are only drawn: they claim no place, so collections and obstacles may stand on
        // them.
        Json nodes = Json::array();
        auto list = recipe.find("patches");
        if (list == recipe.end()) return nodes;
        if (!list->is_array()) F::Fail("patches: expected a list");
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& p = (*list)[i];
            const std::string w = "patches[" + std::to_string(i) + "]";
            if (!p.is_object()) F::Fail(w + ": expected an object");
            const auto [x, z] = F::Pair(p, "at", w);
            const auto [sw, sd] = F::Pair(p, "size", w);
            auto r = p.find("round");
            if (r != p.end() && !r->is_boolean()) F::Fail(w + ".round: expected true or false");
            const bool round = r != p.end() && r->get<bool>();
            Json comps =
                Drawn(round ? "Disc" : "Plane", Material(F::Colour(p, "colour", w, "#F2D98B"), 0.05), false);
            // Element 1 is the MeshRenderer, by the order in which Drawn builds the pair.
            comps[1]["fields"]["ground"] = true;  // cut by the hole's opening like the ground itself
            // Patches are drawn in order a hair apart, so that one laid over another wins.
            nodes.push_back(Node("Patch (" + std::to_string(i) + ")",
                                 Vec(x, 0.004 + 0.002 * static_cast<double>(i), z), Vec(sw, 1, sd), comps));
        }
        return nodes;
    }

    // The quiet counterpart of Check: GroupLayout uses it to try out spots, where a refusal is no
    // error. It leaves out Check's small allowance at the taken places, so a spot accepted here is
    // not turned down there for rounding.
    bool Free(double x, double z, double y, const CollectionKind& k) const {
        const double r = k.footprint;
        if (std::abs(x) > half - r || z < r || z > length - r) return false;
        // The height plays no part against taken places, so nothing may be set above an obstacle
        // either; only collections can carry one another.
        for (const Taken& t : taken)
            if (t.Distance(x, z) < r) return false;
        return !placed.Overlapping(x, z, y, r, k.height);
    }

    // `kind` points into the catalogue, which has to outlive the list; `yaw` is in degrees.
    struct Item {
        const CollectionKind* kind;
        Spot spot;
        double yaw;
    };

    // Every group's items, placed and checked; their worth is known once all are there.
    std::vector<Item> PlaceGroups() {
        std::vector<Item> items;
        auto groups = recipe.find("groups");
        if (groups == recipe.end() || !groups->is_array() || groups->empty())
            F::Fail("groups: expected a list of collection groups");
        for (size_t gi = 0; gi < groups->size(); ++gi) {
            const Json& g = (*groups)[gi];
            const std::string where = "groups[" + std::to_string(gi) + "]";
            if (!g.is_object()) F::Fail(where + ": expected an object");
            auto t = g.find("template");
            if (t == g.end() || !t->is_string())
                F::Fail(where + ".template: expected a collection template name");
            const CollectionKind* kind = kinds.Find(t->get<std::string>());
            if (!kind) F::Fail(where + ".template: no collection template \"" + t->get<std::string>() + "\"");
            // Called only for its check, while the group's name is at hand for the message.
            // Collections later calls it with an empty name, which is fine because a bad worth has
            // been stopped here.
            WorthOf(*kind, where);
            const bool fixedYaw = g.contains("yaw");
            const double yaw = F::Num(g, "yaw", where, 0);
            // This sees the groups laid before but not the spots of the group in hand, since those
            // join `placed` only after Spots has returned; the Check below tests them against each
            // other.
            auto free = [&](double x, double z, double y) { return Free(x, z, y, *kind); };
            const std::vector<Spot> spots = GroupLayout::Spots(g, where, *kind, free);
            // The count covers all groups so far along with this one, and is tested before any of
            // its items is placed.
            F::Within(int64_t(items.size() + spots.size()), where);
            for (const Spot& s : spots) {
                // This has to come before the Add below, or the item would be found too close to
                // itself.
                Check(*kind, s, where);
                // Counts over all groups, in the order Collections writes its nodes, so the number
                // in a message is the one in the node's name. It also sets the scattered heading:
                // item 8 is turned by 8 * 47 = 376, that is 16 degrees.
                const int n = static_cast<int>(items.size());
                placed.Add({s.x, s.z, s.y, kind->footprint, kind->height,
                            kind->name + " (" + std::to_string(n) + ") at " + Where(s.x, s.z)});
                // A steady scatter of headings unless the group gives one.
                items.push_back({kind, s, fixedYaw ? yaw : static_cast<double>((n * 47) % 360)});
            }
        }
        return items;
    }

    Json Collections() {
        const std::vector<Item> items = PlaceGroups();
        KivGF::Decimal sum, total;
        // Every item counts, not every kind once, so a kind lying there ten times weighs ten times
        // in the sum. That is why all groups have to be placed before any worth can be set.
        for (const Item& i : items) sum = sum + WorthOf(*i.kind, "");
        const bool scaled = recipe.contains("worth");
        if (scaled) {
            const double w = F::Num(recipe, "worth", "recipe", 0);
            if (w < 1) F::Fail("worth: expected a total of at least 1");
            total = KivGF::Decimal::FromDouble(w);
        }
        // One worth for each kind, worked out at its first item. The map is only looked up by
        // pointer and not walked, so the order of the pointers does not reach the scene.
        std::map<const CollectionKind*, std::string> worths;
        for (const Item& i : items)
            if (!worths.contains(i.kind))
                worths[i.kind] =
                    LevelWorth(WorthOf(*i.kind, ""), scaled ? &total : nullptr, sum, out.tier).ToString();
        Json nodes = Json::array();
        for (const Item& i : items) {
            const std::string& worth = worths[i.kind];
            Json node = {{"template", CollectionTemplate(i.kind->name)},
                         {"name", i.kind->name + " (" + std::to_string(nodes.size()) + ")"},
                         {"position", Vec(i.spot.x, i.spot.y, i.spot.z)},
                         {"rotation", Vec(0, i.yaw, 0)}};
            // An instance carries its own worth only where the text differs from the template's;
            // otherwise the template's value holds.
            if (worth != i.kind->worth)
                node["overrides"] = Json::array(
                    {{{"components",
                       Json::array({{{"type", i.kind->type}, {"fields", {{"_worth", worth}}}}})}}});
            nodes.push_back(node);
            // Kept in step with `nodes`, so the list comes out in scene order with the worth each
            // item has in this level.
            out.collections.push_back({i.kind, worth});
        }
        return nodes;
    }

    void Check(const CollectionKind& k, const Spot& s, const std::string& where) const {
        // Stops the level with a message at the first rule the spot breaks: the level's edge, then
        // the taken places, then the collections laid before. Spots is not relied on for any of
        // these.
        const double r = k.footprint;
        const std::string what = where + ": " + k.name + " at " + Where(s.x, s.z);
        if (std::abs(s.x) > half - r || s.z < r || s.z > length - r)
            F::Fail(what + " lies outside the level");
        for (const Taken& t : taken)
            if (t.Distance(s.x, s.z) < r - 1e-6) F::Fail(what + " lies on " + t.what);
        if (const Placed::Item* o = placed.Overlapping(s.x, s.z, s.y, r, k.height))
            F::Fail(what + " is closer than 0.1 m to " + o->what);
    }

    Json GroundNode() const {
        const double checker = F::Num(recipe, "checker", "recipe", 4);
        // The texture's repeats below are divided by this: a level 20 m wide with a checker of 4
        // repeats it 5 times across.
        if (checker <= 0) F::Fail("checker: expected more than 0");
        Json material = Material(ground, 0.05);
        material["texture"] = "Builtin/Checker";
        material["_MainTex_ST"] = Json::array({R3(width / checker), R3(length / checker), 0, 0});
        // The ground stands on Default: it stops resting objects and lets those in the hole through. Its
        // collider is a slab whose top is the ground's surface.
        Json parts = Json::array(
            {Json{{"type", "MeshFilter"}, {"fields", {{"mesh", "Plane"}}}},
             Json{{"type", "MeshRenderer"},
                  {"fields", {{"ground", true}, {"castShadows", false}, {"materials", {material}}}}},
             Json{{"type", "BoxCollider"}, {"fields", {{"center", Vec(0, -0.5, 0)}}}}});
        // The node sits halfway along because the level starts at z = 0; the plane is stretched to
        // the level's size.
        return Node("Ground", Vec(0, 0, length / 2), Vec(width, 1, length), parts);
    }

    // Walls all round; the far one has a gate, in the accent colour, where the bridge leaves.
    Json WallsNode() const {
        // `side` is the piece of far wall on each side of the gate: for a width of 20 it is 7,
        // with the gate from -3 to 3. It stays above 0 because the sell point needs 2.8 + 8.4 =
        // 11.2 m of width, and TakeFixedPlaces has refused narrower levels before this runs.
        const double t = 0.6, h = 0.8, gate = 6, side = (width - gate) / 2;
        // The walls stand outside the ground, their inner faces on its edge, so they take nothing
        // from the space the checks allow. The two long ones reach one thickness further at both
        // ends to close the corners.
        Json walls = Json::array({Wall("WallLeft", -half - t / 2, length / 2, t, length + 2 * t, h, wall),
                                  Wall("WallRight", half + t / 2, length / 2, t, length + 2 * t, h, wall),
                                  Wall("WallBack", 0, -t / 2, width, t, h, wall),
                                  Wall("WallFarLeft", -half + side / 2, length + t / 2, side, t, h, wall),
                                  Wall("WallFarRight", half - side / 2, length + t / 2, side, t, h, wall),
                                  Wall("Gate", 0, length + t / 2, gate, t, h * 0.6, accent)});
        return {{"name", "Walls"}, {"active", false}, {"children", walls}};
    }

    // The bridge leaves the far end; its pieces grow one after another when the way opens, each from
    // nothing to scale 1, so the plank is the piece's unscaled child.
    Json BridgeNode() const {
        constexpr int kPieces = 8;
        constexpr double kPiece = 2.2;
        Json pieces = Json::array();
        // Piece i is centred at length + 2.2 * (i + 0.5), so the first starts at the level's edge
        // and the last ends 17.6 m beyond it, where BridgeEnd stands. Planks are 0.1 shorter than
        // their piece, which leaves a gap, and 0.5 thick with the centre at -0.25, so their tops
        // are level with the ground.
        for (int i = 0; i < kPieces; ++i) {
            Json comps = Drawn("Cube", Material(i % 2 ? bridge : wall, 0.2), false);
            comps.push_back({{"type", "BoxCollider"}});
            Json plank = Node("Plank", Vec(0, 0, 0), Vec(5, 0.5, kPiece - 0.1), comps);
            Json piece =
                Node("Piece (" + std::to_string(i) + ")", Vec(0, -0.25, length + kPiece * (i + 0.5)), Json());
            piece["children"] = Json::array({plank});
            pieces.push_back(piece);
        }
        return {{"name", "Bridge"},
                {"components", Json::array({{{"type", "Bridge"}}})},
                {"children", Json::array({Node("BridgeStart", Vec(0, 0, length - 1), Json()),
                                          Node("BridgeEnd", Vec(0, 0, length + kPiece * kPieces), Json()),
                                          {{"name", "BridgeItems"}, {"children", pieces}}})}};
    }

    // One next item per language group, hidden below the ground until enough is collected.
    Json NextItemsNode() const {
        // The two items differ only in name, language and side, and both start inactive. Their
        // positions must stay within the place TakeFixedPlaces claims for the next items.
        auto next = [&](const char* name, const char* language, double x) {
            Json item = {
                {"template", CollectionTemplate("NextItem")},
                {"name", name},
                {"active", false},
                {"position", Vec(x, 0, length - 3)},
                {"overrides",
                 Json::array({{{"components", Json::array({{{"type", "NextItem"},
                                                            {"fields", {{"Language", language}}}}})}}})}};
            return item;
        };
        return {{"name", "NextItems"},
                {"children", Json::array({next("NextItemEN", "English", -2),
                                          next("NextItemCN", "ChineseSimplified", 2)})}};
    }

    Json Level() {
        // The order matters: the frame sets the bounds the checks use, and the fixed places and
        // obstacles must be in `taken` before Collections looks for free ground.
        ReadFrame();
        TakeFixedPlaces();
        const Json obstacles = Obstacles();
        const Json patches = Patches();
        const Json collections = Collections();
        // Read once more for the nodes, since `taken` holds only shapes and names to check
        // against.
        const auto [bx, bz] = F::Pair(recipe, "born", "recipe");
        const auto [sx, sz] = F::Pair(recipe, "sell", "recipe");
        const auto [ux, uz] = F::Pair(recipe, "upgrade", "recipe");
        Json kids = Json::array(
            {GroundNode(), WallsNode(), BridgeNode(),
             Node("BornPoint", Vec(bx, 0, bz), Json(), Json::array({{{"type", "PlayerBornPosition"}}}))});
        // Groups without content are left out rather than written as empty nodes.
        if (!patches.empty()) kids.push_back({{"name", "Patches"}, {"children", patches}});
        if (!obstacles.empty()) kids.push_back({{"name", "Obstacles"}, {"children", obstacles}});
        kids.push_back({{"name", "Collections"}, {"children", collections}});
        kids.push_back(NextItemsNode());
        kids.push_back(
            {{"template", kSellPointTemplate}, {"name", "SellPoint"}, {"position", Vec(sx, 0, sz)}});
        kids.push_back(
            {{"template", kUpgradeZoneTemplate}, {"name", "UpgradeZone"}, {"position", Vec(ux, 0, uz)}});
        return {{"objects", Json::array({{{"name", "Level"}, {"children", kids}}})}};
    }
};

// ===================================================================================================
// [SECTION] writing: indented, with short values and every template instance on one line
// ===================================================================================================

void Write(const Json& j, int indent, std::string& out) {
    // The one-line form is made first because its length decides whether the value is split.
    const std::string flat = j.dump();
    const bool instance = j.is_object() && j.contains("template");
    // With 95 characters at an indent of 6 the sum is 101, so the value is split. A template
    // instance stays on one line however long it is. The member's name and the comma are not
    // counted, so a line may run somewhat over 100.
    if (!j.is_structured() || j.empty() || instance || flat.size() + static_cast<size_t>(indent) <= 100) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<size_t>(indent) + 1, ' ');
    out += j.is_array() ? "[\n" : "{\n";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++n) {
        out += pad;
        // Going through Json quotes the name and escapes what needs it.
        if (j.is_object()) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 1, out);
        out += n + 1 < j.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

std::string CollectionTemplate(const std::string& name) {
    // Only puts the path together; whether there is such a template is not looked up here.
    return "Assets/GameMain/Entities/Collections/" + name + ".prefab";
}

bool AuthorLevel(const Json& recipe, const KindCatalog& kinds, AuthoredLevel& out, std::string& error) {
    // Clears what an earlier call left. The builder then fills the tier and the collections as it
    // goes, which is why both handlers below clear it again: the caller gets a whole level or an
    // empty one. `error` is written only on failure.
    out = AuthoredLevel{};
    try {
        LevelBuilder builder{recipe, kinds, out};
        const Json level = builder.Level();
        Write(level, 0, out.scene);
        out.scene += "\n";
        return true;
    } catch (const F::Error& e) {
        error = e.what;
        out = AuthoredLevel{};
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A member read without its own check: still a broken recipe, not a crash of the tool.
        error = std::string("the recipe has a member of the wrong type (") + e.what() + ")";
        out = AuthoredLevel{};
        return false;
    }
}

}  // namespace Tools
