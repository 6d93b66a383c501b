/*
 * Checks how DataAnalytics queues events and uploads them in batches. SendEvent adds its own
 * fields to the caller's dictionary, queues it and posts the whole queue as one JSON array, unless
 * a batch is already in flight; then the event waits. A batch that fails or is refused returns to
 * the front of the queue and leaves with the next event, Flash, pause or quit. The text under
 * CacheKey covers both queued events and those in flight, so a later run can send them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/data_value_json.h"
#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "tests/sdk/analytics_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using Testing::LoopbackServer;
using Dictionary = DataAnalytics::Dictionary;
using Json = nlohmann::ordered_json;

// Reduces uploads to lists of event names, which is enough to check batching and order.
class DataAnalyticsQueue : public AnalyticsFixture {
 protected:
  // The event names of every batch the backend got, one list per upload.
  std::vector<std::vector<std::string>> Batches() const {
    std::vector<std::vector<std::string>> batches;
    for (const auto& sent : To(DataAnalytics::BatchPath)) {
      auto& names = batches.emplace_back();
      // An event without a name shows up as "?" instead of ending the test with an exception.
      for (const auto& event : Parse(sent.body)) names.push_back(event.value("eventName", "?"));
    }
    return batches;
  }
  void Send(const std::string& name) {
    // SendEvent writes its added fields into the dictionary it is given, so it needs a named
    // object, not a temporary.
    Dictionary dic = Dictionary::Record{};
    Analytics().SendEvent(name, dic);
  }
  static Json Stored() { return Parse(Preferences::GetString(DataAnalytics::CacheKey)); }
};

TEST_F(DataAnalyticsQueue, AnEventLeavesAtOnceAsAOneElementArrayWithTheAddedFields) {
  // Left without a value on purpose: SendEvent accepts it like an empty object and fills it.
  Dictionary dic;
  Analytics().SendEvent("x", dic);
  const auto sent = Only(DataAnalytics::BatchPath);
  EXPECT_EQ(sent.method, "POST");
  const Json body = Parse(sent.body);
  ASSERT_TRUE(body.is_array()) << sent.body;
  ASSERT_EQ(body.size(), 1u);
  const Json& event = body[0];
  std::vector<std::string> keys;
  for (const auto& [key, value] : event.items()) keys.push_back(key);
  // The fields are appended in this fixed order, behind whatever the caller put in.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"eventName", "DataTime", "gameversion", "type", "mode", "originNum", "num"}));
  EXPECT_EQ(event["eventName"], "x");
  EXPECT_TRUE(
      std::regex_match(event["DataTime"].get<std::string>(), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
  // The game version is a JSON number, while the four fields after it are strings even where they
  // hold digits.
  EXPECT_EQ(event["gameversion"], 12);
  EXPECT_EQ(event["type"], "1");
  EXPECT_EQ(event["mode"], "2");
  EXPECT_EQ(event["originNum"], "1");
  EXPECT_EQ(event["num"], "1");
  // The caller's dictionary carries the added fields too.
  EXPECT_EQ(Engine::DataToOrderedJson(dic), event);
  EXPECT_EQ(sent.Header("miniPlatform"), "1");
  for (const auto& [name, value] : sdk->GetHttpHeader()) EXPECT_EQ(sent.Header(name), value) << name;
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.UpLoading.suc"));
  EXPECT_TRUE(Analytics()._dataDicList.empty());
  // An emptied queue removes the key instead of storing an empty array.
  EXPECT_FALSE(Preferences::HasKey(DataAnalytics::CacheKey));
}

TEST_F(DataAnalyticsQueue, ACallersEventNameAndOtherValuesStay) {
  Dictionary dic = {{"eventName", "own"}, {"score", 7}, {"tags", Dictionary::List{"a", "b"}}};
  Analytics().SendEvent("ignored", dic);
  const Json event = Parse(Only(DataAnalytics::BatchPath).body)[0];
  // The name argument is only a fallback; an eventName already in the dictionary wins.
  EXPECT_EQ(event["eventName"], "own");
  EXPECT_EQ(event["score"], 7);
  EXPECT_EQ(event["tags"], Json({"a", "b"}));
}

TEST_F(DataAnalyticsQueue, AReservedKeyOrADictionaryThatIsNoObjectIsRefusedUntouched) {
  // Every field SendEvent adds is reserved except eventName, which a caller may set.
  for (const char* key : {"DataTime", "gameversion", "type", "mode", "originNum", "num"}) {
    SCOPED_TRACE(key);
    Dictionary dic = {{key, "mine"}};
    // A copy to compare with, because a refusal must come before the first field is added.
    const Dictionary before = dic;
    Analytics().SendEvent("x", dic);
    EXPECT_EQ(dic, before);
    EXPECT_TRUE(
        log.Contains(std::string("ZBSDK.DataAnalytics.SendEvent.error the key \"") + key + "\" is reserved: x"));
  }
  Dictionary list = Dictionary::List{1, 2};
  Analytics().SendEvent("x", list);
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.SendEvent.error dic is not an object: x"));
  EXPECT_TRUE(Analytics()._dataDicList.empty());
  EXPECT_EQ(OthersBeforeMarker(), 0u);
}

TEST_F(DataAnalyticsQueue, ABatchTheBackendDidNotTakeGoesBackInFrontAndLeavesWithTheNextEvent) {
  struct Case {
    const char* name;
    LoopbackServer::Reply reply;
    const char* logged;
  };
  // A transport failure and a refusal leave no line from the uploader, marked by nullptr. Only a
  // reply that cannot be read as an object is logged as an error.
  const std::vector<Case> cases = {
      {"transport failure", {500, "down", "text/plain"}, nullptr},
      {"refused", {200, R"({"msg":"no","code":500})", "application/json"}, nullptr},
      {"not JSON", {200, "<html>", "text/html"}, "ZBSDK.DataAnalytics.UpLoading.error "},
      {"not an object", {200, "[1]", "application/json"}, "ZBSDK.DataAnalytics.UpLoading.error "},
      {"empty", {200, "", "text/plain"}, "ZBSDK.DataAnalytics.UpLoading.error empty reply"},
  };
  size_t done = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Clearing the log also resets the replies that can be counted, so the total starts again in
    // each round.
    done = 0;
    // The server's request list is not cleared, so uploads are counted from this round's starting
    // point.
    const size_t uploads = To(DataAnalytics::BatchPath).size();
    reply = c.reply;
    Send(std::string("a-") + c.name);
    ASSERT_TRUE(WaitForReplies(done += 1));
    EXPECT_EQ(Analytics()._dataDicList.size(), 1u);
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_FALSE(log.Contains("ZBSDK.DataAnalytics.UpLoading.suc"));
    if (c.logged)
      EXPECT_FALSE(LinesStartingWith(c.logged).empty());
    else
      EXPECT_TRUE(LinesStartingWith("ZBSDK.DataAnalytics.UpLoading").empty());

    reply = {200, R"({"msg":"ok","code":200})", "application/json"};
    Send(std::string("b-") + c.name);
    ASSERT_TRUE(WaitForReplies(done += 1));
    EXPECT_EQ(Batches().size(), uploads + 2);
    // The failed event travels in the same batch as the new one and ahead of it.
    EXPECT_EQ(Batches().back(), (std::vector<std::string>{std::string("a-") + c.name, std::string("b-") + c.name}));
    EXPECT_TRUE(Analytics()._dataDicList.empty());
    EXPECT_FALSE(Preferences::HasKey(DataAnalytics::CacheKey));
  }
}

// The backend holds every upload until released, then fails it.
class DataAnalyticsStalledQueue : public DataAnalyticsQueue {
 protected:
  void SetUp() override {
    // Before the fixture routes the path: the first route of a path answers.
    server.Stall(std::string("/") + DataAnalytics::BatchPath, {500, "down", "text/plain"});
    DataAnalyticsQueue::SetUp();
  }
};

TEST_F(DataAnalyticsStalledQueue, BatchesInFlightAreStoredAndComeBackInCallOrder) {
  Send("first");
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
  // The batch has left the queue in memory, but the store still has it in case the process ends
  // before the reply.
  EXPECT_TRUE(Analytics()._dataDicList.empty());
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0]["eventName"], "first");
  // It waits behind the batch in flight, so it cannot reach the backend before "first".
  Send("second");
  ASSERT_EQ(Analytics()._dataDicList.size(), 1u);
  EXPECT_EQ(*Analytics()._dataDicList[0].Find("eventName"), "second");
  // One event in flight and one waiting: the store holds both, the queue in memory only the
  // second.
  EXPECT_EQ(Stored().size(), 2u);
  server.ReleaseStalled();
  ASSERT_TRUE(WaitForReplies(1));
  std::vector<std::string> queued;
  for (const auto& event : Analytics()._dataDicList) queued.push_back(event.Find("eventName")->AsText());
  // The failed batch goes in front of the event that waited, and the failure does not start
  // another upload by itself.
  EXPECT_EQ(queued, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(Stored().size(), 2u);
}

// The backend holds every upload until released, then takes it.
class DataAnalyticsSlowQueue : public DataAnalyticsQueue {
 protected:
  void SetUp() override {
    // Added before the base SetUp, so that this route and not the fixture's immediate reply
    // answers the path.
    server.Stall(std::string("/") + DataAnalytics::BatchPath, {200, R"({"msg":"ok","code":200})", "application/json"});
    DataAnalyticsQueue::SetUp();
  }
};

TEST_F(DataAnalyticsSlowQueue, EventsQueuedBehindABatchLeaveTogetherWhenTheBackendTakesIt) {
  Send("first");
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
  Send("second");
  Send("third");
  server.ReleaseStalled();
  // One stalled reply alone could still be the first batch. Two requests on the path show that the
  // second one was sent without a further call.
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1 && To(DataAnalytics::BatchPath).size() == 2; }));
  // The second batch is held as well and needs a release of its own.
  server.ReleaseStalled();
  ASSERT_TRUE(WaitForReplies(2));
  EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{{"first"}, {"second", "third"}}));
  EXPECT_TRUE(Analytics()._dataDicList.empty());
  EXPECT_FALSE(Preferences::HasKey(DataAnalytics::CacheKey));
}

TEST_F(DataAnalyticsQueue, FlashPauseAndQuitSendWhatIsQueuedAndResumingDoesNot) {
  // A refusing backend leaves an event queued for the trigger to send.
  const std::vector<std::pair<const char*, std::function<void()>>> triggers = {
      {"Flash", [] { Analytics().Flash(); }},
      {"pause", [this] { world->SetPaused(true); }},
      {"quit", [this] { world->Quit(); }},
  };
  size_t done = 0;
  for (const auto& [name, trigger] : triggers) {
    SCOPED_TRACE(name);
    // Makes the upload fail, so that one event stays queued for the trigger.
    reply = {500, "down", "text/plain"};
    Send(name);
    ASSERT_TRUE(WaitForReplies(done += 1));
    ASSERT_EQ(Analytics()._dataDicList.size(), 1u);
    // In the quit row the world is still paused from the row before, so this is a real resume. It
    // also must not send the queued event.
    world->SetPaused(false);
    Step(2);
    EXPECT_EQ(Analytics()._dataDicList.size(), 1u) << "resuming sent";
    reply = {200, R"({"msg":"ok","code":200})", "application/json"};
    trigger();
    ASSERT_TRUE(WaitForReplies(done += 1));
    EXPECT_EQ(Batches().back(), std::vector<std::string>{name});
    EXPECT_TRUE(Analytics()._dataDicList.empty());
  }
  // An empty queue sends nothing.
  const size_t uploads = To(DataAnalytics::BatchPath).size();
  Analytics().Flash();
  // The count includes the batches of the rows above, so they are subtracted.
  EXPECT_EQ(OthersBeforeMarker() - uploads, 0u);
}

TEST_F(DataAnalyticsQueue, EventsStoredByAnEarlierRunLeaveFirstWithTheNextEvent) {
  Preferences::SetString(DataAnalytics::CacheKey, R"([{"eventName":"old","num":"1"},7,{"eventName":"older"}])");
  // The bare 7 is not an object and is skipped, which leaves two of the three stored entries.
  EXPECT_EQ(Analytics()._dataDicList.size(), 2u);
  Send("new");
  ASSERT_TRUE(WaitForReplies(1));
  EXPECT_EQ(Batches().back(), (std::vector<std::string>{"old", "older", "new"}));
}

TEST_F(DataAnalyticsQueue, NestedValuesKeepTheirKeyOrderAndNumbersOnTheWireAndThroughTheStore) {
  // Stored by an earlier run: the same text must reach the backend.
  const std::string old =
      R"({"z":1,"a":{"y":2.5,"b":[1,"t",null,true,{}]},"big":9007199254740993,"n":-3,"one":1.0,"e":1e+300})";
  // The stored text contains numbers that are easily changed on the way: 9007199254740993 is one
  // more than 2 to the power of 53 and does not fit a double, and 1.0 must not turn into 1.
  Preferences::SetString(DataAnalytics::CacheKey, "[" + old + "]");
  reply = {500, "down", "text/plain"};
  Dictionary dic = {{"z", 1}, {"a", {{"y", 2.5}, {"b", Dictionary::List{1, "t", nullptr, true}}}}, {"f", 0.1f}};
  Analytics().SendEvent("new", dic);
  ASSERT_TRUE(WaitForReplies(1));
  // The float 0.1 is widened to double, and its nearest text is 0.10000000149011612.
  const std::string added = R"({"z":1,"a":{"y":2.5,"b":[1,"t",null,true]},"f":0.10000000149011612,"eventName":"new",)";
  // The failed upload puts both events back, so the body sent and the text stored can be checked
  // against the same start.
  for (const std::string& text :
       {Only(DataAnalytics::BatchPath).body, Preferences::GetString(DataAnalytics::CacheKey)}) {
    SCOPED_TRACE(text);
    // Only the start of the text is compared, because the current time follows right after the
    // event name.
    EXPECT_EQ(text.rfind("[" + old + "," + added, 0), 0u);
  }
}

TEST_F(DataAnalyticsQueue, AnUnreadableStoredQueueIsDroppedWithAnErrorLine) {
  Preferences::SetString(DataAnalytics::CacheKey, "{not json");
  EXPECT_TRUE(Analytics()._dataDicList.empty());
  EXPECT_TRUE(log.Contains("DataAnalytics: the stored queue DataAnalytics_cache is unreadable; dropped"));
  // Dropping the unreadable text leaves a queue that works: the next event goes out alone.
  Send("x");
  ASSERT_TRUE(WaitForReplies(1));
  EXPECT_EQ(Batches().back(), std::vector<std::string>{"x"});
}

TEST_F(DataAnalyticsQueue, ARefusingBackendKeepsOnlyTheNewestMaxQueueEvents) {
  DataAnalytics::MaxQueue = 3;
  reply = {500, "down", "text/plain"};
  for (int i = 0; i < 5; ++i) {
    Send("e" + std::to_string(i));
    // Each send gives one reply however many events have piled up, because the whole queue goes in
    // a single batch.
    ASSERT_TRUE(WaitForReplies(static_cast<size_t>(i) + 1));
  }
  std::vector<std::string> kept;
  for (const auto& event : Analytics()._dataDicList) kept.push_back(event.Find("eventName")->AsText());
  // With a limit of 3, e3 pushes out e0 and e4 pushes out e1, one event at a time.
  EXPECT_EQ(kept, (std::vector<std::string>{"e2", "e3", "e4"}));
  EXPECT_EQ(Stored().size(), 3u);
  EXPECT_TRUE(log.Contains("DataAnalytics: the backend keeps refusing events; dropped the oldest 1"));
}

TEST_F(DataAnalyticsQueue, WithoutAPlatformNothingIsQueuedAndAQueueWaitsForOne) {
  Preferences::SetString(DataAnalytics::CacheKey, R"([{"eventName":"old"}])");
  // Without a platform a new event is turned away with a log line, while events already in the
  // queue stay there.
  ZBSDKManager::Instance()._SDK = nullptr;
  Send("x");
  EXPECT_TRUE(log.Contains("ZBSDK.DataAnalytics.SendEvent.fail platform = null"));
  Analytics().Flash();
  EXPECT_EQ(Analytics()._dataDicList.size(), 1u);
  ZBSDKManager::Instance()._SDK = sdk;
  Analytics().Flash();
  ASSERT_TRUE(WaitForReplies(1));
  // Only the stored event is sent once the platform is back; x was never queued.
  EXPECT_EQ(Batches(), (std::vector<std::vector<std::string>>{{"old"}}));
}

}  // namespace
}  // namespace ZembraSDK
