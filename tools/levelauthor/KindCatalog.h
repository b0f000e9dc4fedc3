#pragma once
// The collection kinds a level recipe may place: every template under
// assets/GameMain/Entities/Collections/ whose root carries a Collection... component, with the values
// the balance needs (worth, weight, boost) and its size on the ground, taken from its colliders; and
// the scenery it may stand beyond the walls, the templates under assets/GameMain/Entities/Scenery/.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tools {

struct CollectionKind {
    std::string name;     // the template's file name without ".prefab"
    std::string type;     // its component kind, "CollectionCoinGold"
    std::string worth;    // "_worth": the decimal text of the gold it sells for at scene level 0
    int weight = 1;       // "_weight"
    std::string upgrade;  // "_upgradeType": the boost it drops, "None" for most
    float footprint = 0;  // metres from its origin to the farthest point of its colliders on the ground
    float height = 0;     // metres from the ground to the top of its colliders
};

class KindCatalog {
public:
    // Reads the templates of `assetRoot`/GameMain/Entities/Collections; false with the reason when one
    // of them cannot be read or has no colliders.
    bool Load(const std::filesystem::path& assetRoot, std::string& error);
    // One template, for tests: `name` and its parsed file.
    bool Add(const std::string& name, const nlohmann::ordered_json& prefab, std::string& error);

    const CollectionKind* Find(const std::string& name) const;
    // Smallest first (by footprint, then name).
    const std::vector<CollectionKind>& Kinds() const { return _kinds; }

    // Scenery template names, sorted.
    const std::vector<std::string>& Scenery() const { return _scenery; }
    void AddScenery(const std::string& name);

private:
    bool AddKind(const std::string& name, const nlohmann::ordered_json& prefab, std::string& error);

    std::vector<CollectionKind> _kinds;
    std::vector<std::string> _scenery;
};

}  // namespace Tools
