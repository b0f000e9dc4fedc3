#pragma once
// The player's settings and progress: typed values under text keys ("Setting.MusicMuted",
// "Setting.UserData"), kept in one JSON object in the file "settings.json" of the data folder.
//
// Durability: the file is written through DurableFile (temporary file, flush, rename over the old one,
// folder flush, the previous good copy kept as "settings.json.bak"). A file that is empty, truncated,
// not a JSON object, or past the limits below is moved aside ("settings.json.corrupt-N", never
// overwritten), logged with its path and the reason, and the backup is used if it reads, the defaults
// otherwise. A file this process may not read is left where it is: the game runs on the defaults and
// saves nothing over it.
//
// Only a value that really changes makes the store unsaved. Unsaved changes are written on Save(), at the
// end of the updates of a frame in which SaveSoon() was asked for (several changes in one frame make one
// write), when the app loses focus, when the world ends, and at the end of the first frame at least
// kAutoSaveDelay seconds of real time after the first unsaved change, so a killed process loses at most about
// the last half second.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/engine/io/DurableFile.h"
#include "platform/json/JsonText.h"

namespace Framework {

class SettingStore : public Engine::WorldService {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kFileName = "settings.json";
    static constexpr double kAutoSaveDelay = 0.5;  // seconds of real time
    // A player's settings and progress are a few kilobytes; these bounds keep a hostile file from
    // stalling or crashing the start.
    static constexpr ::Json::Limits kLimits{4u << 20, 64};

    explicit SettingStore(Engine::World& world);
    // Writes what is unsaved.
    ~SettingStore() override;

    bool HasSetting(std::string_view key) const;
    bool RemoveSetting(std::string_view key);  // false when there was no such key
    void RemoveAllSettings();
    int Count() const { return static_cast<int>(_values.size()); }
    std::vector<std::string> GetAllSettingNames() const;

    // A key that is missing or holds another type gives the default (a float reads ints as well).
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
    void SetString(std::string_view key, std::string value);
    // A JSON object (the progress record) kept as it is; nothing when the key is missing or holds
    // something else.
    std::optional<Json> GetObject(std::string_view key) const;
    void SetObject(std::string_view key, Json value);

    // Writes the settings now if anything changed since the last write; false (and an error in the
    // log) when the write failed, in which case the last good file is still in place and the changes
    // stay unsaved.
    bool Save();
    // Writes the settings at the end of this frame if anything is unsaved then.
    void SaveSoon();
    bool HasUnsavedChanges() const { return _dirty; }
    // The file could not be read (permissions): nothing is ever saved over it in this run.
    bool IsReadOnly() const { return _readOnly; }
    const std::filesystem::path& FilePath() const { return _file.path(); }
    // Where the settings came from when the store started.
    Engine::DurableFile::Source LoadedFrom() const { return _loadedFrom; }

    // The file operations that saves use from now on (tests stop a save at a chosen step); they must
    // outlive the store, which saves once more when the world ends. Null: the real ones.
    void SetFileOps(Engine::FileOps* ops);

private:
    void Put(std::string_view key, Json value);
    void Changed();
    void OnFocusChanged(bool hasFocus);
    void Update();

    Engine::World& _world;
    Engine::HookHandle _hook;
    Engine::DurableFile _file;
    Json _values = Json::object();
    bool _dirty = false;
    double _dirtySince = 0;  // real seconds of the first unsaved change
    bool _failing = false;   // the last save failed; logged once until one succeeds
    bool _saveDue = false;   // SaveSoon() was asked for
    bool _readOnly = false;
    Engine::DurableFile::Source _loadedFrom = Engine::DurableFile::Source::None;
};

}  // namespace Framework
