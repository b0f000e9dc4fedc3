#pragma once
// A JSON file a user hands the program (an input script, a recording): read whole through the bounded
// reader of JsonText.h, its size checked before a byte is read, so a hostile file is refused with a
// reason instead of filling memory, stalling the start or crashing a later copy. This header keeps the
// reader's namespace out of files that name their own JSON alias.
#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class JsonFile {
public:
    // The value of `file`, or false with a reason that begins with the file's name ("x.json: not valid
    // JSON (line 1, column 3: ...)", "x.json: cannot be read").
    static bool Read(const std::filesystem::path& file, nlohmann::ordered_json& out, std::string& error,
                     size_t maxBytes, int maxDepth);
};
