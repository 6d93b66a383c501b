/*
 * Checks hashing, Base64, gzip and Brotli against published vectors, round trips and command-line
 * tools. Round trips alone could hide an error made the same way in both directions, so the
 * vectors and tools give an independent answer. Tests that need a tool are skipped where it is not
 * installed. Malformed input must end in a DecodeError, whichever layer notices it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "framework/utility/ecryption.h"
#include "tests/framework/system_tool.h"
#include "tests/support/temp_dir.h"

namespace ZembraFramework::Utility {
namespace {

using Testing::HasTool;
using Testing::RunTool;
using ::Testing::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Works from the view's length, so NUL bytes are kept, and chars above 0x7f become the values 128
// to 255.
Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The digest from an "openssl dgst" line such as "MD5(stdin)= 0cc1...".
std::string DigestOf(const std::string& output) {
  // Searches from the end and skips the two characters of the separator. Without a separator the
  // result is empty, which matches no real digest.
  const std::size_t at = output.rfind("= ");
  if (at == std::string::npos) return "";
  std::string digest = output.substr(at + 2);
  while (!digest.empty() && (digest.back() == '\n' || digest.back() == '\r')) digest.pop_back();
  // Command output ends in a line break, which would spoil the comparison if it were left on.
  return digest;
}

// Round trips should hold for these texts; together they cover the empty text,
// multi-byte characters and several 4096-byte output chunks.
std::vector<std::string> SampleTexts() {
  // The numbers run through 0 to 999 five times in scrambled order, which makes 39450 bytes in
  // all, more than nine chunks of 4096.
  std::string large;
  for (int i = 0; i < 5000; ++i) large += "row " + std::to_string(i * 7919 % 1000) + ",";
  // The order matters: other tests take the multi-byte text as element 3 and the large one as the
  // last. The explicit length 10 keeps the text after the NUL, where a plain literal would end at
  // "nul".
  return {"", "a", "hello, world", "汉字 ünïcødé 🎮 text", std::string("nul\0inside", 10), large};
}

TEST(UtilityEcryption, Md5MatchesTheRfc1321Vectors) {
  struct Case {
    const char* input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  // Each vector goes through the string and the byte entry point, which must agree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(Ecryption::MD5HashString(c.input), c.digest);
    EXPECT_EQ(Ecryption::MD5HashBytes(ToBytes(c.input)), c.digest);
  }
}

// No array and an empty array are different inputs: the first has no digest, the second has the
// digest of zero bytes.
TEST(UtilityEcryption, Md5OfNoArrayIsEmptyAndOfAnEmptyArrayIsTheEmptyDigest) {
  EXPECT_EQ(Ecryption::MD5HashBytes(std::nullopt), "");
  EXPECT_EQ(Ecryption::MD5HashBytes(Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(UtilityEcryption, Md5OfAFileAgreesWithTheStringAndWithOpenssl) {
  TempDir dir;
  const std::string content = SampleTexts().back();
  const auto file = dir.Write("data.bin", content);
  // Compared before the tool check, so this part also runs where openssl is missing.
  EXPECT_EQ(Ecryption::MD5HashFile(file), Ecryption::MD5HashString(content));
  if (!HasTool("openssl")) GTEST_SKIP() << "openssl is not installed";
  // The file is fed through standard input, so its path does not appear in the output that
  // DigestOf searches.
  const auto output = RunTool("openssl dgst -md5 < '" + file.string() + "'");
  ASSERT_TRUE(output.has_value());
  EXPECT_EQ(DigestOf(*output), Ecryption::MD5HashFile(file));
}

TEST(UtilityEcryption, Md5OfAFileIsEmptyWhenThereIsNoReadableFile) {
  TempDir dir;
  Engine::LogCapture capture;
  EXPECT_EQ(Ecryption::MD5HashFile(dir.Path() / "missing.bin"), "");
  EXPECT_EQ(Ecryption::MD5HashFile(dir.Path()), "");
  // A missing file and a directory give an empty digest without a log line, unlike the pipe below.
  EXPECT_TRUE(capture.Lines().empty());

  // A pipe is not read (it could block for ever): the game channel reports it.
  const auto pipe = dir.Path() / "pipe";
  // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(Ecryption::MD5HashFile(pipe), "");
  EXPECT_TRUE(capture.Contains("ZB.File is Error:" + pipe.string()));
}

TEST(UtilityEcryption, HmacSha256MatchesTheRfc4231Vectors) {
  struct Case {
    const char* name;
    std::string key;
    std::string data;
    const char* mac;
  };
  std::string key4;
  // The key is the 25 bytes 0x01 to 0x19.
  for (char c = 1; c <= 25; ++c) key4 += c;
  // The 131-byte keys exceed the 64-byte block of SHA-256, so HMAC must hash them first; the
  // shorter ones are padded instead. The last case covers a key and a message of no bytes.
  const Case cases[] = {
      {"case 1", std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"case 2", "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"case 3", std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"case 4", key4, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {"case 6", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"case 7", std::string(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
      {"empty key and message", "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The message comes first and the key second. Swapping them still yields a well-formed but
    // different code.
    EXPECT_EQ(Ecryption::Sha256Hmac(c.data, c.key), c.mac);
  }
}

TEST(UtilityEcryption, HmacSha256AgreesWithOpenssl) {
  if (!HasTool("openssl")) GTEST_SKIP() << "openssl is not installed";
  TempDir dir;
  const std::string message = "{\"openId\":\"p1\",\"score\":12} 汉字";
  // The message holds quotes and multi-byte characters; passing it through a file keeps the shell
  // from interpreting them.
  const auto file = dir.Write("message.txt", message);
  const auto output = RunTool("openssl dgst -sha256 -hmac 'zb-secret' < '" + file.string() + "'");
  ASSERT_TRUE(output.has_value());
  EXPECT_EQ(DigestOf(*output), Ecryption::Sha256Hmac(message, "zb-secret"));
}

TEST(UtilityEcryption, Base64MatchesTheRfc4648Vectors) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  // Lengths 1 to 6 cover each padding form twice. The last entry yields the sextets 62, 63 and 60,
  // so both non-alphanumeric characters, + and /, appear.
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"},
                        {"\xfb\xff", "+/8="}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Ecryption::Base64Encrypt(c.text), c.encoded);
    EXPECT_EQ(Ecryption::Base64Decrypt(c.encoded), c.text);
  }
}

TEST(UtilityEcryption, Base64RoundTripsAnyBytes) {
  std::string all;
  // All 256 byte values, including NUL and those that are not valid UTF-8.
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  std::vector<std::string> texts = SampleTexts();
  texts.push_back(all);
  for (const std::string& text : texts) {
    // Only the first 20 bytes label a failure, as the large text would flood the output.
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_EQ(Ecryption::Base64Decrypt(Ecryption::Base64Encrypt(text)), text);
  }
}

TEST(UtilityEcryption, MalformedBase64IsADecodeError) {
  // Besides wrong lengths and misplaced padding, unused bits must be zero: "Zg==" is valid, but
  // the h in "Zh==" is 33, binary 100001, which leaves a stray 1. "Zm9=" fails likewise.
  // Whitespace and the URL-safe characters - and _ are not accepted either.
  const char* inputs[] = {
      "Zg=", "Zg", "Z===", "====", "Zm9v=", "Zm=v", "Zg==Zg==", "Zh==", "Zm9=", "Zm9v YmFy", "Zm9v\n", "@@@@", "Zm-_"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    EXPECT_THROW(Ecryption::Base64Decrypt(input), DecodeError);
  }
}

TEST(UtilityEcryption, GzipRoundTripsText) {
  for (const std::string& text : SampleTexts()) {
    SCOPED_TRACE(text.substr(0, 20));
    // The text form and the byte form of the compressed data must both read back through the same
    // function name.
    EXPECT_EQ(Ecryption::GzipDecrypt(Ecryption::GzipEncrypt(text)), text);
    EXPECT_EQ(Ecryption::GzipDecrypt(Ecryption::GzipEncryptByte(text)), text);
    EXPECT_EQ(Ecryption::Base64Encrypt(Ecryption::GzipDecrypt(Ecryption::GzipEncryptByte(text))),
              Ecryption::Base64Encrypt(text));
  }
}

TEST(UtilityEcryption, GzipBytesAreOneMemberThatTheGzipToolReads) {
  const std::string text = SampleTexts()[3] + SampleTexts().back();
  const Bytes gzip = Ecryption::GzipEncryptByte(text);
  // A gzip member has a 10-byte header and an 8-byte trailer, so 18 bytes is the least it can
  // take.
  ASSERT_GE(gzip.size(), 18u);
  EXPECT_EQ(gzip[0], 0x1f);
  EXPECT_EQ(gzip[1], 0x8b);
  EXPECT_EQ(gzip[2], 8);  // DEFLATE
  if (!HasTool("gzip")) GTEST_SKIP() << "gzip is not installed";
  TempDir dir;
  const auto file = dir.Write("data.gz", std::string(gzip.begin(), gzip.end()));
  // An absent result compares unequal to the text, so a failed run of the tool fails here too.
  EXPECT_EQ(RunTool("gzip -dc '" + file.string() + "'"), text);

  // And the other way round: what the tool writes reads back here.
  const auto plain = dir.Write("plain.txt", text);
  const auto fromTool = RunTool("gzip -c '" + plain.string() + "'");
  ASSERT_TRUE(fromTool.has_value());
  EXPECT_EQ(Ecryption::GzipDecrypt(ToBytes(*fromTool)), text);
}

TEST(UtilityEcryption, ConcatenatedGzipMembersReadAsOneText) {
  // The gzip format lets members follow one another, so a reader that stops after the first would
  // return just "first ".
  Bytes both = Ecryption::GzipEncryptByte("first ");
  const Bytes second = Ecryption::GzipEncryptByte("second");
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(Ecryption::GzipDecrypt(both), "first second");
}

TEST(UtilityEcryption, DecompressionPastTheLimitIsADecodeErrorNamingIt) {
  const std::string text(4096, 'a');  // compresses to a few dozen bytes
  const std::string gzip = Ecryption::GzipEncrypt(text);
  const std::string brotli = Ecryption::CompressBrotliString(text);
  // The limit is a static shared with the other tests, so it is saved here and put back at the
  // end.
  const std::size_t saved = Ecryption::MaxDecompressedBytes;
  // The text is 4096 bytes long: a limit of 4095 must fail and 4096 must pass, which makes the
  // limit inclusive.
  for (const std::size_t limit : {std::size_t{4095}, std::size_t{4096}}) {
    SCOPED_TRACE(limit);
    Ecryption::MaxDecompressedBytes = limit;
    if (limit < text.size()) {
      // Caught by hand because the message is checked as well as the type.
      try {
        Ecryption::GzipDecrypt(gzip);
        ADD_FAILURE() << "expected a DecodeError";
      } catch (const DecodeError& e) {
        // The 4095 in this text must match the failing limit in the loop above.
        EXPECT_NE(std::string(e.what()).find("GZIP: the data decompresses to more than the limit of 4095 bytes"),
                  std::string::npos)
            << e.what();
      }
      EXPECT_THROW(Ecryption::DecompressBrotliString(brotli), DecodeError);
    } else {
      EXPECT_EQ(Ecryption::GzipDecrypt(gzip), text);
      EXPECT_EQ(Ecryption::DecompressBrotliString(brotli), text);
    }
  }
  Ecryption::MaxDecompressedBytes = saved;
}

TEST(UtilityEcryption, CorruptGzipIsADecodeError) {
  const Bytes good = Ecryption::GzipEncryptByte(SampleTexts().back());
  Bytes flipped = good;
  // Flips a single bit in the middle of the member, well away from header and trailer.
  flipped[flipped.size() / 2] ^= 0x40;
  Bytes trailing = good;
  // These two bytes do not begin with the gzip signature, so they cannot pass as a further member.
  trailing.push_back(0x00);
  trailing.push_back(0x01);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Dropping 5 bytes cuts only into the 8-byte trailer, so the compressed data itself is complete
  // and the missing checksum must still be noticed. Ten bytes leave a header with no data.
  const Case cases[] = {
      {"empty", {}},
      {"truncated", Bytes(good.begin(), good.end() - 5)},
      {"header only", Bytes(good.begin(), good.begin() + 10)},
      {"flipped bit", flipped},
      {"garbage after the member", trailing},
      {"not gzip", ToBytes("plain text, not compressed")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(Ecryption::GzipDecrypt(c.bytes), DecodeError);
  }
  EXPECT_THROW(Ecryption::GzipDecrypt(std::string_view("!!not base64!!")), DecodeError);
  // This input is valid Base64 but its content is not gzip, while the one above is not Base64 at
  // all. Both must raise the same error type.
  EXPECT_THROW(Ecryption::GzipDecrypt(std::string_view(Ecryption::Base64Encrypt("plain"))), DecodeError);
}

TEST(UtilityEcryption, BrotliRoundTripsText) {
  for (const std::string& text : SampleTexts()) {
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_EQ(Ecryption::DecompressBrotliString(Ecryption::CompressBrotliString(text)), text);
  }
}

TEST(UtilityEcryption, BrotliOutputIsReadByTheBrotliTool) {
  if (!HasTool("brotli")) GTEST_SKIP() << "brotli is not installed";
  TempDir dir;
  const std::string text = SampleTexts().back();
  // The compressed string is Base64 text, so it is decoded first to give the tool raw bytes.
  const auto file = dir.Write("data.br", Ecryption::Base64Decrypt(Ecryption::CompressBrotliString(text)));
  EXPECT_EQ(RunTool("brotli -dc '" + file.string() + "'"), text);
}

TEST(UtilityEcryption, CorruptBrotliIsADecodeError) {
  const std::string good = Ecryption::Base64Decrypt(Ecryption::CompressBrotliString(SampleTexts().back()));
  struct Case {
    const char* name;
    std::string bytes;
  };
  // An empty input is an error, not an empty text: even an empty text compresses to a stream of at
  // least one byte.
  const Case cases[] = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"data after the stream", good + "xyz"},
      {"not brotli", std::string("\xff\xff\xff\xff garbage", 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The damaged bytes are encoded again so that the Base64 step succeeds and the Brotli decoder
    // has to find the fault.
    EXPECT_THROW(Ecryption::DecompressBrotliString(Ecryption::Base64Encrypt(c.bytes)), DecodeError);
  }
  // Here the Base64 step itself must fail.
  EXPECT_THROW(Ecryption::DecompressBrotliString("%%%%"), DecodeError);
}

}  // namespace
}  // namespace ZembraFramework::Utility
