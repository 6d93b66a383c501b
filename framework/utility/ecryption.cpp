/*
 * Computes MD5 and HMAC-SHA256 digests and converts text to and from Base64, GZIP and Brotli. The
 * public functions are thin chains over local helpers that work on byte spans: compress then
 * Base64 on the way out, Base64 then decompress on the way back. Malformed input surfaces as
 * DecodeError, while a codec that cannot start throws std::runtime_error; since DecodeError
 * derives from it, a caller telling them apart must catch DecodeError first. MD5HashFile and
 * Sha256Hmac turn failures into "" instead.
 */
#include "framework/utility/ecryption.h"

#include <brotli/decode.h>
#include <brotli/encode.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "framework/utility/debug.h"

namespace ZembraFramework::Utility {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Decompressed output is collected in pieces of this size.
constexpr std::size_t outputChunk = 4096;
// Input handed to zlib per call; its counters are 32-bit.
constexpr std::size_t zlibInputChunk = 1u << 20;

// The span borrows the text's memory, so the text must outlive it; the callers here use it up
// within the same expression.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Hex(const unsigned char* digest, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High half first, so the byte 0x4D becomes "4d" and each byte gives exactly two digits.
    out += digits[digest[i] >> 4];
    out += digits[digest[i] & 0x0F];
  }
  return out;
}

std::string OpenSslReason() {
  // Takes the oldest queued error, which is nearest the cause, then clears the rest so that a
  // later failure is not reported with a stale reason.
  const unsigned long code = ERR_get_error();
  if (code == 0) return "unknown OpenSSL failure";
  std::array<char, 256> text{};
  ERR_error_string_n(code, text.data(), text.size());
  ERR_clear_error();
  return text.data();
}

// Incremental MD5; throws std::runtime_error if the library refuses (e.g. a FIPS-only build).
class Md5 {
 public:
  Md5() : ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    // The null test comes first, so a failed allocation never reaches the init call. If this
    // throws, ctx is already constructed and still releases the context.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) Fail();
  }
  void Update(std::span<const std::uint8_t> bytes) {
    // An empty span may carry a null pointer, so it is not passed on. The digest is then that of
    // the bytes fed so far, or of no bytes at all.
    if (!bytes.empty() && EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1) Fail();
  }
  // Finalising ends the computation: call this once, after the last Update, because the context is
  // not initialised again.
  std::string HexDigest() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1) Fail();
    return Hex(digest.data(), size);
  }

 private:
  [[noreturn]] static void Fail() { throw std::runtime_error("MD5: " + OpenSslReason()); }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx;
};

std::string Md5Of(std::span<const std::uint8_t> bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.HexDigest();
}

std::string EncodeBase64(std::span<const std::uint8_t> bytes) {
  // Whole groups of 3 per call keep the pieces joinable without inner padding.
  constexpr std::size_t piece = 3 * 16384;
  std::string out;
  // Rounds up to whole groups of four characters: 4 input bytes give (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::array<unsigned char, piece / 3 * 4 + 1> buffer{};
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    const std::size_t size = std::min(piece, bytes.size() - at);
    // A full piece of 49152 bytes gives 65536 characters, and the buffer has one more place for
    // the terminating NUL that the library writes. The returned count leaves that NUL out, so it
    // is not appended.
    const int written = EVP_EncodeBlock(buffer.data(), bytes.data() + at, static_cast<int>(size));
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(written));
  }
  return out;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Packs four 6-bit values into 24 bits and takes up to three bytes from them. "TWE=" has the
