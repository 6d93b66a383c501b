#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/recent_calls.h"

namespace Engine {

// A stand-in for a particle effect: no particles, a record of what was asked.
class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool loop = false;

  void Play();
  void Stop();
  void Clear();
  void Emit(int count);
  bool IsPlaying() const { return playing; }
  int EmittedCount() const { return emitted; }
  // "Play", "Stop", "Clear", "Emit" in the order asked.
  // The latest requests, oldest first.
  const std::vector<std::string>& Calls() const { return calls.All(); }

  void OnEnabled() override;

 private:
  bool playing = false;
  int emitted = 0;
  RecentCalls<std::string> calls;
};

}  // namespace Engine
