#pragma once
// Checks the asset folder against what the game needs, so a designer's mistake is found before play:
// the project settings (layers, physics) read; the launch scene builds; the default config reads;
// the data tables parse and the level ids run from 0 without gaps; every level scene loads and has its
// root "Level" with "Walls", a bridge with both ends, a born point, a sell point (its machine with the
// four points the money travels by, its collector a trigger the hole's meets), an upgrade zone,
// collections (each with a positive worth and a weight of at least 1) and next items for both languages;
// every form and entity template of the tables exists, and every sound file of the sound, UI sound and music
// tables; the boost items (4002, 4003) and the upgrade zone template have a trigger volume the hole's meets,
// each boost item with its floating visual as first child; the settings assets read, the camera settings with
// all eight views; the base scene has the camera rig with the main camera at its camera point; and both
// dictionaries have the same keys. Every problem names its file and, where there is one, the object.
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
    static constexpr const char* kUpgradeZoneTemplate = "Assets/GameMain/Entities/Level/UpgradeZone.prefab";

    // Checks the assets of the current world.
    static std::vector<Problem> Run();
};

}  // namespace KivGF
