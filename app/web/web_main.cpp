// The browser build's program: the game on a page, with the web backends. The
// page (app/web/page/index.html) loads it; the stand-in backend that serves
// the page answers the SDK on the same origin.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/boot.h"
#include "app/boot/page_query.h"
#include "app/boot/screen_layout.h"
#include "app/boot/web_backends.h"
#include "app/bot/playthrough.h"
#include "app/scenario/scenario_runner.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/build_list.h"
#include "engine/ui/screen.h"
#include "engine/web/persistent_folder.h"
#include "engine/web/web_page.h"

namespace {

// clang-format off
// A part of the page's address ("origin", "search"), in memory the caller frees.
EM_JS(char*, zembra_page_location, (const char* part), {
  const value = String(location[UTF8ToString(part)] || "");
  const size = lengthBytesUTF8(value) + 1;
  const text = _malloc(size);
  stringToUTF8(value, text, size);
  return text;
});
EM_JS(void, zembra_page_ready, (), {
  if (Module.onGameReady) Module.onGameReady();
});
// clang-format on

std::string PageLocation(const char* part) {
  char* text = zembra_page_location(part);
  std::string value = text ? text : "";
  std::free(text);
  return value;
}

// Main-thread milliseconds of each frame of level 1, for the page's budget report.
struct FrameTimes {
  std::vector<double> ms;
  double startedAt = -1;          // milliseconds since the page started loading: the game began
  double firstLevelFrameAt = -1;  // and level 1's first frame was drawn
  double readyAt = -1;            // the loading scene was loaded and the frames began
  // The frames before level 1's first: where the start's time goes.
  struct StartFrame {
    double at, ms;
    std::string scene;
  };
  std::vector<StartFrame> startFrames;

  nlohmann::json StartReport() const {
    double sum = 0;
    std::vector<StartFrame> slowest = startFrames;
    for (const StartFrame& f : startFrames) sum += f.ms;
    std::sort(slowest.begin(), slowest.end(), [](const StartFrame& a, const StartFrame& b) { return a.ms > b.ms; });
    slowest.resize(std::min<size_t>(slowest.size(), 5));
    nlohmann::json top = nlohmann::json::array();
    for (const StartFrame& f : slowest) top.push_back({{"at", f.at}, {"ms", f.ms}, {"scene", f.scene}});
    return {{"readyMs", readyAt}, {"frames", startFrames.size()}, {"frameMs", sum}, {"slowest", top}};
  }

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
  std::unique_ptr<Boot::Boot> boot;
  Boot::WebBackends* web = nullptr;  // owned by the boot
  std::unique_ptr<Engine::World> world;
  // The page's steps, call after call: a bot step goes on where the last one stopped.
  std::unique_ptr<Scenario::LiveSteps> steps;
  FrameTimes times;
  double lastFrame = 0;
  // Asked by the page's address: only the runner's steps move the game.
  bool hold = false;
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
  if (!g.world || g.web->Page().Hidden()) return;
  if (g.hold) return Engine::PersistentFolder::EndFrame();
  g.boot->Backends().BeginFrame(*g.world);
  // A phone turned: the canvases and dialogs made from now on take the new shape's layouts.
  Boot::FollowScreenShape(Engine::Screen::Width(), Engine::Screen::Height());
  const double start = emscripten_get_now();
  // Real time between frames, held within bounds so a stall does not throw the game forward.
  const double elapsed = g.lastFrame > 0 ? (start - g.lastFrame) / 1000.0 : 1.0 / 60.0;
  g.lastFrame = start;
  g.world->SetFrameDelta(static_cast<float>(std::clamp(elapsed, 1.0 / 240.0, 1.0 / 15.0)));
  g.world->Step();
  Engine::PersistentFolder::EndFrame();
  const double end = emscripten_get_now();
  if (InLevelOne(*g.world)) {
    if (g.times.firstLevelFrameAt < 0) g.times.firstLevelFrameAt = end;
    g.times.ms.push_back(end - start);
  } else if (g.times.firstLevelFrameAt < 0) {
    g.times.startFrames.push_back({start, end - start, g.world->ActiveScene().name});
  }
}

// The page's choice of the one start-up: the page's backends, the SDK's
// desktop platform as a desktop play with a backend has it (a page has no
// Android side: it logs in to the backend and shows its dialogs itself, and no
// stand-in banner covers the game), the layouts of the page's shape, and the
// backend that served the page.
void Start() {
  Game& g = TheGame();
  g.times.startedAt = emscripten_get_now();
  std::unique_ptr<Boot::WebBackends> backends;
  try {
    backends = std::make_unique<Boot::WebBackends>();
  } catch (const Engine::WebPageError& e) {
    std::cerr << "eater: " << e.what() << "\n";
    return;
  }
  g.web = backends.get();
  Boot::BootSettings settings;
  settings.dataDir = Engine::PersistentFolder::Folder();
  settings.sdk = "desktop";
  Boot::FollowScreenShape(Engine::Screen::Width(), Engine::Screen::Height());
  const Boot::PageQuery query = Boot::ParsePageQuery(PageLocation("search"));
  settings.seed = query.seed;
  g.hold = query.hold;
  settings.backend = {Boot::BackendChoice::Kind::Address, PageLocation("origin")};
  try {
    g.boot = std::make_unique<Boot::Boot>(settings, std::move(backends));
  } catch (const std::exception& e) {
    std::cerr << "eater: the game could not start: " << e.what() << "\n";
    return;
  }
  g.world = g.boot->StartWorld();
  g.world->LoadSceneNow(Engine::BuildList::NameOf(0));
  Scenario::ScenarioOptions stepOptions;
  stepOptions.bot = Bot::MakeStepBot;
  g.steps = std::make_unique<Scenario::LiveSteps>(*g.boot, *g.world, std::move(stepOptions));
  g.times.readyAt = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, 0);
  zembra_page_ready();
}

}  // namespace

// The page's entry for the runner's JSON-lines steps (tests, tools): runs them on
// the live game and answers {"status", "out": [lines], "err"}. With `draw`, the
// steps that ran to their end are followed by one frame that is drawn (as
// `eater play --steps` photographs it), which the page shows once this returns.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eater_run_steps(const char* lines, int draw) {
  Game& g = TheGame();
  nlohmann::json answer;
  if (!g.world || !g.steps) {
    answer = {{"status", 2}, {"out", nlohmann::json::array()}, {"err", "the game has not started"}};
  } else {
    std::istringstream script(lines ? lines : "");
    std::ostringstream out, err;
    g.web->Page().HoldDrawing(true);
    const int status = g.steps->Run(script, out, err);
    g.web->Page().HoldDrawing(false);
    if (status == 0 && draw) {
      g.boot->Backends().BeginFrame(*g.world);
      g.world->Step();
    }
    Engine::PersistentFolder::EndFrame();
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
  report["start"] = g.times.StartReport();
  g.reply = report.dump();
  return g.reply.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void eater_reset_frame_times() { TheGame().times.ms.clear(); }

int main() {
  // Preferences open with the world, so the stored files come back first.
  Engine::PersistentFolder::Mount("/data", Start);
  return 0;
}
