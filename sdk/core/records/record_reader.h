#pragma once
// Reads records (record_fields.h) from JSON text in one pass, without building
// a document: each JSON value goes straight into the field it belongs to.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

enum class ParseStatus {
  Parsed,
  // The text held no record at all: empty, blank or the JSON null.
  Empty,
  // Malformed JSON, a value that is not an object, or a `code` or `data` of the wrong type.
  Failed,
};

template <class R>
struct ParseOutcome {
  ParseStatus status = ParseStatus::Empty;
  // The record read; its initial values unless Parsed.
  R value{};
  // When Failed: what went wrong and where ("code: expected an integer, found a string").
  std::string error;
  // Fields of the wrong type or out of range that kept their initial value, each with
  // where and why ("data.gameConfig.isbn: expected a string, found an integer"). A
  // backend that adds or retypes a field must not take the rest of a reply down; only
  // the reply's own `code` and `data` cannot be done without.
  std::vector<std::string> warnings;

  bool Parsed() const { return status == ParseStatus::Parsed; }
};

// The reader's workings: how each field type takes the parser's events. Code
// that reads records needs only RecordFromText below.
namespace Reading {

struct Frame;

// How one target type takes each kind of JSON value; a null entry refuses that
// kind. Scalar entries return false with a reason for a value out of range.
struct ValueOps {
  const char* expected;
  void (*null)(void* target);
  bool (*boolean)(void* target, bool value, std::string& reason);
  bool (*integer)(void* target, std::int64_t value, std::string& reason);
  bool (*unsignedInteger)(void* target, std::uint64_t value, std::string& reason);
  bool (*number)(void* target, double value, std::string_view text, std::string& reason);
  void (*text)(void* target, const std::string& value);
  // Containers: set up the frame that receives the members or elements.
  void (*beginObject)(void* target, Frame& frame);
  void (*beginArray)(void* target, Frame& frame);
};

// Where the next value goes; no ops means the value is skipped (an unknown key).
struct Slot {
  const ValueOps* ops = nullptr;
  void* target = nullptr;
};

struct ContainerOps {
  // Objects: the slot of the member under key.
  Slot (*member)(void* container, std::string_view key);
  // Arrays: a slot for one more element.
  Slot (*element)(void* container);
  // Takes back the last member or element handed out, whose value was refused; null
  // for records, whose fields then simply keep their value.
  void (*discard)(void* container, std::string_view key) = nullptr;
};

// An object or array being filled.
struct Frame {
  const ContainerOps* ops = nullptr;
  void* container = nullptr;
  bool array = false;
  // For the failure path: the current member's key, or the number of elements so far.
  std::string key;
  std::size_t count = 0;
};

template <class T, class = void>
struct Traits;

template <class T>
const ValueOps& OpsFor() {
  return Traits<T>::ops;
}

template <class T>
Slot SlotFor(T& target) {
  return {&OpsFor<T>(), &target};
}

bool ReadInt(void* target, std::int64_t value, std::string& reason);
bool ReadIntUnsigned(void* target, std::uint64_t value, std::string& reason);
bool ReadInt64(void* target, std::int64_t value, std::string& reason);
bool ReadInt64Unsigned(void* target, std::uint64_t value, std::string& reason);
bool ReadFloatFromInt(void* target, std::int64_t value, std::string& reason);
bool ReadFloatFromUnsigned(void* target, std::uint64_t value, std::string& reason);
bool ReadFloat(void* target, double value, std::string_view text, std::string& reason);
bool ReadBool(void* target, bool value, std::string& reason);
void ReadString(void* target, const std::string& value);
void ClearString(void* target);

template <>
struct Traits<int> {
  static constexpr ValueOps ops{"an integer", nullptr, nullptr, ReadInt, ReadIntUnsigned,
                                nullptr,      nullptr, nullptr, nullptr};
};
template <>
struct Traits<std::int64_t> {
  static constexpr ValueOps ops{"an integer", nullptr, nullptr, ReadInt64, ReadInt64Unsigned,
                                nullptr,      nullptr, nullptr, nullptr};
};
template <>
struct Traits<float> {
  static constexpr ValueOps ops{"a number", nullptr, nullptr, ReadFloatFromInt, ReadFloatFromUnsigned,
                                ReadFloat,  nullptr, nullptr, nullptr};
};
template <>
struct Traits<bool> {
  static constexpr ValueOps ops{"a boolean", nullptr, ReadBool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};
// null reads as empty for texts, lists, maps and nested records.
template <>
struct Traits<std::string> {
  static constexpr ValueOps ops{"a string", ClearString, nullptr, nullptr, nullptr,
                                nullptr,    ReadString,  nullptr, nullptr};
};

template <>
struct Traits<std::map<std::string, std::string>> {
  using Map = std::map<std::string, std::string>;
  static Slot Member(void* container, std::string_view key) {
    return SlotFor((*static_cast<Map*>(container))[std::string(key)]);
  }
  static void Discard(void* container, std::string_view key) { static_cast<Map*>(container)->erase(std::string(key)); }
  static constexpr ContainerOps containerOps{Member, nullptr, Discard};
  static void Begin(void* target, Frame& frame) {
    static_cast<Map*>(target)->clear();
    frame.ops = &containerOps;
    frame.container = target;
  }
  static constexpr ValueOps ops{
      "an object", [](void* t) { static_cast<Map*>(t)->clear(); }, nullptr, nullptr, nullptr, nullptr, nullptr, Begin,
      nullptr};
};

template <class T>
struct Traits<std::vector<T>> {
  using List = std::vector<T>;
  static Slot Element(void* container) { return SlotFor(static_cast<List*>(container)->emplace_back()); }
  static void Discard(void* container, std::string_view) { static_cast<List*>(container)->pop_back(); }
  static constexpr ContainerOps containerOps{nullptr, Element, Discard};
  static void Begin(void* target, Frame& frame) {
    static_cast<List*>(target)->clear();
    frame.ops = &containerOps;
    frame.container = target;
    frame.array = true;
  }
  static constexpr ValueOps ops{
      "an array", [](void* t) { static_cast<List*>(t)->clear(); }, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      Begin};
};

template <Record R>
struct Traits<R> {
  // Only the keys the record declares are read: a missing key leaves the
  // field's initial value, other keys are skipped.
  static Slot Member(void* container, std::string_view key) {
    static constexpr auto fields = R::Fields();
    R& record = *static_cast<R*>(container);
    Slot slot;
    std::apply(
        [&](const auto&... field) {
          ((key == field.key ? (slot = SlotFor(record.*(field.member)), true) : false) || ...);
        },
        fields);
    return slot;
  }
  static constexpr ContainerOps containerOps{Member, nullptr};
  static void Begin(void* target, Frame& frame) {
    frame.ops = &containerOps;
    frame.container = target;
  }
  static constexpr ValueOps ops{
      "an object", [](void* t) { *static_cast<R*>(t) = R{}; }, nullptr, nullptr, nullptr, nullptr, nullptr, Begin,
      nullptr};
};

template <Record R>
struct Traits<std::optional<R>> {
  static void Begin(void* target, Frame& frame) {
    Traits<R>::Begin(&static_cast<std::optional<R>*>(target)->emplace(), frame);
  }
  static constexpr ValueOps ops{"an object", [](void* t) { static_cast<std::optional<R>*>(t)->reset(); },
                                nullptr,     nullptr,
                                nullptr,     nullptr,
                                nullptr,     Begin,
                                nullptr};
};

// Reads text into root, a record's slot. Never throws.
ParseStatus ReadJson(std::string_view text, Slot root, std::string& error, std::vector<std::string>& warnings);
// Writes each warning to the SDK's log channel.
void LogWarnings(const std::vector<std::string>& warnings);

}  // namespace Reading

// A record from a JSON text (a backend reply, a native message, a stored text). Never throws.
template <Record R>
ParseOutcome<R> RecordFromText(std::string_view text) {
  ParseOutcome<R> outcome;
  outcome.status = Reading::ReadJson(text, Reading::SlotFor(outcome.value), outcome.error, outcome.warnings);
  if (!outcome.Parsed()) {
    outcome.value = R{};
    outcome.warnings.clear();
  }
  Reading::LogWarnings(outcome.warnings);
  return outcome;
}

}  // namespace ZembraSDK::DataStruct
