/*
 * Runs the archive download end to end against a loopback server and checks what it leaves in
 * local storage. A test sets the online version, the local version and the reply, then calls
 * Download, which steps frames until the callback has reported a status and a message. The stored
 * version steers the flow: a download starts when the online version is ahead, and its outcome,
 * good or bad, stores the online version plus one. Channel 1 reads a JSON envelope with Base64
 * content, channel 2 a gzip body, so the two reply builders mirror those formats.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/ecryption.h"
#include "tests/sdk/archives_fixture.h"
#include "tests/support/gzip_of_zeros.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using Status = ZembraSDKGetArchivesStatue;
using Testing::LoopbackServer;
using ZembraFramework::Utility::Ecryption;

constexpr const char* kPlainPath = "/mini/archives/getArchivesCategory";
constexpr const char* kMongoPath = "/mini/archives/mongoGetArchives";

// One value of each type, one whose value is null, one that is not a category and one
// whose value does not convert to its type.
constexpr const char* kContent = R"({"Level":"{\"t\":1,\"k\":\"Level\",\"v\":7}",)"
                                 R"("zb_bgm":"{\"t\":2,\"k\":\"zb_bgm\",\"v\":0.25}",)"
                                 R"("Skin":"{\"t\":0,\"k\":\"Skin\",\"v\":\"gold\"}",)"
                                 R"("Rounded":"{\"t\":1,\"k\":\"Rounded\",\"v\":2.5}",)"
                                 R"("Gone":"{\"t\":1,\"k\":\"Gone\",\"v\":null}",)"
                                 R"("Broken":"not json",)"
                                 R"("Huge":"{\"t\":1,\"k\":\"Huge\",\"v\":12345678901}"})";

// The gzip helper yields bytes while a reply body is a string, so this copies them one to one,
// zero bytes included.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Base64 text holds no quote or backslash, so it can go between the JSON quotes without escaping.
std::string PlainReply(const std::string& content) {
  return R"({"code":200,"msg":"ok","data":{"archivesVersion":3,"archivesContent":")" +
         Ecryption::Base64Encrypt(content) + "\"}}";
}

// Here the content travels as plain text inside a JSON string, so its quotes and backslashes need
// a second escape: {"a" becomes {\"a\". Other characters pass unchanged, so the content must not
// hold raw control characters such as a line break. There is no code or data level around it,
// unlike the channel 1 reply.
std::string MongoReply(const std::string& content) {
  std::string escaped;
  for (char c : content) escaped += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return Text(Ecryption::GzipEncryptByte(R"({"archivesVersion":3,"archivesContent":")" + escaped + "\"}"));
}

// The handlers read the reply member when a request arrives, not when they are registered, so a
// test can change it between two downloads.
class ArchivesDownloadTest : public ArchivesFixture {
 protected:
  void SetUp() override {
    ArchivesFixture::SetUp();
    for (const char* path : {kPlainPath, kMongoPath})
      server.Answer(path, [this](const LoopbackServer::Received&) { return reply; });
    // With no local version stored, online version 3 makes a download due. The outcome then stores
    // 3 + 1 = 4, the number most tests look for.
    SetOnlineVersion(3);
    // A value the archive does not hold, and one it would overwrite.
    Preferences::SetInt("MoneyAmount", 40);
    Preferences::SetInt("Level", 1);
  }
  // The status starts as ISNULL, which no test expects, so a callback that never ran cannot pass
  // for a success or a failure.
  struct Heard {
    int calls = 0;
    Status status = Status::ISNULL;
    std::string message;
  };
  // Asks for the online data and steps until the callback ran (or a few frames when it already did).
  Heard Download() {
    // The callback writes into this local through a reference, which is why the function steps
    // until it has run before returning a copy.
    Heard heard;
    archives().GetOnlineData([&heard](Status status, const std::string& message) {
      ++heard.calls;
      heard.status = status;
      heard.message = message;
    });
    EXPECT_TRUE(StepUntil([&] { return heard.calls > 0; }));
    // Three more frames give a second, unwanted callback the chance to show up in the count.
    Step(3);
    EXPECT_EQ(heard.calls, 1) << "exactly one outcome";
    return heard;
  }
  // Sums both paths, so a zero shows that neither variant was asked.
  size_t Downloads() const { return server.RequestCount(kPlainPath) + server.RequestCount(kMongoPath); }

  LoopbackServer::Reply reply{200, "", "application/json"};
};

// Downloads are skipped when the local version is equal to or above the online one, and also
// without login data. The first message says that no online data was obtained, the other that no
// loading is needed. Being skipped leaves the version alone: 6 against 5 stays 6, and an absent
// key stays absent.
TEST_F(ArchivesDownloadTest, TheVersionCheckDecidesWhetherToDownload) {
  const struct {
    const char* name;
    std::optional<int> local;
    std::optional<int> online;  // none: no login data
    std::string message;
    std::optional<int> versionAfter;
  } cases[] = {
      {"no login data", std::nullopt, std::nullopt, "未获取到在线数据", std::nullopt},
      {"fresh install, server 0", std::nullopt, 0, "不需要读档", std::nullopt},
      {"same version", 5, 5, "不需要读档", 5},
      {"local ahead", 6, 5, "不需要读档", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before stored, so that a case without a local version really starts
    // without one.
    Preferences::DeleteKey("Zb_DataVersion");
    if (c.local) Preferences::SetInt("Zb_DataVersion", *c.local);
    if (c.online)
      SetOnlineVersion(*c.online);
    else
      sdk->_loginData.reset();
    // SetOnlineVersion builds new login data, so the cases after the first recover from its reset.
    const Heard heard = Download();
    EXPECT_EQ(heard.status, Status::FAIL);
    EXPECT_EQ(heard.message, c.message);
    EXPECT_EQ(Preferences::HasKey("Zb_DataVersion"), c.versionAfter.has_value());
    if (c.versionAfter) {
      EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), *c.versionAfter);
    }
  }
  // The log is not cleared between the cases, so the line of the 5 against 5 case can still be
  // found here.
  EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.GetOnlineData.LocalVersion:5 OnlineVersion:5"));
  EXPECT_EQ(Downloads(), 0u);
}

// Both channels must turn the same content into the same stored values. Entries that cannot be
// used are skipped one by one: null, text that is not JSON and 12345678901, which does not fit a
// 32-bit int, leave no key behind and do not stop the others.
TEST_F(ArchivesDownloadTest, ADownloadWritesEveryUsableValueAndMovesPastTheServerVersion) {
  for (const int channel : {1, 2}) {
    SCOPED_TRACE(channel);
    SDKConfig::ArchivesChannel = channel;
    // The first pass ends with version 4, which is ahead of the online 3, so without this reset
    // the second channel would download nothing. Level goes back to 1 for the same reason: a 7
    // must come from this pass.
    Preferences::SetInt("Zb_DataVersion", 0);
    Preferences::SetInt("Level", 1);
    reply.body = channel == 1 ? PlainReply(kContent) : MongoReply(kContent);
    const Heard heard = Download();
    EXPECT_EQ(heard.status, Status::SUCCESS);
    EXPECT_EQ(heard.message, "suc");
    EXPECT_EQ(Preferences::GetInt("Level"), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("zb_bgm"), 0.25f);
    EXPECT_EQ(Preferences::GetString("Skin"), "gold");
    EXPECT_EQ(Preferences::GetInt("Rounded"), 2) << "halves round to even";
    EXPECT_FALSE(Preferences::HasKey("Gone"));
    EXPECT_FALSE(Preferences::HasKey("Huge"));
    EXPECT_EQ(Preferences::GetInt("MoneyAmount"), 40);
    EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), 4);
    // The pool holds what the next upload sends, so pooling these values would send the server its
    // own data back.
    EXPECT_TRUE(archives().Pool().empty()) << "downloaded values are not pooled again";
    EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.Cover.skip Broken"));
  }
  for (const char* path : {kPlainPath, kMongoPath}) {
    SCOPED_TRACE(path);
    for (const auto& sent : server.Requests()) {
      if (sent.path != path) continue;
      EXPECT_EQ(sent.method, "GET");
      EXPECT_EQ(sent.Header("uuid"), sdk->GetUUID());
      EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    }
    EXPECT_EQ(server.RequestCount(path), 1u);
  }
  // The logged address carries the query gameVersion=12, the value the fixture sets. One line per
  // path means one request per channel.
  for (const char* path : {kPlainPath, kMongoPath})
    EXPECT_EQ(LinesStartingWith("ZBFM.HttpManager.Get.done = " + server.Url(path) + "?gameVersion=12 result:").size(),
              1u);
}

// The cases follow the stages of reading a reply. Channel 1 can fail at the envelope, the code,
// the data, the Base64 or the content, channel 2 at the gzip layer, the text inside, its
// archivesContent or the content. Whatever the stage, nothing is written and the version still
// becomes 4.
TEST_F(ArchivesDownloadTest, AFailedDownloadWritesNothingButStillMovesTheVersion) {
  const std::string refusedBase = Testing::RefusedUrl("/");
  const std::string backend = ZembraFramework::FrameworkConfig::BaseUrl;
  const std::string refusal = R"({"code":404,"msg":"no archive"})";
  // Compressing nothing still gives a header and a trailer, so this body is not empty. It passes
  // the gzip stage and must end with the same message as a reply of no bytes.
  const std::string gzipOfNothing = Text(Ecryption::GzipEncryptByte(""));
  const struct {
    const char* name;
    int channel;
    LoopbackServer::Reply reply;
    // When set, the request goes to an address that refuses connections and the reply member plays
    // no part.
    bool refused;
    std::string message;  // the start of the failure text
  } cases[] = {
      {"another code", 1, {200, refusal}, false, refusal},
      {"empty reply", 1, {200, ""}, false, ""},
      {"unparsable reply", 1, {200, "<html>502</html>"}, false, "[json.exception.parse_error"},
      {"code 200 without data", 1, {200, R"({"code":200})"}, false, "data = null"},
      {"content not Base64", 1, {200, R"({"code":200,"data":{"archivesContent":"%%%"}})"}, false, "Base64"},
      {"content not JSON", 1, {200, PlainReply(R"({"Level":)")}, false, "[json.exception.parse_error"},
      {"content not an object", 1, {200, PlainReply("[1]")}, false, "archivesContent: expected an object"},
      {"server error status", 1, {503, "down"}, false, "down"},
      {"refused connection", 1, {}, true, ""},
      {"not gzip", 2, {200, "plain text"}, false, "GZIP"},
      {"truncated gzip", 2, {200, MongoReply(kContent).substr(0, 20)}, false, "GZIP"},
      {"no bytes", 2, {200, ""}, false, "jsonStr = null"},
      {"gzip of nothing", 2, {200, gzipOfNothing}, false, "jsonStr = null"},
      {"no content",
       2,
       {200, Text(Ecryption::GzipEncryptByte(R"({"archivesVersion":3})"))},
       false,
       "archivesContent = null"},
      {"unparsable data", 2, {200, Text(Ecryption::GzipEncryptByte("{]"))}, false, "[json.exception.parse_error"},
      {"content not JSON", 2, {200, MongoReply(R"({"Level":)")}, false, "[json.exception.parse_error"},
      {"server error status", 2, {503, "down"}, false, "down"},
      {"refused connection", 2, {}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on channel " + std::to_string(c.channel));
    SDKConfig::ArchivesChannel = c.channel;
    // Set again for each case, so a refused case does not redirect the one after it.
    ZembraFramework::FrameworkConfig::BaseUrl = c.refused ? refusedBase : backend;
    reply = c.reply;
    // Version 1 is behind the online 3, which makes a download due again after the previous case
    // stored 4.
    Preferences::SetInt("Zb_DataVersion", 1);
    const Heard heard = Download();
    EXPECT_EQ(heard.status, Status::FAIL);
    // Only the start is compared, because parser messages go on with details. An empty expected
    // text matches any message, so those cases check the status alone.
    EXPECT_TRUE(heard.message.starts_with(c.message)) << heard.message;
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    EXPECT_FALSE(Preferences::HasKey("Skin"));
    EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), 4) << "not retried at the next start";
  }
  EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.GetArchiveMongo.fail jsonStr = null"));
  EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.GetArchiveMongo.fail archivesContent = null"));
}

TEST_F(ArchivesDownloadTest, AReplyOrArchivePastItsLimitFailsNamingTheLimitAndWritesNothing) {
  // The limit is static and outlives the world, so it is saved here and put back at the end for
  // the tests that follow.
  const std::size_t savedArchiveLimit = Ecryption::MaxDecompressedBytes;
  // Limits lowered for the test: the same paths as 16 MiB against a 256 MiB bomb, at a fraction of the work.
  Ecryption::MaxDecompressedBytes = 1 << 20;
  ZembraFramework::GI::Http().MaxResponseBytes = 64 * 1024;
  // 8 MiB of zeros is eight times the lowered limit of 1 MiB, yet deflate shrinks it roughly a
  // thousandfold. It therefore passes the reply limit of 65536 bytes and can fail only while being
  // expanded.
  const std::string bomb = Testing::GzipOfZeros(8 << 20);
  ASSERT_LT(bomb.size(), 64u * 1024u) << "the compressed archive itself is within the reply limit";
  // The padded plain reply would be valid, since leading spaces are allowed in JSON, so its size
  // alone makes it fail. The run of z is not gzip at all, and getting the size message shows that
  // the reply limit applies before decompression.
  const struct {
    const char* name;
    int channel;
    std::string body;
    std::string message;
  } cases[] = {
      {"an archive that expands past the limit", 2, bomb,
       "GZIP: the data decompresses to more than the limit of 1048576 bytes"},
      {"a plain reply past the reply limit", 1, PlainReply(std::string(100 * 1024, ' ') + kContent),
       "the reply is larger than the limit of 65536 bytes"},
      {"a compressed reply past the reply limit", 2, std::string(100 * 1024, 'z'),
       "the reply is larger than the limit of 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDKConfig::ArchivesChannel = c.channel;
    reply = {200, c.body, "application/json"};
    Preferences::SetInt("Zb_DataVersion", 1);
    // Cleared per case, so the length check below looks at the lines of this download.
    log.Clear();
    const Heard heard = Download();
    EXPECT_EQ(heard.status, Status::FAIL);
    EXPECT_EQ(heard.message, c.message);
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
    EXPECT_FALSE(Preferences::HasKey("Skin"));
    EXPECT_EQ(Preferences::GetInt("MoneyAmount"), 40);
    EXPECT_TRUE(archives().Pool().empty());
    EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), 4);
    for (const auto& line : LinesStartingWith("ZBFM.HttpManager.Get.done"))
      EXPECT_LT(line.size(), 5000u) << "a reply is logged only in part";
  }
  Ecryption::MaxDecompressedBytes = savedArchiveLimit;
}

// An unknown channel has no address to ask, so the failure names the channel and no request goes
// out. The version still moves from 3 to 4, as after a failed request.
TEST_F(ArchivesDownloadTest, AnUnknownChannelFailsAtOnceAndStillMovesTheVersion) {
  SDKConfig::ArchivesChannel = 7;
  const Heard heard = Download();
  EXPECT_EQ(heard.status, Status::FAIL);
  EXPECT_EQ(heard.message, "ArchivesChannel 7");
  EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), 4);
  EXPECT_EQ(Downloads(), 0u);
}

// Unlike the other failures of a due download, this one stores no version, so the same online data
// is still due once archiving is on.
TEST_F(ArchivesDownloadTest, WhileArchivingIsOffNothingIsDownloaded) {
  sdk->archive = false;
  reply.body = MongoReply(kContent);
  const Heard heard = Download();
  EXPECT_EQ(heard.status, Status::FAIL);
  EXPECT_EQ(Downloads(), 0u);
  EXPECT_FALSE(Preferences::HasKey("Zb_DataVersion"));
  EXPECT_EQ(Preferences::GetInt("Level"), 1);
}

// Adding one to 2147483647 would overflow a signed 32-bit int, so the stored version stays at that
// value. The unknown channel reaches the version step without a request.
TEST_F(ArchivesDownloadTest, TheLastVersionDoesNotOverflow) {
  SetOnlineVersion(2147483647);
  SDKConfig::ArchivesChannel = 7;
  Download();
  EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), 2147483647);
}

}  // namespace
}  // namespace ZembraSDK
