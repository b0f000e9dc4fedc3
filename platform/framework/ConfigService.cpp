/*
 * Holds config values as text and converts them when they are asked for. ReadData loads an asset
 * and hands its bytes to ParseData, which collects rows in a temporary map and moves them into
 * _values only when every row has passed. The typed getters fall back to the caller's default.
 */
#include "platform/framework/ConfigService.h"

#include "platform/engine/io/Log.h"
#include "platform/engine/io/Text.h"
#include "platform/framework/DataAssetReader.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/TextTable.h"
#include "platform/json/JsonText.h"

namespace Framework {

void ConfigService::ReadData(const std::string& configAssetName, int priority, UserDataPtr userData) {
    // The parse step runs from the load callback and uses this service, so the service must still
    // exist when the load completes.
    DataAssetReader<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs>::Read(
        this, "config", configAssetName, priority, std::move(userData),
        [this](const std::string& asset, std::string_view bytes, std::string& error) {
            return ParseData(bytes, error, asset);
        });
}

bool ConfigService::ParseData(std::string_view text, std::string& error, const std::string& fileName) {
    std::map<std::string, std::string, std::less<>> parsed;
    for (const auto& row : TextTable::Rows(text)) {
        // False keeps double quotes around a column as part of the text, unlike the data rows,
        // which pass true.
        auto columns = TextTable::SplitColumns(row.text, false);
        if (columns.size() != 4) {
            error = Engine::Text::Format(
                "{0}:{1}: a config row has 4 columns (empty, name, comment, value), "
                "this one has {2}.",
                fileName, row.line, static_cast<int>(columns.size()));
            return false;
        }
        const std::string& name = columns[1];
        // The order matters: HasConfig catches names from earlier loads, and emplace, reached
        // last, catches a repeat within this text.
        if (name.empty() || HasConfig(name) || !parsed.emplace(name, columns[3]).second) {
            error = name.empty()
                        ? Engine::Text::Format("{0}:{1}: the config name is empty.", fileName, row.line)
                        : Engine::Text::Format("{0}:{1}: config '{2}' is already defined.", fileName,
                                               row.line, Json::Printable(name));
            return false;
        }
    }
    // merge moves only keys that are not yet present; the checks above make that all of them.
    _values.merge(parsed);
    return true;
}

// An existing value is kept, not replaced; remove it first to change it.
bool ConfigService::AddConfig(const std::string& name, const std::string& value) {
    return _values.emplace(name, value).second;
}

bool ConfigService::GetBool(const std::string& name, bool defaultValue) const {
    auto it = _values.find(name);
    bool v = defaultValue;
    // v is returned only after a successful parse, so whatever a failed one leaves in it is
    // dropped. With the value "abc", GetInt(name, 5) gives 5.
    return it != _values.end() && TextTable::ParseBool(it->second, v) ? v : defaultValue;
}

int ConfigService::GetInt(const std::string& name, int defaultValue) const {
    auto it = _values.find(name);
    int v = defaultValue;
    return it != _values.end() && TextTable::ParseInt(it->second, v) ? v : defaultValue;
}

float ConfigService::GetFloat(const std::string& name, float defaultValue) const {
    auto it = _values.find(name);
    float v = defaultValue;
    return it != _values.end() && TextTable::ParseFloat(it->second, v) ? v : defaultValue;
}

std::string ConfigService::GetString(const std::string& name, const std::string& defaultValue) const {
    auto it = _values.find(name);
    return it == _values.end() ? defaultValue : it->second;
}

}  // namespace Framework
