#include "app/bot/playthrough.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/boot/boot.h"
#include "app/boot/headless_backends.h"
#include "app/bot/level_report.h"
#include "app/bot/screenshot_tour.h"
#include "app/scenario/dialog_steps.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "engine/scene/build_list.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"
#include "framework/core/game_loader.h"
#include "framework/ui/dialog.h"
#include "game/boss/boss.h"
#include "game/coins/coins_manager.h"
#include "game/eating/items_manager.h"
#include "game/eating/objects_detector.h"
#include "game/level/game_manager.h"
#include "game/storage/upgrade_keys.h"
#include "game/upgrades/upgrade_manager.h"

namespace Bot {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// Where the bot's finger rests on the joystick, and how far it pushes.
constexpr Vector2 kFingerRest{960, 300};
constexpr float kPush = 60;
// Frames between choosing a target, and the frames a target may go unreached.
constexpr int kRetargetFrames = 6;
constexpr int kGiveUpFrames = 90;
// Progress checks while steering: an eater that moved less than this is stuck
// (an obstacle between it and its target) and sidesteps for a while.
constexpr int kProgressFrames = 30;
constexpr float kStuckDistance = 1.0f;
constexpr int kSidestepFrames = 24;
constexpr size_t kSkippedKept = 16;
// Frames to let a scene settle before pressing its first button.
constexpr int kSettleFrames = 30;
constexpr int kDialogCheckFrames = 15;
// How long an answered dialog may take to close before the bot presses again.
constexpr int kAnswerPatienceFrames = 120;

// Build index 0 is the scene Start loads first, so it does not count as a level, and the boss
// scene is ruled out by name.
bool IsLevel(const Engine::Scene& scene) { return scene.buildIndex >= 1 && scene.name != "Boss"; }

// One number to compare bodies of different shapes by: bounds of 2 x 2 x 1 give 3.
float Diagonal(const Engine::Collider& collider) { return collider.Bounds().Size().Magnitude(); }

class Playthrough {
 public:
  Playthrough(const PlaythroughOptions& options, Boot::Boot& boot, std::ostream& out)
      : options(options), boot(boot), out(out) {}
  // Plays on in a world that is already running, from the scene it shows.
  Playthrough(const PlaythroughOptions& options, Boot::Boot& boot, Engine::World& running, std::ostream& out)
      : options(options), boot(boot), out(out), world(&running) {}

  int Run() {
    Start();
    const int timeoutFrames = static_cast<int>(options.levelTimeoutSeconds / boot.Settings().dt);
    int framesThisLevel = 0;
    while (static_cast<int>(reports.size()) < options.levels && !boot.Backends().CloseRequested()) {
      boot.Backends().BeginFrame(*world);
      Decide();
      if (options.beforeFrame) options.beforeFrame();
      world->Step(1);
      if (options.afterFrame) options.afterFrame();
      if (++framesThisLevel > timeoutFrames) {
        out << nlohmann::json{{"error", "level did not end"}, {"level", reports.size()}}.dump() << '\n';
        break;
      }
      if (reportedThisFrame) {
        framesThisLevel = 0;
        reportedThisFrame = false;
      }
    }
    if (options.finished) options.finished(*world);
    boot.Quit(*world);
    PrintSummary();
    return static_cast<int>(reports.size()) >= options.levels ? 0 : 1;
  }

  // One frame's moves for a world someone else steps.
  void Moves() { Decide(); }
  int LevelsEnded() const { return static_cast<int>(reports.size()); }

 private:
  enum class Phase { Loading, LevelStart, Steering, BossStart, Fighting, Claimed, Leaving };

  void Start() {
    ownedWorld = boot.StartWorld();
    world = ownedWorld.get();
    if (options.started) options.started(*world);
    world->LoadSceneNow(Engine::BuildList::NameOf(0));
    if (!options.screenshotDir.empty())
      tour = std::make_unique<ScreenshotTour>(
          options.screenshotDir, boot.Settings().dt, [this](const std::string& path) { Click(path); },
          [](const std::filesystem::path& file) { Engine::RenderSystem::Current().RequestCapture(file); },
          [this] { AnswerTop("OK"); });
  }

