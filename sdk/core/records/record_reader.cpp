/*
 * Fills a record directly from the parser's events, without a document in between. ReadJson hands
 * the root slot to a Handler, which keeps a stack of open containers. A key event asks the
 * innermost container for the member's slot, and the value event that follows writes through that
 * slot's ValueOps; array elements get their slot when their value starts. A refused value normally
 * becomes a warning and reading goes on, while a fatal one makes the handler return false, which
 * stops the parser. The small functions near the end are the entries of the ValueOps tables.
 */
#include "sdk/core/records/record_reader.h"

#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "framework/utility/debug.h"

namespace ZembraSDK::DataStruct::Reading {
namespace {

using nlohmann::json;

template <class T>
bool StoreInteger(void* target, auto value, std::string& reason) {
  // in_range compares the true values across signedness, so 4294967295 for an int is refused
  // instead of turning into -1. The target is untouched on refusal.
  if (std::in_range<T>(value)) {
    *static_cast<T*>(target) = static_cast<T>(value);
    return true;
  }
  reason = "integer " + std::to_string(value) + " is out of range";
  return false;
}

// Receives the parser's events and sends each value to its slot. The parser
// itself keeps no recursion, and neither does this: ignored containers are
// only counted, so absurd nesting costs no stack.
class Handler {
 public:
  Handler(Slot root, std::string& error, std::vector<std::string>& warnings)
      : pending(root), error(error), warnings(warnings) {}

  bool rootWasNull = false;

  bool null() {
    if (skipDepth > 0) return true;
    // No open frame means this null is the whole text, which ReadJson reports as Empty rather than
    // Parsed.
    if (frames.empty()) rootWasNull = true;
    const Slot slot = Take();
    if (!slot.ops) return true;
    if (!slot.ops->null) return Refuse(slot, "null", false);
    slot.ops->null(slot.target);
    return true;
  }
  bool boolean(bool value) {
    return Scalar(
        "a boolean", [&](const Slot& s) { return s.ops->boolean(s.target, value, reason); },
        [](const Slot& s) { return s.ops->boolean != nullptr; });
  }
  bool number_integer(json::number_integer_t value) {
    return Scalar(
        "an integer", [&](const Slot& s) { return s.ops->integer(s.target, value, reason); },
        [](const Slot& s) { return s.ops->integer != nullptr; });
  }
  bool number_unsigned(json::number_unsigned_t value) {
    return Scalar(
        "an integer", [&](const Slot& s) { return s.ops->unsignedInteger(s.target, value, reason); },
        [](const Slot& s) { return s.ops->unsignedInteger != nullptr; });
  }
  // Numbers written with a fraction or exponent arrive here, so 1.0 or 1e3 is refused by an
  // integer field even though its value is whole.
  bool number_float(json::number_float_t value, const json::string_t& text) {
    return Scalar(
        "a fractional number", [&](const Slot& s) { return s.ops->number(s.target, value, text, reason); },
        [](const Slot& s) { return s.ops->number != nullptr; });
  }
  bool string(json::string_t& value) {
    return Scalar(
        "a string",
        [&](const Slot& s) {
          s.ops->text(s.target, value);
          return true;
        },
        [](const Slot& s) { return s.ops->text != nullptr; });
  }
  bool binary(json::binary_t&) { return Fail("binary values are not JSON"); }

