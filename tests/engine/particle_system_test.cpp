/*
 * Runs particle effects in a small test world, one frame at a time, and checks what they hold
 * afterwards. An effect is set up while its object is inactive and wakes when that is switched on;
 * particles then come from Emit, or from Play with its bursts and rate. Step moves the world's
 * clock, which ages, moves and removes them. The last tests cover the list that drawing goes by
 * and effects set up from prefab files with values far out of range.
 */
#include "engine/anim/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/anim/particle_registry.h"
#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

// Gives each test a fresh world and a helper that makes an effect ready to use, with a fixed seed
// so that its random values are the same in each run.
class Particles : public Testing::TestWorld {
 protected:
  // An effect that emits only when asked, its particles living exactly `life` seconds.
  ParticleSystem* Effect(float life = 0.5f, int capacity = 200, std::uint32_t seed = 7) {
    GameObject* object = world->CreateObject("Effect");
    object->GetTransform().SetPosition({1, 2, 3});
    // Set up before it wakes, as a scene's fields are.
    object->SetActive(false);
    auto* fx = object->AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    // Equal ends leave no room for chance, so a test can work out the frame by which its particles
    // are gone.
    fx->startLifetimeMin = fx->startLifetimeMax = life;
    fx->SetMaxParticles(capacity);
    fx->Seed(seed);
    object->SetActive(true);
    return fx;
  }
};

TEST_F(Particles, EmittedParticlesLiveTheirLifetimeAndThenAreGone) {
  ParticleSystem* fx = Effect(0.5f);
  fx->Emit(30);
  EXPECT_EQ(fx->LiveCount(), 30);
  Step(20);  // a third of a second
  // Frames last a sixtieth of a second, so 20 make 0.33 s, short of the 0.5 s lifetime; the next
  // 20 bring it to 0.67 s.
  EXPECT_EQ(fx->LiveCount(), 30) << "none has reached its lifetime";
  Step(20);
  EXPECT_EQ(fx->LiveCount(), 0) << "all died after half a second";
  // The emitted count is a running total and does not fall when particles die.
  EXPECT_EQ(fx->EmittedCount(), 30);
}

TEST_F(Particles, ThePoolNeverHoldsMoreThanItsCapacity) {
  struct Case {
    const char* name;
    int capacity;
    int asked;
    int live;
  };
  // Each case asks twice, so the second call meets a pool already in use: 20 and 20 make 40, while
  // 80 fills all 50 places at once and the second 80 finds none free. The last capacity, 2^30, has
  // to be cut down before it is used for a pool.
  const Case cases[] = {{"room for all", 50, 20, 40},
                        {"more than fits", 50, 80, 50},
                        {"no room at all", 0, 10, 0},
                        {"a negative count", 50, -5, 0},
                        {"a capacity beyond the engine's limit", 1 << 30, 20, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* fx = Effect(1, c.capacity);
    fx->Emit(c.asked);
    fx->Emit(c.asked);
    EXPECT_EQ(fx->LiveCount(), c.live);
    EXPECT_LE(fx->MaxParticles(), 10000);
    world->Destroy(&fx->GetGameObject());
    Step();
  }
}

TEST_F(Particles, TheSameSeedMakesTheSameParticles) {
  // Returns a copy, because the particles belong to an effect that is destroyed before the run
  // ends.
  const auto run = [&](std::uint32_t seed) {
    ParticleSystem* fx = Effect(2, 100, seed);
    fx->gravity = 9.8f;
    fx->drag = 0.5f;
    fx->Emit(40);
    Step(10);
    std::vector<Particle> out(fx->Particles().begin(), fx->Particles().end());
    world->Destroy(&fx->GetGameObject());
    Step();
    return out;
  };
  const std::vector<Particle> a = run(11), b = run(11), c = run(12);
  ASSERT_EQ(a.size(), 40u);
  ASSERT_EQ(b.size(), a.size());
  // One particle in a different place is enough: two seeds may agree on some values by chance.
  bool anyDiffers = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
    anyDiffers = anyDiffers || !(a[i].position == c[i].position);
  }
  EXPECT_TRUE(anyDiffers) << "another seed, other particles";
}

