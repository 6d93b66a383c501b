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

// Follows the text's nesting and nothing else: no value is built.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool tooDeep = false;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Open() {
    tooDeep = ++depth > MaxGlbJsonDepth;
    return !tooDeep;
  }
  bool Close() {
    --depth;
    return true;
  }
  std::size_t depth = 0;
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

bool CheckJson(std::string_view text, std::string& error) {
  DepthCheck check;
  if (nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true)) return true;
  error = check.tooDeep ? "the JSON chunk nests deeper than " + std::to_string(MaxGlbJsonDepth) + " levels"
                        : "the JSON chunk is not well-formed JSON";
  return false;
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
  if (!CheckJson(out.json, error)) {
    out = {};
    return false;
  }
  return true;
}

}  // namespace Engine
