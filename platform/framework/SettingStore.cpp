/*
 * Holds the settings as one JSON object in memory, reads it from disk in the constructor and
 * decides when to write it back. The setters store through Put, which ignores an equal value; real
 * changes and removals go through Changed, which marks the store unsaved and starts the auto-save
 * delay. Update, a loss of focus, the destructor and direct calls all write through Save, so the
 * unsaved, failing and read-only states are handled in one place. The getters check the stored
 * type before converting it.
 */
#include "platform/framework/SettingStore.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "platform/engine/io/Log.h"
#include "platform/json/JsonText.h"

namespace Framework {

namespace {
const char* SourceName(Engine::DurableFile::Source source) {
    switch (source) {
        case Engine::DurableFile::Source::File:
            return "file";
        case Engine::DurableFile::Source::Backup:
            return "backup";
        case Engine::DurableFile::Source::None:
            return "none";
        case Engine::DurableFile::Source::Denied:
            return "denied";
    }
    return "?";
}
}  // namespace

SettingStore::SettingStore(Engine::World& world) : _world(world), _file(world.dataDir() / kFileName) {
    Json read;
    auto loaded = _file.Load(
        [&read](const std::string& text, std::string& reason) {
            if (!::Json::Read(text, read, reason, kLimits)) return false;
            if (read.is_object()) return true;
            reason = "not a JSON object";
            return false;
        },
        kLimits.maxBytes);
    _loadedFrom = loaded.source;
    // A rejected text may have left something in read, so it is adopted only when the file or the
    // backup was accepted; otherwise _values stays an empty object.
    if (loaded.source == Engine::DurableFile::Source::File ||
        loaded.source == Engine::DurableFile::Source::Backup)
        _values = std::move(read);
    if (loaded.source == Engine::DurableFile::Source::Denied) {
        // Settings can still change in memory in this state, but Save refuses to write them.
        _readOnly = true;
        Engine::Log::Error(
            "The settings in '{0}' cannot be read ({1}); the game runs on default settings and saves none.",
            _file.path().string(), loaded.denied);
    }
    // The debug lines of the store let a reader of the log tell which state each save put on disk.
    Engine::Log::Debug("Settings read ({0}): {1}", SourceName(loaded.source), ::Json::Compact(_values));
    _hook = _world.AddHook(
        Engine::FramePhase::Update, [this] { Update(); }, Engine::HookOrder::SettingsSave);
    _world.focusChanged.Add(Engine::MulticastDelegate<bool>::Handler(this, &SettingStore::OnFocusChanged));
}

SettingStore::~SettingStore() {
    // The handler refers to this object, so it has to be removed before the object is gone.
    _world.focusChanged.Remove(Engine::MulticastDelegate<bool>::Handler(this, &SettingStore::OnFocusChanged));
    if (_dirty) Save();
}

void SettingStore::SetFileOps(Engine::FileOps* ops) {
    _file = Engine::DurableFile(_file.path(), ops);
}

// ===================================================================================================
// [SECTION] saving
// ===================================================================================================

void SettingStore::Put(std::string_view key, Json value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (*it == value) return;  // nothing changed, nothing to write
        *it = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    // The level is tested first because Compact would serialise the value even with debug lines
    // off. The value is looked up again since it has been moved into the store.
    if (Engine::Log::Enabled(Engine::LogLevel::Debug))
        Engine::Log::Debug("Setting '{0}' is now {1} at {2} s.", key, ::Json::Compact(*_values.find(key)),
                           _world.clock.realtime);
    Changed();
}

void SettingStore::Changed() {
    // Only the first unsaved change starts the delay, so steady changes cannot put the save off:
    // changes at 10.0, 10.3 and 10.4 s are due at 10.5 s.
    if (!_dirty) _dirtySince = _world.clock.realtime;
    _dirty = true;
}

bool SettingStore::Save() {
    // Cleared before the attempt, so after a failed save Update waits for the delay and does not
    // try again on every frame.
    _saveDue = false;
    if (!_dirty) return true;
    if (_readOnly) return false;  // said once at the start: the file there is not ours to replace
    std::string error;
    if (!_file.Save(::Json::Compact(_values), error)) {
        if (!_failing)
            Engine::Log::Error("Settings were not saved to '{0}': {1}", _file.path().string(), error);
        _failing = true;
        _dirtySince = _world.clock.realtime;  // the next try waits another delay
        return false;
    }
    _failing = false;
    _dirty = false;
    Engine::Log::Debug("Settings saved at {0} s.", _world.clock.realtime);
    return true;
}

void SettingStore::SaveSoon() {
    // Counts only if something is unsaved at this moment, so call it after the change it is meant
    // for.
    if (_dirty) _saveDue = true;
}

void SettingStore::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) Save();
}

