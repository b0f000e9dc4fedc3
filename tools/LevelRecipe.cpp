/*
 * Turns a level recipe in JSON into the text of a scene with a single root object, "Level".
 * AuthorLevel is the way in: it calls Level, which checks the recipe's fields through the small
 * readers, has Layout turn each group into points, and assembles the objects from the Drawn, Box
 * and Instance blocks. A check that fails throws Fail, which unwinds to AuthorLevel and becomes
 * its error message, so no partial scene is returned. Nothing is kept between calls and nothing is
 * random, so the same recipe gives the same text. The ordered JSON type writes fields in the order
 * they are added here.
 */
#include "tools/LevelRecipe.h"

#include <cmath>
#include <cstdint>

namespace Tools {

using Json = nlohmann::ordered_json;

namespace {

constexpr float kPi = 3.14159265358979f;

// Carries the message from any depth of the checks up to AuthorLevel, so the readers can return
// plain values instead of error codes.
struct Fail {
    std::string what;
};

// --- reading the recipe ---

// Metres on the ground: anything a float holds with room to spare.
float Num(const Json& j, const char* what) {
    // The comparison is negated so that NaN, for which every comparison is false, is refused as
    // well.
    if (!j.is_number() || !(std::fabs(j.get<double>()) <= 1e6))
        throw Fail{std::string(what) + ": expected a number from -1e6 to 1e6"};
    return static_cast<float>(j.get<double>());
}

// A level holds a few hundred collections; a recipe past this is a mistake, not a level.
constexpr int64_t kMaxCollections = 2000;

int Count(const Json& j, const char* key, const char* what) {
    auto it = j.find(key);
    // A missing key and a parent that is not an object both end here, since find returns end() for
    // either. A value written as 2.0 is refused too, because the parser stores it as a
    // floating-point number. Unsigned values are compared in their own type, so a huge one cannot
    // wrap into the range.
    if (it == j.end() || !it->is_number_integer() || it->get<int64_t>() < 1 ||
        (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(kMaxCollections)
                                  : it->get<int64_t>() > kMaxCollections))
        throw Fail{std::string(what) + "." + key + ": expected a whole number from 1 to " +
                   std::to_string(kMaxCollections)};
    return static_cast<int>(it->get<int64_t>());
}

std::pair<float, float> Pair(const Json& j, const char* key, const char* what) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2)
        throw Fail{std::string(what) + "." + key + ": expected [x, z]"};
    return {Num((*it)[0], what), Num((*it)[1], what)};
}

std::string Colour(const Json& recipe, const char* key, const char* fallback) {
    auto it = recipe.find(key);
    // Only a missing key takes the fallback; a key that is present with null or a number is an
    // error.
    if (it == recipe.end()) return fallback;
    if (!it->is_string()) throw Fail{std::string(key) + ": expected a colour \"#RRGGBB\""};
    return it->get<std::string>();
}

// --- building blocks of the scene ---

Json Vec(float x, float y, float z) {
    return Json::array({x, y, z});
}

// Rounds to thousandths, so 1.23456 becomes 1.235. It also removes the tiny residue that cosine
// and sine leave where a ring's point should lie exactly on an axis.
Json Round(float v) {
    return std::round(v * 1000.f) / 1000.f;
}

// Returns the component array itself, so callers can append a collider or a behaviour to it. The
// "ground" field is written only when it is set.
Json Drawn(const char* mesh, const std::string& colour, bool shadows = true, bool ground = false) {
    Json renderer = {
        {"type", "MeshRenderer"},
        {"fields", {{"castShadows", shadows}, {"materials", Json::array({Json{{"color", colour}}})}}}};
    if (ground) renderer["fields"]["ground"] = true;
    return Json::array({Json{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}}, renderer});
}

