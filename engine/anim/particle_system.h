#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/recent_calls.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

// Where new particles start and which way they fly, in the emitter's own axes.
enum class ParticleShape {
  // Anywhere inside a ball, flying straight out.
  Sphere = 0,
  // From a disc, upwards within coneAngle of the emitter's up axis.
  Cone = 1,
  // From a circle in the emitter's ground plane, flying outwards along it.
  Ring = 2,
};

// How one particle is drawn: a soft round blob, or a flat spinning chip (confetti).
enum class ParticleLook { Soft = 0, Chip = 1 };

// One live particle, in world space: once emitted it no longer follows its emitter.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color;     // this frame's, alpha faded over life
  float size = 0;  // this frame's width in world units
  float startSize = 0;
  float startAlpha = 1;
  float rotation = 0;  // radians, about the view axis
  float spin = 0;      // radians per second
  float age = 0;
  float lifetime = 1;
};

// A pooled particle effect: its pool is sized once (maxParticles) and reused,
// so a steady frame allocates nothing. It emits bursts (at Play, at each loop
// of a looping effect, and on Emit) and a steady rate while playing; every
// start value is drawn from its own seeded generator, so a run with the same
// seed and frames makes the same particles. Simulated in the frame's scaled
// time (unscaled if asked), so a paused game freezes it. Headless runs
// simulate and draw nothing; the window draws the live particles.
class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool loop = false;
  // Seconds of one emission cycle; a looping effect bursts again each cycle.
  float duration = 1;
  // Particles at the start of each cycle, and per second while playing.
  int burstCount = 20;
  float rateOverTime = 0;
  // Start values, each drawn evenly between its minimum and maximum.
  float startLifetimeMin = 0.6f, startLifetimeMax = 1.0f;
  float startSpeedMin = 2, startSpeedMax = 4;
  float startSizeMin = 0.15f, startSizeMax = 0.3f;
  // Spin in degrees per second, drawn between −startSpin and +startSpin.
  float startSpin = 0;
  Color startColor{1, 1, 1, 1};
  // When not empty, each particle takes one of these instead (confetti).
  std::vector<Color> startColors;
  // Downward pull in units per second², and the share of speed lost per second.
  float gravity = 0;
  float drag = 0;
  // Size at the end of life as a share of the start size (linear in between).
  float endSizeScale = 1;
  // Share of life after which the particle fades to nothing at its end.
  float fadeStart = 0.5f;
  ParticleShape shape = ParticleShape::Sphere;
  float shapeRadius = 0.1f;
  float coneAngle = 25;  // degrees
  ParticleLook look = ParticleLook::Soft;
  // Start size, speed and shape radius grow with the emitter's own scale (an
  // effect on a growing eater grows with it).
  bool scaleWithObject = false;
  // Drawn after the interface, over it, without the scene's depth (a win's
  // confetti over its panel); otherwise among the scene's objects.
  bool drawOverInterface = false;
  // Frame time without the time scale: the effect runs on while the game is paused.
  bool useUnscaledTime = false;
  // 0: drawn from the world's random source when created (a seeded world repeats it).
  std::uint32_t randomSeed = 0;

  // The most particles alive at once; further emissions are dropped. Resizing
  // clears the live particles (the only time the pool allocates).
  int MaxParticles() const { return maxParticles; }
  void SetMaxParticles(int count);
  // Restarts the generator: the same seed, settings and frames give the same particles.
  void Seed(std::uint32_t seed);

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle at once.
  void Clear();
  void Emit(int count);
  // A burst in one colour, for effects that take their colour from what they celebrate.
  void Emit(int count, const Color& color);
  // Playing: emitting, or (after Play) particles of it still alive.
  bool IsPlaying() const { return playing; }
  int EmittedCount() const { return emitted; }
  int LiveCount() const { return static_cast<int>(liveCount); }
  std::span<const Particle> Particles() const { return {pool.data(), liveCount}; }
  // "Play", "Stop", "Clear", "Emit" in the order asked.
  // The latest requests, oldest first.
  const std::vector<std::string>& Calls() const { return calls.All(); }

  // Advances every particle and the emission by seconds; the frame calls it with its delta.
  void Simulate(float seconds);

  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

 private:
  friend struct ParticleSystemFields;
  static constexpr int kMostParticles = 10000;

  void EnsurePool();
  void Spawn(int count, const Color* color);
  float Unit();
  float Between(float a, float b);

  int maxParticles = 200;
  std::vector<Particle> pool;
  size_t liveCount = 0;
  std::mt19937 generator;
  bool seeded = false;
  bool playing = false;
  bool emitting = false;
  float cycleTime = 0;
  float rateCarry = 0;
  int emitted = 0;
  RecentCalls<std::string> calls;
};

}  // namespace Engine
