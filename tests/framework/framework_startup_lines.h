#pragma once
#include <string>
#include <vector>

namespace Testing {

// The framework channel's start-up lines, in the order the services start
// (the language and scene managers log none of their own).
inline const std::vector<std::string> kFrameworkStartupLines = {"ZBFramework Init Start Version: 1.0.7",
                                                                "CoroutineManager init",
                                                                "TimerManager.init",
                                                                "HttpManager init",
                                                                "DialogManager init",
                                                                "AlertManager init",
                                                                "StageObjectPoolManager init",
                                                                "SpriteManager init",
                                                                "ConfigReader init",
                                                                "AssetsManager init",
                                                                "ZBFramework Init Completed"};

}  // namespace Testing
