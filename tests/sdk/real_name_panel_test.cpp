/*
 * Drives the identity form as a player would: opens the dialog, fills in name and number, clicks
 * confirm, and watches the toasts, the loading indicator, the log and the stored flag. Input that
 * breaks the form's own checks stops at a toast; other input is posted to a loopback server whose
 * reply decides whether the form closes or stays open. The tests also search the log for the
 * number that was typed, because it must not appear there on any of these paths.
 */
#include "sdk/services/real_name_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <nlohmann/json.hpp>

#include "framework/core/framework_config.h"
#include "framework/ui/alert_loading.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/core/storager_manager.h"
#include "tests/sdk/consent_fixture.h"

namespace ZembraSDK {
namespace {

constexpr const char* CheckPath = "/app/antiAddiction/authenticationCheck";
constexpr const char* Name = "张三";
// 18 characters with a letter at the end, so the form may not insist on digits alone.
constexpr const char* Id18 = "11010519491231002X";
constexpr const char* Verified =
    R"({"code": 200, "msg": "ok", "data": {"authenticationStatus": 1, "isAdult": 1, "pi": "1fffbjzos82bs9cnyj1dna7d6d29zg4esnh99u"}})";

// Holds the open form and the helpers around it. OpenForm has to run before Submit, which uses the
// form pointer without a check.
class RealName : public ConsentFixture {
 protected:
  RealNamePanel* OpenForm() {
    form = Open<RealNamePanel>(SDKDialogPaths::RealName());
    EXPECT_NE(form, nullptr);
    Seconds(0.5);
    return form;
  }
  void Submit(const std::string& name, const std::string& id) {
    form->_nameInput->SetText(name);
    form->_idCardInput->SetText(id);
    Click(form->_cofirmBtn);
  }
  bool LoadingVisible() const {
    // An indicator can exist while hidden, so finding one is not enough; only an active one counts
    // as visible.
    for (auto* loading : world->FindAll<ZembraFramework::AlertLoading>(true))
      if (loading->GetGameObject().ActiveSelf()) return true;
    return false;
  }
  int StoredVerified() const { return StoragerManager::Instance().GetInt(StoragerManager::Instance().zb_isVerified); }
  // No log line may carry the identity number.
  void ExpectIdNeverLogged(const std::string& id) const {
    // Looks for the number anywhere in a line, so it is also caught inside a longer message or a
    // quoted request body.
    for (const std::string& line : log.Texts()) EXPECT_EQ(line.find(id), std::string::npos) << line;
  }
  RealNamePanel* form = nullptr;
};

TEST_F(RealName, TheNameIsCheckedFirstThenTheLengthOfTheNumber) {
  struct Case {
    const char* name;
    std::string realName, id;
    const char* toastKey;  // nullptr: the form is sent
    const char* logLine;
  };
  // Only the length of the number is judged here: 15 and 18 characters pass, while 0, 17 and 19 do
  // not. A leading space is not trimmed, so one space and 17 digits make 18. Wide characters take
  // three bytes each in UTF-8, so counting bytes would give 54 and wrongly refuse the last row.
  const Case cases[] = {
      {"both empty: only the name is named", "", "", "sdk_name_cant_null",
       "RealNamePanel.OnConfirmBtnClick.name is null"},
      {"empty name, good number", "", Id18, "sdk_name_cant_null", "RealNamePanel.OnConfirmBtnClick.name is null"},
      {"empty number", Name, "", "sdk_idcard_cant_null", "RealNamePanel.OnConfirmBtnClick.id is invalid"},
      {"17 characters", Name, "11010519491231002", "sdk_idcard_cant_null",
       "RealNamePanel.OnConfirmBtnClick.id is invalid"},
      {"19 characters", Name, "11010519491231002X1", "sdk_idcard_cant_null",
       "RealNamePanel.OnConfirmBtnClick.id is invalid"},
      {"spaces count as typed", Name, " 11010519491231002", nullptr, nullptr},
      {"15 characters", Name, "110105491231002", nullptr, nullptr},
      {"18 characters", Name, Id18, nullptr, nullptr},
      {"18 wide characters are 18, not 54 bytes", Name, "１１０１０５１９４９１２３１００２Ｘ", nullptr, nullptr}};
  // A refusal keeps the form open, which lets all rows use the same form.
  server.Answer(CheckPath, {200, R"({"code": 500, "msg": "no match"})", "application/json"});
  ASSERT_NE(OpenForm(), nullptr);
  // Counts the rows that passed the checks and so equals the number of requests the server should
  // have seen.
  size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Submit(c.realName, c.id);
    if (c.toastKey) {
      EXPECT_EQ(Toasts().back(), Text(c.toastKey));
      EXPECT_TRUE(log.Contains(std::string("ZBSDK.") + c.logLine));
      EXPECT_FALSE(LoadingVisible());
      // The step gives a request sent by mistake a chance to show up in the count.
      Step();
      EXPECT_EQ(server.RequestCount(CheckPath), sent);
    } else {
      ++sent;
      EXPECT_TRUE(LoadingVisible());
      // Waits for the indicator as well as the request, since a following row may expect it to be
      // hidden straight after the click.
      ASSERT_TRUE(StepUntil([&] { return server.RequestCount(CheckPath) == sent && !LoadingVisible(); }));
    }
    // An empty text is found in every line, so the check would fail for a row without a number.
    if (!c.id.empty()) ExpectIdNeverLogged(c.id);
  }
}

TEST_F(RealName, AVerifiedReplyStoresTheFlagAndCloses) {
  server.Answer(CheckPath, {200, Verified, "application/json"});
  ASSERT_NE(OpenForm(), nullptr);
  Submit(Name, Id18);
  ASSERT_TRUE(StepUntil([&] { return closedWith.has_value(); }));
  EXPECT_EQ(StoredVerified(), 1);
  // Comparing the whole list shows that success gives one toast and no other message.
  EXPECT_EQ(Toasts(), std::vector<std::string>{Text("sdk_auth_suc")});
  EXPECT_FALSE(LoadingVisible());
  EXPECT_FALSE(dialogs().HasDialog(SDKDialogPaths::RealName()));

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  // Parsing and dumping both sides sorts the keys and drops the spacing, so this compares content
  // only. The order of the keys is checked on the raw body below.
  EXPECT_EQ(nlohmann::json::parse(requests[0].body).dump(),
            nlohmann::json::parse(R"({"idNum": ")" + std::string(Id18) + R"(", "realName": ")" + Name +
                                  R"(", "uuid": ")" + sdk->GetUUID() + R"("})")
                .dump());
  EXPECT_LT(requests[0].body.find("idNum"), requests[0].body.find("realName"));
  EXPECT_LT(requests[0].body.find("realName"), requests[0].body.find("uuid"));
  for (const auto& [header, value] : sdk->GetHttpHeader()) {
    SCOPED_TRACE(header);
    EXPECT_EQ(requests[0].Header(header), value);
  }
  ExpectIdNeverLogged(Id18);
}

