#pragma once

namespace ZembraSDK {

// The player's consent to the privacy policy and the user agreement, kept as
// "zb_isPrivacy" = 1 through the storage wrapper so it also travels in the
// cloud archive.
class PrivacyConsent {
 public:
  PrivacyConsent() = delete;

  static void Accept();
};

}  // namespace ZembraSDK
