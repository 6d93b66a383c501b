#include "sdk/sdk_registration.h"

#include "framework/framework_registration.h"

namespace ZembraSDK {

// How to add a component type to this layer:
//  1. next to its definition (its .cpp), write its registration function:
//       void RegisterAgePanel() { Engine::RegisterComponent<AgePanel>("AgePanel", {}, {}, "Dialog"); }
//  2. declare it below and call it in RegisterSdkComponents.
void RegisterAgePanel();              // sdk/services/age_panel.cpp
void RegisterAgeWidget();             // sdk/services/age_widget.cpp
void RegisterPrivacyConfirmPPanel();  // sdk/services/privacy_confirm_p_panel.cpp
void RegisterPrivacyDetailPPanel();   // sdk/services/privacy_detail_p_panel.cpp
void RegisterPrivacyPanel();          // sdk/services/privacy_panel.cpp
void RegisterRealNamePanel();         // sdk/services/real_name_panel.cpp
void RegisterTermsDetailPanel();      // sdk/services/terms_detail_panel.cpp
void RegisterZBAndroid();             // sdk/android/zb_android.cpp

void RegisterSdkComponents() {
  ZembraFramework::RegisterFrameworkComponents();
  // Once per process: registering replaces a type's entry, which live components point at.
  static const bool registered = [] {
    RegisterAgePanel();
    RegisterAgeWidget();
    RegisterPrivacyConfirmPPanel();
    RegisterPrivacyDetailPPanel();
    RegisterPrivacyPanel();
    RegisterRealNamePanel();
    RegisterTermsDetailPanel();
    RegisterZBAndroid();
    return true;
  }();
  (void)registered;
}

}  // namespace ZembraSDK
