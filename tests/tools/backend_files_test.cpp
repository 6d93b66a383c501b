#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/tools/backend_fixture.h"

namespace Backend {
namespace {

// The browser build's page served beside the backend: a folder of files, and a
// secret next to it that no path may reach.
class BackendFilesTest : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    outside.Write("secret.txt", "not for the page");
    site = outside.Path() / "site";
    outside.Write("site/index.html", "<!doctype html><title>page</title>");
    outside.Write("site/eater.wasm", std::string("\0asm", 4));
    outside.Write("site/eater.data", "packed");
    server->ServeFiles(site);
  }

  Testing::TempDir outside;
  std::filesystem::path site;
};

TEST_F(BackendFilesTest, ServesThePageWithTheTypesABrowserNeeds) {
  struct Case {
    const char* name;
    const char* path;
    const char* type;
    size_t bytes;
  };
  const Case cases[] = {
      {"the folder's index", "/", "text/html; charset=utf-8", 34},
      {"the module, compiled while it downloads", "/eater.wasm", "application/wasm", 4},
      {"the packed assets", "/eater.data", "application/octet-stream", 6},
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

TEST_F(BackendFilesTest, PathsThatClimbOutOfTheFolderAreRefused) {
  for (const char* path :
       {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt", "/site/../../secret.txt", "/./../secret.txt"}) {
    SCOPED_TRACE(path);
    const auto result = client->Get(path);
    ASSERT_TRUE(result);
    EXPECT_NE(result->status, 200);
    EXPECT_EQ(result->body.find("not for the page"), std::string::npos);
  }
}

TEST_F(BackendFilesTest, TheBackendsRoutesStillAnswerBesideTheFiles) {
  const auto time = Get("/tool/time");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->status, 200);
  EXPECT_EQ(BodyOf(time)["code"], 200);
  const auto missing = client->Get("/no-such-file.js");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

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
