#include "tools/levelauthor/Surroundings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "tools/levelauthor/RecipeFields.h"
#include "tools/levelauthor/SceneJson.h"

namespace Tools {

namespace {

using Json = nlohmann::ordered_json;
using F = RecipeFields;
using namespace SceneJson;

// Scenery keeps this far from the walls, and from one another.
constexpr double kNearWall = 2.2, kApart = 3.2;
// Fences stand in short runs along the side walls, this far out; a run is two 4 m segments.
constexpr double kFenceOut = 1.6, kFenceSegment = 4, kFenceEvery = 36;
// The bridge reaches this far to each side of the lane's middle; the land in front keeps clear of it.
constexpr double kBridgeHalf = 4;

std::string Darker(const std::string& colour) {
    unsigned r = 0, g = 0, b = 0;
    if (std::sscanf(colour.c_str(), "#%02x%02x%02x", &r, &g, &b) != 3) return colour;
    char out[8];
    // A tenth darker and a touch warmer: it reads as the same land, further from the player.
    std::snprintf(out, sizeof out, "#%02X%02X%02X", static_cast<unsigned>(r * 0.9),
                  static_cast<unsigned>(g * 0.86), static_cast<unsigned>(b * 0.82));
    return out;
}

struct Look {
    std::string colour, texture;
    double tile = 8;
};

double Phase(double v, double tile) {
    return R3(v / tile - std::floor(v / tile));
}

// A piece of land from (x0, z0) to (x1, z1); its pattern lines up with its neighbours'.
Json Land(const std::string& name, double x0, double z0, double x1, double z1, const Look& look) {
    Json material = Material(look.colour, 0.05);
    if (!look.texture.empty()) {
        material["texture"] = look.texture;
        material["_MainTex_ST"] = Json::array({R3((x1 - x0) / look.tile), R3((z1 - z0) / look.tile),
                                               Phase(x0, look.tile), Phase(z0, look.tile)});
    }
    // Ground that no opening cuts: a hole driving along a wall is not seen through it beyond the wall.
    const Json components = Json::array(
        {Json{{"type", "MeshFilter"}, {"fields", {{"mesh", "Plane"}}}}, Json{{"type", "MeshRenderer"},
                                                                             {"fields",
                                                                              {{"ground", true},
                                                                               {"cutByOpenings", false},
                                                                               {"castShadows", false},
                                                                               {"materials", {material}}}}}});
    return Node(name, Vec((x0 + x1) / 2, 0, (z0 + z1) / 2), Vec(x1 - x0, 1, z1 - z0), components);
}

struct Placed {
    std::string kind;
    double x, z, yaw, scale;
};

class Planter {
public:
    Planter(std::vector<std::string> kinds, uint32_t seed) : _kinds(std::move(kinds)), _rng(seed) {
        _fence = std::find(_kinds.begin(), _kinds.end(), "Fence") != _kinds.end();
        std::erase(_kinds, "Fence");
    }

    double Unit() { return static_cast<double>(_rng() >> 8) / 16777216.0; }

    // One of the free-standing kinds at (x, z), unless another stands too near.
    void Plant(double x, double z) {
        if (_kinds.empty()) return;
        for (const Placed& p : _placed)
            if (std::hypot(p.x - x, p.z - z) < kApart) return;
        const std::string& kind = _kinds[static_cast<size_t>(Unit() * static_cast<double>(_kinds.size()))];
        _placed.push_back({kind, x, z, std::floor(Unit() * 360), R3(0.85 + 0.4 * Unit())});
    }
    // A run of fence segments along z from `z0`, at x.
    void Fence(double x, double z0, int segments) {
        if (!_fence) return;
        for (int i = 0; i < segments; ++i)
            _placed.push_back({"Fence", x, z0 + kFenceSegment * (i + 0.5), 0, 1});
    }
    bool fences() const { return _fence; }

