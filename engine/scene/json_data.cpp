#include "engine/scene/json_data.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "engine/scene/json_text.h"

namespace Engine {
namespace {

// Records this small are checked for a repeated name member by member; larger
// ones (and those with a repeat) are sorted by name, so a huge object cannot take quadratic time.
constexpr std::size_t kLinearDuplicateCheck = 16;

// Of a name given twice the last value holds, at the place of the first, as
// the library's own value does.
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

// A string with an escaped lone surrogate (\uDC00) arrives encoded as one: no
// valid UTF-8 holds those bytes, so the text is refused as its raw bytes would be.
bool HoldsSurrogate(const char* s, std::size_t n) {
  for (const void* hit = std::memchr(s, '\xED', n); hit;) {
    const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - s);
    if (at + 1 < n && static_cast<unsigned char>(s[at + 1]) >= 0xA0) return true;
    hit = at + 1 < n ? std::memchr(s + at + 1, '\xED', n - at - 1) : nullptr;
  }
  return false;
}

// Builds the value bottom up: finished values wait on one stack until their
// container ends, so each list and record is allocated once at its final size.
class DataBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DataBuilder> {
 public:
  enum class Refusal { None, TooDeep, BadString };
  Refusal refusal = Refusal::None;

  bool Null() { return Add(nullptr); }
  bool Bool(bool b) { return Add(b); }
  bool Int(int i) { return Add(std::int64_t{i}); }
  bool Uint(unsigned u) { return Add(std::int64_t{u}); }
  bool Int64(std::int64_t i) { return Add(i); }
  bool Uint64(std::uint64_t u) {
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return Add(static_cast<std::int64_t>(u));
    return Add(static_cast<double>(u));
  }
  bool Double(double d) { return Add(d); }
  // Only an escape can make a surrogate: a text without a backslash needs no look.
  bool textHasEscapes = true;

  bool String(const char* s, rapidjson::SizeType n, bool) {
    if (textHasEscapes && HoldsSurrogate(s, n)) return Refuse(Refusal::BadString);
    return Add(std::string(s, n));
  }
  bool Key(const char* s, rapidjson::SizeType n, bool) {
    if (textHasEscapes && HoldsSurrogate(s, n)) return Refuse(Refusal::BadString);
    keys.emplace_back(s, n);
    return true;
  }
  bool StartObject() { return Open(); }
  bool StartArray() { return Open(); }
  bool EndArray(rapidjson::SizeType count) {
    --depth;
    DataValue::List list;
    list.reserve(count);
    const auto first = values.end() - static_cast<std::ptrdiff_t>(count);
    std::move(first, values.end(), std::back_inserter(list));
    values.erase(first, values.end());
    return Add(std::move(list));
  }
  bool EndObject(rapidjson::SizeType count) {
    --depth;
    DataValue::Record record;
    record.reserve(count);
    const auto first = values.end() - static_cast<std::ptrdiff_t>(count);
    const auto firstKey = keys.end() - static_cast<std::ptrdiff_t>(count);
    for (std::size_t i = 0; i < count; ++i) record.emplace_back(std::move(firstKey[i]), std::move(first[i]));
    values.erase(first, values.end());
    keys.erase(firstKey, keys.end());
    KeepLastOfRepeatedNames(record);
    return Add(std::move(record));
  }

  DataValue Take() { return values.empty() ? DataValue() : std::move(values.back()); }

 private:
  template <class V>
  bool Add(V&& v) {
    values.emplace_back(std::forward<V>(v));
    return true;
  }
  bool Open() {
    if (++depth > MaxJsonDepth) return Refuse(Refusal::TooDeep);
    return true;
  }
  bool Refuse(Refusal why) {
    refusal = why;
    return false;
  }
  std::size_t depth = 0;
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

std::string Explain(rapidjson::ParseErrorCode code, DataBuilder::Refusal refusal) {
  switch (refusal) {
    case DataBuilder::Refusal::TooDeep:
      return "the text nests deeper than " + std::to_string(MaxJsonDepth) + " levels";
    case DataBuilder::Refusal::BadString:
      return "invalid string: a lone surrogate";
    case DataBuilder::Refusal::None:
      break;
  }
  if (code == rapidjson::kParseErrorNumberTooBig) return "number overflow";
  return rapidjson::GetParseError_En(code);
}

}  // namespace

DataValue ParseJsonData(std::string_view text) {
  // Full precision: every number reads as the nearest double, as the library's
  // own parse reads it; the encoding is checked, so no string holds invalid UTF-8.
  constexpr unsigned kFlags = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag;
  DataBuilder builder;
  builder.textHasEscapes = text.find('\\') != std::string_view::npos;
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text.data(), text.size());
  const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  if (result.IsError())
    throw JsonDataError("parse error at " + PlaceOf(text, result.Offset()) + ": " +
                        Explain(result.Code(), builder.refusal));
  // The reader takes a NUL byte for the end of the text: anything after one is refused.
  if (stream.Tell() != text.size())
    throw JsonDataError("parse error at " + PlaceOf(text, stream.Tell()) + ": text after the value");
  return builder.Take();
}

}  // namespace Engine
