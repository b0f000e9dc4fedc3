#include "platform/framework/Language.h"

#include <array>
#include <utility>

#include "platform/engine/scene/ComponentRegistry.h"

namespace Framework {

namespace {

using L = Language;
constexpr std::array<std::pair<Language, const char*>, 43> kNames{{
    {L::Unspecified, "Unspecified"},
    {L::Afrikaans, "Afrikaans"},
    {L::Arabic, "Arabic"},
    {L::Basque, "Basque"},
    {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"},
    {L::Catalan, "Catalan"},
    {L::ChineseSimplified, "ChineseSimplified"},
    {L::ChineseTraditional, "ChineseTraditional"},
    {L::Czech, "Czech"},
    {L::Danish, "Danish"},
    {L::Dutch, "Dutch"},
    {L::English, "English"},
    {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"},
    {L::Finnish, "Finnish"},
    {L::French, "French"},
    {L::German, "German"},
    {L::Greek, "Greek"},
    {L::Hebrew, "Hebrew"},
    {L::Hindi, "Hindi"},
    {L::Hungarian, "Hungarian"},
    {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"},
    {L::Italian, "Italian"},
    {L::Japanese, "Japanese"},
    {L::Korean, "Korean"},
    {L::Latvian, "Latvian"},
    {L::Lithuanian, "Lithuanian"},
    {L::Norwegian, "Norwegian"},
    {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"},
    {L::Romanian, "Romanian"},
    {L::Russian, "Russian"},
    {L::SerboCroatian, "SerboCroatian"},
    {L::Slovak, "Slovak"},
    {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"},
    {L::Swedish, "Swedish"},
    {L::Thai, "Thai"},
    {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"},
    {L::Vietnamese, "Vietnamese"},
}};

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
    using S = Engine::SystemLanguage;
    switch (language) {
        case S::Chinese:
            return L::ChineseSimplified;
        case S::Afrikaans:
            return L::Afrikaans;
        case S::Arabic:
            return L::Arabic;
        case S::Basque:
            return L::Basque;
        case S::Belarusian:
            return L::Belarusian;
        case S::Bulgarian:
            return L::Bulgarian;
        case S::Catalan:
            return L::Catalan;
        case S::Czech:
            return L::Czech;
        case S::Danish:
            return L::Danish;
        case S::Dutch:
            return L::Dutch;
        case S::English:
            return L::English;
        case S::Estonian:
            return L::Estonian;
        case S::Faroese:
            return L::Faroese;
        case S::Finnish:
            return L::Finnish;
        case S::French:
            return L::French;
        case S::German:
            return L::German;
        case S::Greek:
            return L::Greek;
        case S::Hebrew:
            return L::Hebrew;
        case S::Hungarian:
            return L::Hungarian;
        case S::Icelandic:
            return L::Icelandic;
        case S::Indonesian:
            return L::Indonesian;
        case S::Italian:
            return L::Italian;
        case S::Japanese:
            return L::Japanese;
        case S::Korean:
            return L::Korean;
        case S::Latvian:
            return L::Latvian;
        case S::Lithuanian:
            return L::Lithuanian;
        case S::Norwegian:
            return L::Norwegian;
        case S::Polish:
            return L::Polish;
        case S::Portuguese:
            return L::Portuguese;
        case S::Romanian:
            return L::Romanian;
        case S::Russian:
            return L::Russian;
        case S::SerboCroatian:
            return L::SerboCroatian;
        case S::Slovak:
            return L::Slovak;
        case S::Slovenian:
            return L::Slovenian;
        case S::Spanish:
            return L::Spanish;
        case S::Swedish:
            return L::Swedish;
        case S::Thai:
            return L::Thai;
        case S::Turkish:
            return L::Turkish;
        case S::Ukrainian:
            return L::Ukrainian;
        case S::Vietnamese:
            return L::Vietnamese;
        case S::ChineseSimplified:
            return L::ChineseSimplified;
        case S::ChineseTraditional:
            return L::ChineseTraditional;
        case S::Hindi:
            return L::Hindi;
        case S::Unknown:
            break;
    }
    return L::Unspecified;
}

}  // namespace Framework
