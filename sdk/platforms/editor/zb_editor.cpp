/*
 * Plays the SDK's platform services on the desktop with message boxes, a banner object and canned
 * data. The ad, banner, vibration, invite, user-info and album methods call the ZBSDKBase version
 * first and then add the simulated part. Ad results come back later, when the player presses a
 * button in the box, so those handlers hold an Engine::Ref to the component and look it up again
 * at that moment. Pictures go to the root directory of ZB::File() under time-stamped names.
 */
#include "sdk/platforms/editor/zb_editor.h"

#include <ctime>
#include <string>
#include <utility>

#include "engine/assets/texture.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/gi.h"
#include "framework/ui/alert_manager.h"
#include "framework/utility/debug.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_file_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/startup/zb.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;

// "yyyy-MM-dd-HH-mm-ss" in local time.
std::string LocalStamp(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp takes 19 characters for a four-digit year plus the terminator, so 32 bytes leave
  // room; a longer format needs a larger buffer.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
  return text;
}

// The album file for a save at `now`; a second save within the same second
// gets a numbered name instead of replacing the first picture.
std::string AlbumPath(ZBFileBase& file, std::time_t now) {
  const std::string stem = file.GetRootDirectory() + "/test_" + LocalStamp(now);
  std::string path = stem + ".png";
  // The plain name is tried first, then _1, _2 and so on until one is free: with test_S.png and
  // test_S_1.png present, the result is test_S_2.png.
  for (int n = 1; file.ExistsFile(path); ++n) path = stem + "_" + std::to_string(n) + ".png";
  return path;
}

}  // namespace

void RegisterEditorPlatform() {
  // Only a factory is stored here; the component is created on the given root object when the
  // factory is called.
  ZBSDKManager::EditorPlatform = [](Engine::GameObject& root) -> ZBSDKBase* { return root.AddComponent<ZBEditor>(); };
}

void ZBEditor::GetOnLineDataSuc(Action suc, TextAction) {
  if (suc) suc();
}

void ZBEditor::ShowBanner(BannerRect rect) {
  ZBSDKBase::ShowBanner(rect);
  Engine::GameObject* banner = _bannerGo.Get();
  // The banner is built on first use and then reused. When the canvas or the asset is missing,
  // _bannerGo stays empty, so the next call tries again.
  if (!banner) {
    Engine::Canvas* canvas = ZembraFramework::GI::Alert().AlertCanvas();
    banner = canvas ? Engine::World::Current().Instantiate(BannerPath, &canvas->GetTransform()) : nullptr;
    if (!banner) return Debug::LogSDK("ZBEditor.ShowBanner.error no banner asset " + std::string(BannerPath));
    Engine::RectTransform::Of(*banner).SetHeight(ZBEditorConfig::BannerStyle().height);
    _bannerGo = Engine::Ref<Engine::GameObject>(banner);
  }
  // The last sibling is drawn on top, so the banner is raised on each show, above anything added
  // to the canvas since.
  banner->GetTransform().SetAsLastSibling();
  banner->SetActive(true);
}

void ZBEditor::HideBanner() {
  ZBSDKBase::HideBanner();
  // The object is hidden, not destroyed, so the next ShowBanner can reuse it.
  if (Engine::GameObject* banner = _bannerGo.Get()) banner->SetActive(false);
}

void ZBEditor::ShowIntersAlert(const std::string& text) {
  // The box can outlive this component, so the handler keeps a Ref instead of a raw this. If the
  // component is gone, the callback is skipped but IntersClose is still raised.
  const Engine::Ref<ZBSDKBase> self(this);
  ZembraFramework::GI::Alert().AlertOK(text, [self] {
    ZBSDKBase* sdk = self.Get();
    // A copy: the callback may request the next interstitial.
    const BoolAction callback = sdk ? sdk->InterstitialCallback : nullptr;
    if (callback) callback(true);
    SDKEvent::IntersClose.Raise();
  });
}

void ZBEditor::ShowInters(BoolAction complate, const std::string& scene) {
  // The base call must come first: it alone receives complate, while the box later reads
  // InterstitialCallback from the component.
  ZBSDKBase::ShowInters(std::move(complate), scene);
  ShowIntersAlert("show inters ad");
}

void ZBEditor::ShowIntersByFinish(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowIntersByFinish(level, std::move(complate), scene);
  ShowIntersAlert("Show Inters By Finish");
}

