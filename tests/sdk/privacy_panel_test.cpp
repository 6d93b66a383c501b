/*
 * Tests the consent dialog, its second-chance dialog and the document readers, together with the
 * path rules and prefab contents of all the SDK's dialogs. Dialogs are created through the dialog
 * manager by path, then driven by clicking their buttons and letting time pass. Outcomes are read
 * from the close result, the stored consent flag, the platform's quit counter and the log. Closing
 * is animated after a click, so a result is checked only once enough time has gone by.
 */
#include "sdk/services/privacy_panel.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/framework_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/core/storager_manager.h"
#include "sdk/services/age_panel.h"
#include "sdk/services/privacy_confirm_p_panel.h"
#include "sdk/services/privacy_detail_p_panel.h"
#include "sdk/services/real_name_panel.h"
#include "sdk/services/terms_detail_panel.h"
#include "tests/sdk/consent_fixture.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::FrameworkConfig;
using ZembraFramework::UIResult;

class Consent : public ConsentFixture {
 protected:
  // Reads 0 when the key was deleted and no answer has stored anything since.
  int StoredConsent() const { return StoragerManager::Instance().GetInt(StoragerManager::Instance().zb_isPrivacy); }
};

// Landscape needs a width greater than the height: 1920 x 1080 gives "LS", while 1080 x 1920 and
// the square 1080 x 1080 both give "P".
TEST_F(Consent, DialogPathsFollowTheReferenceResolutionUnlessASettingNamesOne) {
  struct Case {
    const char* name;
    float x, y;
    bool landscape;
  };
  const Case cases[] = {{"wide", 1920, 1080, true}, {"tall", 1080, 1920, false}, {"square", 1080, 1080, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The paths are worked out at each call, so changing the resolution between calls is enough to
    // switch them.
    FrameworkConfig::ReferenceResolution = {c.x, c.y};
    const std::string o = c.landscape ? "LS" : "P";
    EXPECT_EQ(SDKDialogPaths::Privacy(), "SDKPrefabs/Privacy/Privacy" + o + "Panel");
    EXPECT_EQ(SDKDialogPaths::PrivacyConfirm(), "SDKPrefabs/Privacy/PrivacyConfirm" + o + "Panel");
    EXPECT_EQ(SDKDialogPaths::PrivacyDetail(), "SDKPrefabs/Privacy/PrivacyDetail" + o + "Panel");
    EXPECT_EQ(SDKDialogPaths::TermsDetail(), "SDKPrefabs/Privacy/TermsDetail" + o + "Panel");
    EXPECT_EQ(SDKDialogPaths::Age(), "SDKPrefabs/Age/Age" + o + "Panel");
    EXPECT_EQ(SDKDialogPaths::RealName(), "SDKPrefabs/RealName/RealName" + o + "Panel");
  }
  // A path named in the settings is used as it stands, with no orientation suffix, and the change
  // of resolution below does not affect it.
  SDKConfig::PrivacyPanel = "Mine/Consent";
  SDKConfig::RealNamePanel = "Mine/RealName";
  EXPECT_EQ(SDKDialogPaths::Privacy(), "Mine/Consent");
  EXPECT_EQ(SDKDialogPaths::RealName(), "Mine/RealName");
  FrameworkConfig::ReferenceResolution = {1920, 1080};
  EXPECT_EQ(SDKDialogPaths::Privacy(), "Mine/Consent");
}

// Opens the prefabs by their literal paths, so both orientations are covered whatever the
// reference resolution is. A renamed child in a prefab would show up here as a null field.
TEST_F(Consent, EveryShippedDialogOpensAsItsClassWithTheChildrenItLooksUp) {
  using Check = std::function<void(ZembraFramework::Dialog*)>;
  // A failed ASSERT inside these lambdas leaves the lambda alone, so the loop below still closes
  // that dialog and goes on to the next path.
  const Check consent = [](ZembraFramework::Dialog* d) {
    auto* p = dynamic_cast<PrivacyPanel*>(d);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->_privacyBtn && p->_termsBtn && p->_cancelBtn && p->_okBtn);
  };
  const Check confirm = [](ZembraFramework::Dialog* d) {
    auto* p = dynamic_cast<PrivacyConfirmPPanel*>(d);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->_cancelBtn && p->_okBtn);
  };
  // The landscape and portrait prefabs share one class, so PrivacyDetailLSPanel also has to open
  // as PrivacyDetailPPanel.
  const Check policy = [](ZembraFramework::Dialog* d) {
    auto* p = dynamic_cast<PrivacyDetailPPanel*>(d);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->_okBtn && p->_scrollRect && p->_contentText);
  };
  const Check terms = [](ZembraFramework::Dialog* d) {
    auto* p = dynamic_cast<TermsDetailPanel*>(d);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->_okBtn && p->_scrollRect && p->_scrollRect->content);
    // The terms are drawn as pictures rather than text: the first three children of the scroll
    // content must each carry a RawImage. The count is asserted first so that GetChild stays in
    // range.
    Engine::Transform& content = p->_scrollRect->content->GetTransform();
    ASSERT_GE(content.ChildCount(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_NE(content.GetChild(i)->GetGameObject().GetComponent<Engine::RawImage>(), nullptr);
  };
  const Check age = [](ZembraFramework::Dialog* d) {
    auto* p = dynamic_cast<AgePanel*>(d);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->_closeBtn && p->_scrollRect && p->_contentText);
  };
  const Check realName = [](ZembraFramework::Dialog* d) {
    auto* p = dynamic_cast<RealNamePanel*>(d);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->_nameInput && p->_idCardInput && p->_cofirmBtn);
  };
  const std::pair<const char*, Check> assets[] = {{"SDKPrefabs/Privacy/PrivacyLSPanel", consent},
                                                  {"SDKPrefabs/Privacy/PrivacyPPanel", consent},
                                                  {"SDKPrefabs/Privacy/PrivacyConfirmLSPanel", confirm},
                                                  {"SDKPrefabs/Privacy/PrivacyConfirmPPanel", confirm},
                                                  {"SDKPrefabs/Privacy/PrivacyDetailLSPanel", policy},
                                                  {"SDKPrefabs/Privacy/PrivacyDetailPPanel", policy},
                                                  {"SDKPrefabs/Privacy/TermsDetailLSPanel", terms},
                                                  {"SDKPrefabs/Privacy/TermsDetailPPanel", terms},
                                                  {"SDKPrefabs/Age/AgeLSPanel", age},
                                                  {"SDKPrefabs/Age/AgePPanel", age},
                                                  {"SDKPrefabs/RealName/RealNameLSPanel", realName},
                                                  {"SDKPrefabs/RealName/RealNamePPanel", realName}};
  for (const auto& [path, check] : assets) {
    SCOPED_TRACE(path);
    ZembraFramework::Dialog* dialog = dialogs().Create(path);
    ASSERT_NE(dialog, nullptr);
    check(dialog);
    // Closed without animation, so the single Step after the loop is enough for all of them to be
    // gone.
    dialog->Close(false);
  }
  Step();
  EXPECT_FALSE(dialogs().HasDialog());
}

