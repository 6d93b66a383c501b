#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// A subscription to an Event that ends when the handle is dropped or reset.
// Move-only. The event may go first: the handle then holds nothing to end.
class [[nodiscard]] Subscription {
 public:
  using Ender = std::function<void(int)>;

  Subscription() = default;
  Subscription(std::weak_ptr<const Ender> ender, int id) : ender(std::move(ender)), id(id) {}
  Subscription(Subscription&& other) noexcept : ender(std::move(other.ender)), id(std::exchange(other.id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      ender = std::move(other.ender);
      id = std::exchange(other.id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Ends the subscription now; a second call does nothing.
  void Reset() {
    if (id != 0)
      if (const std::shared_ptr<const Ender> end = ender.lock()) (*end)(id);
    ender.reset();
    id = 0;
  }
  // Holds a subscription whose event still exists.
  bool Active() const { return id != 0 && !ender.expired(); }
  explicit operator bool() const { return Active(); }

 private:
  std::weak_ptr<const Ender> ender;
  int id = 0;
};

}  // namespace Engine
