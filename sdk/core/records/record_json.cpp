/*
 * Turns values of an already parsed JSON document into C++ fields, with ReadValue overloads for
 * plain types and string maps, and turns text into such a document. The record, optional and list
 * templates in record_json.h call these overloads for their members. A reader that meets a bad
 * value sets the reason and returns false; the callers then prepend their key or index on the way
 * out, so the path grows from the innermost value outward. One bad field ends the whole read.
 */
#include "sdk/core/records/record_json.h"

#include <cctype>
#include <limits>

namespace ZembraSDK::DataStruct {

using nlohmann::json;

void FieldError::Within(std::string_view key) {
  // An index attaches to its key without a dot: "rates" before "[1].rate" gives "rates[1].rate",
  // and "ad_interval" before that gives "ad_interval.rates[1].rate".
  if (path.empty() || path.front() == '[') {
    path = std::string(key) + path;
  } else {
    path = std::string(key) + "." + path;
  }
}

void FieldError::WithinIndex(std::size_t index) {
  const std::string element = "[" + std::to_string(index) + "]";
  path = element + (path.empty() || path.front() == '[' ? "" : ".") + path;
}

std::string FieldError::Text() const { return path.empty() ? reason : path + ": " + reason; }

std::string Mismatch(std::string_view expected, const json& found) {
  std::string name;
  switch (found.type()) {
    case json::value_t::object: name = "an object"; break;
    case json::value_t::array: name = "an array"; break;
    case json::value_t::string: name = "a string"; break;
    case json::value_t::boolean: name = "a boolean"; break;
    case json::value_t::number_float: name = "a fractional number"; break;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: name = "an integer"; break;
    case json::value_t::null: name = "null"; break;
    default: name = "an unreadable value"; break;
  }
  return "expected " + std::string(expected) + ", found " + name;
}

namespace {

template <class T>
bool ReadInteger(const json& value, T& out, FieldError& error) {
  constexpr auto low = std::numeric_limits<T>::min();
  constexpr auto high = std::numeric_limits<T>::max();
  // The unsigned test must come first, because is_number_integer() is also true for unsigned
  // values. Read as signed, 9223372036854775808 would wrap to a negative number and pass the range
  // check for a 64-bit field. For an int, 3000000000 exceeds 2147483647 and falls through to the
  // range error.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(high)) {
      out = static_cast<T>(v);
      return true;
    }
  } else if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= low && v <= high) {
      out = static_cast<T>(v);
      return true;
    }
  } else {
    error.reason = Mismatch("an integer", value);
    return false;
  }
  error.reason = "integer " + value.dump() + " is out of range";
  return false;
}

}  // namespace

bool ReadValue(const json& value, int& out, FieldError& error) { return ReadInteger(value, out, error); }

bool ReadValue(const json& value, std::int64_t& out, FieldError& error) { return ReadInteger(value, out, error); }

bool ReadValue(const json& value, float& out, FieldError& error) {
  if (!value.is_number()) {
    error.reason = Mismatch("a number", value);
    return false;
  }
  const double v = value.get<double>();
  // Narrowing a double beyond the float range is undefined, so it is refused.
  if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max()) {
    error.reason = "number " + value.dump() + " is out of range";
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool ReadValue(const json& value, bool& out, FieldError& error) {
  if (!value.is_boolean()) {
    error.reason = Mismatch("a boolean", value);
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool ReadValue(const json& value, std::string& out, FieldError& error) {
  if (value.is_null()) {
    out.clear();
    return true;
  }
  if (!value.is_string()) {
    error.reason = Mismatch("a string", value);
    return false;
  }
  out = value.get_ref<const std::string&>();
  return true;
}

bool ReadValue(const json& value, std::map<std::string, std::string>& out, FieldError& error) {
  if (value.is_null()) {
    out.clear();
    return true;
  }
  if (!value.is_object()) {
    error.reason = Mismatch("an object", value);
    return false;
  }
  // Filled aside and moved at the end, so a failure leaves out as it was. A null member is kept as
  // a key with empty text.
  std::map<std::string, std::string> read;
  for (const auto& [key, member] : value.items()) {
    if (!ReadValue(member, read[key], error)) {
      error.Within(key);
      return false;
    }
  }
  out = std::move(read);
  return true;
}

ParseStatus ParseJsonText(std::string_view text, json& document, std::string& error) {
  bool blank = true;
  for (const char c : text) {
    // The cast matters: isspace is undefined for negative values, which bytes of UTF-8 text can be
    // where char is signed.
    if (!std::isspace(static_cast<unsigned char>(c))) {
      blank = false;
      break;
    }
  }
  // The parser would report a blank text as malformed, so it is sorted out beforehand.
  if (blank) return ParseStatus::Empty;
  try {
    document = json::parse(text);
  } catch (const json::exception& e) {
    error = e.what();
    return ParseStatus::Failed;
  }
  return document.is_null() ? ParseStatus::Empty : ParseStatus::Parsed;
}

}  // namespace ZembraSDK::DataStruct
