// The F1 overlay shows the log's Chinese lines in a font that has their characters.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/log/log.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

class DevOverlayFontTest : public WindowTest {
 protected:
  static void PressF1() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_F1;
    event.key.keysym.scancode = SDL_SCANCODE_F1;
    SDL_PushEvent(&event);
  }
  static bool OverlayHas(ImWchar c) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    return !atlas.Fonts.empty() && atlas.Fonts[0]->FindGlyphNoFallback(c) != nullptr;
  }
};

TEST_F(DevOverlayFontTest, ChineseLogLinesGetTheirGlyphsOnceTheOverlayIsShown) {
  AddMainCamera({0, 0, 0, 1});
  Engine::Log::Info("ZB.失败 关卡");
  Step(2);
  EXPECT_FALSE(OverlayHas(u'失')) << "nothing is loaded while the overlay is hidden";
  PressF1();
  Step(3);
  ASSERT_TRUE(window->OverlayVisible());
  for (const ImWchar c : {u'失', u'败', u'关', u'卡', u'Z', u'.'}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_TRUE(OverlayHas(c));
  }
  // A line that comes later brings its own characters with it.
  Engine::Log::Info("boss血量");
  Step(2);
  EXPECT_TRUE(OverlayHas(u'血'));
  EXPECT_TRUE(OverlayHas(u'量'));
}

}  // namespace
}  // namespace Testing