Json Box(const char* name, float x, float y, float z, float sx, float sy, float sz,
         const std::string& colour) {
    Json comps = Drawn("Cube", colour);
    comps.push_back({{"type", "BoxCollider"}});
    return {{"name", name}, {"position", Vec(x, y, z)}, {"scale", Vec(sx, sy, sz)}, {"components", comps}};
}

// Places an instance at height 0, turned about the vertical axis only. Callers may add further
// keys to the returned object, as the next items do with "active" and "overrides".
Json Instance(const std::string& tmpl, const std::string& name, float x, float z, float yaw) {
    return {{"template", CollectionTemplate(tmpl)},
            {"name", name},
            {"position", Json::array({Round(x), 0.f, Round(z)})},
            {"rotation", Json::array({0.f, Round(yaw), 0.f})}};
}

// The points of a group's layout.
std::vector<std::pair<float, float>> Layout(const Json& group, const std::string& where) {
    // The first layout found wins, in the order grid, ring, line; others in the same group are
    // ignored. Count never returns less than 1, so a group always yields at least one point.
    std::vector<std::pair<float, float>> points;
    if (auto g = group.find("grid"); g != group.end()) {
        const auto [x0, z0] = Pair(*g, "at", (where + ".grid").c_str());
        const auto [dx, dz] = Pair(*g, "step", (where + ".grid").c_str());
        const int cols = Count(*g, "cols", (where + ".grid").c_str()),
                  rows = Count(*g, "rows", (where + ".grid").c_str());
        // Each side may be as large as 2000, so the product is checked before any point is built.
        if (int64_t(cols) * rows > kMaxCollections)
            throw Fail{where + ".grid: more than " + std::to_string(kMaxCollections) + " collections"};
        // Points run row by row: "at" [0, 5], "step" [2, 3] and two columns by two rows give (0,
        // 5), (2, 5), (0, 8), (2, 8).
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) points.emplace_back(x0 + c * dx, z0 + r * dz);
    } else if (auto g = group.find("ring"); g != group.end()) {
        const auto [cx, cz] = Pair(*g, "at", (where + ".ring").c_str());
        // Pair has already refused anything but an object, which value() needs. A missing radius
        // becomes null, which Num refuses.
        const float radius = Num(g->value("radius", Json()), (where + ".ring.radius").c_str());
        const int n = Count(*g, "count", (where + ".ring").c_str());
        for (int i = 0; i < n; ++i) {
            // Dividing by n and not n - 1 keeps the last point off the first: four points stand at
            // 0, 90, 180 and 270 degrees.
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
            points.emplace_back(cx + radius * std::cos(a), cz + radius * std::sin(a));
        }
    } else if (auto g = group.find("line"); g != group.end()) {
        const auto [x0, z0] = Pair(*g, "from", (where + ".line").c_str());
        const auto [x1, z1] = Pair(*g, "to", (where + ".line").c_str());
        const int n = Count(*g, "count", (where + ".line").c_str());
        for (int i = 0; i < n; ++i) {
            // Both ends are included, so five points have t = 0, 0.25, 0.5, 0.75 and 1. A single
            // point goes to the middle, which also avoids dividing zero by zero.
            const float t = n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1);
            points.emplace_back(x0 + (x1 - x0) * t, z0 + (z1 - z0) * t);
        }
    } else {
        throw Fail{where + ": a group needs a \"grid\", a \"ring\" or a \"line\""};
    }
    return points;
}

