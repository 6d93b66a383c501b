#include "framework/framework_registration.h"

#include "engine/engine_registration.h"

namespace ZembraFramework {

// How to add a component type to this layer:
//  1. next to its definition (its .cpp), write its registration function:
//       void RegisterDialog() { Engine::RegisterComponent<Dialog>("Dialog", {Engine::Field(...)}); }
//  2. declare it below and call it in RegisterFrameworkComponents.
void RegisterAudioManager();             // framework/audio/audio_manager.cpp
void RegisterGameLoader();               // framework/core/game_loader.cpp
void RegisterRotationFloat();            // framework/core/rotation_float.cpp
void RegisterStagePool();                // framework/core/stage_pool.cpp
void RegisterStagePoolManager();         // framework/core/stage_pool_manager.cpp
void RegisterLanguageImage();            // framework/localisation/language_image.cpp
void RegisterLanguageRichText();         // framework/localisation/language_text.cpp
void RegisterLanguageText();             // framework/localisation/language_text.cpp
void RegisterGCoroutineMono();           // framework/timing/g_coroutine_mono.cpp
void RegisterTimerObject();              // framework/timing/timer_object.cpp
void RegisterAlert();                    // framework/ui/alert.cpp
void RegisterAlertLoading();             // framework/ui/alert_loading.cpp
void RegisterAlertOK();                  // framework/ui/alert_ok.cpp
void RegisterCanvasFix();                // framework/ui/canvas_fix.cpp
void RegisterDialog();                   // framework/ui/dialog.cpp
void RegisterDialogFix();                // framework/ui/dialog_fix.cpp
void RegisterDialogShowHideBaseAnim();   // framework/ui/dialog_show_hide_base_anim.cpp
void RegisterDialogShowHideScaleAnim();  // framework/ui/dialog_show_hide_scale_anim.cpp
void RegisterTableView();                // framework/ui/table_view.cpp
void RegisterTableViewCell();            // framework/ui/table_view_cell.cpp
void RegisterUIMask();                   // framework/ui/ui_mask.cpp

void RegisterFrameworkComponents() {
  Engine::RegisterEngineComponents();
  // Once per process: registering replaces a type's entry, which live components point at.
  static const bool registered = [] {
    RegisterAudioManager();
    RegisterGameLoader();
    RegisterRotationFloat();
    RegisterStagePool();
    RegisterStagePoolManager();
    RegisterLanguageImage();
    RegisterLanguageRichText();
    RegisterLanguageText();
    RegisterGCoroutineMono();
    RegisterTimerObject();
    RegisterAlert();
    RegisterAlertLoading();
    RegisterAlertOK();
    RegisterCanvasFix();
    RegisterDialog();
    RegisterDialogFix();
    RegisterDialogShowHideBaseAnim();
    RegisterDialogShowHideScaleAnim();
    RegisterTableView();
    RegisterTableViewCell();
    RegisterUIMask();
    return true;
  }();
  (void)registered;
}

}  // namespace ZembraFramework