  bool start_object(std::size_t) { return Begin(false); }
  bool key(json::string_t& key) {
    if (skipDepth > 0) return true;
    Frame& frame = frames.back();
    // Stored before the value arrives, because Mismatch and Where use it to judge and name that
    // value.
    frame.key = key;
    // An undeclared key of a record yields a slot without ops, and its value is then skipped. A
    // string map creates the entry right here, before its value is known to fit.
    pending = frame.ops->member(frame.container, key);
    return true;
  }
  bool end_object() { return End(); }
  bool start_array(std::size_t) { return Begin(true); }
  bool end_array() { return End(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error = e.what();
    return false;
  }

 private:
  // The slot of the value that starts now.
  Slot Take() {
    // The root value and object members use the slot left in pending by the constructor or key().
    // Array elements have no key event, so their slot is made now; calling this twice for one
    // value would add an extra element.
    if (frames.empty() || !frames.back().array) {
      const Slot slot = pending;
      pending = {};
      return slot;
    }
    Frame& frame = frames.back();
    // Counts refused elements too, so a reported index is the position in the JSON array, even
    // when the list has become shorter.
    ++frame.count;
    return frame.ops->element(frame.container);
  }

  template <class Apply, class Accepts>
  bool Scalar(const char* found, Apply apply, Accepts accepts) {
    if (skipDepth > 0) return true;
    const Slot slot = Take();
    if (!slot.ops) return true;
    if (!accepts(slot)) return Refuse(slot, found, false);
    if (!apply(slot)) return Mismatch(reason, false);
    return true;
  }

  bool Begin(bool array) {
    if (skipDepth > 0) {
      ++skipDepth;
      return true;
    }
    const Slot slot = Take();
    if (!slot.ops) {
      // Skipping starts at depth 1 for the container just opened. For an unknown key holding
      // {"a":[1]} the depth goes 1, 2, 1, 0, and reading resumes after the last closing bracket.
      skipDepth = 1;
      return true;
    }
    const auto begin = array ? slot.ops->beginArray : slot.ops->beginObject;
    if (!begin) return Refuse(slot, array ? "an array" : "an object", true);
    // The frame points into its parent's storage. That holds because a list grows only while it is
    // the innermost frame, so no open child frame is left pointing at a moved element.
    Frame& frame = frames.emplace_back();
    begin(slot.target, frame);
    return true;
  }

  bool End() {
    if (skipDepth > 0) {
      --skipDepth;
      return true;
    }
    frames.pop_back();
    return true;
  }

  bool Refuse(const Slot& slot, const char* found, bool startsContainer) {
    return Mismatch("expected " + std::string(slot.ops->expected) + ", found " + found, startsContainer);
  }

  // A value its field cannot take: the field keeps its initial value and the read goes
  // on, unless the value is the record itself or its `code` or `data`.
  bool Mismatch(const std::string& why, bool startsContainer) {
    // With one frame open, the key belongs to the root record. {"code":"200"} therefore fails,
    // while {"code":200,"msg":5} is parsed with msg still empty and a warning. A null code fails
    // as well, since integers do not accept null.
    const bool essential =
        frames.empty() || (frames.size() == 1 && (frames[0].key == "code" || frames[0].key == "data"));
    if (essential) return Fail(why);
    warnings.push_back(Where() + ": " + why);
    Frame& frame = frames.back();
    // Maps and lists have already added the entry for this value, so it is removed again;
    // otherwise a default entry would remain.
    if (frame.ops->discard) frame.ops->discard(frame.container, frame.key);
    // The refused container's opening event is already used up. Without skipping, its contents and
    // closing bracket would be taken for the parent's.
    if (startsContainer) skipDepth = 1;
    return true;
  }

  // Fails the whole read, naming where.
  bool Fail(const std::string& why) {
    const std::string path = Where();
    error = path.empty() ? why : path + ": " + why;
    return false;
  }

  // The current value's place: "data.gameConfig.ad_interval.rates[1].rate".
  std::string Where() const {
    std::string path;
    for (const Frame& frame : frames) {
      if (frame.array) {
        path += "[" + std::to_string(frame.count - 1) + "]";
      } else {
        if (!path.empty()) path += '.';
        path += frame.key;
      }
    }
    return path;
  }

  std::vector<Frame> frames;
  Slot pending;
  int skipDepth = 0;
  // Scratch text set by a ValueOps entry that returns false, and read by Scalar straight
  // afterwards.
  std::string reason;
  std::string& error;
  std::vector<std::string>& warnings;
};

}  // namespace

bool ReadInt(void* target, std::int64_t value, std::string& reason) { return StoreInteger<int>(target, value, reason); }
bool ReadIntUnsigned(void* target, std::uint64_t value, std::string& reason) {
  return StoreInteger<int>(target, value, reason);
}
bool ReadInt64(void* target, std::int64_t value, std::string& reason) {
  return StoreInteger<std::int64_t>(target, value, reason);
}
bool ReadInt64Unsigned(void* target, std::uint64_t value, std::string& reason) {
  return StoreInteger<std::int64_t>(target, value, reason);
}

bool ReadFloat(void* target, double value, std::string_view text, std::string& reason) {
  // Narrowing a double beyond the float range is undefined, so it is refused.
  if (value > std::numeric_limits<float>::max() || value < -std::numeric_limits<float>::max()) {
    reason = "number " + std::string(text) + " is out of range";
    return false;
  }
  *static_cast<float*>(target) = static_cast<float>(value);
  return true;
}
// Needs no range check: even the largest 64-bit integer, about 1.8e19, is far below the float
// limit of about 3.4e38. Precision can be lost, as 16777217 becomes 16777216.
bool ReadFloatFromInt(void* target, std::int64_t value, std::string&) {
  *static_cast<float*>(target) = static_cast<float>(value);
  return true;
}
bool ReadFloatFromUnsigned(void* target, std::uint64_t value, std::string&) {
  *static_cast<float*>(target) = static_cast<float>(value);
  return true;
}

bool ReadBool(void* target, bool value, std::string&) {
  *static_cast<bool*>(target) = value;
  return true;
}

void ReadString(void* target, const std::string& value) { *static_cast<std::string*>(target) = value; }
void ClearString(void* target) { static_cast<std::string*>(target)->clear(); }

void LogWarnings(const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings)
    if (ZembraFramework::Utility::Debug::IsLogSDK && Engine::Log::Enabled())
      Engine::Log::Warning("ZBSDK.RecordFromText.warning " + warning + "; the field keeps its initial value");
}

// Fields are written while the text is still being checked, so a failure near its end leaves the
// root partly filled; RecordFromText resets the record and drops the warnings in that case.
ParseStatus ReadJson(std::string_view text, Slot root, std::string& error, std::vector<std::string>& warnings) {
  bool blank = true;
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      blank = false;
      break;
    }
  }
  if (blank) return ParseStatus::Empty;
  Handler handler(root, error, warnings);
  bool read = false;
  try {
    read = json::sax_parse(text, &handler);
  } catch (const std::exception& e) {
    // Only allocation failures get here; the parser reports malformed text to the handler.
    error = e.what();
    return ParseStatus::Failed;
  }
  // The handler has already set error, either from the parser's message or in Fail.
  if (!read) return ParseStatus::Failed;
  return handler.rootWasNull ? ParseStatus::Empty : ParseStatus::Parsed;
}

}  // namespace ZembraSDK::DataStruct::Reading
