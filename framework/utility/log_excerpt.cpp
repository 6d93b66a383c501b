#include "framework/utility/log_excerpt.h"

namespace ZembraFramework::Utility {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsLead(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0xC0; }

// Where to cut `text` (longer than `at`) so no character is split: before the lead byte of
// a sequence the cut would fall inside. Bytes that are not UTF-8 are cut where they stand.
std::size_t CutBefore(std::string_view text, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && at - start < 3 && IsContinuation(text[start])) --start;
  return start < at && IsLead(text[start]) ? start : at;
}

}  // namespace

std::string LogExcerpt(std::string_view text) {
  if (text.size() <= LogExcerptBytes) return std::string(text);
  const std::size_t kept = CutBefore(text, LogExcerptBytes);
  std::string excerpt;
  excerpt.reserve(kept + 32);
  excerpt.append(text.substr(0, kept))
      .append("... (")
      .append(std::to_string(text.size() - kept))
      .append(" more bytes)");
  return excerpt;
}

}  // namespace ZembraFramework::Utility
