/*
 * Splits a config string at its commas; GetIntArray builds on GetStringArray and parses each
 * piece.
 */
#include "base/setting/ConfigExtension.h"

#include "platform/framework/TextTable.h"

namespace KivGF {

std::optional<std::vector<std::string>> ConfigExtension::GetStringArray(
    const Framework::ConfigService& config, const std::string& name) {
    if (!config.HasConfig(name)) return std::nullopt;
    const std::string value = config.GetString(name);
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        // Empty pieces are kept: "a,,b" gives three pieces, and an empty value gives one empty
        // piece, not an empty list.
        out.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        // For "10,20" the first pass takes two characters and restarts at 3; the second finds no
        // comma and takes the rest.
        start = comma + 1;
    }
    return out;
}

std::optional<std::vector<int>> ConfigExtension::GetIntArray(const Framework::ConfigService& config,
                                                             const std::string& name) {
    auto pieces = GetStringArray(config, name);
    if (!pieces) return std::nullopt;
    std::vector<int> out;
    for (auto& p : *pieces) {
        int v = 0;
        // A piece that is not a number makes the whole entry unusable rather than a silent 0.
        if (!Framework::TextTable::ParseInt(p, v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

}  // namespace KivGF
