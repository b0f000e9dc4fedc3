#pragma once
// The languages the app can run in: every language a device may report, by the names used in settings
// ("Setting.Language") and asset files ("ChineseSimplified").
#include <string_view>

#include "platform/engine/SystemLanguage.h"

namespace Framework {

#define FRAMEWORK_LANGUAGE_VALUE(language) language,
enum class Language { Unspecified, ENGINE_LANGUAGES(FRAMEWORK_LANGUAGE_VALUE) };
#undef FRAMEWORK_LANGUAGE_VALUE

// "English", "ChineseSimplified"...
const char* LanguageName(Language language);
// The language of that name (exactly as LanguageName writes it); false when there is none.
bool ParseLanguage(std::string_view name, Language& out);
// What a device's reported language is here: plain "Chinese" counts as simplified Chinese, an unknown
// one as Unspecified.
Language LanguageFromSystem(Engine::SystemLanguage language);

}  // namespace Framework