TEST_F(RealName, EveryRefusalShowsAMessageAndKeepsTheFormOpen) {
  struct Case {
    const char* name;
    int status;
    std::string reply;
    std::string toast;  // the text, or a language key in brackets
    std::string logged;
  };
  // A reply that can be read shows the backend's own msg, even with code 200 if the data is
  // missing. A reply that cannot be read shows the general error text, and the details go to the
  // log.
  const Case cases[] = {
      {"refused", 200, R"({"code": 1001, "msg": "身份信息不匹配"})", "身份信息不匹配",
       R"(RealNamePanel.AuthenticationRequest.error {"code": 1001, "msg": "身份信息不匹配"})"},
      {"200 without data", 200, R"({"code": 200, "msg": "pending"})", "pending",
       R"(RealNamePanel.AuthenticationRequest.error {"code": 200, "msg": "pending"})"},
      {"not JSON", 200, "<html>busy</html>", "[sdk_unknown_error]", "RealNamePanel.AuthenticationRequest.error "},
      {"code of the wrong type", 200, R"({"code": "200", "msg": "x"})", "[sdk_unknown_error]",
       "RealNamePanel.AuthenticationRequest.error code"},
      {"empty", 200, "", "[sdk_unknown_error]", "RealNamePanel.AuthenticationRequest.error "}};
  // The n-th request gets the n-th case's reply.
  std::atomic<size_t> answered{0};
  server.Answer(CheckPath, [&](const Testing::LoopbackServer::Received&) {
    // The counter is read before it is raised, so the first request gets row 0. The minimum keeps
    // a surplus request on the last row instead of past the end of the table.
    const Case& c = cases[std::min(answered++, std::size(cases) - 1)];
    return Testing::LoopbackServer::Reply{c.status, c.reply, "application/json"};
  });
  ASSERT_NE(OpenForm(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Toasts pile up over the rows, so the wait below looks for growth and not for a particular
    // text.
    const size_t before = Toasts().size();
    Submit(Name, Id18);
    ASSERT_TRUE(StepUntil([&] { return Toasts().size() > before; }));
    // Strips the brackets from a language key: [sdk_unknown_error] has 19 characters, and the 17
    // from index 1 on are the key.
    const std::string expected = c.toast.front() == '[' ? Text(c.toast.substr(1, c.toast.size() - 2)) : c.toast;
    EXPECT_EQ(Toasts().back(), expected);
    bool logged = false;
    // rfind with position 0 tests for a prefix, as the parser's own wording may follow the part
    // given in the table.
    for (const std::string& line : log.Texts()) logged |= line.rfind("ZBSDK." + c.logged, 0) == 0;
    EXPECT_TRUE(logged) << c.logged;
    EXPECT_FALSE(LoadingVisible());
    EXPECT_TRUE(dialogs().HasDialog(SDKDialogPaths::RealName()));
    EXPECT_EQ(StoredVerified(), 0);
    ExpectIdNeverLogged(Id18);
  }
  EXPECT_FALSE(closedWith.has_value());
}

// With no reply at all, the toast and the log line come as for an unreadable reply, but the
// indicator is not hidden by the failure.
TEST_F(RealName, ATransportFailureLeavesTheLoadingIndicatorToItsTimeOut) {
  ZembraFramework::FrameworkConfig::BaseUrl = Testing::RefusedUrl("/");
  ASSERT_NE(OpenForm(), nullptr);
  Submit(Name, Id18);
  ASSERT_TRUE(StepUntil([&] { return !Toasts().empty(); }));
  EXPECT_EQ(Toasts().back(), Text("sdk_unknown_error"));
  EXPECT_TRUE(log.Contains("ZBSDK.RealNamePanel.AuthenticationRequest.error "));
  EXPECT_TRUE(LoadingVisible());
  // The indicator goes away by its own time limit, which must have run out after these five
  // seconds; the form stays open for another try.
  Seconds(5);
  EXPECT_FALSE(LoadingVisible());
  EXPECT_TRUE(dialogs().HasDialog(SDKDialogPaths::RealName()));
  ExpectIdNeverLogged(Id18);
}

}  // namespace
}  // namespace ZembraSDK
