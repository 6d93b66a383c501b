#pragma once
#include "framework/ui/dialog.h"
#include "framework/ui/ui_result.h"

namespace ZembraSDK {

// The player's consent to the privacy policy and the user agreement, kept as
// "zb_isPrivacy" = 1 through the storage wrapper so it also travels in the
// cloud archive.
class PrivacyConsent {
 public:
  PrivacyConsent() = delete;

  static void Accept();
  // Ends a consent dialog with the player's answer, storing the consent first
  // for OK. Only the first answer counts, since later clicks can reach the
  // dialog while it closes: false when `answered` was already set.
  static bool Answer(ZembraFramework::Dialog& dialog, bool& answered, ZembraFramework::UIResult result);
};

}  // namespace ZembraSDK
