#include "engine/assets/glb_container.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

constexpr std::uint32_t kMagic = 0x46546C67;      // "glTF"
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;   // "BIN\0"
constexpr std::size_t kHeaderBytes = 12, kChunkHeaderBytes = 8;

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Follows the text's nesting, and adds up the lengths its buffers claim; no value is built.
class DocumentCheck : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool tooDeep = false;
  double bufferBytes = 0;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override { return Number(v); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t& name) override {
    if (depth == 1) inBuffers = name == "buffers";
    lengthNext = inBuffers && depth == 3 && name == "byteLength";
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Value() {
    lengthNext = false;
    return true;
  }
  // A buffer's "byteLength": the library allocates and copies that much for each buffer.
  bool Number(double v) {
    if (lengthNext && v > 0) bufferBytes += v;
    return Value();
  }
  bool Open() {
    lengthNext = false;
    tooDeep = ++depth > MaxGlbJsonDepth;
    return !tooDeep;
  }
  bool Close() {
    if (--depth == 1) inBuffers = false;
    return true;
  }
  std::size_t depth = 0;
  bool inBuffers = false, lengthNext = false;
};

// A chunk's header and body at `at`, both inside the file; its body on success.
bool Chunk(std::span<const std::uint8_t> bytes, std::size_t at, std::uint32_t type, const char* name,
           std::span<const std::uint8_t>& body, std::string& error) {
  if (bytes.size() - at < kChunkHeaderBytes) {
    error = std::string("the ") + name + " chunk's header is cut off";
    return false;
  }
  const std::uint32_t length = Word(bytes, at);
  if (Word(bytes, at + 4) != type) {
    error = std::string("the ") + name + " chunk is missing or out of place";
    return false;
  }
  if (length > bytes.size() - at - kChunkHeaderBytes) {
    error = std::string("the ") + name + " chunk runs past the end of the file";
    return false;
  }
  if (length % 4 != 0) {
    error = std::string("the ") + name + " chunk's length is not a multiple of four";
    return false;
  }
  body = bytes.subspan(at + kChunkHeaderBytes, length);
  return true;
}

// Every buffer's bytes are in the file (its binary chunk, or text inside the
// JSON): buffers claiming more in all than the file holds are refused before
// the library sets memory aside for them.
bool CheckJson(std::string_view text, std::size_t fileBytes, std::string& error) {
  DocumentCheck check;
  if (!nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true)) {
    error = check.tooDeep ? "the JSON chunk nests deeper than " + std::to_string(MaxGlbJsonDepth) + " levels"
                          : "the JSON chunk is not well-formed JSON";
    return false;
  }
  if (check.bufferBytes > static_cast<double>(fileBytes)) {
    error = "the buffers claim more bytes than the file holds";
    return false;
  }
  return true;
}

}  // namespace

bool SplitGlb(std::span<const std::uint8_t> bytes, GlbChunks& out, std::string& error) {
  out = {};
  if (bytes.size() < kHeaderBytes || Word(bytes, 0) != kMagic) {
    error = "not a glTF binary";
    return false;
  }
  if (Word(bytes, 4) != 2) {
    error = "not version 2 of the glTF binary format";
    return false;
  }
  // The header's length is the whole file's: anything else is a cut or padded file.
  const std::uint32_t length = Word(bytes, 8);
  if (length != bytes.size()) {
    error =
        "the header's length (" + std::to_string(length) + ") is not the file's (" + std::to_string(bytes.size()) + ")";
    return false;
  }
  std::span<const std::uint8_t> json;
  if (!Chunk(bytes, kHeaderBytes, kJsonChunk, "JSON", json, error)) return false;
  if (json.empty()) {
    error = "the JSON chunk is empty";
    return false;
  }
  const std::size_t next = kHeaderBytes + kChunkHeaderBytes + json.size();
  // The binary chunk is optional; chunks of other kinds after it are left unread.
  if (next < bytes.size() && !Chunk(bytes, next, kBinChunk, "binary", out.bin, error)) return false;
  out.json = std::string_view(reinterpret_cast<const char*>(json.data()), json.size());
  if (!CheckJson(out.json, bytes.size(), error)) {
    out = {};
    return false;
  }
  return true;
}

}  // namespace Engine
