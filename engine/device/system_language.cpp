/*
 * Turns a POSIX-style locale name into a language, and a language into its name. The codeset and
 * modifier are cut off, the language part is lower-cased and looked up in a code table, and
 * Chinese takes a separate path because there the region picks the script. Detection feeds the
 * first non-empty locale variable through the same parser. Nothing is cached, so a changed
 * environment shows in the next detection.
 */
#include "engine/device/system_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639-1 codes (and the old codes glibc still accepts).
constexpr LanguageCode LanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hi", SystemLanguage::Hindi},         {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char holding a non-ASCII byte can be.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Chinese regions tell the script; without one the language stays plain Chinese.
SystemLanguage ChineseFor(std::string_view region) {
  // Lower-casing lets the "TW" of "zh_TW" match the literals below; an empty region matches none
  // of them and stays plain Chinese.
  const std::string r = Lower(region);
  if (r == "cn" || r == "sg") return SystemLanguage::ChineseSimplified;
  if (r == "tw" || r == "hk" || r == "mo") return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run. The switch has no
// default, which lets a compiler warn when a new enumerator lacks a case.
std::string_view SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Afrikaans:
      return "Afrikaans";
    case SystemLanguage::Arabic:
      return "Arabic";
    case SystemLanguage::Basque:
      return "Basque";
    case SystemLanguage::Belarusian:
      return "Belarusian";
    case SystemLanguage::Bulgarian:
      return "Bulgarian";
    case SystemLanguage::Catalan:
      return "Catalan";
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::Czech:
      return "Czech";
    case SystemLanguage::Danish:
      return "Danish";
    case SystemLanguage::Dutch:
      return "Dutch";
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Estonian:
      return "Estonian";
    case SystemLanguage::Faroese:
      return "Faroese";
    case SystemLanguage::Finnish:
      return "Finnish";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::Greek:
      return "Greek";
    case SystemLanguage::Hebrew:
      return "Hebrew";
    case SystemLanguage::Hindi:
      return "Hindi";
    case SystemLanguage::Hungarian:
      return "Hungarian";
    case SystemLanguage::Icelandic:
      return "Icelandic";
    case SystemLanguage::Indonesian:
      return "Indonesian";
    case SystemLanguage::Italian:
      return "Italian";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::Latvian:
      return "Latvian";
    case SystemLanguage::Lithuanian:
      return "Lithuanian";
    case SystemLanguage::Norwegian:
      return "Norwegian";
    case SystemLanguage::Polish:
      return "Polish";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Romanian:
      return "Romanian";
    case SystemLanguage::Russian:
      return "Russian";
    case SystemLanguage::SerboCroatian:
      return "SerboCroatian";
    case SystemLanguage::Slovak:
      return "Slovak";
    case SystemLanguage::Slovenian:
      return "Slovenian";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Swedish:
      return "Swedish";
    case SystemLanguage::Thai:
      return "Thai";
    case SystemLanguage::Turkish:
      return "Turkish";
    case SystemLanguage::Ukrainian:
      return "Ukrainian";
    case SystemLanguage::Vietnamese:
      return "Vietnamese";
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::Unknown:
      return "Unknown";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  // The codeset is already gone, so "C.UTF-8" is English too, as is ".UTF-8", whose name is empty.
  // The comparison is case-sensitive.
  if (name.empty() || name == "C" || name == "POSIX") return SystemLanguage::English;
  // Both "pt_BR" and "pt-BR" split here. Without a separator this is npos, and the substr below
  // then takes the entire name as the language.
  const size_t separator = name.find_first_of("_-");
  const std::string language = Lower(name.substr(0, separator));
  const std::string_view region = separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
  // Must come before the table search, whose "zh" entry would return plain Chinese and lose the
  // region: "zh_TW" passes "TW" on and gives ChineseTraditional.
  if (language == "zh") return ChineseFor(region);
  // The region plays no part from here on, so "en_GB" and "en_US" both give English.
  for (const LanguageCode& entry : LanguageCodes) {
    if (entry.code == language) return entry.language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
  // The order is the precedence POSIX gives these variables for messages: LC_ALL overrides
  // LC_MESSAGES, which overrides LANG.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset. The first non-empty one decides alone, even when its
    // language is not listed: LC_ALL "xx_YY" with LANG "fr_FR" gives Unknown, not French.
    if (value != nullptr && *value != '\0') return SystemLanguageFromLocale(value);
  }
  // No variable is set, which gives the same answer as the "C" locale.
  return SystemLanguage::English;
}

}  // namespace Engine
