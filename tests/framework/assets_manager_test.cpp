/*
 * Checks the streaming assets path and loads files over HTTP and from disk through LoadWebFile.
 * One form takes a URL and a callback and starts by itself. The other fills a result object
 * supplied by the caller and returns a routine to start, so the timeout and progress handler must
 * be set on that object beforehand.
 */
#include "framework/assets/assets_manager.h"

#include <string>
#include <vector>

#include "framework/timing/coroutine_manager.h"
#include "tests/framework/http_fixture.h"

namespace ZembraFramework {
namespace {

class AssetsManagerTest : public HttpFixture {};

TEST_F(AssetsManagerTest, StreamingAssetsPathsEndInTheFolder) {
  const std::string root = GI::Assets().GetStreamingAssetsPath();
  EXPECT_TRUE(root.ends_with("/StreamingAssets/"));
  // The root already ends in a slash, so the relative path is appended without one.
  EXPECT_EQ(GI::Assets().GetStreamingAssetsPath("Config/a.json"), root + "Config/a.json");
}

TEST_F(AssetsManagerTest, LoadsReportTheirOutcomeOnceAlsoWhenTheyFail) {
  server.Answer("/doc.txt", {200, "terms"});
  server.Answer("/gone.txt", {404, "not here"});
  // The length is given because the text holds a zero byte, which would otherwise end it after one
  // character.
  const auto file = data.Write("local.bin", std::string("\x01\x00\x02", 3));
  const struct {
    const char* name;
    std::string url;
    bool success;
    std::string text;
  } cases[] = {
      {"web", server.Url("/doc.txt"), true, "terms"},
      {"file URL", "file://" + file.string(), true, std::string("\x01\x00\x02", 3)},
      {"status 404", server.Url("/gone.txt"), false, "not here"},
      {"missing file", "file://" + (data.Path() / "none").string(), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case logs the same line, so an earlier one would satisfy the check below.
    log.Clear();
    std::vector<LoadWebFileResult> results;
    GI::Assets().LoadWebFile(c.url, [&](LoadWebFileResult& r) { results.push_back(r); });
    // No step has run yet, so the load has started within the call, with the default of 5.
    EXPECT_TRUE(log.Contains("+++++++++TimeOut:5"));
    ASSERT_TRUE(StepUntil([&] { return !results.empty(); }));
    // Extra frames give a second callback the chance to appear.
    Step(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].success, c.success);
    EXPECT_EQ(results[0].text, c.text);
    EXPECT_EQ(results[0].data, std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
  }
}

TEST_F(AssetsManagerTest, ProgressIsReportedEveryFrameWhileLoading) {
  server.Stall("/big", {200, "finally"});
  auto result = std::make_shared<LoadWebFileResult>();
  std::vector<float> progress;
  // Set before the start, because the first report, 0, arrives during StartCoroutine.
  result->onProgressChange = [&](float p) { progress.push_back(p); };
  bool done = false;
  GI::GCoroutine().StartCoroutine(
      GI::Assets().LoadWebFile(server.Url("/big"), result, [&](LoadWebFileResult&) { done = true; }));
  EXPECT_EQ(progress, std::vector<float>{0.0f});  // in the step that sent it
  const int firstFrame = world->Clock().frameCount;
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
  Step(10);
  // One report came at the start and one in each frame since. If the wait above took 4 frames,
  // that is 1 + 4 + 10 = 15.
  EXPECT_EQ(progress.size(), 1u + static_cast<size_t>(world->Clock().frameCount - firstFrame));
  server.ReleaseStalled();
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_TRUE(result->success);
  EXPECT_EQ(result->text, "finally");
  EXPECT_TRUE(result->url.empty());
}

TEST_F(AssetsManagerTest, ALoadTimesOutAfterItsOwnTimeOut) {
  server.Stall("/never");
  auto result = std::make_shared<LoadWebFileResult>();
  // Replaces the default of 5 for this load alone, as the logged line confirms.
  result->timeout = 1;
  bool done = false;
  GI::GCoroutine().StartCoroutine(
      GI::Assets().LoadWebFile(server.Url("/never"), result, [&](LoadWebFileResult&) { done = true; }));
  EXPECT_TRUE(log.Contains("+++++++++TimeOut:1"));
  ASSERT_TRUE(StepUntil([&] { return done; }, 800));
  EXPECT_FALSE(result->success);
  EXPECT_TRUE(result->text.empty());
}

}  // namespace
}  // namespace ZembraFramework