// values 19, 22 and 4 with one padding sign, and gives the two bytes 0x4D 0x61, "Ma". Empty text
// gives no bytes.
Bytes DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) throw DecodeError("Base64: length is not a multiple of 4");
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool lastGroup = at + 4 == text.size();
    std::array<int, 4> values{};
    int padding = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = text[at + j];
      if (c == '=') {
        // At least two characters are needed to carry one byte, so padding can only stand in the
        // last two places of the last group.
        if (!lastGroup || j < 2) throw DecodeError("Base64: padding in the wrong place");
        ++padding;
        continue;
      }
      if (padding > 0) throw DecodeError("Base64: data after padding");
      // A padded place skips this line and keeps its initial 0, so the shifts below need no
      // special case.
      values[j] = Base64Value(c);
      if (values[j] < 0) throw DecodeError("Base64: invalid character at " + std::to_string(at + j));
    }
    // With one padding sign the low 2 bits of the third value belong to no output byte, with two
    // signs the low 4 bits of the second. Requiring zeros leaves one accepted spelling per byte
    // string: "TWE=" passes, while "TWF=" (F is 5, low bits 01) is refused.
    if ((padding == 1 && (values[2] & 0x03) != 0) || (padding == 2 && (values[1] & 0x0F) != 0)) {
      throw DecodeError("Base64: stray bits before the padding");
    }
    const std::uint32_t group =
        static_cast<std::uint32_t>(values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3]);
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(group));
  }
  return out;
}

// zlib's window bits for a GZIP wrapper instead of a zlib one.
constexpr int gzipWindowBits = 15 + 16;

Bytes Gzip(std::span<const std::uint8_t> input) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("GZIP: cannot start the compressor");
  }
  // Created only after a successful init, so deflateEnd runs on a started stream, on return and on
  // a throw alike.
  std::unique_ptr<z_stream, decltype(&deflateEnd)> guard(&zs, &deflateEnd);
  Bytes out;
  std::array<std::uint8_t, outputChunk> buffer{};
  std::size_t at = 0;
  int flush = Z_NO_FLUSH;
  // The body runs at least once, so empty input still reaches Z_FINISH and yields a complete,
  // empty GZIP member.
  do {
    const std::size_t size = std::min(zlibInputChunk, input.size() - at);
    zs.next_in = const_cast<Bytef*>(input.data() + at);
    zs.avail_in = static_cast<uInt>(size);
    at += size;
    // Z_FINISH must accompany the last slice, as it makes zlib write out the remaining data and
    // the GZIP trailer.
    flush = at == input.size() ? Z_FINISH : Z_NO_FLUSH;
    do {
      zs.next_out = buffer.data();
      zs.avail_out = static_cast<uInt>(buffer.size());
      // Z_BUF_ERROR is not fatal: it can appear when the previous call filled the buffer exactly
      // and nothing is left to write. A full buffer means more output may be waiting, hence the
      // inner loop.
      if (deflate(&zs, flush) == Z_STREAM_ERROR) throw std::runtime_error("GZIP: compressor failed");
      out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - zs.avail_out));
    } while (zs.avail_out == 0);
  } while (flush != Z_FINISH);
  return out;
}

// Refuses output past the decompression limit before it is appended: growing the buffer
// past the limit first would briefly hold three times the limit.
void CheckDecompressedSize(std::size_t size, const char* format) {
  // Callers pass the total so far plus the new piece, so the limit covers all members of a GZIP
  // input together. Reaching it exactly is allowed: at 16 << 20, 16777216 bytes pass and one more
  // throws.
  if (size > Ecryption::MaxDecompressedBytes)
    throw DecodeError(std::string(format) + ": the data decompresses to more than the limit of " +
                      std::to_string(Ecryption::MaxDecompressedBytes) + " bytes");
}