void ZBEditor::ShowIntersByPause(int level, BoolAction complate, const std::string& scene) {
  ZBSDKBase::ShowIntersByPause(level, std::move(complate), scene);
  ShowIntersAlert("Show Inters By Pause");
}

void ZBEditor::ShowReward(const std::string& scene, Action suc, Action fail) {
  ZBSDKBase::ShowReward(scene, std::move(suc), std::move(fail));
  const Engine::Ref<ZBSDKBase> self(this);
  // Both buttons share this handler and differ only in earned: OK passes true and leads to
  // RewardAdSuc, Cancel passes false and leads to RewardAdFail.
  auto finish = [self](bool earned) {
    ZBSDKBase* sdk = self.Get();
    // Set before the callback runs, so code called from it already sees this video's result.
    if (sdk) sdk->IsRewardSuc = earned;
    const Action callback = sdk ? (earned ? sdk->RewardAdSuc : sdk->RewardAdFail) : nullptr;
    if (callback) callback();
    SDKEvent::RewardClose.Raise(earned);
  };
  ZembraFramework::GI::Alert().AlertOkAndCancel(
      "show reward ad", [finish] { finish(true); }, [finish] { finish(false); });
}

bool ZBEditor::IsArchive() { return ZBEditorConfig::IsArchive; }

bool ZBEditor::IsPrivacy() {
  StoragerManager& keys = StoragerManager::Instance();
  // A stored 1 overrides the configuration and gives false; with any other value, or none stored,
  // the configured switch decides.
  if (keys.GetInt(keys.zb_isPrivacy, 0) == 1) return false;
  return ZBEditorConfig::IsPrivacy;
}

std::string ZBEditor::GetOpenId() { return ZBEditorConfig::OpenId; }

void ZBEditor::QueryInviteData(std::function<void(const std::vector<DataStruct::InviteDataList>&)> callback) {
  // The base gets null in place of the callback, so the caller hears one answer, the five test
  // rows with ids 0 to 4 and names test0 to test4.
  ZBSDKBase::QueryInviteData(nullptr);
  std::vector<DataStruct::InviteDataList> rows(5);
  for (int id = 0; id < 5; ++id) {
    rows[id].id = id;
    rows[id].nickName = "test" + std::to_string(id);
    rows[id].avatar = ZBEditorConfig::AvatarUrl;
  }
  if (callback) callback(rows);
}

void ZBEditor::GetUserInfo(std::function<void(const DataStruct::UserInfo&)> suc,
                           std::function<void(int, const std::string&)>) {
  ZBSDKBase::GetUserInfo(nullptr, nullptr);
  DataStruct::UserInfo user;
  user.nickName = "Test NickName";
  user.avatarUrl = ZBEditorConfig::AvatarUrl;
  if (suc) suc(user);
}

void ZBEditor::VibrateShort() {
  Debug::LogSDK("ZBEditor.VibrateShort");
  ZBSDKBase::VibrateShort();
}

void ZBEditor::VibrateLong() {
  Debug::LogSDK("ZBEditor.VibrateLong");
  ZBSDKBase::VibrateLong();
}

void ZBEditor::SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail) {
  // Null callbacks keep the base from reporting a result of its own; suc or fail is called below
  // once the outcome is known. The texture is copied, not moved, because it is encoded afterwards.
  ZBSDKBase::SaveImageToAlbum(texture, nullptr, nullptr);
  const std::shared_ptr<ZBFileBase> file = ZB::File();
  const std::vector<std::uint8_t> png = texture ? texture->EncodeToPNG() : std::vector<std::uint8_t>{};
  // Nothing to write is a failed save, not a silent success.
  if (!file || png.empty()) {
    if (fail) fail("ZBEditor.SaveImageToAlbum.fail no picture to save");
    return;
  }
  const std::string path = AlbumPath(*file, std::time(nullptr));
  file->Save(path, png);
  // AlbumPath returned a name that did not exist, so finding the file now shows that this save
  // created it.
  if (!file->ExistsFile(path)) {
    if (fail) fail("ZBEditor.SaveImageToAlbum.fail cannot write " + path);
    return;
  }
  Debug::LogSDK("ZBEditor.SaveImageToAlbum " + path);
  if (suc) suc();
}

}  // namespace ZembraSDK
