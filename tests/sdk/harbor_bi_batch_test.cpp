/*
 * Checks what an uploaded batch looks like on the wire: its exact JSON text, signature and
 * headers, and the values an event takes on when it is queued. The wire cases queue events with
 * SendEvent, push them out with Flash, step frames until the request or its outcome shows up, and
 * read back what the collector received. One of them captures the raw request head instead,
 * because it has to see every header. Cases about queued values read _eventList directly and
 * upload nothing, and the time-zone formatting is tested without a fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "framework/utility/ecryption.h"
#include "sdk/services/bi_batch.h"
#include "sdk/services/up_data_type.h"
#include "tests/sdk/harbor_bi_fixture.h"
#include "tests/support/raw_http_capture.h"

namespace ZembraSDK {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using ZembraFramework::Utility::Ecryption;

class HarborBIBatch : public HarborBIFixture {};

// The signature is the MD5 of the body's exact bytes followed by the key, sent as 32 hex digits.
// The body is therefore compared as text and not as parsed JSON: another key order or an extra
// space would change the signature too.
TEST_F(HarborBIBatch, TheBatchIsOneJsonDocumentSignedWithTheKeyThatIsNeverSent) {
  Engine::Device::Facts().internetReachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  // The props are given as b, then a, to show that they keep their insertion order and are not
  // sorted.
  bi().SendEvent("tap", HarborBI::Props{{"b", "2"}, {"a", "1"}}, 3, 4);
  bi().SendEvent(UpDataType::damnit);
  bi().Flash();
  // Flash takes the events off the queue at once, long before the collector's reply is handled.
  EXPECT_TRUE(bi()._eventList.empty());
  ASSERT_TRUE(WaitForOutcomes());
  ASSERT_EQ(Uploads(), 1u);
  const auto sent = server.Requests().front();
  const std::string body =
      R"({"$uid":"0123456789abcdef0123456789abcdef","$client":"test-phone","$timezone":"+08","$events":[)"
      R"({"$action":"tap","$time":1714557600000,"$seq":1,"$network_type":"4G/5G","$app_version":"2.3.4",)"
      R"("$conf_version":0,"$props":{"b":"2","a":"1"},"level":3,"episode":4},)"
      R"({"$action":"$damnit","$time":1714557600000,"$seq":2,"$network_type":"4G/5G","$app_version":"2.3.4",)"
      R"("$conf_version":0}]})";
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, body);
  EXPECT_EQ(sent.Header("sign"), Ecryption::MD5HashString(body + kKey));
  EXPECT_EQ(sent.Header("sign").size(), 32u);
  EXPECT_EQ(sent.Header("Content-Type"), "application/json");
  // Here the names are checked to be absent or empty; the next case shows that no header beyond
  // the expected ones is sent at all.
  for (const char* standard : {"umid", "uuid", "openid", "channel", "platform", "userTag", "device"}) {
    SCOPED_TRACE(standard);
    EXPECT_EQ(sent.Header(standard), "");
  }
  EXPECT_EQ(sent.body.find(kKey), std::string::npos);
  for (const auto& [name, value] : sent.headers) EXPECT_EQ(value.find(kKey), std::string::npos) << name;
  EXPECT_TRUE(log.Contains("ZB.HarborBI.Send.suc {\"code\":0}"));
}

// Walks the request head line by line, drops what the transport adds and expects two headers to
// remain, in this order: Content-Type, then sign.
TEST_F(HarborBIBatch, TheRequestCarriesExactlyTheTwoCollectorHeaders) {
  Testing::RawHttpCapture capture;
  bi().APIURL = capture.Url("");
  bi().SendEvent("tap");
  bi().Flash();
  ASSERT_TRUE(StepUntil([&] { return capture.Captured(); }));
  std::vector<std::string> own;
  // The added line break ends the last header line like the others. Were it missing, find would
  // return npos and end + 2 would wrap round to 1, sending the loop back to the start of the head.
  const std::string head = capture.Head() + "\r\n";
  EXPECT_EQ(head.substr(0, head.find("\r\n")), "POST /v1/track/app1 HTTP/1.1");
  for (size_t at = head.find("\r\n") + 2; at < head.size();) {
    const size_t end = head.find("\r\n", at);
    const std::string line = head.substr(at, end - at);
    at = end + 2;
    const std::string name = line.substr(0, line.find(':'));
    // What the transport itself adds.
    if (name == "Host" || name == "Accept" || name == "Content-Length") continue;
    own.push_back(line);
  }
  ASSERT_EQ(own.size(), 2u) << head;
  EXPECT_EQ(own[0], "Content-Type: application/json");
  EXPECT_TRUE(own[1].starts_with("sign: ")) << own[1];
  // 6 characters of prefix and 32 of digest make 38.
  EXPECT_EQ(own[1].size(), std::string("sign: ").size() + 32);
}

// Only -1 means "not given" for level and episode, so level 0 and episode -5 are both sent. Props
// that are present but empty still produce the "$props" key, unlike nullopt.
TEST_F(HarborBIBatch, AnEventCarriesPropsLevelAndEpisodeOnlyWhenGiven) {
  const struct {
    const char* name;
    std::optional<HarborBI::Props> props;
    int level;
    int episode;
    std::vector<std::string> extraKeys;
  } cases[] = {
      {"nothing", std::nullopt, -1, -1, {}},
      {"props only", HarborBI::Props{{"k", "v"}}, -1, -1, {"$props"}},
      {"empty props", HarborBI::Props{}, -1, -1, {"$props"}},
      {"level only", std::nullopt, 0, -1, {"level"}},
      {"episode only", std::nullopt, -1, 7, {"episode"}},
      {"everything", HarborBI::Props{{"x", "1"}}, 2, -5, {"$props", "level", "episode"}},
  };
  // All the events go into one batch, below the thirty that would upload by themselves, so
  // events[i] belongs to cases[i].
  for (const auto& c : cases) bi().SendEvent(c.name, c.props, c.level, c.episode);
  bi().Flash();
  ASSERT_TRUE(WaitForOutcomes());
  const Json events = Bodies().at(0)["$events"];
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    std::vector<std::string> keys;
    for (const auto& [key, value] : events[i].items()) keys.push_back(key);
    // The ordered JSON type keeps the keys as they stood in the body, so this comparison covers
    // their order as well as their presence.
    std::vector<std::string> expected = {"$action", "$time", "$seq", "$network_type", "$app_version", "$conf_version"};
    expected.insert(expected.end(), c.extraKeys.begin(), c.extraKeys.end());
    EXPECT_EQ(keys, expected);
    if (c.props) {
      ASSERT_TRUE(events[i]["$props"].is_object());
      for (const auto& [k, v] : *c.props) EXPECT_EQ(events[i]["$props"][k], v);
    }
    if (c.level != -1) {
      EXPECT_EQ(events[i]["level"], c.level);
    }
    if (c.episode != -1) {
      EXPECT_EQ(events[i]["episode"], c.episode);
    }
  }
}

// Neither \xff nor a lone \xc3 is valid UTF-8, and the JSON library's default dump throws on such
// text. The body has to be built with the bad bytes replaced, and the signature has to cover the
// text as sent.
TEST_F(HarborBIBatch, TextThatIsNotUtf8StillMakesABodyAndItsSignature) {
  bi().SendEvent("bad\xff", HarborBI::Props{{"name", "\xc3"}});
  bi().Flash();
  ASSERT_TRUE(WaitForOutcomes());
  const auto sent = server.Requests().at(0);
  EXPECT_EQ(sent.Header("sign"), Ecryption::MD5HashString(sent.body + kKey));
  // The three bytes are U+FFFD, the replacement character, in UTF-8.
  EXPECT_EQ(Bodies().at(0)["$events"][0]["$action"], "bad\xEF\xBF\xBD");
}

// An event takes the current number and the counter then moves on modulo 1,000,000. After 999999
// comes 0, then 1, which leaves _seq at 2. Nothing is flushed, so all five events can be read from
// the queue.
TEST_F(HarborBIBatch, TheSequenceCountsEventsOfTheProcessAndWrapsAtAMillion) {
  bi().SendEvent("first");
  bi().SendEvent("second");
  bi()._seq = 999999;
  bi().SendEvent("a");
  bi().SendEvent("millionth");
  bi().SendEvent("next");
  std::vector<int> seqs;
  for (const auto& e : bi()._eventList) seqs.push_back(e.seq);
  EXPECT_EQ(seqs, (std::vector<int>{1, 2, 999999, 0, 1}));
  EXPECT_EQ(bi()._seq, 2);
}

TEST_F(HarborBIBatch, EachEventCarriesTheTimeAndNetworkOfTheMomentItWasQueued) {
  using Engine::NetworkReachability;
  const struct {
    NetworkReachability reachability;
    const char* text;
  } cases[] = {
      {NetworkReachability::NotReachable, "No network connection"},
      {NetworkReachability::ReachableViaCarrierDataNetwork, "4G/5G"},
      {NetworkReachability::ReachableViaLocalAreaNetwork, "Wi-Fi"},
      {static_cast<NetworkReachability>(3), ""},
  };
  auto& facts = Engine::Device::Facts();
  // Value 3 lies outside the named reachabilities and has to give an empty text.
  for (size_t i = 0; i < std::size(cases); ++i) {
    facts.internetReachability = cases[i].reachability;
    // The clock moves 1.5 s per round, so the first event carries 1714557601500 and the second
    // 1714557603000.
    facts.pinnedClock = *facts.pinnedClock + 1500ms;
    bi().SendEvent("e");
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(bi()._eventList.back().networkType, cases[i].text);
    EXPECT_EQ(bi()._eventList.back().time, kNowMs + 1500 * static_cast<std::int64_t>(i + 1));
  }
}

// The plus is a fixed prefix and the hour keeps its own minus, hence "+-05" for -5 h. Minutes are
// cut off toward zero: -3 h 30 min gives -3, and -30 min gives 0 without a minus.
TEST(HarborBITimeZone, TheWholeHourOfTheOffsetFollowsAPlus) {
  const struct {
    std::chrono::seconds offset;
    const char* text;
  } cases[] = {
      {8h, "+08"},     {5h + 30min, "+05"}, {-5h, "+-05"},  {0s, "+00"},    {-3h - 30min, "+-03"},
      {-30min, "+00"}, {14h, "+14"},        {-12h, "+-12"}, {45min, "+00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BITimeZone(c.offset), c.text);
  }
}

// POSIX rules count hours west of UTC as positive, the reverse of the offset: "EST5" is -5 h and
// "IST-5:30" is +5 h 30 min.
TEST_F(HarborBIBatch, TheBodyCarriesTheLocalZonesCurrentOffset) {
  const struct {
    const char* rule;
    std::chrono::seconds offset;
    const char* text;
  } cases[] = {
      {"UTC0", 0s, "+00"},
      {"IST-5:30", 5h + 30min, "+05"},
      {"EST5", -5h, "+-05"},
      {"NST3:30", -3h - 30min, "+-03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // The zone changes while the client is already set up and must show in the next body, so the
    // offset cannot be kept from the start.
    UseZone(c.rule);
    EXPECT_EQ(LocalUtcOffset(), c.offset);
    // The log still holds the outcomes of earlier rounds, so the wait is for the upload count to
    // rise above this value.
    const size_t before = Uploads();
    bi().SendEvent("e");
    bi().Flash();
    ASSERT_TRUE(StepUntil([&] { return Uploads() > before; }));
    EXPECT_EQ(Bodies().back()["$timezone"], c.text);
  }
}

}  // namespace
}  // namespace ZembraSDK
