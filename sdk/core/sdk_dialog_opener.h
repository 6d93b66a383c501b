#pragma once
#include <functional>
#include <string>

#include "framework/ui/ui_result.h"

namespace ZembraSDK {

// Opens one of the SDK's dialogs through the dialog manager; `done`, when
// given, receives its result as it closes (anything but a boxed UIResult
// counts as None). False, and the SDK log line `operation` + ".fail ...", when
// it cannot open: its asset is missing or a dialog of that path is open.
bool OpenSDKDialog(const std::string& operation, const std::string& path,
                   std::function<void(ZembraFramework::UIResult)> done = {});

}  // namespace ZembraSDK
