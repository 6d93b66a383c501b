/*
 * Expands a format text in one pass from left to right. CompositeFormat copies plain characters
 * and resolves the doubled braces itself, and hands each single "{" to AppendPlaceholder, which
 * checks the placeholder, writes the number and returns where to resume. Every malformed text ends
 * in Reject, so a caller gets a complete string or an exception.
 */
#include "framework/utility/composite_format.h"

#include <charconv>
#include <vector>

namespace ZembraFramework::Utility {
namespace {

// More digits than any sane argument index; keeps the parse from overflowing.
constexpr std::size_t maxIndexDigits = 6;

[[noreturn]] void Reject(std::string_view format, std::string_view why) {
  throw FormatError("format \"" + std::string(format) + "\": " + std::string(why));
}

// The width counts digits only, without the sign: -5 at width 2 becomes "-05", and 123 at width 2
// stays "123".
void AppendPadded(std::string& out, std::int64_t value, std::size_t width) {
  // Magnitude as unsigned so the most negative value has one too.
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  if (value < 0) out += '-';
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// Reads the placeholder whose "{" is at `open`; returns the index just past its "}".
std::size_t AppendPlaceholder(std::string& out, std::string_view format, std::size_t open,
                              const std::vector<std::int64_t>& args) {
  const std::size_t close = format.find('}', open + 1);
  if (close == std::string_view::npos) Reject(format, "a \"{\" is never closed");
  // For "{1:00}" the body is "1:00", the index "1" and the zeros "00", so the width is 2. Without
  // a colon the whole body is the index.
  const std::string_view body = format.substr(open + 1, close - open - 1);
  const std::size_t colon = body.find(':');
  const std::string_view index = body.substr(0, colon);
  if (index.empty() || index.size() > maxIndexDigits) Reject(format, "a placeholder needs an argument number");
  std::size_t number = 0;
  const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), number);
  // The parse stops at the first non-digit, so the end check is what refuses an index such as
  // "1x".
  if (ec != std::errc{} || end != index.data() + index.size()) Reject(format, "a placeholder needs an argument number");
  if (number >= args.size()) Reject(format, "argument " + std::string(index) + " is not given");
  std::size_t width = 0;
  if (colon != std::string_view::npos) {
    const std::string_view zeros = body.substr(colon + 1);
    if (zeros.empty() || zeros.find_first_not_of('0') != std::string_view::npos) {
      Reject(format, "only zero padding such as \":00\" is understood");
    }
    width = zeros.size();
  }
  AppendPadded(out, args[number], width);
  return close + 1;
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::initializer_list<std::int64_t> args) {
  // An initializer_list has no subscript operator, so the arguments are copied into a vector for
  // lookup by number.
  const std::vector<std::int64_t> values(args);
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Doubled braces must be tested before single ones: "{{0}}" then yields the text "{0}" instead
    // of starting a placeholder.
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      i += 2;
    } else if (c == '{') {
      i = AppendPlaceholder(out, format, i, values);
    } else if (c == '}') {
      Reject(format, "a \"}\" has no matching \"{\"");
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace ZembraFramework::Utility
