#pragma once
#include <string_view>

namespace Engine {

// The language the device is set to. `Chinese` is a Chinese locale without a
// region that tells the script.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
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
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

// The member name ("English", "ChineseSimplified"); language tables are named after it.
std::string_view SystemLanguageName(SystemLanguage language);

// From a POSIX locale name ("zh_CN.UTF-8", "ja_JP", "pt_BR.utf8@euro"). An
// unset, "C" or "POSIX" locale is English; a language not listed is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// From LC_ALL, LC_MESSAGES and LANG, the first that is set.
SystemLanguage DetectSystemLanguage();

}  // namespace Engine
