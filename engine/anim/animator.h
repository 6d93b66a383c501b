#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/recent_calls.h"

namespace Engine {

// A stand-in for an animation state machine: it plays nothing, but records
// every request so tests and the runner can see it, and knows the length of
// each state from data ({"states": {"AlertAnimationOut": 0.5}}).
class Animator : public Component {
 public:
  struct Call {
    std::string kind;  // "Play", "SetTrigger", "ResetTrigger", "SetBool", "SetFloat", "SetInteger"
    std::string name;
    float value = 0;
    bool operator==(const Call&) const = default;
  };

  std::map<std::string, float, std::less<>> states;
  float speed = 1;
  std::string defaultState;

  void Play(std::string_view state);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // The state last played ("" before any), and the length of a state in seconds (0 when unknown).
  const std::string& CurrentState() const { return current; }
  float StateLength(std::string_view state) const;
  // The latest requests, oldest first.
  const std::vector<Call>& Calls() const { return calls.All(); }
  // Raised with every request as it is made, so a component can act out what
  // the animation would show (a toast that appears for the state's length).
  Event<void(const Call&)> Requested;

  void OnEnabled() override;

 private:
  std::string current;
  std::map<std::string, float, std::less<>> parameters;
  RecentCalls<Call> calls;

  void Record(Call call);
};

}  // namespace Engine