void SettingStore::Update() {
    if (!_dirty || _readOnly) return;
    // The small tolerance lets a difference that rounding left just short, such as 0.4999999999,
    // count as the full 0.5 s.
    if (_saveDue || _world.clock.realtime - _dirtySince >= kAutoSaveDelay - 1e-9) Save();
}

// ===================================================================================================
// [SECTION] values
// ===================================================================================================

bool SettingStore::HasSetting(std::string_view key) const {
    return _values.contains(key);
}

bool SettingStore::RemoveSetting(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return false;
    _values.erase(it);
    Engine::Log::Debug("Setting '{0}' removed at {1} s.", key, _world.clock.realtime);
    Changed();
    return true;
}

void SettingStore::RemoveAllSettings() {
    if (_values.empty()) return;
    // A default-made Json would be null, and the constructor accepts only a file whose top value
    // is an object.
    _values = Json::object();
    Engine::Log::Debug("All settings removed at {0} s.", _world.clock.realtime);
    Changed();
}

std::vector<std::string> SettingStore::GetAllSettingNames() const {
    std::vector<std::string> out;
    for (auto& [key, value] : _values.items()) out.push_back(key);
    return out;
}

bool SettingStore::GetBool(std::string_view key, bool defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

void SettingStore::SetBool(std::string_view key, bool value) {
    Put(key, value);
}

int SettingStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer()) return defaultValue;
    // nlohmann parses non-negative integers as unsigned, so they are tested apart:
    // 18446744073709551615 read as int64_t would turn into -1 and pass the range test below.
    // 3000000000 is above 2147483647 and gives the default.
    if (it->is_number_unsigned()) {
        const auto u = it->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                           : defaultValue;
    }
    const auto v = it->get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v)
                                                                                        : defaultValue;
}

void SettingStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

float SettingStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_number() ? static_cast<float>(it->get<double>()) : defaultValue;
}

void SettingStore::SetFloat(std::string_view key, float value) {
    // Kept as the float's shortest decimal form, so 0.3f is written 0.3 and reads back as 0.3f.
    const std::string shortest = fmt::format("{}", value);
    // from_chars writes nothing on an error, so the plainly widened value is the fallback.
    // Widening 0.3f alone would store about 0.3000000119, while parsing "0.3" stores the double
    // 0.3, which GetFloat narrows back to 0.3f.
    double exact = value;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), exact);
    Put(key, exact);
}

std::string SettingStore::GetString(std::string_view key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void SettingStore::SetString(std::string_view key, std::string value) {
    Put(key, std::move(value));
}

std::optional<SettingStore::Json> SettingStore::GetObject(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_object()) return std::nullopt;
    // This is a copy; changes to it reach the store only through SetObject.
    return *it;
}

void SettingStore::SetObject(std::string_view key, Json value) {
    // A refused value leaves the old one in place and the store's unsaved state as it was.
    if (!value.is_object()) {
        Engine::Log::Error("Setting '{0}' can only hold a JSON object.", key);
        return;
    }
    Put(key, std::move(value));
}

}  // namespace Framework
