/*
 * Runs the privacy policy reader against a loopback server and checks what it downloads, how tall
 * its content becomes and what closing it interrupts. A test first sets the server's answer, then
 * opens the reader, which starts its download by itself. Frames are stepped until the text
 * arrives, and the layout follows 0.1 s later. Stalled answers hold a download in flight so that
 * replacing or closing can be tested at a known moment.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/services/privacy_detail_p_panel.h"
#include "sdk/services/privacy_documents.h"
#include "tests/sdk/consent_fixture.h"

namespace ZembraSDK {
namespace {

constexpr const char* PolicyPath = "/data/comm/company/zembra/app/src/main/assets/privacypolicy.txt";
// Three short lines: 3 × 30 (the label's font size) = 90 high.
constexpr const char* Policy = "Privacy policy\nWe store your progress.\nNothing else.";

// The helpers read through `reader`, so OpenReader must have succeeded before they are used.
class PolicyReader : public ConsentFixture {
 protected:
  PrivacyDetailPPanel* OpenReader() {
    // The cast gives null both for a dialog that was not created and for one of another class, so
    // callers assert on the result before going on.
    reader = dynamic_cast<PrivacyDetailPPanel*>(dialogs().Create(SDKDialogPaths::PrivacyDetail()));
    EXPECT_NE(reader, nullptr);
    return reader;
  }
  float ContentHeight() const { return reader->_scrollRect->content->Height(); }
  float LabelHeight() const { return Engine::RectTransform::Of(reader->_contentText->GetGameObject()).Height(); }
  bool WaitForText(const std::string& text) {
    return StepUntil([&] { return reader->_contentText->text == text; });
  }
  void CloseWhilePending(bool duringDelay);
  PrivacyDetailPPanel* reader = nullptr;
};

TEST_F(PolicyReader, ShowsTheCompanysPolicyAndSizesTheContentAFifthOfASecondLater) {
  server.Answer(PolicyPath, {200, Policy});
  ASSERT_NE(OpenReader(), nullptr);
  const float before = ContentHeight();
  ASSERT_TRUE(WaitForText(Policy));
  EXPECT_EQ(ContentHeight(), before) << "the layout waits 0.1 s";
  Seconds(0.1);
  EXPECT_FLOAT_EQ(LabelHeight(), 90);
  // The content is 20 higher than its label: 90 + 20 = 110.
  EXPECT_FLOAT_EQ(ContentHeight(), 110);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].Header("uuid"), "") << "documents go without the backend's headers";
}

TEST_F(PolicyReader, LongLinesWrapAtTheLabelsWidthWhenSizingTheContent) {
  // 200 ASCII characters at font size 30 are 3000 wide: three lines on the 1080 wide label.
  server.Answer(PolicyPath, {200, std::string(200, 'a')});
  ASSERT_NE(OpenReader(), nullptr);
  ASSERT_TRUE(WaitForText(std::string(200, 'a')));
  Seconds(0.1);
  EXPECT_FLOAT_EQ(ContentHeight(), 3 * 30 + 20);
}

TEST_F(PolicyReader, ACustomPolicyAddressReplacesTheCompanyFolder) {
  SDKConfig::CompanyName = "elsewhere";
  EXPECT_EQ(PrivacyDocuments::PolicyUrl(),
            server.Url("/data/comm/company/elsewhere/app/src/main/assets/privacypolicy.txt"));
  // The custom address wins although CompanyName is still set to another folder.
  SDKConfig::CustomPrivacy = server.Url("/legal/policy-v2.txt");
  server.Answer("/legal/policy-v2.txt", {200, "Version 2"});
  ASSERT_NE(OpenReader(), nullptr);
  ASSERT_TRUE(WaitForText("Version 2"));
  // A single request shows that the company's address was not tried as well.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "/legal/policy-v2.txt");
}

TEST_F(PolicyReader, AFailedDownloadLeavesTheLabelAsTheAssetDrewIt) {
  server.Answer(PolicyPath, {404, "not here"});
  ASSERT_NE(OpenReader(), nullptr);
  const float before = ContentHeight();
  // The label never changes here, so the test waits for the request itself, then gives a late
  // layout or toast a full second to show up.
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount(PolicyPath) == 1; }));
  Seconds(1);
  EXPECT_EQ(reader->_contentText->text, "");
  EXPECT_EQ(ContentHeight(), before);
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(PolicyReader, LoadCustomReplacesThePendingDownload) {
  // The stalled answer keeps the first download in flight until LoadCustom has taken its place.
  server.Stall(PolicyPath, {200, Policy});
  server.Answer("/other.txt", {200, "Other text"});
  ASSERT_NE(OpenReader(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
  reader->LoadCustom(server.Url("/other.txt"));
  ASSERT_TRUE(WaitForText("Other text"));
  // The old answer is let go last, when it could still overwrite the newer text.
  server.ReleaseStalled();
  Seconds(1);
  EXPECT_EQ(reader->_contentText->text, "Other text");
}

// Closes the reader while its download (or, once the text is in, its layout delay) is pending.
void PolicyReader::CloseWhilePending(bool duringDelay) {
  server.Stall(PolicyPath, {200, Policy});
  ASSERT_NE(OpenReader(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
  if (duringDelay) {
    server.ReleaseStalled();
    ASSERT_TRUE(WaitForText(Policy));
  }
  // The handle is copied before closing, so the routine's state can be checked afterwards.
  const Engine::RoutineHandle pending = reader->_coroutine;
  ASSERT_TRUE(pending.IsRunning());
  const float contentHeight = ContentHeight();
  reader->Close(true);
  EXPECT_FALSE(pending.IsRunning()) << "stopped as the reader starts closing";
  // Matters for the download case, where the answer now arrives at a closing reader. In the delay
  // case it was released earlier.
  server.ReleaseStalled();
  // 0.2 s is past the 0.1 s layout delay, yet the reader must still exist for its height to be
  // read. The next 0.2 s let the closing finish.
  Seconds(0.2);
  EXPECT_EQ(ContentHeight(), contentHeight) << "no layout while it closes";
  Seconds(0.2);
  EXPECT_FALSE(dialogs().HasDialog(SDKDialogPaths::PrivacyDetail()));
}

TEST_F(PolicyReader, ClosingStopsThePendingDownload) { CloseWhilePending(false); }

TEST_F(PolicyReader, ClosingStopsThePendingLayoutDelay) { CloseWhilePending(true); }

}  // namespace
}  // namespace ZembraSDK
