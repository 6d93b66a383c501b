// Debian's emscripten (3.1.6) ships a libc++ without std::to_chars and
// std::from_chars for floating point; the browser build includes this in every
// C++ file to lend them. Same contract: the shortest text that reads back to
// the same value, and reading that neither skips spaces nor takes a '+'.
#pragma once
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

namespace float_charconv_detail {

template <class T>
T Read(const char* text, char** end) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(text, end);
  else
    return std::strtod(text, end);
}

template <class T>
to_chars_result Write(char* first, char* last, T value) {
  char buffer[64];
  int length = 0;
  for (int precision = 1; precision <= 17; ++precision) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (Read<T>(buffer, nullptr) == value || value != value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(length));
  return {first + length, errc{}};
}

template <class T>
from_chars_result Parse(const char* first, const char* last, T& value, chars_format format) {
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
    return {first, errc::invalid_argument};
  // strtod wants a terminated string and would also read hex; copy what may be a number.
  std::string text(first, last);
  if (format == chars_format::fixed) {
    const size_t e = text.find_first_of("eE");
    if (e != std::string::npos) text.resize(e);
  }
  if (text.find_first_of("xX") != std::string::npos) text.resize(text.find_first_of("xX"));
  char* end = nullptr;
  errno = 0;
  const T parsed = Read<T>(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace float_charconv_detail

inline to_chars_result to_chars(char* first, char* last, float value) {
  return float_charconv_detail::Write(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return float_charconv_detail::Write(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  return float_charconv_detail::Parse(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
  return float_charconv_detail::Parse(first, last, value, format);
}

}  // namespace std