// The level's origin is the middle of its near edge: x runs from -half to half and z from 0 to
// length. Everything placed below relies on this.
Json Level(const Json& recipe) {
    if (!recipe.is_object()) throw Fail{"a recipe is a JSON object"};
    const auto size = Pair(recipe, "size", "recipe");
    const float width = size.first, length = size.second;  // plain names, for the lambdas below
    if (width < 4 || length < 10) throw Fail{"size: at least [4, 10]"};
    const std::string ground = Colour(recipe, "ground", "#9EDB6E");
    const std::string wall = Colour(recipe, "wall", "#FFFFFF");
    const std::string bridgeColour = Colour(recipe, "bridge", "#F4C06A");
    const auto [bornX, bornZ] = Pair(recipe, "born", "recipe");
    const auto [sellX, sellZ] = Pair(recipe, "sell", "recipe");
    const auto [upX, upZ] = Pair(recipe, "upgrade", "recipe");
    const float half = width / 2;

    Json kids = Json::array();
    // The ground stands on Default: it stops resting objects and lets those in the hole through. Its
    // collider is a slab whose top is the ground's surface.
    Json groundParts = Json::array(
        {Json{{"type", "MeshFilter"}, {"fields", {{"mesh", "Plane"}}}},
         Json{{"type", "MeshRenderer"},
              {"fields",
               {{"ground", true},
                {"castShadows", false},
                {"materials",
                 Json::array({Json{{"color", ground},
                                   {"texture", "Builtin/Checker"},
                                   {"_MainTex_ST", Json::array({width / 4, length / 4, 0, 0})}}})}}}},
         Json{{"type", "BoxCollider"}, {"fields", {{"center", Vec(0, -0.5f, 0)}}}}});
    kids.push_back({{"name", "Ground"},
                    {"position", Vec(0, 0, length / 2)},
                    {"scale", Vec(width, 1, length)},
                    {"components", groundParts}});
    // Each side wall is 0.6 thick and centred 0.3 outside the edge, so its inner face lies on the
    // edge: at width 20 the left one spans -10.6 to -10. The back wall is 1.2 wider than the level
    // to close both corners. The far end has no wall, as the bridge leaves there.
    kids.push_back(
        {{"name", "Walls"},
         {"active", false},
         {"children", Json::array({Box("WallLeft", -half - 0.3f, 0.4f, length / 2, 0.6f, 0.8f, length, wall),
                                   Box("WallRight", half + 0.3f, 0.4f, length / 2, 0.6f, 0.8f, length, wall),
                                   Box("WallBack", 0, 0.4f, -0.3f, width + 1.2f, 0.8f, 0.6f, wall)})}});

    // The bridge leaves the far end; its pieces grow one after another when the way opens.
    constexpr int kPieces = 8;
    constexpr float kPiece = 2.2f;
    Json pieces = Json::array();
    for (int i = 0; i < kPieces; ++i) {
        // Piece i is centred in its own 2.2 slot and is 0.1 shorter, which leaves a thin gap
        // between pieces. At length 40 the first spans 40.05 to 42.15 and the second starts at
        // 42.25. Half the height of 0.5 below zero puts the top level with the ground.
        Json p = Box(("Piece (" + std::to_string(i) + ")").c_str(), 0, -0.25f, length + kPiece * (i + 0.5f),
                     5, 0.5f, kPiece - 0.1f, bridgeColour);
        p["active"] = false;
        pieces.push_back(p);
    }
    // The three fields are paths from the scene's root, so they must change together with the
    // names "Level", "Bridge" and those of the children below. At length 40 the eight pieces put
    // BridgeEnd at 57.6.
    kids.push_back({{"name", "Bridge"},
                    {"components", Json::array({{{"type", "Bridge"},
                                                 {"fields",
                                                  {{"StartPoint", "Level/Bridge/BridgeStart"},
                                                   {"EndPoint", "Level/Bridge/BridgeEnd"},
                                                   {"Items", "Level/Bridge/BridgeItems"}}}}})},
                    {"children",
                     Json::array({{{"name", "BridgeStart"}, {"position", Vec(0, 0, length - 1)}},
                                  {{"name", "BridgeEnd"}, {"position", Vec(0, 0, length + kPiece * kPieces)}},
                                  {{"name", "BridgeItems"}, {"children", pieces}}})}});

    kids.push_back({{"name", "BornPoint"},
                    {"position", Vec(bornX, 0, bornZ)},
                    {"components", Json::array({{{"type", "PlayerBornPosition"}}})}});

    Json collections = Json::array();
    auto groups = recipe.find("groups");
    if (groups == recipe.end() || !groups->is_array() || groups->empty())
        throw Fail{"groups: expected a list of collection groups"};
    // Runs on across the groups, so it serves as the level's total, the number in each name and
    // the seed of each heading.
    int n = 0;
    for (size_t gi = 0; gi < groups->size(); ++gi) {
        const Json& g = (*groups)[gi];
        const std::string where = "groups[" + std::to_string(gi) + "]";
        auto t = g.find("template");
        if (t == g.end() || !t->is_string())
            throw Fail{where + ".template: expected a collection template name"};
        const auto points = Layout(g, where);
        // Checked before the group is added: 1500 collections followed by a group of 600 are
        // refused at the second group.
        if (n + int64_t(points.size()) > kMaxCollections)
            throw Fail{where + ": the level would hold more than " + std::to_string(kMaxCollections) +
                       " collections"};
        for (auto [x, z] : points) {
            // Keeps a margin of half a metre inside each edge; at size [20, 40] x may reach 9.5
            // either way and z runs from 0.5 to 39.5.
            if (std::abs(x) > half - 0.5f || z < 0.5f || z > length - 0.5f)
                throw Fail{where + ": a collection at [" + std::to_string(x) + ", " + std::to_string(z) +
                           "] lies outside the level"};
            // Headings go 0, 47, 94 and so on, and the ninth is 376 - 360 = 16. As 47 and 360
            // share no factor, a heading repeats only after 360 collections.
            const float yaw = static_cast<float>((n * 47) % 360);  // a steady scatter of headings
            collections.push_back(Instance(
                t->get<std::string>(), t->get<std::string>() + " (" + std::to_string(n) + ")", x, z, yaw));
            ++n;
        }
    }
    kids.push_back({{"name", "Collections"}, {"children", collections}});

    // One next item per language group, hidden below the ground until enough is collected.
    auto next = [&](const char* name, const char* language, float x) {
        Json item = Instance("NextItem", name, x, length - 3, 0);
        item["active"] = false;
        // Both items come from the same template; the override on its root, ".", sets the language
        // that tells them apart.
        item["overrides"] = Json::array(
            {{{"path", "."},
              {"components", Json::array({{{"type", "NextItem"}, {"fields", {{"Language", language}}}}})}}});
        return item;
    };
    kids.push_back({{"name", "NextItems"},
                    {"children", Json::array({next("NextItemEN", "English", -2.f),
                                              next("NextItemCN", "ChineseSimplified", 2.f)})}});

    auto pad = [&](const char* name, const char* component, float x, float z, const char* colour) {
        Json comps = Drawn("Disc", colour, false);
        comps.push_back({{"type", component}});
        // The disc lies 0.02 above the ground, so the two surfaces do not share a plane and
        // flicker against each other.
        return Json{
            {"name", name}, {"position", Vec(x, 0.02f, z)}, {"scale", Vec(4, 1, 4)}, {"components", comps}};
    };
    kids.push_back(pad("SellPoint", "Collector", sellX, sellZ, "#FF7A59"));
    kids.push_back(pad("UpgradeZone", "Upgrader", upX, upZ, "#5AB4FF"));

    return {{"objects", Json::array({{{"name", "Level"}, {"children", kids}}})}};
}

}  // namespace

std::string CollectionTemplate(const std::string& name) {
    return "Assets/GameMain/Entities/Collections/" + name + ".prefab";
}

// On failure this returns an empty string and sets the error. On success the error is left as it
// was, so callers should test the returned text, which then ends in a newline and is never empty.
std::string AuthorLevel(const Json& recipe, std::string& error) {
    try {
        return Level(recipe).dump(1) + "\n";
    } catch (const Fail& f) {
        error = f.what;
        return "";
    }
}

}  // namespace Tools
