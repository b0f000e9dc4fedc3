#pragma once
// Every level recipe of a repository (tools/levels/*.json), authored against the collection kinds of
// its assets, in play order (by tier, then name).
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelauthor/KindCatalog.h"
#include "tools/levelauthor/LevelRecipe.h"

namespace Tools {

class LevelSet {
public:
    struct Level {
        std::string name;  // the recipe's file name without ".json": the scene's name
        std::filesystem::path recipe;
        std::filesystem::path scene;  // where its scene file goes
        AuthoredLevel made;
        std::string error;  // why the recipe made nothing; empty when it did
    };

    // False with the reason when the kinds cannot be read; a broken recipe is kept with its error.
    bool Load(const std::filesystem::path& repo, std::string& error);

    const KindCatalog& Kinds() const { return _kinds; }
    const std::vector<Level>& Levels() const { return _levels; }

private:
    KindCatalog _kinds;
    std::vector<Level> _levels;
};

}  // namespace Tools
