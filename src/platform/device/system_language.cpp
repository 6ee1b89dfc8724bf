/*
 * Turns language names and locale strings into SystemLanguage values, and gathers the user's
 * locales from the environment. A locale is split into lower-case subtags, the first is looked up
 * in a code table, and for Chinese the later ones choose the script. ResolveLanguage runs this
 * over a preference list, such as the one EnvironmentLocales builds, and falls back to English.
 */
#include "platform/device/system_language.h"

#include <cctype>
#include <cstdlib>

namespace Platform {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for negative values other than EOF, which a plain
  // char above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct CodeEntry {
  const char* code;  // ISO 639-1 (and the old codes some systems still report)
  SystemLanguage language;
};

// Serbian, Croatian and Bosnian share one language value, as the localization expects.
const CodeEntry kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},     {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},   {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},   {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},     {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian}, {"is", SystemLanguage::Icelandic},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},    {"lv", SystemLanguage::Latvian},     {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian}, {"nb", SystemLanguage::Norwegian},   {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese},  {"ro", SystemLanguage::Romanian},
    {"mo", SystemLanguage::Romanian},  {"ru", SystemLanguage::Russian},     {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},    {"sl", SystemLanguage::Slovenian},   {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},   {"th", SystemLanguage::Thai},        {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},  {"zh", SystemLanguage::Chinese},
};

// The parts of "ll_RR.charset@modifier" or "ll-Scrp-RR": language, then the rest of the
// subtags (script, region) before any charset or modifier.
std::vector<std::string> Subtags(std::string_view locale) {
  // "sr@latin" is reduced to "sr"; with no dot or at sign, find_first_of gives npos and the whole
  // string is kept.
  std::string_view core = locale.substr(0, locale.find_first_of(".@"));
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= makes an empty locale yield one empty part, so callers can rely on front(). For
  // "pt-BR", start goes 0, 3, 6 and the parts are "pt" and "br".
  while (start <= core.size()) {
    size_t end = core.find_first_of("_-", start);
    if (end == std::string_view::npos) end = core.size();
    parts.push_back(Lower(core.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

// The first subtag that decides wins, so "zh-Hans-HK" is simplified although HK alone means
// traditional. With no deciding subtag, plain Chinese is returned.
SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
  for (size_t i = 1; i < subtags.size(); ++i) {
    const std::string& t = subtags[i];
    if (t == "hans" || t == "cn" || t == "sg") return SystemLanguage::ChineseSimplified;
    // Here "mo" is a region; as a leading language code the table maps it to Romanian.
    if (t == "hant" || t == "tw" || t == "hk" || t == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
  const char* name = EnumName(language);
  // A value without a registered name still gives a printable string, never null.
  return name ? name : "Unknown";
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
  // Both sides are lowered, so the names in the table can keep their capitals.
  std::string wanted = Lower(name);
  for (auto& [value, spelled] : EnumNames<SystemLanguage>::Values())
    if (Lower(spelled) == wanted) return value;
  return std::nullopt;
}

std::optional<SystemLanguage> LanguageFromLocale(std::string_view locale) {
  std::vector<std::string> subtags = Subtags(locale);
  // Subtags returns at least one part, so front() is valid even for an empty locale.
  const std::string& code = subtags.front();
  for (const CodeEntry& e : kCodes)
    if (code == e.code) return e.language == SystemLanguage::Chinese ? ChineseVariant(subtags) : e.language;
  return std::nullopt;
}

SystemLanguage ResolveLanguage(const std::vector<std::string>& locales) {
  // Unknown entries are skipped rather than ending the search: "xx", "de_DE", "fr" gives German.
  for (const std::string& locale : locales)
    if (auto language = LanguageFromLocale(locale)) return *language;
  return SystemLanguage::English;
}

std::vector<std::string> EnvironmentLocales() {
  auto get = [](const char* name) -> std::string {
    const char* v = std::getenv(name);
    // A std::string cannot be built from a null pointer, so an unset variable reads as empty, and
    // the two are treated alike below.
    return v ? v : "";
  };
  std::string locale;
  // The first variable that is not empty wins, so LC_ALL hides LC_MESSAGES and LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (locale = get(name); !locale.empty()) break;
  std::vector<std::string> out;
  // GNU gettext ignores LANGUAGE in the "C" locale; so do we.
  if (!locale.empty() && locale != "C" && locale != "POSIX") {
    std::string list = get("LANGUAGE");
    size_t start = 0;
    while (start < list.size()) {
      size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      // Empty items are dropped: "ru::en" adds only "ru" and "en".
      if (end > start) out.push_back(list.substr(start, end - start));
      start = end + 1;
    }
  }
  // The plain locale goes last, as a fallback to the list: LANGUAGE "de:fr" with LANG
  // "en_US.UTF-8" gives de, fr, en_US.UTF-8. A "C" locale is added too, but matches no language
  // code, so ResolveLanguage ends at English.
  if (!locale.empty()) out.push_back(locale);
  return out;
}

}  // namespace Platform