  // The bot's finger, through the input backend the boot chose.
  void Press(Engine::InputEvent::Kind kind, Vector2 at) { boot.Backends().Inject(*world, {kind, at, {}}); }
  void PointerDown(Vector2 at) { Press(Engine::InputEvent::Kind::PointerDown, at); }
  void PointerMove(Vector2 at) { Press(Engine::InputEvent::Kind::PointerMove, at); }
  void PointerUp(Vector2 at) { Press(Engine::InputEvent::Kind::PointerUp, at); }

  // True while the screenshot tour, when there is one, takes this frame.
  bool Photographed(ScreenshotTour::Moment moment) { return tour && tour->Take(moment); }

  // The inputs for the coming frame, by what the screen shows.
  void Decide() {
    ++phaseFrames;
    // While the tour is at a moment, a dialog on screen is one it opened to photograph.
    if (!(tour && tour->Busy()) && AnswerDialogs()) return;
    const Engine::Scene& scene = world->ActiveScene();
    switch (phase) {
      case Phase::Loading:
      case Phase::Leaving:
        if (IsLevel(scene))
          Enter(Phase::LevelStart);
        else
          Photographed(ScreenshotTour::Moment::Loading);
        break;
      case Phase::LevelStart:
        if (phaseFrames > kSettleFrames && Photographed(ScreenshotTour::Moment::LevelStart)) break;
        if (phaseFrames > kSettleFrames && !BuyUpgrade()) {
          Click("Canvas/StartPanel/StartButton");
          Enter(Phase::Steering);
        }
        break;
      case Phase::Steering:
        if (scene.name == "Boss") {
          LiftFinger();
          Enter(Phase::BossStart);
        } else if (TimeIsUp()) {
          LiftFinger();
          Photographed(ScreenshotTour::Moment::TimeUp);
        } else if (!Photographed(ScreenshotTour::Moment::Playing) &&
                   !(Grew() && Photographed(ScreenshotTour::Moment::Growing))) {
          Steer();
        }
        break;
      case Phase::BossStart:
        if (phaseFrames > kSettleFrames) {
          RecordLevel();
          Click("Canvas/FightButton");
          Enter(Phase::Fighting);
        }
        break;
      case Phase::Fighting:
        if (!Photographed(ScreenshotTour::Moment::Fighting)) Fight();
        break;
      case Phase::Claimed:
        if (scene.name != "Boss") {
          Report();
          Enter(Phase::Leaving);
          Decide();
        }
        break;
    }
  }

  void Enter(Phase next) {
    phase = next;
    phaseFrames = 0;
  }

  // A dialog on top (consent, a notice, an ad's stand-in) is answered as a player who agrees
  // would. Looked for a few times a second: a person takes that long to notice one too. An
  // answered dialog is given time to close: pressing again would start its closing over.
  bool AnswerDialogs() {
    if (++dialogCheck % kDialogCheckFrames != 0) return dialogOpen;
    const auto open = Scenario::OpenDialogs(*world);
    dialogOpen = !open.empty();
    if (!dialogOpen) return false;
    if (open.front() == answered.Get() && dialogCheck - answeredAt < kAnswerPatienceFrames) return true;
    answered = open.front();
    answeredAt = dialogCheck;
    try {
      Scenario::AnswerDialog(*world, "OK");
    } catch (const std::exception&) {
      Scenario::AnswerDialog(*world, "Cancel");
    }
    return true;
  }

  // Taps a button of the top-most dialog; none there is said in the log, not thrown.
  void AnswerTop(const std::string& answer) {
    try {
      Scenario::AnswerDialog(*world, answer);
    } catch (const std::exception& e) {
      Engine::Log::Warning(std::string("bot: no dialog to answer: ") + e.what());
    }
  }

  // A missing or inactive button is passed over silently, and callers change phase whether or not
  // a click was queued.
  void Click(const std::string& path) {
    if (GameObject* button = world->FindByPath(path); button && button->ActiveInHierarchy())
      Engine::UIEvents::Current().QueueClick(*button);
  }
  bool Shown(const std::string& path) const {
    const GameObject* object = world->FindByPath(path);
    return object && object->ActiveInHierarchy();
  }

