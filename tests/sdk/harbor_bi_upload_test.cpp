/*
 * Checks what makes queued events leave for the collector and what becomes of them when the upload
 * fails. Events wait in _eventList until thirty are queued, Flash is called, or, once Init has
 * connected the hooks, the timer runs out, the game pauses or quits, or the host hides it. A batch
 * leaves the queue when it is sent and is appended again after the last failed try. Outcomes are
 * counted from log lines, so a case that waits more than once either clears the log in between or
 * waits for a higher count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/storage/preferences.h"
#include "engine/ui/screen.h"
#include "framework/utility/ecryption.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/sdk_event.h"
#include "sdk/services/up_data_type.h"
#include "tests/sdk/harbor_bi_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using Json = nlohmann::ordered_json;
using Testing::LoopbackServer;

class HarborBIUpload : public HarborBIFixture {
 protected:
  // Started, with the install already tracked and uploaded.
  void Start() {
    // Init sends the install event by itself. Its upload has to finish here, so that sentBefore
    // and the cleared log leave only what the case causes.
    bi().Init();
    ASSERT_TRUE(WaitForOutcomes());
    sentBefore = Uploads();
    log.Clear();
  }
  size_t NewUploads() const { return Uploads() - sentBefore; }

  size_t sentBefore = 0;
};

// The thirtieth SendEvent empties the queue within the call, with no Flash, no frame and no Init
// needed. The three frames before it give a premature upload time to show.
TEST_F(HarborBIUpload, TheThirtiethQueuedEventUploadsAllThirtyAndTheTwentyNinthDoesNot) {
  Queue(0, 29);
  Step(3);
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_EQ(bi()._eventList.size(), 29u);
  Queue(29, 30);
  EXPECT_TRUE(bi()._eventList.empty());
  ASSERT_TRUE(WaitForOutcomes());
  ASSERT_EQ(Uploads(), 1u);
  const auto actions = Actions(Bodies().at(0));
  ASSERT_EQ(actions.size(), 30u);
  EXPECT_EQ(actions.front(), "e0");
  EXPECT_EQ(actions.back(), "e29");
}

TEST_F(HarborBIUpload, TheTimedUploadCountsScaledGameTime) {
  Start();
  bi().SendEvent("tick");
  // Just short of the 60 s interval, so that a few frames decide.
  bi()._curTime = 59.9f;
  // A frozen game (settings panel open) does not advance the interval.
  Engine::Time::SetTimeScale(0);
  // At 1/60 s a frame, 30 frames would add 0.5 s and cross the interval if the timer ignored the
  // time scale.
  Step(30);
  EXPECT_EQ(NewUploads(), 0u);
  EXPECT_FLOAT_EQ(bi()._curTime, 59.9f);
  Engine::Time::SetTimeScale(1);
  // Ten frames add about 0.17 s, which takes 59.9 past 60; the timer starts over and is still
  // below 0.1.
  Step(10);
  EXPECT_TRUE(bi()._eventList.empty());
  EXPECT_LT(bi()._curTime, 0.1f);
  ASSERT_TRUE(WaitForOutcomes());
  EXPECT_EQ(Actions(Bodies().back()), std::vector<std::string>{"tick"});
}

TEST_F(HarborBIUpload, PausingQuittingAndTheHostHideEventEachUpload) {
  Start();
  const struct {
    const char* name;
    std::function<void()> trigger;
  } cases[] = {
      {"pause", [this] { world->SetPaused(true); }},
      {"host hide", [] { SDKEvent::WeChatHide.Raise(); }},
      {"quit", [this] { world->Quit(); }},
  };
  size_t expected = 0;
  // The log is not cleared between rounds, so the awaited count grows by one each time. Each event
  // bears the name of its trigger, which ties the last body to the round.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bi().SendEvent(c.name);
    c.trigger();
    // Checked without stepping a frame: the batch has to be taken inside the trigger, as a game
    // that pauses or quits may get no further frame.
    EXPECT_TRUE(bi()._eventList.empty());
    ++expected;
    ASSERT_TRUE(WaitForOutcomes(expected));
    EXPECT_EQ(Actions(Bodies().back()), std::vector<std::string>{c.name});
  }
  // Resuming is no reason to upload, nor is an empty queue.
  bi().SendEvent("resume");
  world->SetPaused(false);
  EXPECT_EQ(QueuedActions(), std::vector<std::string>{"resume"});
  // Emptied by hand, so that Flash and the hide event below meet an empty queue.
  bi()._eventList.clear();
  bi().Flash();
  SDKEvent::WeChatHide.Raise();
  Step(5);
  EXPECT_EQ(NewUploads(), expected);
}

// Init is what connects the timer and the pause, hide and quit hooks. Until then _curTime stands
// still and the install marker is not written, while SendEvent and Flash already work.
TEST_F(HarborBIUpload, BeforeInitNothingUploadsOnItsOwnButTheQueueAndFlashWork) {
  bi().SendEvent("early");
  bi()._curTime = 59.9f;
  Step(30);
  world->SetPaused(true);
  SDKEvent::WeChatHide.Raise();
  world->Quit();
  Step(3);
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_FLOAT_EQ(bi()._curTime, 59.9f);
  EXPECT_EQ(QueuedActions(), std::vector<std::string>{"early"});
  EXPECT_FALSE(Preferences::HasKey("HarborBI"));
  bi().Flash();
  ASSERT_TRUE(WaitForOutcomes());
  EXPECT_EQ(Actions(Bodies().at(0)), std::vector<std::string>{"early"});
}

TEST_F(HarborBIUpload, InitTracksTheInstallOnceWithTheDeviceFacts) {
  auto& facts = Engine::Device::Facts();
  facts.deviceModel = "Model X";
  facts.processorType = "ARM64 FP ASIMD";
  facts.systemMemoryMB = 5724;
  facts.graphicsDeviceName = "Adreno 650";
  facts.graphicsMemoryMB = 2048;
  facts.graphicsDeviceType = Engine::GraphicsDeviceType::Vulkan;
  facts.graphicsDeviceVersion = "Vulkan 1.1.128";
  Engine::Screen::SetSize(1080, 2340);
  bi().SendEvent("queued before");
  // Init queues the install event behind what is already waiting and uploads at once, so both
  // travel in one batch with the older event first.
  bi().Init();
  EXPECT_EQ(Preferences::GetInt("HarborBI"), 1);
  ASSERT_TRUE(WaitForOutcomes());
  ASSERT_EQ(Uploads(), 1u);
  const Json body = Bodies().at(0);
  EXPECT_EQ(Actions(body), (std::vector<std::string>{"queued before", "$install"}));
  const Json install = body["$events"][1];
  EXPECT_EQ(install["level"], 1);
  EXPECT_EQ(install["episode"], 1);
  // Numbers such as memory and screen size are sent as strings, and comparing the dump as text
  // fixes the order of the keys too.
  EXPECT_EQ(install["$props"].dump(),
            R"({"$device_name":"test-phone","$device_model":"Model X","$cpu_type":"ARM64 FP ASIMD",)"
            R"("$memory":"5724","$gpu_name":"Adreno 650","$gpu_memory":"2048","$gpu_type":"Vulkan",)"
            R"("$gpu_version":"Vulkan 1.1.128","$screen_width":"1080","$screen_height":"2340"})");

  // The same installation, later or after a restart: nothing more.
  bi().TrackInstall(3, 4);
  // The stored "HarborBI" preference is 1 by now and outlives the restart, so neither TrackInstall
  // nor Init queues the event again.
  bi().Init();
  Restart();
  ZBSDKManager::Instance()._SDK = world->CreateObject("ZembraSDK")->AddComponent<PlainPlatform>();
  bi().TrackInstall(1, 1);
  EXPECT_TRUE(bi()._eventList.empty());
  Step(5);
  EXPECT_EQ(Uploads(), 1u);
}

// The marker does not depend on the reply, so a failed upload does not lead to a second install
// event. The one event returns to the queue with its level 2 and episode 9, ready for a later
// flush.
TEST_F(HarborBIUpload, TheInstallMarkerIsSetEvenWhenTheUploadFailsAndTheEventStaysQueued) {
  reply = {503, "down"};
  bi().TrackInstall(2, 9);
  EXPECT_EQ(Preferences::GetInt("HarborBI"), 1);
  ASSERT_TRUE(WaitForOutcomes());
  EXPECT_EQ(QueuedActions(), std::vector<std::string>{UpDataType::install});
  EXPECT_EQ(bi()._eventList.front().level, 2);
  EXPECT_EQ(bi()._eventList.front().episode, 9);
}

TEST_F(HarborBIUpload, ASecondInitAddsNoSecondSetOfHooks) {
  Start();
  bi().Init();
  bi()._curTime = 0;
  Step(60);
  // 60 frames of 1/60 s make 1.0; a second set of hooks would advance the timer twice a frame, to
  // about 2.0.
  EXPECT_NEAR(bi()._curTime, 1.0f, 0.01f);
  bi().SendEvent("once");
  world->SetPaused(true);
  ASSERT_TRUE(WaitForOutcomes());
  Step(5);
  EXPECT_EQ(NewUploads(), 1u);
}

// TrackLogin queues its event and flushes in the same call. "$language" is the argument and
// "$sys_language" the device's own, and the episode of -1 is left out of the event.
TEST_F(HarborBIUpload, TrackLoginUploadsTheLanguagesAndTheSystemAtOnce) {
  auto& facts = Engine::Device::Facts();
  facts.operatingSystemFamily = Engine::OperatingSystemFamily::Linux;
  facts.operatingSystem = "Android OS 13 / API-33";
  facts.language = Engine::SystemLanguage::ChineseSimplified;
  bi().TrackLogin(Engine::SystemLanguage::French, 5, -1);
  EXPECT_TRUE(bi()._eventList.empty());
  ASSERT_TRUE(WaitForOutcomes());
  const Json login = Bodies().at(0)["$events"][0];
  EXPECT_EQ(login["$action"], "$login");
  EXPECT_EQ(login["$props"].dump(), R"({"$os":"Linux","$os_version":"Android OS 13 / API-33","$language":"French",)"
                                    R"("$sys_language":"ChineseSimplified"})");
  EXPECT_EQ(login["level"], 5);
  EXPECT_FALSE(login.contains("episode"));
}

TEST_F(HarborBIUpload, AFailedUploadReturnsTheBatchInOrderAfterFiveTries) {
  const std::string refused = Testing::RefusedUrl("");
  const struct {
    const char* name;
    LoopbackServer::Reply reply;
    bool refused;
    // Counts the requests that reach the loopback server. A refused connection reaches none, so 0
    // is expected although the failure is still logged.
    size_t tries;
  } cases[] = {
      {"server error", {503, "down"}, false, 5},
      {"not found", {404, "<html>no</html>"}, false, 5},
      {"refused connection", {}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // The fixture's handler reads this member at each request, so assigning it is enough to change
    // the answer.
    reply = c.reply;
    bi().APIURL = c.refused ? refused : server.Url("");
    const size_t before = Uploads();
    Queue(0, 3);
    bi().Flash();
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_EQ(Uploads() - before, c.tries);
    EXPECT_TRUE(log.Contains("ZB.HarborBI.Send.fail " + c.reply.body));
    EXPECT_EQ(QueuedActions(), (std::vector<std::string>{"e0", "e1", "e2"}));
    bi()._eventList.clear();
  }
  // The returned events go out with the next flush, unchanged.
  reply = {200, "ok"};
  bi().APIURL = server.Url("");
  Queue(0, 2);
  // Copied before the flush, so the returned events are compared whole, with their times and
  // sequence numbers, and not just by name.
  const std::vector<BIEvent> queued = bi()._eventList;
  reply = {500, "x"};
  log.Clear();
  bi().Flash();
  ASSERT_TRUE(WaitForOutcomes());
  EXPECT_EQ(bi()._eventList, queued);
  const Json failed = Bodies().back();
  reply = {200, "ok"};
  bi().Flash();
  // The failed upload's line is still in the log, so the success is the second outcome.
  ASSERT_TRUE(WaitForOutcomes(2));
  EXPECT_EQ(Bodies().back()["$events"], failed["$events"]);
  EXPECT_TRUE(bi()._eventList.empty());
}

// Holds e0 to e4 in flight while e5 and e6 are queued. The failed batch is appended behind them,
// so the next upload is not in the order of creation: e5, e6, then e0 to e4.
TEST_F(HarborBIUpload, EventsQueuedWhileABatchIsInFlightGoFirstWhenItFails) {
  LoopbackServer slow;
  slow.Stall(kPath, {500, "down"});
  bi().APIURL = slow.Url("");
  Queue(0, 5);
  bi().Flash();
  ASSERT_TRUE(StepUntil([&] { return slow.StalledCount() == 1; }));
  Queue(5, 7);
  // Each retry stalls anew, so the release is repeated until the last try has failed and the
  // outcome is logged.
  ASSERT_TRUE(StepUntil([&] {
    slow.ReleaseStalled();
    return Outcomes() == 1;
  }));
  EXPECT_EQ(QueuedActions(), (std::vector<std::string>{"e5", "e6", "e0", "e1", "e2", "e3", "e4"}));
  bi().APIURL = server.Url("");
  bi().Flash();
  ASSERT_TRUE(WaitForOutcomes(2));
  EXPECT_EQ(Actions(Bodies().at(0)), (std::vector<std::string>{"e5", "e6", "e0", "e1", "e2", "e3", "e4"}));
}

// The HTTP status alone decides. With 200, an empty body, an HTML page, a JSON code of 500 and
// invalid UTF-8 all count as accepted, and the events do not return to the queue.
TEST_F(HarborBIUpload, AnyReplyTheCollectorAcceptsWithIsOnlyLogged) {
  for (const char* body : {"", "<html>502</html>", R"({"code":500})", "\xff\xfe"}) {
    SCOPED_TRACE(body);
    reply = {200, body};
    log.Clear();
    bi().SendEvent("e");
    bi().Flash();
    ASSERT_TRUE(WaitForOutcomes());
    EXPECT_TRUE(log.Contains(std::string("ZB.HarborBI.Send.suc ") + body));
    EXPECT_TRUE(bi()._eventList.empty());
  }
}

TEST_F(HarborBIUpload, AMegabyteReplyIsLoggedOnlyInPart) {
  // 1 << 20 is 1,048,576 bytes.
  const std::string body(1 << 20, 'r');
  reply = {200, body};
  bi().SendEvent("e");
  bi().Flash();
  ASSERT_TRUE(WaitForOutcomes());
  const auto lines = LinesStartingWith("ZB.HarborBI.Send.suc ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "ZB.HarborBI.Send.suc " + ZembraFramework::Utility::LogExcerpt(body));
  // The log prefix takes 21 of the 64 extra bytes, which leaves 43 for anything the excerpt adds
  // to the text.
  EXPECT_LT(lines[0].size(), ZembraFramework::Utility::LogExcerptBytes + 64);
}

// Without a platform an upload attempt logs an error and leaves the queue whole, so all thirty
// events go out in one batch once a new platform is in place and Flash is called.
TEST_F(HarborBIUpload, WithoutAPlatformTheQueueWaitsForOne) {
  world->Destroy(root);
  Step();
  Queue(0, 30);
  bi().Flash();
  Step(3);
  EXPECT_EQ(Uploads(), 0u);
  EXPECT_EQ(bi()._eventList.size(), 30u);
  EXPECT_EQ(log.Count("ZB.HarborBI.Send.error no platform"), 2u) << "the 30th event and Flash";
  ZBSDKManager::Instance()._SDK = world->CreateObject("ZembraSDK")->AddComponent<PlainPlatform>();
  bi().Flash();
  ASSERT_TRUE(WaitForOutcomes());
  EXPECT_EQ(Actions(Bodies().at(0)).size(), 30u);
}

// APPID is the last part of the path and APPKey the tail of the signed text, so without them the
// request goes to "/v1/track/" and is signed over the body alone.
TEST_F(HarborBIUpload, EmptySettingsStillBuildAndSendTheRequest) {
  // This local server hides the fixture's member of the same name for the rest of the case.
  Testing::LoopbackServer root;
  root.Answer("/v1/track/", LoopbackServer::Reply{200, "ok"});
  bi().APIURL = root.Url("");
  bi().APPID = "";
  bi().APPKey = "";
  bi().SendEvent("e");
  bi().Flash();
  ASSERT_TRUE(StepUntil([&] { return root.RequestCount("/v1/track/") == 1; }));
  const auto sent = root.Requests().at(0);
  EXPECT_EQ(sent.Header("sign"), ZembraFramework::Utility::Ecryption::MD5HashString(sent.body));
}

}  // namespace
}  // namespace ZembraSDK
