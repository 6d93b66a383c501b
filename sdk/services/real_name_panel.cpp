/*
 * Checks the two typed fields locally, posts them to the backend and closes the form once the
 * answer confirms them. A confirm click passes the field checks, then AuthenticationRequest sends
 * the form and its reply callback hands the text to OnAuthenticationReply. The accepted reply sets
 * _verified, which makes later clicks return at once. OnCreate has to run first, since it looks up
 * the inputs and connects the button.
 */
#include "sdk/services/real_name_panel.h"

#include "engine/scene/field_codec.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/ui/alert_manager.h"
#include "framework/ui/ui_result.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/records/authentication_check.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/panel_button.h"

namespace ZembraSDK {
namespace {
using ZembraFramework::GI;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

// Characters, not bytes: a UTF-8 continuation byte starts none.
size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so the mask 0xC0 leaves 0x80 for them alone;
  // a three-byte Chinese character counts 1.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

void ReportError(const std::string& text) {
  Debug::LogSDK("RealNamePanel.AuthenticationRequest.error " + LogExcerpt(text));
  GI::Alert().ShowLan("sdk_unknown_error", RealNamePanel::MessageSeconds);
}
}  // namespace

void RegisterRealNamePanel() {
  Engine::RegisterComponent<RealNamePanel>(
      "RealNamePanel", {}, {Engine::Operation("OnConfirmBtnClick", &RealNamePanel::OnConfirmBtnClick)}, "Dialog");
}

void RealNamePanel::OnCreate() {
  _nameInput = GetCompoentWithPath<Engine::InputField>("NameInput");
  _idCardInput = GetCompoentWithPath<Engine::InputField>("IDCardInput");
  _cofirmBtn = GetCompoentWithPath<Engine::Button>("ConfirmBtn");
  OnPanelButton(_cofirmBtn.Get(), this, &RealNamePanel::OnConfirmBtnClick);
}

bool RealNamePanel::IsValidIdCard(const std::string& id) {
  // Length is the sole test: 17 characters fail, and five three-byte characters count 5, not 15.
  const size_t length = CharacterCount(id);
  return length == 15 || length == 18;
}

void RealNamePanel::OnConfirmBtnClick() {
  // Without this, a click after the accepted reply would send the form again.
  if (_verified) return;
  // A missing input counts as empty text, so it ends in one of the messages below instead of a
  // null access.
  const std::string name = _nameInput ? _nameInput->text : std::string();
  const std::string id = _idCardInput ? _idCardInput->text : std::string();
  if (name.empty()) {
    Debug::LogSDK("RealNamePanel.OnConfirmBtnClick.name is null");
    GI::Alert().ShowLan("sdk_name_cant_null", MessageSeconds);
    return;
  }
  if (!IsValidIdCard(id)) {
    Debug::LogSDK("RealNamePanel.OnConfirmBtnClick.id is invalid");
    GI::Alert().ShowLan("sdk_idcard_cant_null", MessageSeconds);
    return;
  }
  AuthenticationRequest(name, id);
}

void RealNamePanel::AuthenticationRequest(const std::string& name, const std::string& id) {
  ZBSDKBase* platform = CurrentPlatform();
  if (!platform) {
    ReportError("no platform");
    return;
  }
  GI::Alert().ShowLoading(LoadingTimeout);
  const ZembraFramework::HttpManager::StringMap form{{"idNum", id}, {"realName", name}, {"uuid", platform->GetUUID()}};
  // The panel may be gone when the reply comes, so the callback tests Get() first; the loading
  // indicator is hidden either way.
  Engine::Ref<RealNamePanel> self = this;
  GI::Http().Post1(
      AuthenticationPath, form,
      [self](const std::string& reply) {
        GI::Alert().HideLoading();
        if (RealNamePanel* panel = self.Get()) panel->OnAuthenticationReply(reply);
      },
      // The loading indicator is left to its own time-out here.
      [](const std::string& error) { ReportError(error); }, platform->GetHttpHeader(), 1);
}

void RealNamePanel::OnAuthenticationReply(const std::string& reply) {
  const auto parsed = DataStruct::RecordFromText<DataStruct::AuthenticationCheckRespon>(reply);
  // A reply that cannot be read, such as an HTML page, ends here with _verified still false, so
  // the player can confirm again.
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    ReportError(parsed.error);
    return;
  }
  if (parsed.status == DataStruct::ParseStatus::Empty) {
    ReportError("empty reply");
    return;
  }
  const DataStruct::AuthenticationCheckRespon& answer = parsed.value;
  // A code of 200 without data is refused too. The player sees the backend's own msg.
  if (answer.code != 200 || !answer.data) {
    Debug::LogSDK("RealNamePanel.AuthenticationRequest.error " + LogExcerpt(reply));
    GI::Alert().Show(answer.msg, MessageSeconds);
    return;
  }
  _verified = true;
  StoragerManager& storage = StoragerManager::Instance();
  storage.SetInt(storage.zb_isVerified, 1);
  GI::Alert().ShowLan("sdk_auth_suc", MessageSeconds);
  // Assigned ahead of Close, so code that runs during closing already finds OK.
  Result = ZembraFramework::UIResult::OK;
  Close(true);
}

}  // namespace ZembraSDK
