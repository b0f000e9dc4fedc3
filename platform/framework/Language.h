#pragma once
// The languages the app can run in: every language a device may report, by the names used in settings
// ("Setting.Language") and asset files ("ChineseSimplified").
#include <string_view>

#include "platform/engine/Application.h"

namespace Framework {

enum class Language {
    Unspecified,
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// "English", "ChineseSimplified"...
const char* LanguageName(Language language);
// The language of that name (exactly as LanguageName writes it); false when there is none.
bool ParseLanguage(std::string_view name, Language& out);
// What a device's reported language is here: plain "Chinese" counts as simplified Chinese, an unknown
// one as Unspecified.
Language LanguageFromSystem(Engine::SystemLanguage language);

}  // namespace Framework