Bytes Gunzip(std::span<const std::uint8_t> input) {
  // Empty Base64 text decodes to no bytes, so GzipDecrypt of "" ends here with a DecodeError
  // rather than giving "".
  if (input.empty()) throw DecodeError("GZIP: no data");
  z_stream zs{};
  if (inflateInit2(&zs, gzipWindowBits) != Z_OK) throw std::runtime_error("GZIP: cannot start the decompressor");
  std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&zs, &inflateEnd);
  Bytes out;
  std::array<std::uint8_t, outputChunk> buffer{};
  std::size_t at = 0;
  while (true) {
    // Refills only once zlib has used up the previous slice; overwriting next_in sooner would drop
    // unread bytes.
    if (zs.avail_in == 0 && at < input.size()) {
      const std::size_t size = std::min(zlibInputChunk, input.size() - at);
      zs.next_in = const_cast<Bytef*>(input.data() + at);
      zs.avail_in = static_cast<uInt>(size);
      at += size;
    }
    zs.next_out = buffer.data();
    zs.avail_out = static_cast<uInt>(buffer.size());
    const int result = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = buffer.size() - zs.avail_out;
    CheckDecompressedSize(out.size() + produced, "GZIP");
    out.insert(out.end(), buffer.data(), buffer.data() + produced);
    if (result == Z_STREAM_END) {
      // Both counts matter: avail_in covers the current slice, at the slices not yet handed over.
      // The reset below keeps next_in and avail_in, so reading goes on right behind the finished
      // member, and trailing bytes that are no GZIP member end in a DecodeError.
      if (zs.avail_in == 0 && at == input.size()) return out;
      // Another member follows; it must be a valid one too.
      if (inflateReset(&zs) != Z_OK) throw DecodeError("GZIP: cannot read the next member");
      continue;
    }
    // Z_BUF_ERROR is left out because it only says that no progress was possible. If the input
    // ends just as the buffer fills, the next round produces nothing, leaves avail_out above 0 and
    // is caught by the truncation test below.
    if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_STREAM_ERROR) {
      throw DecodeError(std::string("GZIP: ") + (zs.msg != nullptr ? zs.msg : "corrupt data"));
    }
    // Output room left and no input left, yet no end of stream: the data stops early.
    const bool inputLeft = zs.avail_in > 0 || at < input.size();
    if (!inputLeft && zs.avail_out > 0) throw DecodeError("GZIP: data is truncated");
  }
}

Bytes Brotli(std::span<const std::uint8_t> input) {
  std::unique_ptr<BrotliEncoderState, decltype(&BrotliEncoderDestroyInstance)> encoder(
      BrotliEncoderCreateInstance(nullptr, nullptr, nullptr), &BrotliEncoderDestroyInstance);
  if (!encoder) throw std::runtime_error("Brotli: cannot start the compressor");
  Bytes out;
  std::array<std::uint8_t, outputChunk> buffer{};
  std::size_t availableIn = input.size();
  const std::uint8_t* nextIn = input.data();
  while (!BrotliEncoderIsFinished(encoder.get())) {
    std::size_t availableOut = buffer.size();
    std::uint8_t* nextOut = buffer.data();
    // The whole input is on offer from the first call, so the operation is FINISH throughout. The
    // library advances nextIn and nextOut itself, and nextOut then marks the end of the bytes to
    // append.
    if (!BrotliEncoderCompressStream(encoder.get(), BROTLI_OPERATION_FINISH, &availableIn, &nextIn, &availableOut,
                                     &nextOut, nullptr)) {
      throw std::runtime_error("Brotli: compressor failed");
    }
    out.insert(out.end(), buffer.data(), nextOut);
  }
  return out;
}

Bytes Unbrotli(std::span<const std::uint8_t> input) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) throw std::runtime_error("Brotli: cannot start the decompressor");
  Bytes out;
  std::array<std::uint8_t, outputChunk> buffer{};
  std::size_t availableIn = input.size();
  const std::uint8_t* nextIn = input.data();
  while (true) {
    std::size_t availableOut = buffer.size();
    std::uint8_t* nextOut = buffer.data();
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn, &availableOut, &nextOut, nullptr);
    CheckDecompressedSize(out.size() + static_cast<std::size_t>(nextOut - buffer.data()), "Brotli");
    out.insert(out.end(), buffer.data(), nextOut);
    switch (result) {
      case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
        // Continues the outer while loop with an emptied buffer; the decoder keeps its position in
        // the input.
        continue;
      case BROTLI_DECODER_RESULT_SUCCESS:
        // Unlike Gunzip, this accepts a single stream, so leftover bytes are an error and not a
        // second stream.
        if (availableIn != 0) throw DecodeError("Brotli: data after the end of the stream");
        return out;
      case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
        // The decoder was given all the input at the start, so a wish for more can only mean that
        // the stream stops early.
        throw DecodeError("Brotli: data is truncated");
      case BROTLI_DECODER_RESULT_ERROR:
      default:
        throw DecodeError(std::string("Brotli: ") + BrotliDecoderErrorString(BrotliDecoderGetErrorCode(decoder.get())));
    }
  }
}

}  // namespace

