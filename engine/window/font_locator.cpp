/*
 * Asks fontconfig for the closest match to a Chinese font, and accepts it only if it names a file
 * and its character set has both a Chinese and a Latin character.
 */
#include "engine/window/font_locator.h"

#include <fontconfig/fontconfig.h>

namespace Engine {

std::optional<FontFile> FindCjkFont(std::string& error) {
  if (!FcInit()) {
    error = "fontconfig could not be initialised";
    return std::nullopt;
  }
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC:lang=zh-cn"));
  // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::optional<FontFile> found;
  if (match) {
    FcChar8* file = nullptr;
    FcCharSet* characters = nullptr;
    int index = 0;
    // The best match may still be a Latin-only font: ask for a Chinese character.
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    const bool hasChinese = FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch &&
                            FcCharSetHasChar(characters, 0x5173) && FcCharSetHasChar(characters, 'A');
    // A match that states no index is taken as face 0.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The file string belongs to the match, so the path is copied out before the pattern is
    // destroyed.
    if (hasFile && hasChinese) found = FontFile{reinterpret_cast<const char*>(file), index};
    FcPatternDestroy(match);
  }
  if (!found)
    error = "no font with Chinese characters was found through fontconfig; install the Debian package fonts-noto-cjk";
  return found;
}

}  // namespace Engine
