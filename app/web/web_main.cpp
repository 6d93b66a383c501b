// The browser build's program: the game on a page, with the web backends. The
// page (app/web/shell/index.html) loads it; the stand-in backend that serves
// the page answers the SDK on the same origin.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/backend_settings.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/build_list.h"
#include "engine/web/persistent_folder.h"
#include "engine/web/web_page.h"
#include "game/game_registration.h"
#include "sdk/core/sdk_config.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "sdk/platforms/editor/zb_editor.h"

namespace {

// clang-format off
EM_JS(char*, zembra_page_origin, (), {
  const origin = location.origin;
  const size = lengthBytesUTF8(origin) + 1;
  const text = _malloc(size);
  stringToUTF8(origin, text, size);
  return text;
});
EM_JS(void, zembra_page_ready, (), {
  if (Module.onGameReady) Module.onGameReady();
});
// clang-format on

// Main-thread milliseconds of each frame of level 1, for the page's budget report.
struct FrameTimes {
  std::vector<double> ms;
  double startedAt = -1;          // milliseconds since the page started loading: the game began
  double firstLevelFrameAt = -1;  // and level 1's first frame was drawn

  nlohmann::json Report() const {
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : sorted) sum += v;
    auto at = [&](double q) {
      return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
    };
    return {{"startedMs", startedAt},
            {"firstLevelFrameMs", firstLevelFrameAt},
            {"frames", sorted.size()},
            {"meanMs", sorted.empty() ? 0.0 : sum / static_cast<double>(sorted.size())},
            {"p50Ms", at(0.5)},
            {"p95Ms", at(0.95)},
            {"maxMs", sorted.empty() ? 0.0 : sorted.back()}};
  }
};

struct Game {
  std::unique_ptr<Engine::WebPage> page;
  std::unique_ptr<Engine::World> world;
  FrameTimes times;
  double lastFrame = 0;
  std::string reply;  // the last answer handed to the page
};

Game& TheGame() {
  static Game game;
  return game;
}

bool InLevelOne(Engine::World& world) {
  const Engine::Scene& scene = world.ActiveScene();
  return scene.buildIndex == 1 && scene.name != "Boss";
}

void Frame() {
  Game& g = TheGame();
  if (!g.world || g.page->Hidden()) return;
  g.page->PumpEvents();
  const double start = emscripten_get_now();
  // Real time between frames, held within bounds so a stall does not throw the game forward.
  const double elapsed = g.lastFrame > 0 ? (start - g.lastFrame) / 1000.0 : 1.0 / 60.0;
  g.lastFrame = start;
  g.world->SetFrameDelta(static_cast<float>(std::clamp(elapsed, 1.0 / 240.0, 1.0 / 15.0)));
  g.world->Step();
  Engine::PersistentFolder::EndFrame();
  if (InLevelOne(*g.world)) {
    const double end = emscripten_get_now();
    if (g.times.firstLevelFrameAt < 0) g.times.firstLevelFrameAt = end;
    g.times.ms.push_back(end - start);
  }
}

void Start() {
  Game& g = TheGame();
  g.times.startedAt = emscripten_get_now();
  try {
    g.page = std::make_unique<Engine::WebPage>("#canvas");
  } catch (const Engine::WebPageError& e) {
    std::cerr << "eater: " << e.what() << "\n";
    return;
  }
  // The SDK talks to the backend that served the page.
  char* origin = zembra_page_origin();
  try {
    Scenario::UseBackend(origin);
  } catch (const std::exception& e) {
    std::cerr << "eater: no backend at " << origin << ": " << e.what() << "\n";
  }
  std::free(origin);
  RegisterGameComponents();
  Engine::WorldSettings settings{Engine::PersistentFolder::Folder(), 1.0f / 60.0f,
                                 [&g] { return g.page->MakeInputBackend(); }, std::nullopt};
  g.world = std::make_unique<Engine::World>(settings);
  g.page->Attach(*g.world);
  // A page has no Android side: the SDK runs its own platform, which logs in to
  // the backend and shows its dialogs and ads itself. The loading scene turns
  // it off for the phone build as it is created; it is turned back on each time.
  ZembraSDK::DesktopNativeSdk::Install();
  ZembraSDK::RegisterEditorPlatform();
  ZembraSDK::SDKConfig::AddEditorComponent = true;
  g.world->sceneLoaded.Subscribe([](Engine::Scene&) { ZembraSDK::SDKConfig::AddEditorComponent = true; });
  g.world->LoadSceneNow(Engine::BuildList::NameOf(0));
  emscripten_set_main_loop(Frame, 0, 0);
  zembra_page_ready();
}

}  // namespace

// The page's entry for the runner's JSON-lines steps (tests, tools): runs them on
// the live game and answers {"status", "out": [lines], "err"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eater_run_steps(const char* lines) {
  Game& g = TheGame();
  nlohmann::json answer;
  if (!g.world) {
    answer = {{"status", 2}, {"out", nlohmann::json::array()}, {"err", "the game has not started"}};
  } else {
    std::istringstream script(lines ? lines : "");
    std::ostringstream out, err;
    g.page->HoldDrawing(true);
    const int status = Scenario::RunSteps(*g.world, script, out, err);
    g.page->HoldDrawing(false);
    // The frames the steps ran are not the player's; the next real frame starts afresh.
    g.lastFrame = 0;
    nlohmann::json printed = nlohmann::json::array();
    std::istringstream outLines(out.str());
    for (std::string line; std::getline(outLines, line);)
      if (!line.empty()) printed.push_back(nlohmann::json::parse(line, nullptr, false));
    answer = {{"status", status}, {"out", printed}, {"err", err.str()}};
  }
  g.reply = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return g.reply.c_str();
}

// Budgets the page reports: when level 1 first showed, and its frames' main-thread time.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eater_stats() {
  Game& g = TheGame();
  nlohmann::json report = g.times.Report();
  report["storeWrites"] = Engine::PersistentFolder::Writes();
  g.reply = report.dump();
  return g.reply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void eater_reset_frame_times() { TheGame().times.ms.clear(); }

int main() {
  // Preferences open with the world, so the stored files come back first.
  Engine::PersistentFolder::Mount("/data", Start);
  return 0;
}