std::string Ecryption::MD5HashString(std::string_view str) { return Md5Of(AsBytes(str)); }

std::string Ecryption::MD5HashFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A directory counts as no file and returns without a log line, as a missing path does. The
  // error_code overload keeps the status query itself from throwing.
  if (!std::filesystem::exists(status) || std::filesystem::is_directory(status)) return "";
  try {
    // Only regular files: reading a pipe or a device could block for ever.
    if (!std::filesystem::is_regular_file(status)) throw std::runtime_error("not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open");
    Md5 md5;
    std::array<char, 65536> buffer{};
    // A short last block sets the fail state yet still delivers bytes, which gcount reveals. A
    // file of 100000 bytes is hashed as 65536, then 34464, and the third read gets 0 and ends the
    // loop.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
      md5.Update({reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(in.gcount())});
    }
    // End of file also ends the loop, so only the bad state shows a read error; without this test
    // a partly read file would return a plausible but wrong digest.
    if (in.bad()) throw std::runtime_error("read failed");
    return md5.HexDigest();
  } catch (const std::exception&) {
    // Open, read and MD5 library failures all arrive here, so the caller sees the same "" for each
    // and only the log tells them from a missing file.
    Debug::Log("File is Error:" + path.string());
    return "";
  }
}

std::string Ecryption::MD5HashBytes(std::optional<std::span<const std::uint8_t>> bytes) {
  // No array differs from an empty one: an empty span goes on and gives the MD5 of zero bytes.
  if (!bytes) return "";
  return Md5Of(*bytes);
}

std::string Ecryption::Base64Encrypt(std::string_view str) { return EncodeBase64(AsBytes(str)); }

std::string Ecryption::Base64Decrypt(std::string_view str) { return AsText(DecodeBase64(str)); }

std::string Ecryption::GzipEncrypt(std::string_view text) { return EncodeBase64(Gzip(AsBytes(text))); }

std::vector<std::uint8_t> Ecryption::GzipEncryptByte(std::string_view text) { return Gzip(AsBytes(text)); }

std::string Ecryption::GzipDecrypt(std::string_view text) { return AsText(Gunzip(DecodeBase64(text))); }

// Takes raw GZIP bytes, as GzipEncryptByte returns them, so there is no Base64 step.
std::string Ecryption::GzipDecrypt(std::span<const std::uint8_t> gZipBuffer) { return AsText(Gunzip(gZipBuffer)); }

std::string Ecryption::CompressBrotliString(std::string_view text) { return EncodeBase64(Brotli(AsBytes(text))); }

std::string Ecryption::DecompressBrotliString(std::string_view text) { return AsText(Unbrotli(DecodeBase64(text))); }

std::string Ecryption::Sha256Hmac(std::string_view message, std::string_view secret) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  std::size_t size = 0;
  // The library wants a real pointer even for an empty key or message.
  static constexpr unsigned char empty = 0;
  const auto* key = secret.empty() ? &empty : reinterpret_cast<const unsigned char*>(secret.data());
  const auto* data = message.empty() ? &empty : reinterpret_cast<const unsigned char*>(message.data());
  if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key, secret.size(), data, message.size(), mac.data(),
                mac.size(), &size) == nullptr) {
    // Goes straight to standard output, so the Debug switches do not silence it; the flush makes
    // it appear at once.
    std::printf("sha256Hmac exception: %s\n", OpenSslReason().c_str());
    std::fflush(stdout);
    return "";
  }
  return Hex(mac.data(), size);
}

}  // namespace ZembraFramework::Utility
