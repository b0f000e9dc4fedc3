#pragma once
// The app's config: named values from a config asset ("DefaultConfig"), read as bool, int, float or
// text. The asset is in the text form of TextTable with four columns per row:
//   <empty>  <name>  <comment>  <value>
// e.g. "\tScene.Menu\tthe first scene\t1". Reading is asynchronous (through the resource service) and
// raises LoadConfigSuccessEventArgs, or LoadConfigFailureEventArgs naming the file and line with no
// value added; a name that repeats is such a failure.
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/framework/LoadConfigFailureEventArgs.h"
#include "platform/framework/LoadConfigSuccessEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class ConfigService : public Engine::WorldService {
public:
    explicit ConfigService(Engine::World&) {}

    void ReadData(const std::string& configAssetName, int priority = 0, UserDataPtr userData = nullptr);
    // Adds every value of the text at once; false (with the reason) and nothing added when a row is bad.
    bool ParseData(std::string_view text, std::string& error, const std::string& fileName = "<text>");

    bool HasConfig(const std::string& name) const { return _values.contains(name); }
    // A value that is missing or does not read as the type gives the default.
    bool GetBool(const std::string& name, bool defaultValue = false) const;
    int GetInt(const std::string& name, int defaultValue = 0) const;
    float GetFloat(const std::string& name, float defaultValue = 0) const;
    std::string GetString(const std::string& name, const std::string& defaultValue = "") const;
    // False when the name is taken.
    bool AddConfig(const std::string& name, const std::string& value);
    bool RemoveConfig(const std::string& name) { return _values.erase(name) > 0; }
    void RemoveAllConfigs() { _values.clear(); }
    int Count() const { return static_cast<int>(_values.size()); }

private:
    std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace Framework
