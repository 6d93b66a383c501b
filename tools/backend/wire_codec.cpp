/*
 * Converts byte strings to and from Base64 and gzip, and adds an MD5 digest in hexadecimal and a
 * text comparison. The functions share no state and call none of each other; each builds its
 * result in a buffer of its own. The decoders report unreadable input as an empty optional, so
 * callers must test the result before using it.
 */
#include "tools/backend/wire_codec.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <memory>

namespace Backend::WireCodec {

std::optional<std::string> Base64Decode(std::string_view text) {
  // Padding is required: "QQ==" decodes to "A", but "QQ" is refused.
  if (text.size() % 4 != 0) return std::nullopt;
  // Empty text is valid and decodes to nothing. Returning here also keeps back() below away from
  // an empty string.
  if (text.empty()) return std::string();
  std::string out(text.size() / 4 * 3, '\0');
  const int written =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // The block decoder counts padding as zero bytes.
  std::size_t padding = 0;
  // For "QQ==" the decoder reports 3 bytes; two padding signs leave 1.
  if (text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  // The extra byte is for the terminating zero EVP_EncodeBlock writes. One input byte needs 4
  // characters plus that zero, and the resize drops it again.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::optional<std::string> Gunzip(std::string_view bytes, std::size_t maxBytes) {
  z_stream stream{};
  // 16 + MAX_WBITS: a gzip wrapper, not a bare zlib stream.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  // Frees the inflate state on each return below, early ones included.
  std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&stream, &inflateEnd);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  std::array<char, 16384> chunk{};
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // Empty input ends here too, since zlib answers it with Z_BUF_ERROR.
    if (status != Z_OK && status != Z_STREAM_END) return std::nullopt;
    out.append(chunk.data(), chunk.size() - stream.avail_out);
    // Tested after each chunk, so the output passes the limit by at most 16384 bytes before it is
    // dropped.
    if (out.size() > maxBytes) return std::nullopt;
    // No progress and not finished: the input ended early.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) return std::nullopt;
  }
  // Bytes after the end of the stream are not part of a gzip body we wrote.
  if (stream.avail_in != 0) return std::nullopt;
  return out;
}

std::string Gzip(std::string_view text) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest size the result can have, so a single deflate call with
  // Z_FINISH is enough and no loop is needed.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Md5Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // MD5 fills 16 bytes of the larger buffer; length keeps the loop to those.
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0xF];
  }
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Equal lengths let the loop index both texts with one counter.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differing bits pile up in diff and are never cleared, so it ends at zero only when every byte
  // matched.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace Backend::WireCodec
