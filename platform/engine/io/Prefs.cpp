/*
 * Keeps the preferences as one JSON object in memory and writes it back whole through DurableFile.
 * The store belongs to a world and reads the file, or its backup, when constructed. Each static
 * function looks up the current world's store, so a world must be current. Setters and deletes
 * only change memory and mark it dirty; the disk is touched by an explicit save or by the store's
 * destructor.
 */
#include "platform/engine/io/Prefs.h"

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "platform/engine/io/DurableFile.h"
#include "platform/engine/io/Log.h"
#include "platform/json/JsonText.h"

namespace Engine {

namespace {

class PrefsStore : public WorldService {
public:
    explicit PrefsStore(World& world) : file(world.dataDir() / "prefs.json") {
        nlohmann::ordered_json read;
        // The check parses into `read` as it validates, so the accepted text need not be parsed
        // again.
        auto loaded = file.Load(
            [&read](const std::string& text, std::string& reason) {
                if (!Json::Read(text, read, reason, kLimits)) return false;
                if (read.is_object()) return true;
                reason = "not a JSON object";
                return false;
            },
            kLimits.maxBytes);
        // With neither copy accepted, `read` may hold a rejected value such as an array, so
        // `values` stays the empty object.
        if (loaded.source == DurableFile::Source::File || loaded.source == DurableFile::Source::Backup)
            values = std::move(read);
        readOnly = loaded.source == DurableFile::Source::Denied;
    }
    static constexpr Json::Limits kLimits{1u << 20, 32};
    ~PrefsStore() override {
        if (dirty) Save();
    }
    void Save() {
        if (readOnly) return;  // a file this process may not read is not saved over
        std::string error;
        if (!file.Save(Json::Compact(values), error)) Log::Error("Preferences were not saved: {0}", error);
        dirty = false;
    }
    DurableFile file;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    bool dirty = false;
    bool readOnly = false;
};

PrefsStore& Store() {
    return World::Current().Service<PrefsStore>();
}

template <class T>
void Set(std::string_view key, T value) {
    auto& s = Store();
    // Adds the key or replaces its value, even one of another type.
    s.values[std::string(key)] = value;
    s.dirty = true;
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, static_cast<double>(value));
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    auto& v = Store().values;
    auto it = v.find(std::string(key));
    int out = defaultValue;
    // `out` is used only if the conversion succeeds; otherwise the default is returned explicitly.
    return it != v.end() && Json::ToInt32(*it, out) ? out : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    auto& v = Store().values;
    auto it = v.find(std::string(key));
    // An integer does not count: after SetInt of 3, GetFloat on that key returns the default.
    return it != v.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto& v = Store().values;
    auto it = v.find(std::string(key));
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return Store().values.contains(std::string(key));
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = Store();
    s.values.erase(std::string(key));
    s.dirty = true;
}

void Prefs::DeleteAll() {
    auto& s = Store();
    // An explicit empty object, since a default-made JSON value is null, which the load check
    // would reject.
    s.values = nlohmann::ordered_json::object();
    s.dirty = true;
}

void Prefs::Save() {
    Store().Save();
}

}  // namespace Engine
