/*
 * Follows pooled values through an upload, from the trigger to the request on the wire and on to
 * what the reply does to the pool. Sending empties the pool at once, while the stored text keeps
 * the batch until its reply has been handled. A reply with code 200 raises the local version and
 * pools the upload time, and a failure puts the batch back except for keys that have newer values.
 * Stalled servers hold replies back, so tests can change values or start a second upload in
 * between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "framework/utility/ecryption.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "tests/sdk/archives_fixture.h"
#include "tests/support/raw_http_capture.h"
#include "tests/support/restore_setting.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using Testing::LoopbackServer;
using ZembraFramework::Utility::Ecryption;

constexpr const char* kPlainPath = "/mini/archives/saveArchives";
constexpr const char* kMongoPath = "/mini/archives/mongoSaveArchives";

// The content of the three values every upload test pools.
constexpr const char* kContent = R"({"zb_login_times":"{\"t\":1,\"k\":\"zb_login_times\",\"v\":3}",)"
                                 R"("vol":"{\"t\":2,\"k\":\"vol\",\"v\":0.8}",)"
                                 R"("name":"{\"t\":0,\"k\":\"name\",\"v\":\"eater\"}"})";

class ArchivesUploadTest : public ArchivesFixture {
 protected:
  // The reply is read when a request arrives, so a case can set it just before it uploads.
  void SetUp() override {
    ArchivesFixture::SetUp();
    for (const char* path : {kPlainPath, kMongoPath})
      server.Answer(path, [this](const LoopbackServer::Received&) { return reply; });
  }
  // The order matters, because request bodies and pool keys are compared as ordered text. Pooling
  // the three again while they are still in the pool changes nothing, which lets failure cases run
  // in a row.
  void PoolThree() {
    archives().SetInt("zb_login_times", 3);
    archives().SetFloat("vol", 0.8f);
    archives().SetString("name", "eater");
  }
  // Pools the three values, uploads them and returns the request as the backend got it.
  LoopbackServer::Received UploadOfThree(const char* path) {
    // Meant for the first upload of a test, since it expects exactly one request on the path. The
    // request is returned as a copy for the caller to inspect.
    PoolThree();
    archives().Flash();
    EXPECT_TRUE(WaitForUpload());
    for (const auto& sent : server.Requests()) {
      if (sent.path != path) continue;
      EXPECT_EQ(sent.method, "POST");
      EXPECT_EQ(server.RequestCount(path), 1u);
      return sent;
    }
    ADD_FAILURE() << "nothing was posted to " << path;
    return {};
  }
  size_t Uploads() const { return server.RequestCount(kPlainPath) + server.RequestCount(kMongoPath); }
  // Steps until the upload's reply was handled (the client logs it before the callback).
  bool WaitForUpload(size_t count = 1) {
    // Counts log lines since the log was last cleared. A test with several uploads must either
    // clear the log before each one or pass the running total.
    return StepUntil([&] { return LinesStartingWith("ZBFM.HttpManager.Post.done").size() >= count; });
  }
  // Keeps the pool's order, so comparing the result also checks where keys were put back.
  std::vector<std::string> PoolKeys() const {
    std::vector<std::string> keys;
    for (const auto& c : archives().Pool()) keys.push_back(c.k);
    return keys;
  }

  LoopbackServer::Reply reply{200, R"({"msg":"ok","code":200})", "application/json"};
  // A case may prefix the keys.
  Testing::RestoreSetting<bool> addPrefix{SDKConfig::ArchivesAddPrefix};
  Testing::RestoreSetting<std::string> gameName{SDKConfig::GameName};
};

// The versions and the Base64 content travel as strings in one JSON object. No local version is
// stored here, and both the body and the log show it counting as 1.
TEST_F(ArchivesUploadTest, ThePlainUploadPostsTheVersionsAndTheBase64ContentAsJson) {
  SDKConfig::ArchivesChannel = 1;
  Preferences::SetString("zb_userTag", "tag");
  const auto sent = UploadOfThree(kPlainPath);
  EXPECT_EQ(sent.body, R"({"archivesVersion":"1","gameVersion":"12","archivesContent":")" +
                           Ecryption::Base64Encrypt(kContent) + "\"}");
  // Compares against the header set the platform object builds, so this variant sends it
  // unchanged.
  for (const auto& [name, value] : sdk->GetHttpHeader()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(sent.Header(name), value);
  }
  EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.UpLoading.LocalVersion:1 OnlineVersion:0"));
}

// The body is raw gzip with no JSON around it, so the versions move into headers. The compressed
// text is the content itself, without the archivesContent wrapper that a downloaded archive has.
TEST_F(ArchivesUploadTest, TheCompressedUploadPostsGzipBytesWithTheVersionsInTheHeaders) {
  SDKConfig::ArchivesChannel = 2;
  Preferences::SetInt("Zb_DataVersion", 4);
  const auto sent = UploadOfThree(kMongoPath);
  const std::vector<std::uint8_t> body(sent.body.begin(), sent.body.end());
  // Comparing compressed bytes works because compressing the same text twice gives the same
  // result. The next line checks the round trip back to the text.
  EXPECT_EQ(body, Ecryption::GzipEncryptByte(kContent));
  EXPECT_EQ(Ecryption::GzipDecrypt(std::span<const std::uint8_t>(body)), kContent);
  EXPECT_EQ(sent.Header("Content-Type"), "application/octet-stream");
  EXPECT_EQ(sent.Header("archivesVersion"), "4");
  EXPECT_EQ(sent.Header("gameVersion"), "12");
  EXPECT_EQ(sent.Header("uuid"), sdk->GetUUID());
  EXPECT_TRUE(log.Contains("ZBSDK.ArchivesManager.UpLoading.LocalVersion:4 OnlineVersion:0"));
}

// Looks at the raw request head, because the order of the headers and how an empty value is
// written are part of what is checked.
TEST_F(ArchivesUploadTest, TheCompressedHeaderSetReplacesTheContentTypeInPlaceAndAddsTheVersionsLast) {
  SDKConfig::ArchivesChannel = 2;
  Testing::RawHttpCapture capture;
  ZembraFramework::FrameworkConfig::BaseUrl = capture.Url("/");
  PoolThree();
  archives().Flash();
  ASSERT_TRUE(StepUntil([&] { return capture.Captured(); }));
  // Gives the last header a line end too, so that the search for a header enclosed by line ends
  // also matches there.
  const std::string head = capture.Head() + "\r\n";
  EXPECT_EQ(head.substr(0, head.find("\r\n")), "POST /mini/archives/mongoSaveArchives HTTP/1.1");
  auto expected = sdk->GetHttpHeader();
  // Content-Type comes first in the platform's header set. It is replaced in place, so the order
  // of the others stays and the two versions follow at the end.
  expected.front().second = "application/octet-stream";
  expected.emplace_back("archivesVersion", "1");
  expected.emplace_back("gameVersion", "12");
  std::vector<std::size_t> positions;
  for (const auto& [name, value] : expected) {
    SCOPED_TRACE(name);
    // A header with an empty value is sent as the name and a colon, without the space that
    // separates a value.
    const std::size_t at = head.find("\r\n" + name + (value.empty() ? ":" : ": " + value) + "\r\n");
    ASSERT_NE(at, std::string::npos) << head;
    positions.push_back(at);
  }
  // Each header was searched on its own, so rising positions are what proves the order.
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << head;
  EXPECT_EQ(head.find("application/json"), std::string::npos) << head;
}

TEST_F(ArchivesUploadTest, AnAcceptedUploadRaisesTheVersionAndPoolsOnlyTheUploadTime) {
  for (const int channel : {1, 2}) {
    SCOPED_TRACE(channel);
    SDKConfig::ArchivesChannel = channel;
    // Each pass starts at 5 and must end at 6, so the second channel cannot pass on the result of
    // the first.
    Preferences::SetInt("Zb_DataVersion", 5);
    // Without this the second WaitForUpload would count the first channel's line and return too
    // early.
    log.Clear();
    PoolThree();
    archives().Flash();
    ASSERT_TRUE(WaitForUpload());
    EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), 6);
    EXPECT_EQ(PoolKeys(), std::vector<std::string>{"last_archives_time"});
    // The time differs with each run, so only its length is compared, 19 characters as in the
    // sample.
    EXPECT_EQ(Preferences::GetString("last_archives_time").size(), std::string("2024-05-06 10:00:00").size());
    EXPECT_EQ(Stored().find("zb_login_times"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find("last_archives_time"), std::string::npos) << Stored();
    // The accepted upload pooled its own time. Left there, it would travel in the second channel's
    // batch.
    archives().DeleteKey("last_archives_time");
  }
}

// With prefixes on and the game named "g1", the time is pooled and stored locally as
// "g1last_archives_time".
TEST_F(ArchivesUploadTest, TheUploadTimeCarriesTheGamePrefixWhenKeysArePrefixed) {
  SDKConfig::ArchivesAddPrefix = true;
  SDKConfig::GameName = "g1";
  PoolThree();
  archives().Flash();
  ASSERT_TRUE(WaitForUpload());
  EXPECT_EQ(PoolKeys(), std::vector<std::string>{"g1last_archives_time"});
  EXPECT_TRUE(Preferences::HasKey("g1last_archives_time"));
}

// Each failure must restore the pool to what it was before sending, with the same keys in the same
// order and the same stored text. The version stays at 3 and no upload time is recorded, so a
// later upload sends the same batch again.
TEST_F(ArchivesUploadTest, AFailedUploadPutsTheBatchBackAndKeepsTheVersion) {
  const std::string refusedBase = Testing::RefusedUrl("/");
  const std::string backend = ZembraFramework::FrameworkConfig::BaseUrl;
  const struct {
    const char* name;
    LoopbackServer::Reply reply;
    bool refused;
    // The general-log line each variant writes, or "" for none.
    std::string plainLine;
    // The two variants word their error lines differently: for an unparsable reply channel 1
    // writes "error." and channel 2 "error2.". Failed requests write a line on channel 2 alone.
    std::string mongoLine;
  } cases[] = {
      {"another code", {200, R"({"code":500,"msg":"busy"})"}, false, "", ""},
      {"no code", {200, R"({"msg":"?"})"}, false, "", ""},
      {"unparsable reply",
       {200, "<html>502</html>"},
       false,
       "ArchivesManager.UpLoading.error.[json.exception",
       "ArchivesManager.UpLoading.error2.[json.exception"},
      {"wrong field type",
       {200, R"({"code":"200"})"},
       false,
       "ArchivesManager.UpLoading.error.code: expected",
       "ArchivesManager.UpLoading.error2.code: expected"},
      {"empty reply",
       {200, ""},
       false,
       "ArchivesManager.UpLoading.error.empty reply",
       "ArchivesManager.UpLoading.error2.empty reply"},
      {"server error status", {503, "down"}, false, "", "ArchivesManager.UpLoading.error1.down"},
      {"refused connection", {}, true, "", "ArchivesManager.UpLoading.error1."},
  };
  for (const int channel : {1, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " on channel " + std::to_string(channel));
      SDKConfig::ArchivesChannel = channel;
      ZembraFramework::FrameworkConfig::BaseUrl = c.refused ? refusedBase : backend;
      reply = c.reply;
      Preferences::SetInt("Zb_DataVersion", 3);
      log.Clear();
      PoolThree();
      // The end of this frame writes the pool text, which gives the check after the failure
      // something to compare with.
      Step();
      const std::string before = Stored();
      archives().Flash();
      // The batch leaves the pool when it is sent, before any reply, so changes made meanwhile
      // collect in an empty pool.
      EXPECT_TRUE(archives().Pool().empty());
      ASSERT_TRUE(WaitForUpload());
      EXPECT_EQ(PoolKeys(), (std::vector<std::string>{"zb_login_times", "vol", "name"}));
      EXPECT_EQ(Stored(), before);
      EXPECT_EQ(Preferences::GetInt("Zb_DataVersion"), 3);
      EXPECT_FALSE(Preferences::HasKey("last_archives_time"));
      const std::string& line = channel == 1 ? c.plainLine : c.mongoLine;
      bool written = false;
      for (const auto& l : log.Lines())
        written |= l.level == Engine::LogLevel::Info && !line.empty() && l.text.starts_with(line);
      // For a case without an expected line the flag can never be set, so the comparison then
      // holds trivially.
      EXPECT_EQ(written, !line.empty());
    }
  }
}

TEST_F(ArchivesUploadTest, AKeySetAgainDuringAFailingUploadKeepsItsNewerValue) {
  SDKConfig::ArchivesChannel = 1;
  LoopbackServer slow;
  slow.Stall(kPlainPath, {500, "down"});
  ZembraFramework::FrameworkConfig::BaseUrl = slow.Url("/");
  archives().SetInt("Level", 4);
  archives().SetInt("Size", 2);
  archives().Flash();
  // Waits until the request with Level 4 has arrived, so the change to 5 surely comes while that
  // batch is in flight.
  ASSERT_TRUE(StepUntil([&] { return slow.StalledCount() == 1; }));
  archives().SetInt("Level", 5);
  slow.ReleaseStalled();
  ASSERT_TRUE(WaitForUpload());
  // Level 5 was pooled during the upload and stands first. Of the failed batch only Size returns,
  // at the end, because the old Level 4 must not replace the newer value.
  EXPECT_EQ(archives().Pool(), (std::vector<Category>{{1, "Level", 5}, {1, "Size", 2}}));
  EXPECT_EQ(Stored(), R"({"Level":{"t":1,"k":"Level","v":5},"Size":{"t":1,"k":"Size","v":2}})");
}

// Covers a process that ends between sending and the reply. The pool in memory is empty by then,
// so only the stored text can bring the batch back.
TEST_F(ArchivesUploadTest, ABatchWhoseReplyNeverComesIsStillOnDiskAtTheNextStart) {
  SDKConfig::ArchivesChannel = 2;
  LoopbackServer slow;
  slow.Stall(kMongoPath);
  ZembraFramework::FrameworkConfig::BaseUrl = slow.Url("/");
  PoolThree();
  // Quitting sends, and the process ends before any reply.
  world->Quit();
  ASSERT_TRUE(StepUntil([&] { return slow.StalledCount() == 1; }));
  EXPECT_TRUE(archives().Pool().empty());
  archives().SetInt("Level", 2);
  Step();
  // This text joins the pool, which holds just Level, with the three values still in flight.
  const std::string stored = Stored();
  EXPECT_NE(stored.find("zb_login_times"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Level"), std::string::npos) << stored;
  Restart();
  // Puts back the text captured before the restart, so that the new start reads exactly that
  // state.
  Preferences::SetString("ArchivesManager_cache", stored);
  archives().Init();
  // The key pooled after sending comes first and the unanswered batch follows in its own order.
  EXPECT_EQ(archives().Pool(),
            (std::vector<Category>{
                {1, "Level", 2}, {1, "zb_login_times", 3}, {2, "vol", 0.8f}, {0, "name", std::string("eater")}}));
}

// The count is of distinct keys: setting k0 a second time leaves 99 in the pool and sends nothing.
// The hundredth key sends from within the SetInt call, since the pool is empty before another
// frame runs. The channel is left as the fixture has it, and the batch arrives on the compressed
// path.
TEST_F(ArchivesUploadTest, TheHundredthKeyUploadsAtOnceAndTheNinetyNinthDoesNot) {
  for (int i = 0; i < 99; ++i) archives().SetInt("k" + std::to_string(i), i);
  archives().SetInt("k0", 7);
  Step(3);
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_EQ(archives().Pool().size(), 99u);
  archives().SetInt("k99", 99);
  EXPECT_TRUE(archives().Pool().empty());
  ASSERT_TRUE(WaitForUpload());
  EXPECT_EQ(server.RequestCount(kMongoPath), 1u);
}

TEST_F(ArchivesUploadTest, ThePeriodCountsScaledGameTime) {
  // A period of 1 is not over after 50 frames but is after 62, so the counts here fall on either
  // side of it.
  SDKConfig::ArchivesMaxTime = 1;
  archives().SetInt("Level", 1);
  Step(50);
  EXPECT_EQ(Uploads(), 0u);
  // A frozen game (settings panel open) does not advance the period.
  Engine::Time::SetTimeScale(0);
  Step(60);
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_EQ(archives().Pool().size(), 1u);
  Engine::Time::SetTimeScale(1);
  // If the 60 frozen frames had counted, the batch would have gone out during them. These 12 add
  // to the 50 from before the freeze.
  Step(12);
  EXPECT_EQ(archives().Pooled("Level"), nullptr);
  ASSERT_TRUE(WaitForUpload());
  EXPECT_EQ(Uploads(), 1u);
}

TEST_F(ArchivesUploadTest, PausingQuittingTheHostHideEventAndTheWKeyEachUpload) {
  const struct {
    const char* name;
    std::function<void()> trigger;
  } cases[] = {
      {"pause", [this] { world->SetPaused(true); }},
      {"quit", [this] { world->Quit(); }},
      {"host hide", [] { SDKEvent::WeChatHide.Raise(); }},
      {"W key",
       [this] {
         // A key press is noticed when a frame runs, so this trigger needs a step, while the other
         // three act within their own call.
         Engine::Input::ScriptKeyDown("W");
         Step();
       }},
  };
  size_t expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    archives().SetInt(c.name, 1);
    c.trigger();
    EXPECT_EQ(archives().Pooled(c.name), nullptr);
    ++expected;
    ASSERT_TRUE(StepUntil([&] { return Uploads() == expected; }));
    // The log is not cleared between the cases, so the wait is for the running total of handled
    // uploads.
    ASSERT_TRUE(WaitForUpload(expected));
    // The accepted upload pooled its time, which would otherwise join the batch of the next case.
    archives().DeleteKey("last_archives_time");
  }
  // Resuming is no reason to upload.
  archives().SetInt("Level", 1);
  // The world is still paused from the first case, so this is a real resume, and Level must stay
  // in the pool.
  world->SetPaused(false);
  EXPECT_EQ(PoolKeys(), std::vector<std::string>{"Level"});
}

// With archiving off no limit empties the pool, so it passes 100 keys and is still stored for
// later.
TEST_F(ArchivesUploadTest, WhileArchivingIsOffNothingIsUploadedAndThePoolKeepsGrowing) {
  sdk->archive = false;
  SDKConfig::ArchivesMaxTime = 1;
  for (int i = 0; i < 101; ++i) archives().SetInt("k" + std::to_string(i), i);
  archives().Flash();
  world->SetPaused(true);
  Step(120);
  EXPECT_EQ(archives().Pool().size(), 101u);
  EXPECT_NE(Stored().find("\"k100\""), std::string::npos);
  // The 120 frames add no fifth line, although they are more than a period of 1 needs when time
  // counts.
  EXPECT_EQ(log.Count("ZBSDK.ArchivesManager.Send.IsArchive = false"), 4u) << "the 100th and 101st key, Flash, pause";
  // The timer stands still while archiving is off, so no period is waiting to run out when it
  // comes back on.
  EXPECT_FLOAT_EQ(archives()._curTimer, 0);
  EXPECT_EQ(Uploads(), 0u);
}

// With no variant for the channel, or no login data, the batch leaves both the pool and the stored
// text and is not put back.
TEST_F(ArchivesUploadTest, ABatchIsDroppedWithoutLoginDataOrABackendVariant) {
  const struct {
    const char* name;
    int channel;
    bool loginData;
    const char* logged;
  } cases[] = {
      {"channel 0", 0, true, nullptr},
      {"channel 3", 3, true, nullptr},
      {"no login data", 2, false, "ZBSDK.ArchivesManager.UpLoading.loginData = null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDKConfig::ArchivesChannel = c.channel;
    // Nothing sets the login data again afterwards, so the case without it has to come last.
    if (!c.loginData) sdk->_loginData.reset();
    archives().SetInt("Level", 3);
    archives().Flash();
    EXPECT_TRUE(archives().Pool().empty());
    EXPECT_EQ(Stored(), "");
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
  Step(5);
  EXPECT_EQ(Uploads(), 0u);
}

// Two uploads in flight at once: A carries Level=1, then the game sets Level=2
// and B carries it. Each goes to its own stalled server, so the test decides
// which reply comes first and what it says.
class OverlappingUploadsTest : public ArchivesUploadTest {
 protected:
  // Leaves two batches unanswered: the first holds Level 1 and Size 4, the second Level 2 and
  // Coins 7. Level is the key they share, while Size and Coins each belong to one batch.
  void Start(const LoopbackServer::Reply& firstReply, const LoopbackServer::Reply& secondReply) {
    SDKConfig::ArchivesChannel = 1;
    storage().SetInt("Level", 1);
    storage().SetInt("Size", 4);
    Upload(first, firstReply);
    storage().SetInt("Level", 2);
    storage().SetInt("Coins", 7);
    Upload(second, secondReply);
  }
  void Upload(LoopbackServer& to, const LoopbackServer::Reply& reply) {
    to.Stall(kPlainPath, reply);
    // Has to be set before Flash, since this is what directs the batch to its own server. Waiting
    // for the stalled request makes sure it has arrived before the address changes again.
    ZembraFramework::FrameworkConfig::BaseUrl = to.Url("/");
    archives().Flash();
    ASSERT_TRUE(StepUntil([&] { return to.StalledCount() == 1; }));
  }
  // Lets the stalled upload's reply go and steps until the manager handled it.
  void Answer(LoopbackServer& server) {
    // Counted before the reply is released, so the wait ends with the line of this reply and not
    // of an earlier one.
    const size_t handled = LinesStartingWith("ZBFM.HttpManager.Post.done").size();
    server.ReleaseStalled();
    ASSERT_TRUE(StepUntil([&] { return LinesStartingWith("ZBFM.HttpManager.Post.done").size() > handled; }));
  }
  // Gives null while Level is not in the pool, which the tests use to see that a stale value was
  // held back.
  const Category* Level() const { return archives().Pooled("Level"); }

  LoopbackServer first, second;
  // The HTTP status is 200 in both replies, so the code inside the body is what makes one a
  // failure.
  const LoopbackServer::Reply refused{200, R"({"code":500,"msg":"busy"})", "application/json"};
  const LoopbackServer::Reply stored{200, R"({"code":200,"msg":"ok"})", "application/json"};
  // The running world's, so a restart gives a new one.
  static StoragerManager& storage() { return StoragerManager::Instance(); }
};

// The first failure returns Size alone, because the later batch still carries Level. The second
// then adds Level 2 and Coins, so the pool never goes back to Level 1.
TEST_F(OverlappingUploadsTest, WhenBothFailThePoolEndsWithTheNewerValue) {
  Start(refused, refused);
  Answer(first);
  EXPECT_EQ(Level(), nullptr) << "the later batch carries Level and puts it back itself if it fails";
  EXPECT_EQ(PoolKeys(), std::vector<std::string>{"Size"});
  Answer(second);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->v, (std::variant<std::string, int, float>(2)));
  EXPECT_EQ(PoolKeys(), (std::vector<std::string>{"Size", "Level", "Coins"}));
  Step();
  EXPECT_NE(Stored().find(R"("Level":{"t":1,"k":"Level","v":2})"), std::string::npos) << Stored();
}

// The later batch is accepted first and pools the upload time. When the older one fails
// afterwards, Size returns, but Level 1 does not: sending it again would overwrite the 2 the
// server already has.
TEST_F(OverlappingUploadsTest, AStaleBatchFailingAfterANewerOneWasStoredPutsBackOnlyWhatNoLaterBatchCarried) {
  Start(refused, stored);
  Answer(second);
  Answer(first);
  EXPECT_EQ(Level(), nullptr) << "the server has Level=2; the stale 1 must not follow it";
  EXPECT_EQ(PoolKeys(), (std::vector<std::string>{"last_archives_time", "Size"}));
}

// Here Level 2 and Coins are back in the pool before the older batch fails, so that batch adds
// only Size behind them.
TEST_F(OverlappingUploadsTest, ANewerBatchFailingFirstKeepsItsValueWhenTheOlderOneFailsToo) {
  Start(refused, refused);
  Answer(second);
  Answer(first);
  EXPECT_EQ(Level()->v, (std::variant<std::string, int, float>(2)));
  EXPECT_EQ(PoolKeys(), (std::vector<std::string>{"Level", "Coins", "Size"}));
}

TEST_F(OverlappingUploadsTest, TheStoredPoolKeepsTheNewestBatchsValueWhileBothAreInFlight) {
  // Killed with both replies outstanding: the next start uploads what the player last had.
  Start(refused, refused);
  // The pool is empty at this point, so the text written in this frame is made from the two
  // unanswered batches, newest first. Level therefore appears once, with 2.
  Step();
  const std::string text = Stored();
  EXPECT_EQ(text, R"({"Level":{"t":1,"k":"Level","v":2},"Coins":{"t":1,"k":"Coins","v":7},)"
                  R"("Size":{"t":1,"k":"Size","v":4}})");
  Restart();
  archives().Init();
  EXPECT_EQ(Level()->v, (std::variant<std::string, int, float>(2)));
  // Each batch carried its keys in the order they were first pooled.
  const auto& requests = first.Requests();
  // The server belongs to the test and not to the world, so its requests can still be read after
  // the restart. The first one must hold Level 1, unaffected by the later change to 2.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].body.find(Ecryption::Base64Encrypt(
                R"({"Level":"{\"t\":1,\"k\":\"Level\",\"v\":1}","Size":"{\"t\":1,\"k\":\"Size\",\"v\":4}"})")),
            std::string::npos);
}

// Flash on an empty pool sends nothing. The pause also has nothing to send, yet it still sets the
// timer from 10 back to 0, so the next period starts afresh.
TEST_F(ArchivesUploadTest, AnEmptyPoolSendsNothing) {
  archives().Flash();
  archives()._curTimer = 10;
  world->SetPaused(true);
  EXPECT_FLOAT_EQ(archives()._curTimer, 0);
  Step(5);
  EXPECT_EQ(Uploads(), 0u);
}

}  // namespace
}  // namespace ZembraSDK
