#pragma once
// Device languages, numbered and spelled as the game's localization expects them (the file
// for a language is "localization_" + its name in lower case), and their mapping from POSIX
// and BCP 47 locale names ("en_US.UTF-8", "pt-BR", "zh_TW", "sr@latin").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_codec.h"

namespace Platform {

enum class SystemLanguage : int {
  Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6,
  Czech = 7, Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13,
  French = 14, German = 15, Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19,
  Indonesian = 20, Italian = 21, Japanese = 22, Korean = 23, Latvian = 24, Lithuanian = 25,
  Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29, Russian = 30, SerboCroatian = 31,
  Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36, Turkish = 37,
  Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

// "English", "SerboCroatian", "ChineseSimplified".
const char* SystemLanguageName(SystemLanguage language);
// A language by its name, in any letter case ("russian", "Russian").
std::optional<SystemLanguage> LanguageFromName(std::string_view name);
// The language of a locale name; none for "C", "POSIX", an empty name or a language this
// table does not know. Chinese with a script or region becomes simplified (Hans, CN, SG) or
// traditional (Hant, TW, HK, MO).
std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale);
// The first locale of the list whose language is known; English when none is.
SystemLanguage ResolveLanguage(const std::vector<std::string>& locales);
// The user's locales from the environment, most preferred first: LANGUAGE's list (unless
// the locale is "C"), then the first of LC_ALL, LC_MESSAGES, LANG that is set.
std::vector<std::string> EnvironmentLocales();

}  // namespace Platform

YEWFIELD_ENUM_NAMES(Platform::SystemLanguage,
                    {{Platform::SystemLanguage::Afrikaans, "Afrikaans"},
                     {Platform::SystemLanguage::Arabic, "Arabic"},
                     {Platform::SystemLanguage::Basque, "Basque"},
                     {Platform::SystemLanguage::Belarusian, "Belarusian"},
                     {Platform::SystemLanguage::Bulgarian, "Bulgarian"},
                     {Platform::SystemLanguage::Catalan, "Catalan"},
                     {Platform::SystemLanguage::Chinese, "Chinese"},
                     {Platform::SystemLanguage::Czech, "Czech"},
                     {Platform::SystemLanguage::Danish, "Danish"},
                     {Platform::SystemLanguage::Dutch, "Dutch"},
                     {Platform::SystemLanguage::English, "English"},
                     {Platform::SystemLanguage::Estonian, "Estonian"},
                     {Platform::SystemLanguage::Faroese, "Faroese"},
                     {Platform::SystemLanguage::Finnish, "Finnish"},
                     {Platform::SystemLanguage::French, "French"},
                     {Platform::SystemLanguage::German, "German"},
                     {Platform::SystemLanguage::Greek, "Greek"},
                     {Platform::SystemLanguage::Hebrew, "Hebrew"},
                     {Platform::SystemLanguage::Hungarian, "Hungarian"},
                     {Platform::SystemLanguage::Icelandic, "Icelandic"},
                     {Platform::SystemLanguage::Indonesian, "Indonesian"},
                     {Platform::SystemLanguage::Italian, "Italian"},
                     {Platform::SystemLanguage::Japanese, "Japanese"},
                     {Platform::SystemLanguage::Korean, "Korean"},
                     {Platform::SystemLanguage::Latvian, "Latvian"},
                     {Platform::SystemLanguage::Lithuanian, "Lithuanian"},
                     {Platform::SystemLanguage::Norwegian, "Norwegian"},
                     {Platform::SystemLanguage::Polish, "Polish"},
                     {Platform::SystemLanguage::Portuguese, "Portuguese"},
                     {Platform::SystemLanguage::Romanian, "Romanian"},
                     {Platform::SystemLanguage::Russian, "Russian"},
                     {Platform::SystemLanguage::SerboCroatian, "SerboCroatian"},
                     {Platform::SystemLanguage::Slovak, "Slovak"},
                     {Platform::SystemLanguage::Slovenian, "Slovenian"},
                     {Platform::SystemLanguage::Spanish, "Spanish"},
                     {Platform::SystemLanguage::Swedish, "Swedish"},
                     {Platform::SystemLanguage::Thai, "Thai"},
                     {Platform::SystemLanguage::Turkish, "Turkish"},
                     {Platform::SystemLanguage::Ukrainian, "Ukrainian"},
                     {Platform::SystemLanguage::Vietnamese, "Vietnamese"},
                     {Platform::SystemLanguage::ChineseSimplified, "ChineseSimplified"},
                     {Platform::SystemLanguage::ChineseTraditional, "ChineseTraditional"},
                     {Platform::SystemLanguage::Unknown, "Unknown"}});
