#include "sdk/services/archive_content.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/scene/json_text.h"
#include "engine/storage/preferences.h"
#include "sdk/services/category_json.h"
#include "sdk/services/key_type.h"

namespace ZembraSDK {
namespace {

using nlohmann::ordered_json;

// The entire text must be the number: "12" converts, while "", " 12", "+12" and "12a" do not. Read
// as int, "2.5" fails too, because parsing stops at the point.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A fraction rounds half to even; a value beyond 32 bits does not convert.
std::optional<int> ToInt(const std::variant<std::string, int, float>& v) {
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const std::string* s = std::get_if<std::string>(&v)) return WholeNumber<int>(*s);
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(static_cast<double>(std::get<float>(v)));
  // Tested before the cast, since casting an out-of-range value to int is undefined. The
  // comparison is in double because a float cannot hold 2147483647: it would round up to
  // 2147483648 and let that value through.
  if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
  return static_cast<int>(rounded);
}

std::optional<float> ToFloat(const std::variant<std::string, int, float>& v) {
  std::optional<float> value;
  if (const int* i = std::get_if<int>(&v))
    value = static_cast<float>(*i);
  else if (const std::string* s = std::get_if<std::string>(&v))
    value = WholeNumber<float>(*s);
  else
    value = std::get<float>(v);
  // from_chars accepts "inf" and "nan" as floats, so parsed text needs this check as much as a
  // stored float does.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::string ToText(const std::variant<std::string, int, float>& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  char buffer[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float, such
  // as "0.1", and does not depend on the locale.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(v));
  return ec == std::errc{} ? std::string(buffer, end) : std::to_string(std::get<float>(v));
}

// The entry as the type it stores, or none.
std::optional<Category> Typed(Category category) {
  switch (static_cast<KeyType>(category.t)) {
    case KeyType::String:
      category.v = ToText(category.v);
      return category;
    case KeyType::Int:
      if (const auto i = ToInt(category.v)) {
        category.v = *i;
        return category;
      }
      return std::nullopt;
    case KeyType::Float:
      if (const auto f = ToFloat(category.v)) {
        category.v = *f;
        return category;
      }
      return std::nullopt;
  }
  // Reached when t is none of the three known types; the entry is then dropped rather than stored
  // under a guessed type.
  return std::nullopt;
}

// The entry's value is the category's JSON text; an object in its place is read as well.
std::optional<Category> EntryCategory(const std::string& key, const ordered_json& value) {
  if (value.is_object()) return CategoryFromJson(value, key);
  if (!value.is_string()) return std::nullopt;
  const ordered_json parsed = Engine::ParseJson<ordered_json>(value.get_ref<const std::string&>(), false);
  if (parsed.is_discarded()) return std::nullopt;
  return CategoryFromJson(parsed, key);
}

}  // namespace

std::string ArchiveContentText(const std::vector<Category>& values) {
  ordered_json content = ordered_json::object();
  // CategoryText's result is assigned as a string, so the category is JSON inside JSON and its
  // quotes are escaped. If a key occurs twice, the later value wins in the first one's place.
  for (const auto& c : values) content[c.k] = CategoryText(c);
  return content.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<std::vector<Category>> ParseArchiveContent(std::string_view text, std::string& error,
                                                         std::vector<std::string>& skipped) {
  ordered_json content;
  try {
    content = Engine::ParseJson<ordered_json>(text);
  } catch (const ordered_json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!content.is_object()) {
    error = "archivesContent: expected an object, found " + std::string(content.type_name());
    return std::nullopt;
  }
  std::vector<Category> values;
  for (const auto& [key, value] : content.items()) {
    std::optional<Category> category = EntryCategory(key, value);
    if (category) category = Typed(std::move(*category));
    if (category)
      values.push_back(std::move(*category));
    else
      skipped.push_back(key);
  }
  return values;
}

void Cover(const std::vector<Category>& values) {
  // An entry whose value does not match its t is passed over silently, so callers should hand in
  // values already typed, as ParseArchiveContent returns them.
  for (const auto& c : values) {
    const KeyType type = static_cast<KeyType>(c.t);
    if (const std::string* text = std::get_if<std::string>(&c.v); text && type == KeyType::String)
      Engine::Preferences::SetString(c.k, *text);
    else if (const int* number = std::get_if<int>(&c.v); number && type == KeyType::Int)
      Engine::Preferences::SetInt(c.k, *number);
    else if (const float* fraction = std::get_if<float>(&c.v); fraction && type == KeyType::Float)
      Engine::Preferences::SetFloat(c.k, *fraction);
  }
}

}  // namespace ZembraSDK
