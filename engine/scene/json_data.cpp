#include "engine/scene/json_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "engine/scene/json_text.h"

namespace Engine {
namespace {

// Records this small are checked for a repeated name member by member; larger
// ones (and those with a repeat) are sorted by name, so a huge object cannot take quadratic time.
constexpr std::size_t kLinearDuplicateCheck = 16;

// True when two members share a name.
bool HasRepeatedName(const DataValue::Record& record) {
  for (std::size_t i = 1; i < record.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (record[i].first == record[j].first) return true;
  return false;
}

// Of a name given twice the last value holds, at the place of the first, as
// the library's own value does.
void KeepLastOfRepeatedNames(DataValue::Record& record) {
  const std::size_t n = record.size();
  if (n < 2) return;
  // The common case, a small record without repeats, allocates nothing.
  if (n <= kLinearDuplicateCheck && !HasRepeatedName(record)) return;
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return record[a].first < record[b].first; });
  std::vector<bool> dropped(n, false);
  bool any = false;
  for (std::size_t k = 0; k < n;) {
    std::size_t end = k + 1;
    while (end < n && record[order[end]].first == record[order[k]].first) ++end;
    if (end - k > 1) {
      record[order[k]].second = std::move(record[order[end - 1]].second);
      for (std::size_t d = k + 1; d < end; ++d) dropped[order[d]] = any = true;
    }
    k = end;
  }
  if (!any) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (!dropped[i]) {
      if (out != i) record[out] = std::move(record[i]);
      ++out;
    }
  record.resize(out);
}

// Builds the value bottom up from the library's reading events: finished
// values wait on one stack until their container ends, so each list and record
// is allocated once at its final size, and no library value is built.
class DataBuilder {
 public:
  using json = nlohmann::json;
  bool tooDeep = false;
  std::string error;  // the library's message for malformed text

  bool null() { return Add(nullptr); }
  bool boolean(bool b) { return Add(b); }
  bool number_integer(json::number_integer_t i) { return Add(static_cast<std::int64_t>(i)); }
  bool number_unsigned(json::number_unsigned_t u) {
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return Add(static_cast<std::int64_t>(u));
    return Add(static_cast<double>(u));
  }
  bool number_float(json::number_float_t d, const std::string&) { return Add(static_cast<double>(d)); }
  // Copied, not moved: the reader keeps its buffer's room for the next string.
  bool string(std::string& s) { return Add(s); }
  bool binary(json::binary_t&) { return Add(nullptr); }  // JSON text has none
  bool key(std::string& k) {
    keys.push_back(k);
    return true;
  }
  bool start_object(std::size_t) { return Open(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_array() {
    const std::size_t first = Close();
    DataValue::List list;
    list.reserve(values.size() - first);
    std::move(values.begin() + static_cast<std::ptrdiff_t>(first), values.end(), std::back_inserter(list));
    values.resize(first);
    return Add(std::move(list));
  }
  bool end_object() {
    const std::size_t first = Close();
    const std::size_t count = values.size() - first;
    DataValue::Record record;
    record.reserve(count);
    const std::size_t firstKey = keys.size() - count;
    for (std::size_t i = 0; i < count; ++i)
      record.emplace_back(std::move(keys[firstKey + i]), std::move(values[first + i]));
    values.resize(first);
    keys.resize(firstKey);
    KeepLastOfRepeatedNames(record);
    return Add(std::move(record));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    return false;
  }

  DataValue Take() { return values.empty() ? DataValue() : std::move(values.back()); }

 private:
  template <class V>
  bool Add(V&& v) {
    values.emplace_back(std::forward<V>(v));
    return true;
  }
  bool Open() {
    if (opened.size() >= MaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    opened.push_back(values.size());
    return true;
  }
  std::size_t Close() {
    const std::size_t first = opened.back();
    opened.pop_back();
    return first;
  }
  std::vector<std::size_t> opened;  // where each open container's values start
  std::vector<DataValue> values;
  std::vector<std::string> keys;
};

// "line 3, column 14" of a byte offset, both counted from 1.
std::string PlaceOf(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

DataValue ParseJsonData(std::string_view text) {
  // The library takes a NUL byte for the end of the text and would drop what
  // follows; none belongs in JSON text (inside a string it is refused anyway).
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
    throw JsonDataError("parse error at " + PlaceOf(text, nul) + ": a NUL byte in the text");
  DataBuilder builder;
  const bool parsed = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
  if (builder.tooDeep)
    throw JsonDataError("parse error: the text nests deeper than " + std::to_string(MaxJsonDepth) + " levels");
  if (!parsed) throw JsonDataError(builder.error.empty() ? std::string("parse error") : builder.error);
  return builder.Take();
}

}  // namespace Engine
