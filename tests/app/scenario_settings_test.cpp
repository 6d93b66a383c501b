/*
 * Feeds small JSON scripts to RunScenario and checks how a settings step changes the static build
 * settings of the SDK and the framework. The fixture writes each script to a temporary folder,
 * runs it on the Loading scene with a separate data folder, and hands back the exit status and the
 * error text. A good step must leave its values in the statics after the run; a bad one must end
 * with status 2, a message naming the trouble, and IsPrivacy still false.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "framework/core/framework_config.h"
#include "sdk/core/channels/android_config.h"
#include "sdk/core/sdk_config.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

class ScenarioSettings : public ::testing::Test {
 protected:
  // The script goes through a file because the options take it by path. Both output streams are
  // captured, but only the error text is handed back, and only when err is given.
  int Run(const std::string& script, std::string* err = nullptr) {
    ScenarioOptions options;
    options.scene = "Loading";
    options.boot.dataDir = data.Path();
    options.script = dir.Write("script.jsonl", script);
    std::ostringstream out, errors;
    const int status = RunScenario(options, out, errors);
    if (err) *err = errors.str();
    return status;
  }
  Testing::TempDir data, dir;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(ScenarioSettings, SetsTheNamedBuildSettings) {
  ASSERT_EQ(Run(R"({"settings": {"AndroidConfig.IsPrivacy": true, "FrameworkConfig.ReferenceResolution": [1080, 1920],)"
                R"( "FrameworkConfig.DataUrl": "http://127.0.0.1:9/", "SDKConfig.CustomPrivacy": "http://x/p.txt"}})"
                "\n{\"frames\": 1}\n"),
            0);
  EXPECT_TRUE(ZembraSDK::AndroidConfig::IsPrivacy);
  EXPECT_EQ(ZembraFramework::FrameworkConfig::ReferenceResolution.x, 1080);
  EXPECT_EQ(ZembraFramework::FrameworkConfig::ReferenceResolution.y, 1920);
  EXPECT_EQ(ZembraFramework::FrameworkConfig::DataUrl, "http://127.0.0.1:9/");
  EXPECT_EQ(ZembraSDK::SDKConfig::CustomPrivacy, "http://x/p.txt");
}

// In the first case a valid IsPrivacy stands before the unknown name. A runner that applied
// entries as it read them would leave IsPrivacy true there, which the last check of the loop would
// catch.
TEST_F(ScenarioSettings, AnUnknownNameOrAWrongValueStopsTheRunAndSetsNothing) {
  struct Case {
    const char* name;
    std::string line;
    // Only a part of the message, looked for anywhere in the error text, so the list of known
    // names may go on after its first entry.
    std::string error;
  };
  const Case cases[] = {
      {"unknown name", R"({"settings": {"AndroidConfig.IsPrivacy": true, "AndroidConfig.Secret": 1}})",
       "script line 1: unknown setting \"AndroidConfig.Secret\" (known: FrameworkConfig.BaseUrl"},
      {"text for a switch", R"({"settings": {"AndroidConfig.IsPrivacy": "yes"}})",
       "script line 1: setting \"AndroidConfig.IsPrivacy\" must be true or false"},
      {"a number for a text", R"({"settings": {"FrameworkConfig.BaseUrl": 8080}})",
       "script line 1: setting \"FrameworkConfig.BaseUrl\" must be a string"},
      {"a resolution of one number", R"({"settings": {"FrameworkConfig.ReferenceResolution": [1080]}})",
       "script line 1: setting \"FrameworkConfig.ReferenceResolution\" must be [width, height], both positive"},
      {"a negative resolution", R"({"settings": {"FrameworkConfig.ReferenceResolution": [1080, -1]}})",
       "must be [width, height], both positive"},
      {"not an object", R"({"settings": ["AndroidConfig.IsPrivacy"]})", "\"settings\" must be an object"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string err;
    EXPECT_EQ(Run(c.line + "\n", &err), 2);
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    EXPECT_FALSE(ZembraSDK::AndroidConfig::IsPrivacy) << "a refused step applies none of its settings";
  }
}

}  // namespace
}  // namespace Scenario
