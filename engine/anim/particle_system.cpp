/*
 * Simulates a particle effect on the processor, in a pool whose first liveCount entries are the
 * live particles. Play, Emit and the emission part of Simulate all add particles through Spawn,
 * which fills free entries at the end of that packed range; Simulate then ages the range and
 * closes the gaps the dead leave. Both rely on EnsurePool having matched the pool to maxParticles.
 * Being enabled or disabled joins or leaves the world's ParticleRegistry, and the frame update
 * picks the clock that feeds Simulate.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle_registry.h"
#include "engine/core/random_source.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = kPi / 180;
// Limits that keep a mistyped scene from freezing the frame: no particle lives
// longer than a minute and no effect emits more than this per second.
constexpr float kLongestLife = 60;
// Above zero because Age divides by the lifetime.
constexpr float kShortestLife = 1e-3f;
constexpr float kMostPerSecond = 10000;
constexpr int kMostPerBurst = 10000;
// Speeds, sizes and pulls past these would carry particles out to infinity within their life.
constexpr float kFastest = 1e4f;
constexpr float kLargest = 1e4f;

// A range's minimum and maximum may come in either order; scene fields are finite.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// A struct, not a free function, so that the class can befriend it: the capacity is private.
struct ParticleSystemFields {
  static std::vector<FieldInfo> All() {
    using P = ParticleSystem;
    // Written by hand so that a loaded capacity goes through SetMaxParticles, which limits it and
    // empties a pool of another size.
    FieldInfo capacity{"maxParticles",
                       [](Component& c, const DataValue& v, ReferenceResolver& r) {
                         int count = 0;
                         FieldCodec<int>::Read(count, v, r);
                         static_cast<P&>(c).SetMaxParticles(count);
                       },
                       [](const Component& c) -> DataValue { return static_cast<const P&>(c).maxParticles; }};
    return {Field("playOnAwake", &P::playOnAwake),
            Field("loop", &P::loop),
            Field("duration", &P::duration),
            Field("burstCount", &P::burstCount),
            Field("rateOverTime", &P::rateOverTime),
            Field("startLifetimeMin", &P::startLifetimeMin),
            Field("startLifetimeMax", &P::startLifetimeMax),
            Field("startSpeedMin", &P::startSpeedMin),
            Field("startSpeedMax", &P::startSpeedMax),
            Field("startSizeMin", &P::startSizeMin),
            Field("startSizeMax", &P::startSizeMax),
            Field("startSpin", &P::startSpin),
            Field("startColor", &P::startColor),
            Field("startColors", &P::startColors),
            Field("gravity", &P::gravity),
            Field("drag", &P::drag),
            Field("endSizeScale", &P::endSizeScale),
            Field("fadeStart", &P::fadeStart),
            Field("shape", &P::shape),
            Field("shapeRadius", &P::shapeRadius),
            Field("coneAngle", &P::coneAngle),
            Field("look", &P::look),
            Field("scaleWithObject", &P::scaleWithObject),
            Field("drawOverInterface", &P::drawOverInterface),
            Field("useUnscaledTime", &P::useUnscaledTime),
            Field("randomSeed", &P::randomSeed),
            std::move(capacity)};
  }
};

void RegisterParticleSystem() { RegisterComponent<ParticleSystem>("ParticleSystem", ParticleSystemFields::All()); }

// Limits the capacity (20000 becomes 10000) and, when it differs from the pool's size, only
// empties the pool; EnsurePool allocates the new one at the next Spawn or in OnCreate. Setting the
// size it already has keeps the live particles.
void ParticleSystem::SetMaxParticles(int count) {
  maxParticles = std::clamp(count, 0, kMostParticles);
  if (pool.size() != static_cast<size_t>(maxParticles)) {
    liveCount = 0;
    pool.clear();
  }
}

// Afterwards the pool holds exactly maxParticles entries, so the room Spawn works out cannot be
// negative.
void ParticleSystem::EnsurePool() {
  if (pool.size() != static_cast<size_t>(maxParticles)) {
    pool.assign(static_cast<size_t>(maxParticles), Particle{});
    pool.shrink_to_fit();
    liveCount = 0;
  }
}

void ParticleSystem::Seed(std::uint32_t seed) {
  generator.seed(seed);
  seeded = true;
}

// A seed given through Seed before this runs wins over both randomSeed and the world's source.
void ParticleSystem::OnCreate() {
  EnsurePool();
  if (!seeded)
    Seed(randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(GetWorld().Random().IntBelow(1, 1 << 30)));
}

void ParticleSystem::OnEnabled() {
  GetWorld().System<ParticleRegistry>().Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisabled() {
  GetWorld().System<ParticleRegistry>().Remove(this);
  // Particles do not wait, frozen, for the effect to come back.
  liveCount = 0;
  playing = emitting = false;
}

void ParticleSystem::OnUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

// Restarts the cycle and bursts at once. Particles still alive stay and take up room, and the
// generator runs on, so a second Play does not repeat the first.
void ParticleSystem::Play() {
  calls.Add("Play");
  playing = emitting = true;
  cycleTime = 0;
  rateCarry = 0;
  Spawn(burstCount, nullptr);
}

// Simulate still ages the live particles, since its aging loop does not depend on playing or
// emitting.
void ParticleSystem::Stop() {
  calls.Add("Stop");
  playing = emitting = false;
}

void ParticleSystem::Clear() {
  calls.Add("Clear");
  liveCount = 0;
}

// Works on a stopped effect too: it leaves playing, emitting and the cycle as they are.
void ParticleSystem::Emit(int count) {
  calls.Add("Emit");
  Spawn(count, nullptr);
}

void ParticleSystem::Emit(int count, const Color& color) {
  calls.Add("Emit");
  Spawn(count, &color);
}

// Keeps the top 24 of 32 random bits, which a float holds exactly, so the result runs from 0 up to
// 1 − 2^-24 and never reaches 1.
float ParticleSystem::Unit() { return static_cast<float>(generator() >> 8) * 0x1.0p-24f; }

float ParticleSystem::Between(float a, float b) { return Lerp(a, b, Unit()); }

// Adds up to count particles after the live ones. The order of the Unit and Between draws is part
// of what a seed means: moving, adding or skipping one changes every particle made after it.
void ParticleSystem::Spawn(int count, const Color* color) {
  if (count <= 0) return;
  // Counted before the room is known, so particles dropped by a full pool are included.
  emitted += std::min(count, kMostPerBurst);
  EnsurePool();
  // For an emission that comes before OnCreate has seeded the generator.
  if (!seeded) Seed(randomSeed != 0 ? randomSeed : 1);
  const int room = static_cast<int>(pool.size() - liveCount);
  // With 180 of 200 entries in use, a burst of 50 makes 20.
  const int made = std::min({count, room, kMostPerBurst});
  if (made <= 0) return;
  const Transform& at = GetTransform();
  const Vector3 origin = at.Position();
  const Quaternion axes = at.Rotation();
  // Only the x scale counts. A negative one becomes 0, which gives particles without size or
  // speed.
  const float scale = scaleWithObject ? std::max(at.LossyScale().x, 0.0f) : 1.0f;
  const float radius = std::max(shapeRadius, 0.0f) * scale;
  for (int i = 0; i < made; ++i) {
    Particle& p = pool[liveCount++];
    Vector3 local, direction;
    switch (shape) {
      case ParticleShape::Cone: {
        // The square root spreads starts evenly over the disc: a quarter of the draws land within
        // half the radius, which is a quarter of the area.
        const float around = Unit() * 2 * kPi, out = std::sqrt(Unit());
        const float tilt = std::clamp(coneAngle, 0.0f, 180.0f) * kDegrees * Unit();
        local = Vector3{std::cos(around), 0, std::sin(around)} * (radius * out);
        // Shares the angle around with the start point, so each particle leans away from the axis
        // on its own side.
        direction = {std::sin(tilt) * std::cos(around), std::cos(tilt), std::sin(tilt) * std::sin(around)};
        break;
      }
      case ParticleShape::Ring: {
        const float around = Unit() * 2 * kPi;
        direction = {std::cos(around), 0, std::sin(around)};
        local = direction * radius;
        break;
      }
      case ParticleShape::Sphere:
      default: {
        // Even over the sphere's surface: height even in −1..1, angle even around.
        const float y = Unit() * 2 - 1, around = Unit() * 2 * kPi, flat = std::sqrt(std::max(0.0f, 1 - y * y));
        direction = {flat * std::cos(around), y, flat * std::sin(around)};
        // The cube root fills the ball evenly: a draw of 0.125 gives half the radius, and that
        // inner ball holds an eighth of the volume.
        local = direction * (radius * std::cbrt(Unit()));
        break;
      }
    }
    p.position = origin + axes * local;
    // A negative speed becomes 0, so particles stand still rather than fly inwards.
    p.velocity = (axes * direction) * std::clamp(Between(startSpeedMin, startSpeedMax) * scale, 0.0f, kFastest);
    p.lifetime = std::clamp(Between(startLifetimeMin, startLifetimeMax), kShortestLife, kLongestLife);
    p.startSize = std::clamp(Between(startSizeMin, startSizeMax) * scale, 0.0f, kLargest);
    p.size = p.startSize;
    // Drawn even when a given colour or startColor makes it unneeded, so the draws that follow
    // stay the same. With three colours, 0.7 gives 2.1 and so index 2; the minimum guards against
    // the product rounding up to the list's size.
    const float pick = Unit();
    if (color)
      p.color = *color;
    else if (!startColors.empty())
      p.color = startColors[std::min(startColors.size() - 1, static_cast<size_t>(pick * startColors.size()))];
    else
      p.color = startColor;
    // Age works out alpha from this value at each step, so the fade does not compound.
    p.startAlpha = p.color.a;
    p.rotation = Unit() * 2 * kPi;
    p.spin = Between(-startSpin, startSpin) * kDegrees;
    p.age = 0;
  }
}

namespace {

// What aging a particle by one step reads of the system, worked out once for the
// whole pool: the same values Age computed per particle.
struct AgeStep {
  float seconds;
  float pull;  // the step's change of vertical speed
  // False for a drag of 0 or less, so a negative drag cannot speed particles up.
  bool dragged;
  float keep;      // the share of speed that drag leaves
  float endScale;  // size at the end of life, over the start size
  float fadeFrom;  // the share of life after which alpha fades
};

// Expects the age already advanced. Velocity changes before position, so this step's pull already
// moves the particle. At age 1.5 of 2, t is 0.75: with endScale 0 the size is a quarter of the
// start, and with fadeFrom 0.5 the alpha is half.
void Age(Particle& p, const AgeStep& step) {
  p.velocity.y -= step.pull;
  if (step.dragged) p.velocity = p.velocity * step.keep;
  p.position += p.velocity * step.seconds;
  p.rotation += p.spin * step.seconds;
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  p.size = p.startSize * Lerp(1, step.endScale, t);
  p.color.a = p.startAlpha * (t <= step.fadeFrom ? 1 : 1 - (t - step.fadeFrom) / (1 - step.fadeFrom));
}

}  // namespace

void ParticleSystem::Simulate(float seconds) {
  // Written this way round so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0)) return;
  if (emitting) {
    // Kept above zero because fmod divides by it.
    const float cycle = std::max(duration, 1e-2f);
    const float rate = std::clamp(rateOverTime, 0.0f, kMostPerSecond);
    // Carries the fraction of a particle over to later frames: at 50 per second and 0.016 s steps,
    // the first gives 0.8 and none, the second 1.6, so one is made and 0.6 carried.
    rateCarry += rate * seconds;
    const int due = static_cast<int>(rateCarry);
    rateCarry -= static_cast<float>(due);
    Spawn(due, nullptr);
    cycleTime += seconds;
    // A loop keeps the time it overshot: with a cycle of 1, 1.02 becomes 0.02, so cycles do not
    // drift.
    if (cycleTime >= cycle) {
      if (loop) {
        // One burst per frame at most, however long the frame was.
        cycleTime = std::fmod(cycleTime, cycle);
        Spawn(burstCount, nullptr);
      } else {
        emitting = false;
      }
    }
  }
  // The values follow AgeStep's field order. Drag stops a particle at most and never reverses it,
  // and fadeFrom stays under 1 because Age divides by what is left of life. Particles spawned
  // above are aged by this step too.
  const AgeStep step{seconds,
                     std::clamp(gravity, -kFastest, kFastest) * seconds,
                     drag > 0,
                     std::max(0.0f, 1 - drag * seconds),
                     std::clamp(endSizeScale, 0.0f, kLargest),
                     std::clamp(fadeStart, 0.0f, 0.999f)};
  // Swap the dead out from the end: the live ones stay packed at the front.
  for (size_t i = 0; i < liveCount;) {
    Particle& p = pool[i];
    p.age += seconds;
    if (p.age >= p.lifetime) {
      // The last live particle takes the dead one's place and i stays put, so it is aged on the
      // next turn. Pool order is therefore not emission order.
      p = pool[--liveCount];
      continue;
    }
    Age(p, step);
    ++i;
  }
  // Ends a one-shot effect once its last particle dies; a looping one is still emitting and goes
  // on playing.
  if (!emitting && liveCount == 0) playing = false;
}

}  // namespace Engine