  // One affordable upgrade per frame, size first, while the coins last.
  bool BuyUpgrade() {
    const UpgradeManager* upgrades = world->FindFirst<UpgradeManager>();
    const CoinsManager* wallet = CoinsManager::Instance();
    if (!upgrades || !wallet) return false;
    const bool sizeOpen = !Engine::Preferences::HasKey(UpgradeKeys::SizeMax);
    const bool timeOpen = !Engine::Preferences::HasKey(UpgradeKeys::TimeMax);
    if (sizeOpen && wallet->collectedMoney >= upgrades->sizePrice && upgrades->sizePrice != boughtAt) {
      boughtAt = upgrades->sizePrice;
      Click("Canvas/StartPanel/UpgradeButtons/SizeButton");
      return true;
    }
    if (timeOpen && wallet->collectedMoney >= upgrades->timePrice && upgrades->timePrice != boughtTimeAt) {
      boughtTimeAt = upgrades->timePrice;
      Click("Canvas/StartPanel/UpgradeButtons/TimeButton");
      return true;
    }
    return false;
  }

  bool TimeIsUp() const {
    const GameObject* timeUp = timeUpPanel.Get();
    return timeUp && timeUp->ActiveInHierarchy();
  }

  // The eater has grown since the level started (a growth moment's picture waits for it).
  bool Grew() const {
    const GameObject* eater = player.Get();
    return eater && eater->GetTransform().LocalScale().x > startScale * 1.01f;
  }

  void Steer() {
    if (phaseFrames == 1) FindLevelObjects();
    GameObject* eater = player.Get();
    if (!eater) return;
    if (!fingerDown) {
      PointerDown(kFingerRest);
      fingerDown = true;
      return;
    }
    const Vector3 at = eater->GetTransform().Position();
    if (phaseFrames % kProgressFrames == 0) CheckProgress(at);
    if (sidestep > 0) {
      --sidestep;
      return PointerMove({kFingerRest.x + kPush * sidestepDirection.x, kFingerRest.y + kPush * sidestepDirection.y});
    }
    if (phaseFrames % kRetargetFrames == 0 || !target) PickTarget(*eater);
    GameObject* item = target.Get();
    if (!item) return PointerMove(kFingerRest);
    const Vector3 to = item->GetTransform().Position() - at;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (flat <= std::numeric_limits<float>::epsilon()) return;
    PointerMove({kFingerRest.x + kPush * to.x / flat, kFingerRest.y + kPush * to.z / flat});
  }

  void FindLevelObjects() {
    player = world->Find("Player");
    if (const GameObject* eater = player.Get()) startScale = eater->GetTransform().LocalScale().x;
    itemsRoot = world->Find("Items");
    timeUpPanel = world->FindByPath("Canvas/TimeUpPanel");
  }

  // Stuck against something: give up the target and step aside, turning a
  // quarter from where it was heading.
  void CheckProgress(Vector3 at) {
    const Vector3 moved = at - lastCheck;
    lastCheck = at;
    // Squares are compared to save a root. Without a target, standing still is expected and does
    // not count as stuck.
    if (moved.x * moved.x + moved.z * moved.z >= kStuckDistance * kStuckDistance || !target) return;
    Skip(target);
    const GameObject* item = target.Get();
    const Vector3 to = item ? item->GetTransform().Position() - at : Vector3{1, 0, 0};
    // The floor keeps the division below finite when the item is right at the eater's position.
    const float flat = std::max(std::sqrt(to.x * to.x + to.z * to.z), 1e-3f);
    // Sides alternate from one sidestep to the next, so if one way round is blocked the other is
    // tried.
    const float side = (++sidesteps % 2 == 0) ? 1.0f : -1.0f;
    // Swapping the two parts and negating one turns the heading a quarter. Heading (3, 4) gives
    // (0.8, -0.6) when side is -1 and (-0.8, 0.6) when it is 1.
    sidestepDirection = {-side * to.z / flat, side * to.x / flat};
    // Shorter than the progress interval, so the sidestep is over and a new target chosen before
    // the next check.
    sidestep = kSidestepFrames;
    target = {};
  }

  void Skip(const Engine::Ref<GameObject>& item) {
    if (skipped.size() == kSkippedKept) skipped.erase(skipped.begin());
    skipped.push_back(item);
  }
  bool IsSkipped(const GameObject& item) const {
    for (const auto& s : skipped)
      if (s.Get() == &item) return true;
    return false;
  }

