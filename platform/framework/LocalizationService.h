#pragma once
// The app's language and its dictionary of texts by key. Dictionary assets are in the text form of
// TextTable with four columns per row:
//   <empty>  <key>  <comment>  <value>
// e.g. "\tLoading.progress\tsplash bar\tLoading {0}%". In a value, "\n" stands for a line break,
// "\t" for a tab and "\\" for a backslash. Reading a dictionary is asynchronous (through the resource
// service) and raises LoadDictionarySuccessEventArgs, or LoadDictionaryFailureEventArgs naming the
// file and line with nothing added; a key already in the dictionary (from the same file or an earlier
// one) is such a failure, so a reload after a language change starts with RemoveAllRawStrings.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/io/Text.h"
#include "platform/framework/Language.h"
#include "platform/framework/LoadDictionaryFailureEventArgs.h"
#include "platform/framework/LoadDictionarySuccessEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class LocalizationService : public Engine::WorldService {
public:
    // Starts in the device's language.
    explicit LocalizationService(Engine::World& world);

    Language CurrentLanguage() const { return _language; }
    void SetLanguage(Language language) { _language = language; }
    // The device's language (Engine::Application::systemLanguage) in this enumeration.
    Language SystemLanguage() const;

    void ReadData(const std::string& dictionaryAssetName, int priority = 0, UserDataPtr userData = nullptr);
    // Adds every text at once; false (with the reason) and nothing added when a row is bad.
    bool ParseData(std::string_view text, std::string& error, const std::string& fileName = "<text>");

    bool HasRawString(std::string_view key) const { return _strings.contains(key); }
    // The text as stored; "<NoKey>" followed by the key when there is none.
    std::string GetRawString(std::string_view key) const;
    // The text with "{0}", "{1}"... filled from the arguments (as the log writes values); "<NoKey>"
    // followed by the key when there is none.
    template <class... A>
    std::string GetString(std::string_view key, const A&... args) const {
        auto it = _strings.find(key);
        if (it == _strings.end()) return Missing(key);
        return Engine::Text::Format(it->second, args...);
    }
    // Told (once per key) when a text is asked for that no dictionary read so far holds, with the key and
    // the dictionaries read; the key is also logged as an error.
    std::function<void(const std::string& key, const std::string& dictionaries)> onMissingKey;
    bool AddRawString(const std::string& key, const std::string& value);
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { _strings.clear(); }
    int DictionaryCount() const { return static_cast<int>(_strings.size()); }

private:
    std::string Missing(std::string_view key) const;

    Language _language;
    std::map<std::string, std::string, std::less<>> _strings;
    std::vector<std::string> _files;                      // the dictionaries read, for the missing-key line
    mutable std::set<std::string, std::less<>> _missing;  // keys already told
};

}  // namespace Framework
