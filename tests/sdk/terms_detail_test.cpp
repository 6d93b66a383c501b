/*
 * Opens the agreement reader against a loopback server and checks how its three page images are
 * placed, dropped and fetched again. Opening the reader sends the page requests, so each test sets
 * up its answers first; stalled answers are held back until released, which lets a test choose the
 * order of arrival. A page that arrives fills the slot of its number, and the slots are then
 * stacked by the heights known so far. The slot helpers go through the open reader and are valid
 * only after OpenReader has succeeded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/image_loder.h"
#include "framework/net/http_manager.h"
#include "framework/ui/dialog_show_hide_base_anim.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/services/terms_detail_panel.h"
#include "tests/sdk/consent_fixture.h"
#include "tests/support/step_until_no_requests.h"

namespace ZembraSDK {
namespace {

// Pages count from 1 and slots from 0, so page n belongs in slot n - 1.
std::string PagePath(int n) {
  return "/data/comm/company/zembra/app/src/main/assets/agreement_" + std::to_string(n) + ".jpg";
}

// A JPEG page of the given size.
std::string Page(int width, int height) {
  Engine::Texture2D t;
  t.width = width;
  t.height = height;
  // Four bytes per pixel in a uniform tone; the tests depend on the size of the page, not on its
  // picture.
  t.pixels.assign(static_cast<size_t>(width * height * 4), 200);
  const auto bytes = t.EncodeToJPG();
  return std::string(bytes.begin(), bytes.end());
}

class AgreementReader : public ConsentFixture {
 protected:
  TermsDetailPanel* OpenReader() {
    reader = dynamic_cast<TermsDetailPanel*>(dialogs().Create(SDKDialogPaths::TermsDetail()));
    // A failed EXPECT does not end the test, so callers assert the returned pointer again before
    // they touch a slot.
    EXPECT_NE(reader, nullptr);
    return reader;
  }
  Engine::RectTransform& Content() const { return *reader->_scrollRect->content; }
  Engine::GameObject& Slot(int index) const { return Content().GetTransform().GetChild(index)->GetGameObject(); }
  Engine::RawImage& SlotImage(int index) const { return *Slot(index).GetComponent<Engine::RawImage>(); }
  Engine::RectTransform& SlotRect(int index) const { return Engine::RectTransform::Of(Slot(index)); }
  TermsDetailPanel* reader = nullptr;
};

TEST_F(AgreementReader, PagesFillTheirSlotsInPageOrderWhateverOrderTheyArriveIn) {
  server.Stall(PagePath(1), {200, Page(1000, 1400), "image/jpeg"});
  server.Answer(PagePath(2), {200, Page(1000, 1200), "image/jpeg"});
  server.Answer(PagePath(3), {200, Page(900, 600), "image/jpeg"});
  ASSERT_NE(OpenReader(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return SlotImage(1).texture && SlotImage(2).texture; }));
  EXPECT_FALSE(SlotImage(0).texture);
  // Only pages 2 and 3 count so far: 1200 + 600. Page 1 brings the total to 3200 once it is
  // released.
  EXPECT_FLOAT_EQ(Content().Height(), 1800);
  server.ReleaseStalled();
  ASSERT_TRUE(StepUntil([&] { return SlotImage(0).texture != nullptr; }));
  EXPECT_FLOAT_EQ(Content().Height(), 3200);
  // Tops run downward as negative values: page 2 starts at -1400 and page 3 at -(1400 + 1200) =
  // -2600. Page 2's offset depends on the height of page 1, so the late page has to move those
  // already shown.
  const struct { float width, height, top; } expected[] = {{1000, 1400, 0}, {1000, 1200, -1400}, {900, 600, -2600}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(SlotRect(i).Width(), expected[i].width);
    EXPECT_FLOAT_EQ(SlotRect(i).Height(), expected[i].height);
    EXPECT_FLOAT_EQ(SlotRect(i).anchoredPosition.y, expected[i].top) << "stacked from the top";
  }
  const auto cache = data.Path() / "Caches" / "Image";
  // Existence is tested first because is_empty throws for a missing directory.
  EXPECT_TRUE(!std::filesystem::exists(cache) || std::filesystem::is_empty(cache)) << "pages are not kept on disk";
  EXPECT_EQ(ZembraFramework::GI::Http().GetImageLoder().allLoadsTexture.size(), 0u) << "nor in memory";
}

TEST_F(AgreementReader, WithOnlyPageTwoItShowsInTheSecondSlotAndTheOthersStayEmpty) {
  server.Answer(PagePath(1), {404, "gone"});
  server.Answer(PagePath(2), {200, Page(800, 500), "image/jpeg"});
  server.Answer(PagePath(3), {500, "broken"});
  ASSERT_NE(OpenReader(), nullptr);
  ASSERT_TRUE(StepUntil([&] { return SlotImage(1).texture != nullptr; }));
  // Page 2 may arrive before the two failures, so the remaining requests must finish before their
  // log lines are counted.
  ASSERT_TRUE(Testing::StepUntilNoRequests(*world));
  EXPECT_EQ(log.Count("doload image fail url:" + server.Url(PagePath(1))), 1u);
  EXPECT_EQ(log.Count("doload image fail url:" + server.Url(PagePath(3))), 1u);
  EXPECT_FALSE(SlotImage(0).texture);
  EXPECT_FALSE(SlotImage(2).texture);
  // Slots without a page take up no height: the content is just the 500 of page 2, which sits at
  // the top.
  EXPECT_FLOAT_EQ(Content().Height(), 500);
  EXPECT_FLOAT_EQ(SlotRect(1).anchoredPosition.y, 0);
}

TEST_F(AgreementReader, PagesArrivingAfterTheReaderClosedAreDropped) {
  for (int n = 1; n <= 3; ++n) server.Stall(PagePath(n), {200, Page(400, 300), "image/jpeg"});
  ASSERT_NE(OpenReader(), nullptr);
  // All three requests must have reached the server before the reader closes, otherwise the test
  // would not cover pages already on their way.
  ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 3; }));
  // A long closing animation keeps the closed reader on screen while the pages come in.
  reader->GetGameObject().GetComponent<ZembraFramework::DialogShowHideBaseAnim>()->durationOut = 10;
  Seconds(0.5);
  Click(reader->_okBtn);
  server.ReleaseStalled();
  // The condition is never true, so this uses up its whole limit of 60 and gives the released
  // pages time to come in.
  Testing::StepUntil(
      *world, [] { return false; }, 60);
  // The slots are read through the reader next, so it must still exist; a destroyed dialog would
  // also prove nothing about dropped pages.
  ASSERT_TRUE(dialogs().HasDialog(SDKDialogPaths::TermsDetail())) << "still closing";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(SlotImage(i).texture);
  EXPECT_FLOAT_EQ(reader->_contentHeight, 0);
}

TEST_F(AgreementReader, EachOpeningFetchesThePagesAgain) {
  for (int n = 1; n <= 3; ++n) server.Answer(PagePath(n), {200, Page(100, 100), "image/jpeg"});
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NE(OpenReader(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return SlotImage(2).texture != nullptr; }));
    // Waiting for the texture shows that the page arrived; the count shows that it came from the
    // server. A reused image would leave the count at 1 in the second round.
    EXPECT_EQ(server.RequestCount(PagePath(3)), static_cast<size_t>(round));
    reader->Close(false);
    Step();
  }
}

}  // namespace
}  // namespace ZembraSDK
