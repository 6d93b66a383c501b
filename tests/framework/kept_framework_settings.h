#pragma once
#include <string>

#include "framework/core/framework_config.h"
#include "tests/support/restore_setting.h"

namespace ZembraFramework {

// The framework settings the cases change, put back as a case ends so that the
// next case in the same process starts from the shipped values.
struct KeptFrameworkSettings {
  Testing::RestoreSetting<std::string> baseUrl{FrameworkConfig::BaseUrl};
  Testing::RestoreSetting<std::string> dataUrl{FrameworkConfig::DataUrl};
  Testing::RestoreSetting<int> httpTimeout{FrameworkConfig::HttpTimeout};
  Testing::RestoreSetting<Vector2Setting> resolution{FrameworkConfig::ReferenceResolution};
  Testing::RestoreSetting<std::string> alertOkPath{FrameworkConfig::FMAlertOKPath};
  Testing::RestoreSetting<bool> useCamera{FrameworkConfig::UseFMCamera};
  Testing::RestoreSetting<CanvasRenderMode> renderMode{FrameworkConfig::RenderMode};
};

}  // namespace ZembraFramework
