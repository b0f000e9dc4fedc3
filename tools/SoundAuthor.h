#pragma once
// Sound authoring: every clip that the sound tables ("Sound", "UISound", "Music") name is synthesised
// by its recipe (SoundClips) into the folder the game reads it from:
//   Sound   -> assets/GameMain/Sounds/<AssetName>.wav
//   UISound -> assets/GameMain/UI/UISounds/<AssetName>.wav
//   Music   -> assets/GameMain/Music/<AssetName>.wav
// The files are committed; Check proves they are exactly what the recipes make.
#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

class SoundAuthor {
public:
    // One table row's clip.
    struct Clip {
        std::string table;  // "Sound", "UISound", "Music"
        std::string id;
        std::string name;  // the row's AssetName, which is also the recipe's name
        std::filesystem::path file;
    };

    // The clips the tables of the repository name, one per file; a table that cannot be read or a row
    // without an asset name is a problem.
    static std::vector<Clip> Clips(const std::filesystem::path& repo, std::vector<std::string>& problems);
    // Writes every clip; `written` gets the files. The problems: rows whose clip no recipe makes, and
    // sound files that no row names.
    static std::vector<std::string> Write(const std::filesystem::path& repo,
                                          std::vector<std::filesystem::path>& written);
    // The same problems without writing, and every file that is missing or differs from its recipe.
    static std::vector<std::string> Check(const std::filesystem::path& repo);
};

}  // namespace Tools
