/*
 * Loads a JSON file in two guarded steps, first the size on disk and then the bounded parse, and
 * puts the file's name before every reason.
 */
#include "platform/json/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/json/JsonText.h"

bool JsonFile::Read(const std::filesystem::path& file, nlohmann::ordered_json& out, std::string& error,
                    size_t maxBytes, int maxDepth) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    if (size > maxBytes) {
        error = file.string() + ": the file is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(maxBytes) + " allowed";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    // The same byte limit applies again to the text actually read, since the file may have grown
    // after its size was taken.
    if (Json::Read(text.str(), out, reason, {maxBytes, maxDepth})) return true;
    error = file.string() + ": not valid JSON (" + reason + ")";
    return false;
}
