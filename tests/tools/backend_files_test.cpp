/*
 * Asks an in-process BackendServer for files over real HTTP and checks what comes back: content
 * types, refusals, and the choice between a file and its gzip copy. The fixture lays out a
 * temporary folder, binds a port and runs Listen on a thread of its own, while the test thread is
 * the client and may change files between requests. The server has to be stopped and that thread
 * joined before the fixture's members are destroyed. The refusal of a missing folder is tested
 * apart, with no server listening.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/support/temp_dir.h"
#include "tools/backend/backend_server.h"
#include "tools/backend/backend_store.h"

namespace Backend {
namespace {

// The browser build's page served beside the backend: a folder of files, and a
// secret next to it that no path may reach.
class BackendFilesTest : public ::testing::Test {
 protected:
  // The files come first: the symlink needs the site folder to exist, and ServeFiles refuses a
  // missing one. Listen blocks until the server is stopped, hence the thread; Bind has returned
  // the port by then, so the client can be built at once.
  void SetUp() override {
    outside.Write("secret.txt", "not for the page");
    site = outside.Path() / "site";
    outside.Write("site/index.html", "<!doctype html><title>page</title>");
    // The length is given because the text starts with a zero byte; read as a plain C string it
    // would be empty.
    outside.Write("site/eater.wasm", std::string("\0asm", 4));
    outside.Write("site/eater.js", "var Module;");
    outside.Write("site/eater.data", "packed");
    std::filesystem::create_symlink(outside.Path() / "secret.txt", site / "link.txt");
    store = std::make_unique<BackendStore>(data.Path());
    server = std::make_unique<BackendServer>(*store, BackendConfig::Defaults(), Documents::Load(std::nullopt));
    server->ServeFiles(site);
    port = server->Bind(0);
    thread = std::thread([this] { server->Listen(); });
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_read_timeout(5, 0);
  }
  // Stop makes Listen return, so it must come before the join, which would otherwise wait for
  // ever. A thread left unjoined would end the whole test program when its member is destroyed.
  void TearDown() override {
    server->Stop();
    thread.join();
  }

  // Members are destroyed from last to first, so the server goes before the store it was given,
  // and both go before the folders on disk.
  Testing::TempDir outside, data;
  std::filesystem::path site;
  std::unique_ptr<BackendStore> store;
  std::unique_ptr<BackendServer> server;
  std::thread thread;
  std::unique_ptr<httplib::Client> client;
  int port = 0;
};

TEST_F(BackendFilesTest, ServesThePageWithTheTypesABrowserNeeds) {
  struct Case {
    const char* name;
    const char* path;
    const char* type;
    size_t bytes;
  };
  // The sizes are those of the texts SetUp writes. %2E is an escaped dot, so the last path names
  // eater.data and gives the same 6 bytes.
  const Case cases[] = {
      {"the folder's index", "/", "text/html; charset=utf-8", 34},
      {"the module, compiled while it downloads", "/eater.wasm", "application/wasm", 4},
      {"the loader", "/eater.js", "text/javascript", 11},
      {"the packed assets", "/eater.data", "application/octet-stream", 6},
      {"a name spelled with escapes", "/eater%2Edata", "application/octet-stream", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = client->Get(c.path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), c.type);
    EXPECT_EQ(result->body.size(), c.bytes);
  }
}

TEST_F(BackendFilesTest, PathsThatLeaveTheFolderAreRefused) {
  // %2e, %2f and %5c escape a dot, a slash and a backslash. /link.txt looks ordinary and leaves
  // the folder only through its symlink, so a check of the path's text alone would let it pass.
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/site/../../secret.txt",
                           "/./../secret.txt", "/..%5csecret.txt", "/link.txt", "/%00/../secret.txt"}) {
    SCOPED_TRACE(path);
    const auto result = client->Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->body.find("not for the page"), std::string::npos);
  }
}

TEST_F(BackendFilesTest, TheBackendsRoutesStillAnswerBesideTheFiles) {
  const httplib::Headers headers = {{"Content-Type", "application/json"},
                                    {"channel", "wx"},
                                    {"platform", "1"},
                                    {"umid", "game-key"},
                                    {"uuid", "uuid-1"},
                                    {"device", "desktop"},
                                    {"openid", "open-1"},
                                    {"userTag", "t"}};
  const auto time = client->Get("/tool/time", headers);
  ASSERT_TRUE(time);
  EXPECT_EQ(time->status, 200);
  // eater.js exists, so this 404 shows that the files answer GET but not POST.
  const auto posted = client->Post("/eater.js", headers, "{}", "application/json");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 404);
  const auto missing = client->Get("/no-such-file.js");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST_F(BackendFilesTest, ACompressedCopyGoesToClientsThatAcceptItWhileItIsCurrent) {
  // httplib's client inflates what it is sent, so the raw bytes are read through a type of its own.
  const std::string packed("\x1f\x8b-packed", 9);
  outside.Write("site/eater.data.gz", packed);
  const auto fileTime = std::filesystem::last_write_time(site / "eater.data");
  // Set by hand, since two quick writes can get the same time stamp and the copy has to count as
  // current here.
  std::filesystem::last_write_time(site / "eater.data.gz", fileTime + std::chrono::seconds(1));
  struct Case {
    const char* name;
    const char* accepts;
    const char* encoding;
    size_t bytes;
  };
  // A weight of q=0 means "not acceptable", so naming gzip is not enough to get the copy. The copy
  // has 9 bytes and the file 6, so the size tells which was sent.
  const Case cases[] = {
      {"gzip accepted", "gzip, deflate, br", "gzip", packed.size()},
      {"any encoding", "*", "gzip", packed.size()},
      {"gzip refused by weight", "gzip;q=0, br", "", 6},
      {"no encoding asked for", "", "", 6},
      {"another encoding only", "br", "", 6},
  };
  httplib::Client raw("127.0.0.1", port);
  raw.set_decompress(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    httplib::Headers headers;
    if (*c.accepts) headers.emplace("Accept-Encoding", c.accepts);
    const auto result = raw.Get("/eater.data", headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Encoding"), c.encoding);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/octet-stream");
    EXPECT_EQ(result->body.size(), c.bytes);
  }
  // A copy older than its file is stale: the file goes as it is.
  std::filesystem::last_write_time(site / "eater.data.gz", fileTime - std::chrono::seconds(10));
  const auto stale = raw.Get("/eater.data", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->get_header_value("Content-Encoding"), "");
  EXPECT_EQ(stale->body, "packed");
  // A compressed "copy" that leads outside the folder is never sent.
  std::filesystem::remove(site / "eater.data.gz");
  outside.Write("secret.txt.gz", "not for the page");
  // The link's target was written after eater.data, so it is not passed over for being older, as
  // the copy above was.
  std::filesystem::create_symlink(outside.Path() / "secret.txt.gz", site / "eater.data.gz");
  const auto linked = raw.Get("/eater.data", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->body, "packed");
}

// Does without the fixture, whose SetUp needs a folder that exists. FAIL returns from the test, so
// reaching it means that ServeFiles accepted the folder.
TEST(BackendFilesSetupTest, AMissingFolderIsRefusedWithItsName) {
  Testing::TempDir data;
  BackendStore store(data.Path());
  BackendServer server(store, BackendConfig::Defaults(), Documents::Load(std::nullopt));
  try {
    server.ServeFiles(data.Path() / "absent");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos);
  }
}

}  // namespace
}  // namespace Backend