  // The level's items do not move (static colliders): where each lies and how
  // big it is are read once, and a choice only reads this list. It is sorted by
  // size, so a choice reads only the items the eater is big enough to swallow.
  struct Candidate {
    Engine::Ref<GameObject> item;
    float x = 0, z = 0;
    float diagonal = 0;
    int order = 0;  // its place among the items: of two as near, the first is chosen
    bool eaten = false;
  };
  void ListCandidates(GameObject& items) {
    candidates.clear();
    Engine::Transform& list = items.GetTransform();
    for (int i = 0; i < list.ChildCount(); ++i) {
      GameObject& item = list.GetChild(i)->GetGameObject();
      if (item.IsDestroyed()) continue;
      const Engine::Collider* body = item.GetComponentInChildren<Engine::Collider>();
      if (!body) continue;
      const Vector3 at = item.GetTransform().Position();
      float diagonal = Diagonal(*body);
      // An item of no known size is never too big, as a comparison with it says.
      if (std::isnan(diagonal)) diagonal = -std::numeric_limits<float>::infinity();
      candidates.push_back({&item, at.x, at.z, diagonal, static_cast<int>(candidates.size())});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.diagonal < b.diagonal; });
    listedFrom = &items;
    listedChildren = list.ChildCount();
  }

  // The nearest item smaller than the eater; one chased too long is passed over.
  void PickTarget(GameObject& eater) {
    if (target && ++chasedFrames > kGiveUpFrames) {
      Skip(target);
      target = {};
    }
    const Engine::Collider* mouth = eater.GetComponent<Engine::Collider>();
    GameObject* items = itemsRoot.Get();
    if (!mouth || !items) return;
    // Eaten items only leave the list; one that came in since means reading it again.
    if (listedFrom != items || items->GetTransform().ChildCount() > listedChildren) ListCandidates(*items);
    const float size = Diagonal(*mouth);
    const auto smaller = std::isnan(size)
                             ? candidates.end()
                             : std::lower_bound(candidates.begin(), candidates.end(), size,
                                                [](const Candidate& c, float s) { return c.diagonal < s; });
    const Vector3 at = eater.GetTransform().Position();
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    int bestOrder = 0;
    for (auto c = candidates.begin(); c != smaller; ++c) {
      if (c->eaten) continue;
      const float dx = c->x - at.x, dz = c->z - at.z;
      const float distance = dx * dx + dz * dz;
      if (!(distance < bestDistance || (best && distance == bestDistance && c->order < bestOrder))) continue;
      GameObject* item = c->item.Get();
      if (!item || item->IsDestroyed()) {
        // Eaten: never a choice again, and the ones near the eater are the ones eaten.
        c->eaten = true;
        continue;
      }
      if (IsSkipped(*item)) continue;
      bestDistance = distance;
      bestOrder = c->order;
      best = item;
    }
    if (best != target.Get()) chasedFrames = 0;
    target = best;
  }

  void LiftFinger() {
    if (!fingerDown) return;
    PointerUp(kFingerRest);
    fingerDown = false;
    target = {};
    skipped.clear();
    sidestep = 0;
  }

  void RecordLevel() {
    // A fresh record, so no outcome from the level before carries over; without a Boss, bossHealth
    // stays 0.
    current = LevelReport{};
    current.level = Engine::Preferences::GetInt("Level", 0);
    current.eaten = ItemsManager::EatenCount();
    current.score = ZembraFramework::GameLoader::attackNun;
    if (const Boss* boss = world->FindFirst<Boss>()) current.bossHealth = boss->GetHp();
  }

  void Fight() {
    if (Shown("Canvas/WinPanel")) {
      current.outcome = "won";
      if (Photographed(ScreenshotTour::Moment::Won)) {
        phaseFrames = 0;
        return;
      }
      // Every third win is doubled by a video: the wins so far count, not the levels played.
      const bool doubled = WinsSoFar() % 3 == 2;
      if (phaseFrames > kSettleFrames) {
        current.doubled = doubled;
        Click(doubled ? "Canvas/WinPanel/DoubleButton" : "Canvas/WinPanel/ClaimButton");
        Enter(Phase::Claimed);
      }
    } else if (Shown("Canvas/RetryPanel")) {
      current.outcome = "lost";
      if (phaseFrames > kSettleFrames) {
        Click("Canvas/RetryPanel/RetryButton");
        Enter(Phase::Claimed);
      }
    } else {
      phaseFrames = 0;
    }
  }

