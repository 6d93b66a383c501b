/*
 * Holds an animator's current state name, its parameters and a table of state lengths; nothing
 * here poses an object. Play and the setters all end in Record, which logs the request and raises
 * Requested for whoever listens. Bools, integers and floats share one float map, so the getters
 * convert on the way out.
 */
#include "engine/anim/animator.h"

#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
FieldInfo StatesField() {
  return FieldInfo{"states",
                   [](Component& c, const DataValue& v, ReferenceResolver& r) {
                     if (!v.IsRecord()) throw std::runtime_error("expected {\"state\": seconds, ...}");
                     auto& states = static_cast<Animator&>(c).states;
                     states.clear();
                     for (const auto& [name, length] : v.AsRecord()) {
                       // Starting at -1 sends a value that is no number to the same error as a
                       // negative length; 0 passes.
                       float seconds = -1;
                       if (length.IsNumber()) FieldCodec<float>::Read(seconds, length, r);
                       if (seconds < 0)
                         throw std::runtime_error("state \"" + name + "\" needs a length of 0 seconds or more");
                       states[name] = seconds;
                     }
                   },
                   [](const Component& c) -> DataValue {
                     DataValue::Record record;
                     for (const auto& [name, length] : static_cast<const Animator&>(c).states)
                       record.emplace_back(name, length);
                     return record;
                   }};
}

}  // namespace

void RegisterAnimator() {
  RegisterComponent<Animator>(
      "Animator", {StatesField(), Field("speed", &Animator::speed), Field("defaultState", &Animator::defaultState)});
}

// Enabling again keeps a state already current. The default is set without Record, so listeners
// hear nothing of it.
void Animator::OnEnabled() {
  if (!defaultState.empty() && current.empty()) current = defaultState;
}

// The name isn't checked against states.
void Animator::Play(std::string_view state) {
  current = std::string(state);
  Record({"Play", current, 0});
}

// Triggers never enter parameters; only the recorded 1 or 0 tells setting from resetting.
void Animator::SetTrigger(std::string_view name) { Record({"SetTrigger", std::string(name), 1}); }
void Animator::ResetTrigger(std::string_view name) { Record({"ResetTrigger", std::string(name), 0}); }

void Animator::SetBool(std::string_view name, bool value) {
  parameters[std::string(name)] = value ? 1.0f : 0.0f;
  Record({"SetBool", std::string(name), value ? 1.0f : 0.0f});
}
void Animator::SetFloat(std::string_view name, float value) {
  parameters[std::string(name)] = value;
  Record({"SetFloat", std::string(name), value});
}
void Animator::SetInteger(std::string_view name, int value) {
  parameters[std::string(name)] = static_cast<float>(value);
  Record({"SetInteger", std::string(name), static_cast<float>(value)});
}

// A parameter never set reads as 0, hence false.
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
float Animator::GetFloat(std::string_view name) const {
  auto it = parameters.find(name);
  return it == parameters.end() ? 0 : it->second;
}
// The cast drops the fraction: 2.7 gives 2.
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

// Logged before raising, so a handler that looks at calls runs after the entry was added.
void Animator::Record(Call call) {
  calls.Add(call);
  Requested.Raise(call);
}

// An unknown state gives 0, just like one listed with length 0.
float Animator::StateLength(std::string_view state) const {
  auto it = states.find(state);
  return it == states.end() ? 0 : it->second;
}

}  // namespace Engine