// Cancel means different things in the two dialogs: in the consent dialog it just closes with
// Cancel, in the second chance it also asks the platform to quit once. Neither Cancel stores a
// consent, and OK stores 1 in both.
TEST_F(Consent, AnswersOfTheConsentAndSecondChanceDialogs) {
  struct Case {
    const char* name;
    bool secondChance;
    bool ok;
    UIResult result;
    int stored;
    int quits;
  };
  const Case cases[] = {{"consent, OK", false, true, UIResult::OK, 1, 0},
                        {"consent, Cancel", false, false, UIResult::Cancel, 0, 0},
                        {"second chance, OK", true, true, UIResult::OK, 1, 0},
                        {"second chance, Cancel quits", true, false, UIResult::Cancel, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored flag, the quit counter and the last result outlive a row. Without this reset the
    // 1 stored by "consent, OK" would still be there when the Cancel row expects 0.
    StoragerManager::Instance().DeleteKey(StoragerManager::Instance().zb_isPrivacy);
    sdk->quits = 0;
    closedWith.reset();
    // The two dialogs are separate classes, so their buttons are put into common references and
    // the clicks below serve both.
    Engine::Ref<Engine::Button> ok, cancel;
    if (c.secondChance) {
      auto* panel = Open<PrivacyConfirmPPanel>(SDKDialogPaths::PrivacyConfirm());
      ASSERT_NE(panel, nullptr);
      ok = panel->_okBtn, cancel = panel->_cancelBtn;
    } else {
      auto* panel = Open<PrivacyPanel>(SDKDialogPaths::Privacy());
      ASSERT_NE(panel, nullptr);
      ok = panel->_okBtn, cancel = panel->_cancelBtn;
    }
    Seconds(0.5);
    Click(c.ok ? ok : cancel);
    // A second answer while it closes changes nothing.
    Click(c.ok ? cancel : ok);
    EXPECT_EQ(sdk->quits, c.quits) << "the quit is asked at the click, before the dialog has gone";
    EXPECT_FALSE(closedWith.has_value()) << "closes with its animation";
    // Long enough for the closing animation, after which the result is delivered and the dialog is
    // gone.
    Seconds(0.4);
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(*closedWith, c.result);
    EXPECT_EQ(StoredConsent(), c.stored);
    // Checked again after closing, so a second quit during the animation would be caught.
    EXPECT_EQ(sdk->quits, c.quits);
    EXPECT_FALSE(dialogs().HasDialog());
  }
}

TEST_F(Consent, PrivacyAndTermsOpenTheirReadersOnTopWhileTheConsentStaysOpen) {
  auto* consent = Open<PrivacyPanel>(SDKDialogPaths::Privacy());
  ASSERT_NE(consent, nullptr);
  Click(consent->_privacyBtn);
  // The literal landscape path means this test relies on the fixture's reference resolution being
  // wider than it is tall.
  EXPECT_TRUE(dialogs().HasDialog("SDKPrefabs/Privacy/PrivacyDetailLSPanel"));
  Click(consent->_privacyBtn);
  // The second click finds the reader already open, which is logged once. The message has a
  // full-width comma, so the text must match it exactly.
  EXPECT_EQ(log.Count("Dialog already exists\uFF0Cpath:SDKPrefabs/Privacy/PrivacyDetailLSPanel"), 1u);
  Click(consent->_termsBtn);
  EXPECT_TRUE(dialogs().HasDialog("SDKPrefabs/Privacy/TermsDetailLSPanel"));
  EXPECT_TRUE(dialogs().HasDialog(SDKDialogPaths::Privacy()));
  // The readers draw above the consent dialog, each behind its own mask.
  Engine::Transform& canvas = dialogs().DialogCanvas()->GetTransform();
  // Gives a dialog's position among the canvas's children. Later siblings are drawn over earlier
  // ones, so a larger index means further on top.
  const auto index = [&](const std::string& path) {
    for (int i = 0; i < canvas.ChildCount(); ++i)
      if (canvas.GetChild(i) == &dialogs().Find(path)->GetTransform()) return i;
    return -1;
  };
  // The expected order is the order of opening: consent, then policy, then terms.
  EXPECT_LT(index(SDKDialogPaths::Privacy()), index(SDKDialogPaths::PrivacyDetail()));
  EXPECT_LT(index(SDKDialogPaths::PrivacyDetail()), index(SDKDialogPaths::TermsDetail()));

  auto* terms = dynamic_cast<TermsDetailPanel*>(dialogs().Find(SDKDialogPaths::TermsDetail()));
  auto* policy = dynamic_cast<PrivacyDetailPPanel*>(dialogs().Find(SDKDialogPaths::PrivacyDetail()));
  // Each reader closes through its own OK button, and neither close may reach the consent dialog's
  // result.
  Click(terms->_okBtn);
  Click(policy->_okBtn);
  Seconds(0.4);
  EXPECT_FALSE(dialogs().HasDialog(SDKDialogPaths::TermsDetail()));
  EXPECT_FALSE(dialogs().HasDialog(SDKDialogPaths::PrivacyDetail()));
  EXPECT_FALSE(closedWith.has_value()) << "reading the documents answers nothing";
  Click(consent->_okBtn);
  Seconds(0.4);
  // The consent dialog still takes an answer after both readers have come and gone.
  EXPECT_EQ(closedWith, UIResult::OK);
}

TEST_F(Consent, AReaderThatCannotOpenIsLoggedAndTheConsentStays) {
  // No prefab exists at this path, so creating the reader fails although the click itself is
  // handled.
  SDKConfig::PrivacyDetailPanel = "Nowhere/Reader";
  auto* consent = Open<PrivacyPanel>(SDKDialogPaths::Privacy());
  ASSERT_NE(consent, nullptr);
  Click(consent->_privacyBtn);
  EXPECT_TRUE(log.Contains("ZBSDK.PrivacyPanel.OnPrivacyBtnClick.fail not find dialog Nowhere/Reader"));
  EXPECT_TRUE(dialogs().HasDialog(SDKDialogPaths::Privacy()));
  // The failed reader must not block the consent dialog, which can still be answered.
  Click(consent->_okBtn);
  Seconds(0.4);
  EXPECT_EQ(closedWith, UIResult::OK);
}

}  // namespace
}  // namespace ZembraSDK