TEST_F(Particles, StartValuesStayInTheirRangesAndShapesAimWhereTheySay) {
  struct Case {
    const char* name;
    ParticleShape shape;
  };
  const Case cases[] = {
      {"sphere", ParticleShape::Sphere}, {"cone", ParticleShape::Cone}, {"ring", ParticleShape::Ring}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* fx = Effect(1);
    fx->shape = c.shape;
    fx->coneAngle = 20;
    fx->shapeRadius = 0.5f;
    fx->startSpeedMin = 2;
    fx->startSpeedMax = 3;
    fx->startSizeMin = 0.1f;
    fx->startSizeMax = 0.2f;
    fx->Emit(100);
    // The smallest share of the speed that points up, 1 being straight up and -1 straight down. It
    // cannot exceed 1, so that is a fitting start for a minimum. The division holds because speeds
    // start at 2.
    float lowest = 1;
    // No frame has passed since Emit, so these are the values the particles started with.
    for (const Particle& p : fx->Particles()) {
      const float speed = p.velocity.Magnitude();
      EXPECT_GE(speed, 2 - 1e-4f);
      EXPECT_LE(speed, 3 + 1e-4f);
      EXPECT_GE(p.size, 0.1f - 1e-6f);
      EXPECT_LE(p.size, 0.2f + 1e-6f);
      EXPECT_LE(Vector3::Distance(p.position, {1, 2, 3}), 0.5f + 1e-4f) << "starts within the shape";
      lowest = std::min(lowest, p.velocity.y / speed);
    }
    if (c.shape == ParticleShape::Cone) {
      // The flattest direction allowed is 20 degrees from straight up, and the cosine of 20
      // degrees is about 0.94.
      EXPECT_GT(lowest, std::cos(20 * 3.14159265f / 180) - 1e-3f) << "all upwards";
    } else if (c.shape == ParticleShape::Ring) {
      EXPECT_NEAR(lowest, 0, 1e-5) << "flat along the ground";
    } else {
      EXPECT_LT(lowest, -0.5f) << "some fly downwards";
    }
    world->Destroy(&fx->GetGameObject());
    Step();
  }
}

TEST_F(Particles, GravityPullsDownAndSizeAndAlphaFollowTheirLife) {
  ParticleSystem* fx = Effect(1);
  fx->startSpeedMin = fx->startSpeedMax = 0;
  fx->gravity = 10;
  fx->endSizeScale = 0;
  fx->fadeStart = 0.5f;
  fx->startSizeMin = fx->startSizeMax = 1;
  fx->Emit(1, Color{0.2f, 0.4f, 0.6f, 0.8f});
  // A quarter of a second per frame, so with a lifetime of 1 each step is a quarter of a life.
  world->SetFrameDelta(0.25f);
  Step();
  Particle p = fx->Particles()[0];
  // One frame of gravity gives 10 * 0.25 = 2.5 downwards; the bound leaves a little slack.
  EXPECT_LT(p.velocity.y, -2.4f);
  EXPECT_LT(p.position.y, 2.0f);
  // The size runs from 1 to 0 over the life, so 0.75 is left after one quarter and 0.25 after
  // three.
  EXPECT_NEAR(p.size, 0.75f, 1e-5);
  EXPECT_NEAR(p.color.a, 0.8f, 1e-5) << "full until half of its life";
  EXPECT_EQ(p.color.r, 0.2f) << "the burst's own colour";
  Step(2);
  // The earlier p is a copy and does not follow the particle, so it has to be fetched again.
  p = fx->Particles()[0];
  EXPECT_NEAR(p.size, 0.25f, 1e-5);
  // Fading runs from 0.5 to 1 of the life, so at 0.75 half is left: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(p.color.a, 0.8f * 0.5f, 1e-5) << "half faded three quarters through";
}

TEST_F(Particles, PlayBurstsAndEmitsAtItsRateUntilTheCycleEnds) {
  ParticleSystem* fx = Effect(5);
  fx->burstCount = 10;
  fx->rateOverTime = 60;
  fx->duration = 0.5f;
  fx->Play();
  // The burst comes out inside Play, before any frame has run.
  EXPECT_EQ(fx->LiveCount(), 10);
  EXPECT_TRUE(fx->IsPlaying());
  Step(30);  // the half second cycle: 30 more, one per frame
  // The burst's 10 and 60 a second for half a second, which is 30. None has died, as they live 5
  // seconds.
  EXPECT_EQ(fx->LiveCount(), 40);
  Step(30);
  EXPECT_EQ(fx->LiveCount(), 40) << "a cycle that does not loop stops emitting";
  EXPECT_TRUE(fx->IsPlaying()) << "while its particles live";

  fx->Clear();
  Step();
  EXPECT_EQ(fx->LiveCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());
  // The record holds the calls made from outside, in order; the cycle running out adds nothing to
  // it.
  EXPECT_EQ(fx->Calls(), (std::vector<std::string>{"Play", "Clear"}));
}

TEST_F(Particles, ALoopingEffectBurstsEveryCycleAndStopEndsIt) {
  ParticleSystem* fx = Effect(0.1f);
  fx->loop = true;
  fx->burstCount = 5;
  fx->duration = 0.5f;
  fx->Play();
  // Starts at 1 for the burst Play has already made, which last takes in before the loop begins.
  int bursts = 1;
  int last = fx->EmittedCount();
  for (int i = 0; i < 120; ++i) {
    Step();
    // Goes by the running total, since the particles live 0.1 s and the live count falls between
    // bursts.
    if (fx->EmittedCount() != last) ++bursts;
    last = fx->EmittedCount();
  }
  EXPECT_EQ(bursts, 5) << "at 0, 0.5, 1, 1.5 and 2 seconds";
  fx->Stop();
  // A second is two cycles, so a loop still running would have burst again by now.
  Step(60);
  EXPECT_EQ(fx->EmittedCount(), last);
  EXPECT_EQ(fx->LiveCount(), 0);
}

