#pragma once

namespace Engine {
class GameObject;
}

// Whatever throws projectiles at the boss, as the boss sees it: the boss hands a
// projectile that hit it back to the thrower it came from. The thrower knows the
// boss; the boss knows throwers only through this.
class ProjectileThrower {
 public:
  virtual ~ProjectileThrower() = default;
  // A projectile of this thrower has hit the boss.
  virtual void Recycle(Engine::GameObject& projectile) = 0;
};
