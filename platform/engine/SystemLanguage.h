#pragma once
// The languages a device may report. ENGINE_LANGUAGES is the one list of them, in alphabetical order;
// the framework's own language enumeration is made from the same list, so the two cannot drift apart.
//
//   #define NAME(language) #language,
//   const char* names[] = {ENGINE_LANGUAGES(NAME)};

// clang-format off
#define ENGINE_LANGUAGES(X)                                                                              \
    X(Afrikaans) X(Arabic) X(Basque) X(Belarusian) X(Bulgarian) X(Catalan) X(ChineseSimplified)          \
    X(ChineseTraditional) X(Czech) X(Danish) X(Dutch) X(English) X(Estonian) X(Faroese) X(Finnish)       \
    X(French) X(German) X(Greek) X(Hebrew) X(Hindi) X(Hungarian) X(Icelandic) X(Indonesian) X(Italian)   \
    X(Japanese) X(Korean) X(Latvian) X(Lithuanian) X(Norwegian) X(Polish) X(Portuguese) X(Romanian)      \
    X(Russian) X(SerboCroatian) X(Slovak) X(Slovenian) X(Spanish) X(Swedish) X(Thai) X(Turkish)          \
    X(Ukrainian) X(Vietnamese)
// clang-format on

namespace Engine {

#define ENGINE_LANGUAGE_VALUE(language) language,
enum class SystemLanguage {
    ENGINE_LANGUAGES(ENGINE_LANGUAGE_VALUE) Chinese,  // a device that does not say which script
    Unknown
};
#undef ENGINE_LANGUAGE_VALUE

}  // namespace Engine
