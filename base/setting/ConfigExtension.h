#pragma once
// List-valued config entries: "a,b,c".
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/ConfigService.h"

namespace KivGF {

class ConfigExtension {
public:
    // The entry split at ","; none when there is no such entry.
    static std::optional<std::vector<std::string>> GetStringArray(const Framework::ConfigService& config,
                                                                  const std::string& name);
    // Each piece as an int; none when there is no entry or a piece is not a number.
    static std::optional<std::vector<int>> GetIntArray(const Framework::ConfigService& config,
                                                       const std::string& name);
};

}  // namespace KivGF
