/*
 * Drives web requests against loopback servers, local files and unreachable addresses, and checks
 * the result, code, body and error each one ends with. A request is built, optionally configured,
 * and sent; stepping the world then lets the WebRequests system carry it to isDone. Outcomes are
 * read through the handle, and what went over the wire is read back from the server. InFlightCount
 * serves throughout as the proof that a finished, aborted or dropped request has left the system.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/net/web_form.h"
#include "engine/net/web_requests.h"
#include "tests/support/header_lines.h"
#include "tests/support/loopback_server.h"
#include "tests/support/raw_http_capture.h"
#include "tests/support/step_until.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

class WebRequestTest : public Testing::TestWorld {
 protected:
  // Steps the world until the request is done and returns false if maxFrames pass first. Callers
  // assert on it, because the fields checked afterwards mean nothing for a request still running.
  bool Finish(const WebRequest& request, int maxFrames = 600) {
    return Testing::StepUntil(
        *world, [&] { return request->isDone; }, maxFrames);
  }
  std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
  // Belongs to the fixture, so every test starts with a server of its own and answers set up in
  // one test cannot reach another.
  Testing::LoopbackServer server;
};

TEST_F(WebRequestTest, AnAwaitingRoutineResumesInTheFrameTheRequestFinished) {
  server.Answer("/hello", {200, "hi there"});
  WebRequest request = WebRequest::Get(server.Url("/hello"));
  bool resumed = false;
  // The lambda captures nothing and takes its arguments by value, because a coroutine keeps its
  // parameters in its own frame but not the captures of the lambda object it was started from.
  auto routine = [](WebRequest r, bool* flag) -> Routine {
    co_await r;
    *flag = true;
  };
  world->Routines().Start(routine(request, &resumed), nullptr);
  EXPECT_FALSE(request->isDone);  // sent by the first step, finished by a later poll
  // Stepped by hand rather than with Finish, so that each frame can be checked: while the request
  // is unfinished the routine must not have resumed, and right after the Step that finishes it the
  // routine must already have run on.
  for (int frame = 0; frame < 600 && !request->isDone; ++frame) {
    EXPECT_FALSE(resumed);
    world->System<WebRequests>().WaitForActivity(10);
    Step();
  }
  ASSERT_TRUE(request->isDone);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(request->result, WebRequestResult::Success);
  EXPECT_EQ(request->responseCode, 200);
  EXPECT_EQ(request->Text(), "hi there");
  EXPECT_EQ(request->downloadedBytes, 8u);
  EXPECT_FLOAT_EQ(request->downloadProgress, 1.0f);
}

TEST_F(WebRequestTest, OutcomesAreReportedNotThrown) {
  server.Answer("/missing", {404, "{\"code\":404}"});
  server.Answer("/boom", {500, "down"});
  server.Answer("/bad", {400, "{\"code\":400}"});
  server.Answer("/moved", {304, ""});
  server.Stall("/stall");
  server.CloseEarly("/close");
  const auto file = data.Write("local.txt", "from disk");
  const std::string refused = Testing::RefusedUrl("/x");
  // A timeout of 0 sets no immediate deadline, as the successful cases show; just the stalled
  // address gets a real one. Code 0 stands wherever no HTTP status arrived, including the file
  // that is read successfully. The connection closed mid-body keeps its 200 but hands out no
  // partial body.
  const struct {
    const char* name;
    std::string url;
    int timeout;
    WebRequestResult result;
    long code;
    std::string body;
  } cases[] = {
      {"status 404 keeps its body", server.Url("/missing"), 0, WebRequestResult::ProtocolError, 404, "{\"code\":404}"},
      {"status 500", server.Url("/boom"), 0, WebRequestResult::ProtocolError, 500, "down"},
      // The first status that is a failure, and one below it that is none.
      {"status 400", server.Url("/bad"), 0, WebRequestResult::ProtocolError, 400, "{\"code\":400}"},
      {"status 304", server.Url("/moved"), 0, WebRequestResult::Success, 304, ""},
      {"connection closed mid-body", server.Url("/close"), 0, WebRequestResult::ConnectionError, 200, ""},
      {"connection refused", refused, 0, WebRequestResult::ConnectionError, 0, ""},
      {"time-out", server.Url("/stall"), 1, WebRequestResult::TimedOut, 0, ""},
      {"file URL", "file://" + file.string(), 0, WebRequestResult::Success, 0, "from disk"},
      {"missing file", "file://" + (data.Path() / "nope.txt").string(), 0, WebRequestResult::ConnectionError, 0, ""},
      {"unsupported scheme", "ftp://127.0.0.1/x", 0, WebRequestResult::ConnectionError, 0, ""},
      {"not a URL", "", 0, WebRequestResult::ConnectionError, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest request = WebRequest::Get(c.url);
    request.SetTimeout(c.timeout);
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result, c.result);
    EXPECT_EQ(request->responseCode, c.code);
    EXPECT_EQ(request->Text(), c.body);
    // Each kind of failure must explain itself in error, whatever its result value is.
    if (c.result != WebRequestResult::Success) {
      EXPECT_FALSE(request->error.empty());
    }
  }
}

// Names under "invalid" never resolve: such a request fails in the next frame
// without waiting on a resolver, however slow it is, and can still be aborted.
TEST_F(WebRequestTest, ARequestToANameThatNeverResolvesFailsInTheNextFrame) {
  // The three spellings cover a port, a trailing dot and upper-case letters, none of which may
  // hide the "invalid" ending.
  for (const char* url :
       {"https://api.zembra.invalid/config", "http://INVALID./x", "https://bi.Zembra.Invalid:8443/"}) {
    SCOPED_TRACE(url);
    WebRequest request = Send(WebRequest::Get(url));
    // Sending alone must not finish the request, even though its failure is already certain:
    // callers may still attach to it or abort it before the next step.
    EXPECT_FALSE(request->isDone);
    EXPECT_EQ(world->System<WebRequests>().InFlightCount(), 1u);
    world->Step(1);
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->result, WebRequestResult::ConnectionError);
    EXPECT_NE(request->error.find("Could not resolve host"), std::string::npos) << request->error;
    EXPECT_EQ(world->System<WebRequests>().InFlightCount(), 0u);
  }
  WebRequest aborted = Send(WebRequest::Get("https://api.zembra.invalid/config"));
  aborted.Abort();
  // The step in which the name failure would have been reported must not overwrite the abort's own
  // error.
  world->Step(1);
  EXPECT_EQ(aborted->error, "Request aborted");
  EXPECT_EQ(world->System<WebRequests>().InFlightCount(), 0u);
}

// Settling waits for every reply in flight; one that never comes fails as timed out at
// the bound rather than holding the frame for ever.
TEST_F(WebRequestTest, SettlingFinishesEveryTransferAndTimesOutAHungOne) {
  server.Answer("/hello", {200, "hi there"});
  server.Stall("/stall");
  WebRequest answered = Send(WebRequest::Get(server.Url("/hello")));
  WebRequest hung = Send(WebRequest::Get(server.Url("/stall")));
  // No Step is made in this test: Settle itself has to bring both transfers to their end. The
  // bound is in milliseconds, and the hung request's error must quote it.
  world->System<WebRequests>().Settle(300);
  EXPECT_EQ(world->System<WebRequests>().InFlightCount(), 0u);
  ASSERT_TRUE(answered->isDone);
  EXPECT_EQ(answered->result, WebRequestResult::Success);
  EXPECT_EQ(answered->Text(), "hi there");
  ASSERT_TRUE(hung->isDone);
  EXPECT_EQ(hung->result, WebRequestResult::TimedOut);
  EXPECT_NE(hung->error.find("300 ms"), std::string::npos) << hung->error;
  server.ReleaseStalled();
}

TEST_F(WebRequestTest, BodiesAndContentTypesReachTheServerUnchanged) {
  server.Answer("/echo", {200, "ok"});
  // Holds a zero byte, a line break and bytes outside ASCII, so a body handled as a C string or as
  // text would arrive cut short or altered.
  const std::vector<std::uint8_t> raw{0, 1, 0xFF, '\r', '\n', 0x7F, 'x'};
  // The expected form body keeps the order in which fields were added. A space becomes %20 and not
  // a plus sign, & and = are escaped inside names and values, and é is written as its two UTF-8
  // bytes, %C3%A9.
  WebForm form;
  form.AddField("name", "a b&c");
  form.AddField("é", "=");
  const struct {
    const char* name;
    WebRequest request;
    std::string method;
    std::string body;
    std::string contentType;
  } cases[] = {
      {"raw post", WebRequest::Post(server.Url("/echo"), raw), "POST", std::string(raw.begin(), raw.end()),
       "application/octet-stream"},
      {"empty post", WebRequest::Post(server.Url("/echo"), std::vector<std::uint8_t>{}), "POST", "",
       "application/octet-stream"},
      {"form post", WebRequest::Post(server.Url("/echo"), form), "POST", "name=a%20b%26c&%C3%A9=%3D",
       "application/x-www-form-urlencoded"},
      {"put", WebRequest::Put(server.Url("/echo"), Bytes("{}")), "PUT", "{}", "application/octet-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table is const, so the handle is copied before Send is called on the copy.
    WebRequest request = c.request;
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result, WebRequestResult::Success);
    // Requests run one at a time here, so the last one the server saw is the one just finished.
    const auto seen = server.Requests().back();
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, c.body);
    EXPECT_EQ(seen.Header("Content-Type"), c.contentType);
  }
}

TEST_F(WebRequestTest, ACallersContentTypeReplacesTheDefault) {
  server.Answer("/echo", {200, "ok"});
  WebRequest request = WebRequest::Post(server.Url("/echo"), Bytes("{\"a\":1}"));
  // Written in lower case on purpose for the check: the default must be replaced whatever the case
  // of the name, not joined by a second header.
  request.SetRequestHeader("content-type", "application/json");
  request.Send();
  ASSERT_TRUE(Finish(request));
  EXPECT_EQ(server.Requests().back().Header("Content-Type"), "application/json");
}

TEST_F(WebRequestTest, HeadersGoOutInTheCallersOrder) {
  // The raw head is captured because both the order of the headers and the absence of injected
  // lines have to be seen in the bytes as sent.
  Testing::RawHttpCapture capture;
  WebRequest request = WebRequest::Get(capture.Url("/h"));
  request.SetRequestHeader("Zeta", "1");
  request.SetRequestHeader("Alpha", "2");
  // An empty value is still a valid header and must go out, in its place after the other two.
  request.SetRequestHeader("Middle", "");
  // A line break in a value would start a new header line, and a colon in a name would move the
  // point where the value begins. Both headers are dropped and logged, hence the count of 2, while
  // the request itself still goes out.
  request.SetRequestHeader("Evil", "x\r\nInjected: yes");
  request.SetRequestHeader("Bad:Name", "x");
  request.Send();
  ASSERT_TRUE(Finish(request));
  const std::string head = capture.Head();
  Testing::ExpectHeadersInOrder(head, {{"Zeta", "1"}, {"Alpha", "2"}, {"Middle", ""}});
  EXPECT_EQ(head.find("Injected"), std::string::npos);
  EXPECT_EQ(head.find("Evil"), std::string::npos);
  EXPECT_EQ(log.Count("WebRequest: refused a malformed request header for " + capture.Url("/h")), 2u);
}

TEST_F(WebRequestTest, TextureRequestsDecodePngAndJpeg) {
  Texture2D picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels.assign(3 * 2 * 4, 0);
  // The largest value is 23 × 9 = 207, so no byte wraps and all 24 differ; swapped channels, rows
  // or columns would show.
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<std::uint8_t>(i * 9);
  const auto png = picture.EncodeToPNG();
  const auto jpg = picture.EncodeToJPG();
  server.Answer("/a.png", {200, std::string(png.begin(), png.end()), "image/png"});
  server.Answer("/b.jpg", {200, std::string(jpg.begin(), jpg.end()), "image/jpeg"});
  // The status and content type promise a picture, but the body is none: the transfer succeeds and
  // decoding fails, which has a result of its own.
  server.Answer("/c.png", {200, "not a picture", "image/png"});

  WebRequest a = WebRequest::GetTexture(server.Url("/a.png"));
  WebRequest b = WebRequest::GetTexture(server.Url("/b.jpg"));
  WebRequest c = WebRequest::GetTexture(server.Url("/c.png"));
  for (WebRequest* r : {&a, &b, &c}) r->Send();
  ASSERT_TRUE(Testing::StepUntil(*world, [&] { return a->isDone && b->isDone && c->isDone; }));
  ASSERT_EQ(a->result, WebRequestResult::Success);
  // PNG is lossless, so pixels must match byte for byte. JPEG is lossy, so for b just the size is
  // compared.
  EXPECT_EQ(a->texture->pixels, picture.pixels);
  ASSERT_EQ(b->result, WebRequestResult::Success);
  EXPECT_EQ(b->texture->width, 3);
  EXPECT_EQ(b->texture->height, 2);
  EXPECT_EQ(c->result, WebRequestResult::DataProcessingError);
  EXPECT_FALSE(c->texture);
}

TEST_F(WebRequestTest, AbortAndDisposeAreSafeAtAnyTime) {
  server.Stall("/stall");
  auto& system = world->System<WebRequests>();

  WebRequest neverSent = WebRequest::Get(server.Url("/stall"));
  neverSent.Dispose();
  // Sending after Dispose must start nothing, and the request must read as done so that nobody
  // waits for it.
  neverSent.Send();
  EXPECT_TRUE(neverSent->isDone);
  EXPECT_EQ(system.InFlightCount(), 0u);

  WebRequest inFlight = WebRequest::Get(server.Url("/stall"));
  inFlight.Send();
  // Waits until the server really holds the request, so that Abort hits a transfer under way and
  // not one that has yet to connect.
  ASSERT_TRUE(Testing::StepUntil(*world, [&] { return server.StalledCount() == 1; }));
  inFlight.Abort();
  inFlight.Abort();
  // No Step follows the abort: the request is done and out of the system as soon as Abort returns,
  // and the second call changes nothing.
  EXPECT_TRUE(inFlight->isDone);
  EXPECT_EQ(inFlight->result, WebRequestResult::ConnectionError);
  EXPECT_EQ(system.InFlightCount(), 0u);

  WebRequest done = WebRequest::Get(server.Url("/stall"));
  done.Send();
  done.Dispose();
  done.Dispose();

  {
    // The count of 1 also shows that the disposed request above is gone. This handle is the last
    // one to its request, so leaving the block takes the request out of flight.
    WebRequest dropped = WebRequest::Get(server.Url("/stall"));
    dropped.Send();
    EXPECT_EQ(system.InFlightCount(), 1u);
  }
  EXPECT_EQ(system.InFlightCount(), 0u);

  WebRequest outlivesTheWorld = WebRequest::Get(server.Url("/stall"));
  outlivesTheWorld.Send();
  // Has to stay the last part of the test, since system refers into the world. Destroying the
  // world ends the request with an error, and the handle remains usable afterwards.
  world.reset();
  EXPECT_TRUE(outlivesTheWorld->isDone);
  EXPECT_EQ(outlivesTheWorld->result, WebRequestResult::ConnectionError);
  outlivesTheWorld.Abort();
  outlivesTheWorld.Dispose();
}

TEST_F(WebRequestTest, InFlightListsTheRunningRequests) {
  server.Stall("/stall");
  WebRequest request = WebRequest::Get(server.Url("/stall"));
  request.SetTimeout(7);
  request.Send();
  // Listed straight after Send, with no step in between, and with the settings made before
  // sending.
  const auto running = world->System<WebRequests>().InFlight();
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0]->url, server.Url("/stall"));
  EXPECT_EQ(running[0]->timeout, 7);
}

TEST_F(WebRequestTest, AThousandConcurrentRequestsAllFinish) {
  // More sockets become ready in one frame than one readiness batch holds.
  // The server waits for a connection's first request as long as for an idle one's next: on a
  // busy machine a thousand connections can take more than a second to send theirs, and one
  // closed unanswered is an empty reply. Every connection here is closed after its reply, so
  // a long wait keeps nothing open at the end.
  Testing::LoopbackServer patient(32, 30);
  patient.Answer("/missing", {404, "gone"});
  const struct {
    const char* name;
    std::string url;
    WebRequestResult result;
    long code;
  } cases[] = {
      {"refused port", Testing::RefusedUrl("/x"), WebRequestResult::ConnectionError, 0},
      {"404 server", patient.Url("/missing"), WebRequestResult::ProtocolError, 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handles must be kept: a request whose last handle goes is taken out of flight and would
    // never be checked.
    std::vector<WebRequest> requests;
    for (int i = 0; i < 1000; ++i) {
      WebRequest request = WebRequest::Get(c.url);
      // Otherwise each of the server's threads holds an idle connection open for its keep-alive time.
      request.SetRequestHeader("Connection", "close");
      requests.push_back(Engine::Send(std::move(request)));
    }
    const auto allDone = [&] {
      return std::all_of(requests.begin(), requests.end(), [](const WebRequest& r) { return r->isDone; });
    };
    // Ten times the frame limit Finish uses, as a thousand transfers share these frames.
    ASSERT_TRUE(Testing::StepUntil(*world, allDone, 6000));
    for (const WebRequest& r : requests) {
      ASSERT_EQ(r->result, c.result) << r->error;
      ASSERT_EQ(r->responseCode, c.code);
    }
    EXPECT_EQ(world->System<WebRequests>().InFlightCount(), 0u);
  }
}

TEST_F(WebRequestTest, AReplyPastItsSizeLimitFailsNamingTheLimit) {
  server.Answer("/big", {200, std::string(64 * 1024, 'x')});
  // No declared length: the limit is only found out while the body arrives.
  server.AnswerFilled("/big-chunked", 64 * 1024, 'x', false);
  // The limit is inclusive: 65536 bytes pass a limit of 64 × 1024. A limit of 0 selects the
  // default, which lets this body through.
  const struct {
    const char* name;
    const char* path;
    std::uint64_t limit;
    WebRequestResult result;
    std::string error;
  } cases[] = {
      {"below the body", "/big", 1024, WebRequestResult::ConnectionError,
       "the reply is larger than the limit of 1024 bytes"},
      {"below the body, chunked", "/big-chunked", 1024, WebRequestResult::ConnectionError,
       "the reply is larger than the limit of 1024 bytes"},
      {"exactly the body", "/big", 64 * 1024, WebRequestResult::Success, ""},
      {"exactly the body, chunked", "/big-chunked", 64 * 1024, WebRequestResult::Success, ""},
      {"the default", "/big", 0, WebRequestResult::Success, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WebRequest request = WebRequest::Get(server.Url(c.path));
    request.SetMaxResponseBytes(c.limit);
    request.Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->result, c.result);
    EXPECT_EQ(request->error, c.error);
    // A ConnectionError alone does not say why a transfer failed; this flag marks the size limit
    // as the cause.
    EXPECT_EQ(request->overSizeLimit, c.result != WebRequestResult::Success);
    // An oversized reply leaves no data behind, not even the part that arrived below the limit.
    EXPECT_EQ(request->data.size(), c.result == WebRequestResult::Success ? 64u * 1024u : 0u);
  }
}

}  // namespace
}  // namespace Engine
