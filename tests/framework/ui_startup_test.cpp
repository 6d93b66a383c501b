/*
 * Starts the framework from a loaded scene or directly through GI, then checks the log order, the
 * persistent objects and the camera the canvases are bound to. The first case compares the logged
 * start-up lines with kFrameworkStartupLines. The other two follow worldCamera on the dialog and
 * alert canvases, once with the framework's own camera and once with a scene's. Log lines lose
 * their channel prefix before they are compared, which lets them match the plain expected texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/localisation/language_manager.h"
#include "framework/ui/alert_manager.h"
#include "framework/ui/dialog_manager.h"
#include "tests/framework/framework_startup_lines.h"
#include "tests/framework/kept_framework_settings.h"
#include "tests/support/test_world.h"

namespace ZembraFramework {
namespace {

class UiStartup : public Testing::TestWorld {
 protected:
  // The framework lines in the order they were logged.
  std::vector<std::string> FrameworkLines() const {
    std::vector<std::string> out;
    for (const std::string& t : log.Texts())
      if (t.rfind("ZBFM.", 0) == 0) out.push_back(t.substr(5));
    return out;
  }
  // True when expected appears in lines in that order, with other lines allowed in between: A, x,
  // B satisfies {A, B}, while B, A does not.
  static bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& e : expected) {
      at = std::find(at, lines.end(), e);
      if (at == lines.end()) return false;
    }
    return true;
  }
  std::vector<std::string> PersistentRoots() const {
    std::vector<std::string> names;
    for (const auto& root : world->PersistentScene().Roots()) names.push_back(root->name);
    return names;
  }
  // Records the values as the fixture is built, before a case can change them.
  KeptFrameworkSettings settings;
};

TEST_F(UiStartup, TheLoadingSceneStartsTheServicesInOrderAndKeepsTheirObjects) {
  // The bootstrap object alone, as the SDK creates it from the game's loading scene.
  assets.Write("Scenes/Bootstrap.scene",
               R"({"objects": [{"name": "GameLoader", "components": [{"type": "GameLoader"}]}]})");
  world->LoadSceneNow("Bootstrap");
  const auto lines = FrameworkLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "ZBFramework Init Start Version: 1.0.7");
  const std::vector<std::string>& expected = Testing::kFrameworkStartupLines;
  const auto completed = std::find(lines.begin(), lines.end(), "ZBFramework Init Completed");
  ASSERT_NE(completed, lines.end());
  std::vector<std::string> startup;
  // Keeps the expected lines up to and including the closing one and skips the rest. Repeats are
  // kept, so a service that started twice would make the lists differ. The step past completed is
  // valid because end() was ruled out above.
  for (auto at = lines.begin(); at != completed + 1; ++at)
    if (std::find(expected.begin(), expected.end(), *at) != expected.end()) startup.push_back(*at);
  EXPECT_EQ(startup, expected) << ::testing::PrintToString(lines);
  // The filter above would hide this line, so its absence is checked on the full list.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "CameraManager init"), 0);

  world->Step();
  const auto roots = PersistentRoots();
  for (const char* name :
       {"GameLoader", "GCoroutineMono", "DialogCanvas", "AlertCanvas", "StagePoolManager", "AudioManager"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::find(roots.begin(), roots.end(), name), roots.end()) << ::testing::PrintToString(roots);
  }
  EXPECT_EQ(std::find(roots.begin(), roots.end(), "FMCamera"), roots.end());
}

TEST_F(UiStartup, WithTheFrameworkCameraTheCanvasesRenderThroughIt) {
  // Must come before the start-up, which sets up the camera ahead of the dialogs.
  FrameworkConfig::UseFMCamera = true;
  GI::EnsureStarted();
  const auto lines = FrameworkLines();
  EXPECT_TRUE(InOrder(lines, {"CameraManager init", "DialogManager init"}));
  Engine::Camera* camera = GI::Camera();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.4f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 300);
  EXPECT_FLOAT_EQ(camera->depth, 10);
  // Bit 5 alone, a mask of 32, so the camera draws a single layer.
  EXPECT_EQ(camera->cullingMask, 1 << 5);
  EXPECT_EQ(camera->GetTransform().Position(), (Engine::Vector3{0, 1, -10}));
  EXPECT_EQ(GI::DialogMgr().DialogCanvas()->worldCamera.Get(), camera);
  EXPECT_EQ(GI::Alert().AlertCanvas()->worldCamera.Get(), camera);
  EXPECT_EQ(&GI::Alert(), &GI::AlertMgr());
}

TEST_F(UiStartup, AfterASceneLoadTheCanvasesBindToTheNewMainCamera) {
  assets.Write("Scenes/Level.scene", R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
  GI::EnsureStarted();
  // The canvas starts unbound, which shows that the binding checked below comes from the scene
  // load.
  EXPECT_EQ(GI::DialogMgr().DialogCanvas()->worldCamera.Get(), nullptr);
  world->LoadSceneNow("Level");
  Engine::Camera* main = Engine::Camera::Main();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(GI::DialogMgr().DialogCanvas()->worldCamera.Get(), main);
  EXPECT_EQ(GI::Alert().AlertCanvas()->worldCamera.Get(), main);
}

}  // namespace
}  // namespace ZembraFramework
