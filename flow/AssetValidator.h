#pragma once
// Checks the asset folder against what the game needs, so a designer's mistake is found before play:
// the project settings (layers, physics) read; the launch scene and the base level build; the default
// config reads; the data tables parse and the level ids run from 0 without gaps; every level scene loads and
// has its root "Level" with "Walls", a bridge with both ends, a born point, a sell point, an upgrade zone,
// collections and next items for both languages; every form and entity template of the tables exists;
// the settings asset reads; and both dictionaries have the same keys. Every problem names its file and,
// where there is one, the object.
#include <string>
#include <vector>

namespace KivGF {

class AssetValidator {
public:
    struct Problem {
        std::string file;
        std::string where;  // the object path or the key; may be empty
        std::string what;
        std::string ToString() const;
    };
    // Checks the assets of the current world.
    static std::vector<Problem> Run();
};

}  // namespace KivGF
