// Canned answers of the stand-in: set on the command line or by the admin call,
// they take a path's next requests and then the path answers as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/tools/backend_fixture.h"
#include "tests/tools/backend_process.h"
#include "tests/tools/child_process.h"
#include "tools/backend/reply_admin.h"
#include "tools/backend/reply_plan.h"

namespace Backend {
namespace {

// The tests set canned answers in three ways: directly on the fixture server's reply plan, through
// the admin POST, and on the command line of the real program. In each case an answer is stored
// for a path with a count, requests use the count up, and the path then falls back to its usual
// handling. This path suits the check because its usual body has a "data" member and the canned
// bodies do not. Admin calls work only after SetAdminToken has been called on the server.
constexpr const char* TimePath = "/tool/time";

class BackendReplyTest : public BackendFixture {
 protected:
  // Posts the body as the answer to can, with the path, status and count in the query, which is
  // appended as it stands. An empty token sends no token header at all, rather than an empty one.
  httplib::Result Admin(const std::string& query, const std::string& body, const std::string& token = "t0ken") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace(ReplyAdmin::TokenHeader, token);
    return client->Post((std::string(ReplyAdmin::Path) + "?" + query).c_str(), headers, body, "application/json");
  }
};

TEST_F(BackendReplyTest, ACannedAnswerTakesTheNextRequestsThenThePathAnswersAsBefore) {
  server->Replies().Set(TimePath, ReplyPlan::Canned(200, R"({"code":200,"msg":"ok"})"), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto canned = Get(TimePath);
    ASSERT_TRUE(canned);
    EXPECT_EQ(canned->status, 200);
    EXPECT_EQ(canned->body, R"({"code":200,"msg":"ok"})");
    EXPECT_EQ(canned->get_header_value("Content-Type"), "application/json");
  }
  // The count was 2, so this third request is the first to reach the usual handler.
  const auto normal = Get(TimePath);
  ASSERT_TRUE(normal);
  EXPECT_TRUE(BodyOf(normal).contains("data")) << normal->body;
}

TEST_F(BackendReplyTest, ACannedAnswerIgnoresHeadersAndServesTextAsText) {
  // The path is set without its leading slash and requested with one; both forms must name the
  // same entry.
  server->Replies().Set("comm/policy.txt", ReplyPlan::Canned(503, "line\nline\n"), 1);
  const auto canned = client->Get("/comm/policy.txt");
  ASSERT_TRUE(canned);
  EXPECT_EQ(canned->status, 503);
  EXPECT_EQ(canned->body, "line\nline\n");
  EXPECT_EQ(canned->get_header_value("Content-Type"), "text/plain; charset=utf-8");
}

TEST_F(BackendReplyTest, TheAdminCallIsOffWithoutATokenAndRefusesAWrongOne) {
  // This has to run before SetAdminToken, while the call is still off; the same query is otherwise
  // well formed.
  EXPECT_EQ(Admin("path=/tool/time&status=500", "{}")->status, 404);
  server->SetAdminToken("t0ken");
  // The first three rows have a valid query and fail on the token alone: t0kem differs only in its
  // last character, and t0ken0 begins with the right token, so a prefix match is not enough. The
  // other rows carry the right token and fail on the query.
  const struct {
    const char* name;
    std::string query, token;
    int status;
  } cases[] = {
      {"no token", "path=/tool/time", "", 403},
      {"wrong token", "path=/tool/time", "t0kem", 403},
      {"longer token", "path=/tool/time", "t0ken0", 403},
      {"no path", "status=500", "t0ken", 400},
      {"status out of range", "path=/tool/time&status=600", "t0ken", 400},
      {"status as text", "path=/tool/time&status=bad", "t0ken", 400},
      {"negative count", "path=/tool/time&times=-1", "t0ken", 400},
      {"the admin path itself", "path=/admin/reply", "t0ken", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refused = Admin(c.query, "{}", c.token);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, c.status);
  }
  // Nothing refused was kept: the path still answers as the stand-in does.
  EXPECT_TRUE(BodyOf(Get(TimePath)).contains("data"));
}

TEST_F(BackendReplyTest, TheAdminCallSetsAnAnswerForNRequestsAndZeroDropsIt) {
  server->SetAdminToken("t0ken");
  ASSERT_EQ(Admin("path=tool/time&status=400&times=3", R"({"code":400,"msg":"no"})")->status, 200);
  // Uses one of the three answers, leaving two. Without the drop that follows, the next request
  // would get 400 again.
  EXPECT_EQ(Get(TimePath)->status, 400);
  ASSERT_EQ(Admin("path=/tool/time&times=0", "")->status, 200);
  EXPECT_EQ(Get(TimePath)->status, 200);
  EXPECT_TRUE(BodyOf(Get(TimePath)).contains("data"));
}

TEST(BackendReplySpec, TheCommandLineFormIsPathEqualsStatusColonFile) {
  // The missing leading slash is added, and only the first colon after the status separates, so
  // the file name keeps its own colon.
  const ReplyPlan::Spec spec = ReplyPlan::ParseSpec("mini/login/login=200:/tmp/a:b.json");
  EXPECT_EQ(spec.path, "/mini/login/login");
  EXPECT_EQ(spec.status, 200);
  EXPECT_EQ(spec.file, "/tmp/a:b.json");
  // Statuses 99 and 600 lie just outside the accepted range, and 2O0 has a letter O in place of a
  // zero, so the whole status must be digits.
  for (const char* bad : {"", "/x", "/x=200", "/x=200:", "=200:f", "/x=99:f", "/x=600:f", "/x=2O0:f", "/x=:f"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ReplyPlan::ParseSpec(bad), std::runtime_error);
  }
}

TEST(BackendReplyProgram, RepliesFromTheCommandLineAnswerTheirCountAndBadOnesAreUsageErrors) {
  Testing::TempDir dir;
  const std::string file = dir.Write("nodata.json", R"({"code":200,"msg":"ok"})").string();
  {
    Testing::BackendProcess backend(dir.Path() / "data",
                                    {"--reply", std::string(TimePath) + "=200:" + file, "--reply-times", "2"});
    httplib::Client client("127.0.0.1", backend.Port());
    client.set_read_timeout(5, 0);
    EXPECT_EQ(client.Get(TimePath, SdkHeaders())->body, R"({"code":200,"msg":"ok"})");
    EXPECT_EQ(client.Get(TimePath, SdkHeaders())->body, R"({"code":200,"msg":"ok"})");
    EXPECT_NE(client.Get(TimePath, SdkHeaders())->body, R"({"code":200,"msg":"ok"})");
    // A status of 0 means the program ended cleanly on the stop signal.
    EXPECT_EQ(backend.Stop(), 0);
  }
  const std::string data = (dir.Path() / "data2").string();
  // The rows are a missing file part, a status out of range, a file that does not exist and a
  // count of zero. Zero is an error here, though the admin call takes it as a request to drop the
  // answer.
  const std::vector<std::vector<std::string>> bad = {
      {"--reply", "/tool/time=200"},
      {"--reply", "/tool/time=700:" + file},
      {"--reply", "/tool/time=200:" + (dir.Path() / "missing.json").string()},
      {"--reply", "/tool/time=200:" + file, "--reply-times", "0"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[1]);
    std::vector<std::string> command = {ZEMBRA_BACKEND_EXE, "--data", data};
    command.insert(command.end(), args.begin(), args.end());
    // RunProgram waits for the program to end, so arguments wrongly accepted would leave a backend
    // serving and this call waiting.
    const Testing::ProgramRun run = Testing::RunProgram(command);
    EXPECT_EQ(run.status, 2);
    // A started backend prints its port on standard output, so empty output shows that it stopped
    // before that point.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

}  // namespace
}  // namespace Backend
