/*
 * Turns dictionary text into a map from key to text and answers lookups from it. ReadData hands
 * the loading to DataAssetReader, whose callback passes the bytes to ParseData; that fills a
 * separate map and merges it into _strings only after the last row has passed. A lookup that finds
 * nothing goes through Missing, which reports each key once and returns a visible placeholder, so
 * the caller gets a string either way.
 */
#include "platform/framework/LocalizationService.h"

#include "platform/engine/Application.h"
#include "platform/engine/io/Log.h"
#include "platform/framework/DataAssetReader.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/TextTable.h"
#include "platform/json/JsonText.h"

namespace Framework {

namespace {
// "\n", "\t" and "\\" in a dictionary value; any other backslash stays as it is.
std::string Unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has no partner, so it is copied as it is.
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                // Skips the second character of the pair, so an escaped backslash can't start
                // another escape: two backslashes and an n give one backslash and an n, not a line
                // break.
                ++i;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}
}  // namespace

LocalizationService::LocalizationService(Engine::World&) : _language(SystemLanguage()) {}

Language LocalizationService::SystemLanguage() const {
    return LanguageFromSystem(Engine::Application::systemLanguage());
}

void LocalizationService::ReadData(const std::string& dictionaryAssetName, int priority,
                                   UserDataPtr userData) {
    DataAssetReader<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs>::Read(
        this, "dictionary", dictionaryAssetName, priority, std::move(userData),
        [this](const std::string& asset, std::string_view bytes, std::string& error) {
            return ParseData(bytes, error, asset);
        });
}

bool LocalizationService::ParseData(std::string_view text, std::string& error, const std::string& fileName) {
    std::map<std::string, std::string, std::less<>> parsed;
    for (const auto& row : TextTable::Rows(text)) {
        auto columns = TextTable::SplitColumns(row.text, false);
        if (columns.size() != 4) {
            error = Engine::Text::Format(
                "{0}:{1}: a dictionary row has 4 columns (empty, key, comment, value), "
                "this one has {2}.",
                fileName, row.line, static_cast<int>(columns.size()));
            return false;
        }
        const std::string& key = columns[1];
        if (key.empty()) {
            error = Engine::Text::Format("{0}:{1}: the dictionary key is empty.", fileName, row.line);
            return false;
        }
        // The first test catches a key that is in the dictionary already, the second a key
        // repeated within this text. Because of both, the merge below meets no clash and moves
        // every entry.
        if (HasRawString(key) || !parsed.emplace(key, Unescape(columns[3])).second) {
            error = Engine::Text::Format("{0}:{1}: dictionary key '{2}' is already defined.", fileName,
                                         row.line, Json::Printable(key));
            return false;
        }
    }
    _strings.merge(parsed);
    _files.push_back(fileName);
    return true;
}

std::string LocalizationService::GetRawString(std::string_view key) const {
    auto it = _strings.find(key);
    return it == _strings.end() ? Missing(key) : it->second;
}

std::string LocalizationService::Missing(std::string_view key) const {
    // The key is recorded before the callback runs, so an onMissingKey handler that asks for the
    // same key gets the placeholder without a second report.
    if (_missing.emplace(key).second) {
        std::string files;
        for (auto& f : _files) files += (files.empty() ? "" : ", ") + f;
        if (files.empty()) files = "no dictionary read yet";
        Engine::Log::Error("The dictionary key '{0}' is missing ({1}).", Json::Printable(key), files);
        if (onMissingKey) onMissingKey(std::string(key), files);
    }
    return "<NoKey>" + std::string(key);
}

bool LocalizationService::AddRawString(const std::string& key, const std::string& value) {
    // emplace doesn't overwrite: when the key exists, its old value stays and the result is false.
    return _strings.emplace(key, value).second;
}

bool LocalizationService::RemoveRawString(std::string_view key) {
    auto it = _strings.find(key);
    if (it == _strings.end()) return false;
    _strings.erase(it);
    return true;
}

}  // namespace Framework