  void Report() {
    current.coins = Engine::Preferences::GetInt(CoinsManager::MoneyKey, 0);
    reports.push_back(current);
    reportedThisFrame = true;
    boughtAt = boughtTimeAt = 0;
    out << nlohmann::json{{"level", current.level},     {"eaten", current.eaten},
                          {"score", current.score},     {"bossHealth", current.bossHealth},
                          {"outcome", current.outcome}, {"doubled", current.doubled},
                          {"coins", current.coins}}
               .dump()
        << std::endl;
  }

  int WinsSoFar() const {
    int won = 0;
    for (const LevelReport& r : reports) won += r.outcome == "won";
    return won;
  }

  void PrintSummary() {
    int eaten = 0;
    for (const LevelReport& r : reports) eaten += r.eaten;
    const int won = WinsSoFar();
    out << nlohmann::json{{"summary",
                           {{"levels", reports.size()},
                            {"won", won},
                            {"eaten", eaten},
                            {"coins", Engine::Preferences::GetInt(CoinsManager::MoneyKey, 0)},
                            {"storedLevel", Engine::Preferences::GetInt("Level", 0)},
                            {"frames", Engine::Time::FrameCount()}}}}
               .dump()
        << std::endl;
  }

  const PlaythroughOptions& options;
  Boot::Boot& boot;
  std::ostream& out;
  std::unique_ptr<Engine::World> ownedWorld;
  Engine::World* world = nullptr;
  std::unique_ptr<ScreenshotTour> tour;
  Phase phase = Phase::Loading;
  int phaseFrames = 0;
  bool fingerDown = false;
  Engine::Ref<GameObject> target;
  std::vector<Engine::Ref<GameObject>> skipped;
  // The level scene's objects the bot looks at every frame.
  Engine::Ref<GameObject> player;
  Engine::Ref<GameObject> itemsRoot;
  std::vector<Candidate> candidates;
  const GameObject* listedFrom = nullptr;
  int listedChildren = 0;
  Engine::Ref<GameObject> timeUpPanel;
  float startScale = 1;
  int dialogCheck = 0;
  bool dialogOpen = false;
  Engine::Ref<ZembraFramework::Dialog> answered;
  int answeredAt = 0;
  Vector3 lastCheck;
  Vector2 sidestepDirection;
  int sidestep = 0;
  // Only its parity matters: it picks the side of the next sidestep.
  int sidesteps = 0;
  int chasedFrames = 0;
  int boughtAt = 0;
  int boughtTimeAt = 0;
  LevelReport current;
  std::vector<LevelReport> reports;
  bool reportedThisFrame = false;
};

// The bot of the runner's bot steps: the playthrough's moves in a world the runner
// steps. Its level lines are held until they are handed to the step's output.
class StepBot : public Scenario::BotPlayer {
 public:
  StepBot(Boot::Boot& boot, Engine::World& world) : playthrough(options, boot, world, printed) {}
  void Decide(std::ostream& out) override {
    playthrough.Moves();
    if (printed.tellp() > 0) {
      out << printed.str();
      printed.str("");
    }
  }
  int LevelsEnded() const override { return playthrough.LevelsEnded(); }

 private:
  // The playthrough holds both: declared first.
  PlaythroughOptions options;
  std::ostringstream printed;
  Playthrough playthrough;
};

}  // namespace

std::unique_ptr<Scenario::BotPlayer> MakeStepBot(Boot::Boot& boot, Engine::World& world) {
  return std::make_unique<StepBot>(boot, world);
}

int RunPlaythrough(const PlaythroughOptions& options, Boot::Boot& boot, std::ostream& out, std::ostream&) {
  Playthrough playthrough(options, boot, out);
  return playthrough.Run();
}

int RunPlaythrough(const PlaythroughOptions& options, std::ostream& out, std::ostream& err) {
  // Quiet: the progress lines are what a headless play shows.
  Engine::Log::SetStandardErrorSink(false);
  Boot::Boot boot(options.boot, std::make_unique<Boot::HeadlessBackends>());
  const int status = RunPlaythrough(options, boot, out, err);
  Engine::Log::SetStandardErrorSink(true);
  return status;
}

}  // namespace Bot
