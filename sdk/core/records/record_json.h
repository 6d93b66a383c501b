#pragma once
// Only for .cpp files: reads records (record_fields.h) from JSON.
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// Why a value could not be read, and where: "gameConfig.ad_interval.rates[1].rate: expected ...".
struct FieldError {
  std::string path;
  std::string reason;

  // Called on the way out of a record member or a list element.
  void Within(std::string_view key);
  void WithinIndex(std::size_t index);
  std::string Text() const;
};

// Typed readers. A value of another JSON type, or a number out of the field's
// range, fails. null reads as empty for strings, lists, maps and nested
// records, and fails for numbers and flags.
bool ReadValue(const nlohmann::json& value, int& out, FieldError& error);
bool ReadValue(const nlohmann::json& value, std::int64_t& out, FieldError& error);
bool ReadValue(const nlohmann::json& value, float& out, FieldError& error);
bool ReadValue(const nlohmann::json& value, bool& out, FieldError& error);
bool ReadValue(const nlohmann::json& value, std::string& out, FieldError& error);
bool ReadValue(const nlohmann::json& value, std::map<std::string, std::string>& out, FieldError& error);
template <Record R>
bool ReadValue(const nlohmann::json& value, R& out, FieldError& error);
template <Record R>
bool ReadValue(const nlohmann::json& value, std::optional<R>& out, FieldError& error);
template <class T>
bool ReadValue(const nlohmann::json& value, std::vector<T>& out, FieldError& error);

// "expected an object, found an array" and the like.
std::string Mismatch(std::string_view expected, const nlohmann::json& found);

// Only the keys a record declares are read; a key missing from the object
// leaves the field's initial value, other keys are ignored. On failure the
// record may be partly filled.
template <Record R>
bool ReadRecord(const nlohmann::json& value, R& record, FieldError& error) {
  if (!value.is_object()) {
    error.reason = Mismatch("an object", value);
    return false;
  }
  return std::apply(
      [&](const auto&... field) {
        const auto readOne = [&](const auto& f) {
          const auto member = value.find(f.key);
          if (member == value.end()) return true;
          if (ReadValue(*member, record.*(f.member), error)) return true;
          error.Within(f.key);
          return false;
        };
        return (readOne(field) && ...);
      },
      R::Fields());
}

template <Record R>
bool ReadValue(const nlohmann::json& value, R& out, FieldError& error) {
  if (value.is_null()) {
    out = R{};
    return true;
  }
  return ReadRecord(value, out, error);
}

template <Record R>
bool ReadValue(const nlohmann::json& value, std::optional<R>& out, FieldError& error) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  R read{};
  if (!ReadRecord(value, read, error)) return false;
  out = std::move(read);
  return true;
}

template <class T>
bool ReadValue(const nlohmann::json& value, std::vector<T>& out, FieldError& error) {
  if (value.is_null()) {
    out.clear();
    return true;
  }
  if (!value.is_array()) {
    error.reason = Mismatch("an array", value);
    return false;
  }
  std::vector<T> read(value.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (!ReadValue(value[i], read[i], error)) {
      error.WithinIndex(i);
      return false;
    }
  }
  out = std::move(read);
  return true;
}

enum class ParseStatus {
  Parsed,
  // The text held no record at all: empty, blank or the JSON null.
  Empty,
  // Malformed JSON, a value that is not an object, or a field of the wrong type.
  Failed,
};

template <class R>
struct ParseOutcome {
  ParseStatus status = ParseStatus::Empty;
  // The record read; its initial values unless Parsed.
  R value{};
  // When Failed: what went wrong and where.
  std::string error;

  bool Parsed() const { return status == ParseStatus::Parsed; }
};

// A record from an already parsed value (a member of a larger message). Never throws.
template <Record R>
ParseOutcome<R> RecordFromJson(const nlohmann::json& value) {
  ParseOutcome<R> outcome;
  if (value.is_null()) return outcome;
  FieldError error;
  if (!ReadRecord(value, outcome.value, error)) {
    outcome.status = ParseStatus::Failed;
    outcome.error = error.Text();
    outcome.value = R{};
    return outcome;
  }
  outcome.status = ParseStatus::Parsed;
  return outcome;
}

// Parses a JSON text into document. Empty for a blank text or null; Failed,
// with the parser's message, for malformed text. Never throws.
ParseStatus ParseJsonText(std::string_view text, nlohmann::json& document, std::string& error);

// A record from a JSON text (a backend reply, a native message, a stored
// text). Never throws.
template <Record R>
ParseOutcome<R> RecordFromText(std::string_view text) {
  nlohmann::json document;
  ParseOutcome<R> outcome;
  outcome.status = ParseJsonText(text, document, outcome.error);
  if (outcome.status != ParseStatus::Parsed) return outcome;
  return RecordFromJson<R>(document);
}

}  // namespace ZembraSDK::DataStruct
