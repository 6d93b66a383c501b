#pragma once
#include <string>
#include <string_view>

namespace Engine::TextMetrics {

// The width of one line of text at a font size, the same on every machine:
// ASCII characters are half an em wide, CJK and other wide characters one em,
// everything else 0.6 em. Bytes that are not valid UTF-8 count as ASCII.
float LineWidth(std::string_view line, int fontSize);
// The widest line, lines split at '\n'.
float Width(std::string_view text, int fontSize);
int LineCount(std::string_view text);
// The text with markup tags ("<b>", "<color=#fff>", "</size>") removed.
std::string StripTags(std::string_view text);

}  // namespace Engine::TextMetrics
