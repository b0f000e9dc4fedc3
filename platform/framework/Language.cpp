#include "platform/framework/Language.h"

#include <utility>

#include "platform/engine/scene/ComponentRegistry.h"

namespace Framework {

namespace {

using L = Language;
using S = Engine::SystemLanguage;

#define LANGUAGE_NAME(language) {L::language, #language},
constexpr std::pair<Language, const char*> kNames[] = {{L::Unspecified, "Unspecified"},
                                                       ENGINE_LANGUAGES(LANGUAGE_NAME)};
#undef LANGUAGE_NAME

// A device's language is the framework's of the same name; plain "Chinese" counts as simplified.
#define FROM_SYSTEM(language) {S::language, L::language},
constexpr std::pair<Engine::SystemLanguage, Language> kFromSystem[] = {{S::Chinese, L::ChineseSimplified},
                                                                       ENGINE_LANGUAGES(FROM_SYSTEM)};
#undef FROM_SYSTEM

// Designers set languages on scene objects by name (a next item's language).
const bool kLanguageNames = [] {
    for (auto& [value, name] : kNames) Engine::EnumNames<Language>::List().emplace_back(name, value);
    return true;
}();

}  // namespace

const char* LanguageName(Language language) {
    for (auto& [value, name] : kNames)
        if (value == language) return name;
    return "Unspecified";
}

bool ParseLanguage(std::string_view name, Language& out) {
    for (auto& [value, n] : kNames) {
        if (name == n) {
            out = value;
            return true;
        }
    }
    return false;
}

Language LanguageFromSystem(Engine::SystemLanguage language) {
    for (auto& [device, ours] : kFromSystem)
        if (device == language) return ours;
    return L::Unspecified;
}

}  // namespace Framework