    std::vector<Placed> Take() { return std::exchange(_placed, {}); }

private:
    std::vector<std::string> _kinds;
    bool _fence = false;
    std::mt19937 _rng;
    std::vector<Placed> _placed;
};

Json Instances(const std::vector<Placed>& placed, const std::string& prefix) {
    Json out = Json::array();
    for (const Placed& p : placed) {
        Json node = {{"template", Surroundings::Template(p.kind)},
                     {"name", prefix + p.kind + " (" + std::to_string(out.size()) + ")"},
                     {"position", Vec(p.x, 0, p.z)},
                     {"rotation", Vec(0, p.yaw, 0)}};
        if (p.scale != 1) node["scale"] = p.scale;
        out.push_back(node);
    }
    return out;
}

// Along both side walls: a few metres apart, most near the wall where the view sees them, fewer
// further out; fence runs beside the wall now and then.
void PlantSides(Planter& planter, const Surroundings::Frame& f) {
    const double edge = f.width / 2 + f.wall;
    for (double side : {-1.0, 1.0}) {
        for (double z = 2 + 4 * planter.Unit(); z < f.length - 1; z += 5 + 3 * planter.Unit()) {
            const double out =
                kNearWall + (planter.fences() ? kFenceOut : 0) + 12 * std::pow(planter.Unit(), 1.6);
            planter.Plant(side * (edge + out), z);
        }
        for (double z = 6 + 10 * planter.Unit(); z + 2 * kFenceSegment < f.length; z += kFenceEvery)
            planter.Fence(side * (edge + kFenceOut), z, 2);
    }
}

// Beside the bridge, between the far wall and the next level.
void PlantFront(Planter& planter, const Surroundings::Frame& f) {
    const double far = f.length + f.wall;
    for (int i = 0; i < 10; ++i) {
        const double x = (kBridgeHalf + (f.width / 2 + 10 - kBridgeHalf) * planter.Unit()) * (i % 2 ? 1 : -1);
        planter.Plant(x, far + 2 + (f.bridge - f.wall - 4) * planter.Unit());
    }
}

// Behind the back wall, off the lane's line so nothing stands between the camera and the hole.
void PlantBehind(Planter& planter, const Surroundings::Frame& f) {
    for (int i = 0; i < 10; ++i) {
        const double x = (f.width / 2 + 1 + 12 * planter.Unit()) * (i % 2 ? 1 : -1);
        planter.Plant(x, -f.wall - 2.5 - (Surroundings::kBehind - 6) * planter.Unit());
    }
}

Look ReadLook(const Json& outside, const Surroundings::Frame& f) {
    Look look;
    look.colour = F::Colour(outside, "colour", "outside", Darker(f.ground).c_str());
    const std::string pattern = outside.value("pattern", Json("checker")).is_string()
                                    ? outside.value("pattern", std::string("checker"))
                                    : std::string("?");
    if (pattern == "checker")
        look.texture = "Builtin/Checker";
    else if (pattern == "stripes")
        look.texture = "Builtin/Stripes";
    else if (pattern != "plain")
        F::Fail("outside.pattern: expected \"checker\", \"stripes\" or \"plain\"");
    look.tile = F::Num(outside, "tile", "outside", 2 * f.checker);
    if (look.tile <= 0) F::Fail("outside.tile: expected more than 0");
    return look;
}

std::vector<std::string> ReadScenery(const Json& outside, const std::vector<std::string>& known) {
    std::vector<std::string> kinds;
    auto list = outside.find("scenery");
    if (list == outside.end()) return kinds;
    if (!list->is_array()) F::Fail("outside.scenery: expected a list of scenery template names");
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& k = (*list)[i];
        const std::string where = "outside.scenery[" + std::to_string(i) + "]";
        if (!k.is_string()) F::Fail(where + ": expected a scenery template name");
        if (std::find(known.begin(), known.end(), k.get<std::string>()) == known.end())
            F::Fail(where + ": no scenery template \"" + k.get<std::string>() + "\"");
        kinds.push_back(k.get<std::string>());
    }
    return kinds;
}

}  // namespace

std::string Surroundings::Template(const std::string& name) {
    return "Assets/GameMain/Entities/Scenery/" + name + ".prefab";
}

Surroundings::Nodes Surroundings::Build(const Json& recipe, const Frame& f,
                                        const std::vector<std::string>& scenery) {
    const Json none = Json::object();
    auto it = recipe.find("outside");
    if (it != recipe.end() && !it->is_object()) F::Fail("outside: expected an object");
    const Json& outside = it == recipe.end() ? none : *it;
    const Look look = ReadLook(outside, f);
    Planter planter(ReadScenery(outside, scenery),
                    static_cast<uint32_t>(F::Num(outside, "seed", "outside", 1)));

    const double half = f.width / 2, out = half + kSide, front = f.length + f.bridge;
    Json land = Json::array({Land("LandLeft", -out, 0, -half, f.length, look),
                             Land("LandRight", half, 0, out, f.length, look),
                             Land("LandFront", -out, f.length, out, front, look)});
    PlantSides(planter, f);
    PlantFront(planter, f);
    Json children = land;
    for (Json& n : Instances(planter.Take(), "")) children.push_back(std::move(n));
    PlantBehind(planter, f);
    Json behind = Json::array({Land("LandBehind", -out, -kBehind, out, 0, look)});
    for (Json& n : Instances(planter.Take(), "Behind ")) behind.push_back(std::move(n));
    return {{{"name", "Surroundings"}, {"children", children}}, {{"name", "Behind"}, {"children", behind}}};
}

}  // namespace Tools