TEST_F(Particles, ScaledTimeFreezesThemAndUnscaledTimeDoesNot) {
  ParticleSystem* frozen = Effect(0.5f);
  ParticleSystem* running = Effect(0.5f);
  running->useUnscaledTime = true;
  frozen->Emit(5);
  running->Emit(5);
  world->Clock().timeScale = 0;
  // 60 frames last twice the lifetime, so by its own unscaled clock the second effect must be
  // empty.
  Step(60);
  EXPECT_EQ(frozen->LiveCount(), 5) << "a paused game holds its particles";
  EXPECT_EQ(running->LiveCount(), 0);
}

TEST_F(Particles, EnabledSystemsAreListedForDrawingAndDisabledOnesDropTheirParticles) {
  ParticleSystem* fx = Effect();
  // A reference, not a copy, so the checks below see the list change as the object is switched off
  // and on.
  const auto& listed = world->System<ParticleRegistry>().Systems();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), fx), 1);
  fx->Emit(10);
  fx->GetGameObject().SetActive(false);
  // No Step comes before this: disabling takes effect at once, so a disabled effect cannot be
  // drawn for one more frame.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), fx), 0);
  EXPECT_EQ(fx->LiveCount(), 0);
  fx->GetGameObject().SetActive(true);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), fx), 1);
  world->Destroy(&fx->GetGameObject());
  Step();
  EXPECT_TRUE(listed.empty()) << "a destroyed effect is not drawn";
}

TEST_F(Particles, SceneFieldsSetTheEffectAndOutOfRangeValuesStaySafe) {
  std::filesystem::create_directories(assets.Path() / "Prefabs");
  std::ofstream(assets.Path() / "Prefabs" / "Burst.prefab") << R"({"objects": [{"name": "Burst", "components": [
    {"type": "ParticleSystem", "fields": {"playOnAwake": true, "maxParticles": 5, "burstCount": 20,
      "startLifetimeMin": -3, "startLifetimeMax": -1, "startSizeMin": -1, "shape": 2,
      "startColors": [[1, 0, 0, 1]]}}]}]})";
  // Setting the fields and waking both happen in this call, so the pool size must be in place
  // before playOnAwake bursts; 20 are asked for and 5 fit.
  GameObject* object = world->Instantiate("Prefabs/Burst");
  ASSERT_NE(object, nullptr);
  auto* fx = object->GetComponent<ParticleSystem>();
  EXPECT_EQ(fx->MaxParticles(), 5);
  EXPECT_EQ(fx->shape, ParticleShape::Ring);
  EXPECT_EQ(fx->LiveCount(), 5) << "played as it was enabled, into a pool of five";
  for (const Particle& p : fx->Particles()) {
    EXPECT_GT(p.lifetime, 0) << "a negative lifetime is the shortest one";
    EXPECT_GE(p.size, 0);
    EXPECT_EQ(p.color, (Color{1, 0, 0, 1}));
  }
  Step();
  // Both lifetimes are negative and become the shortest one allowed, which a single frame uses up.
  EXPECT_EQ(fx->LiveCount(), 0);
  fx->SetMaxParticles(-4);
  EXPECT_EQ(fx->MaxParticles(), 0);

  // Pulls and speeds at the edge of what a float holds stay finite over a particle's life.
  std::ofstream(assets.Path() / "Prefabs" / "Wild.prefab") << R"({"objects": [{"name": "Wild", "components": [
    {"type": "ParticleSystem", "fields": {"playOnAwake": true, "burstCount": 10, "shape": 1, "coneAngle": 0,
      "startLifetimeMin": 60, "startLifetimeMax": 60, "startSpeedMin": 3e38, "startSpeedMax": 3e38,
      "gravity": -3e38, "startSizeMin": 3e38, "startSizeMax": 3e38, "endSizeScale": 3e38}}]}]})";
  // Positive gravity pulls down, so a negative one speeds up a climb. A start of 3e38 plus half a
  // second of 3e38 comes to 4.5e38, more than the 3.4e38 or so a float holds, and the growing size
  // runs past it too. The values must be held within range as they are worked out.
  auto* wild = world->Instantiate("Prefabs/Wild")->GetComponent<ParticleSystem>();
  Step(30);
  // The 60 second lifetime keeps all ten alive, so the loop below has particles to check.
  ASSERT_EQ(wild->LiveCount(), 10);
  for (const Particle& p : wild->Particles()) {
    EXPECT_TRUE(std::isfinite(p.position.y) && std::isfinite(p.velocity.y));
    EXPECT_TRUE(std::isfinite(p.size));
  }
}

}  // namespace
}  // namespace Engine
