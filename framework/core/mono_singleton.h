#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/per_world_flag.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace Framework {

// The full name of a type, as a person would write it ("CoinsManager").
template <class T>
std::string FullTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

// A scene component of which one instance per type is wanted. The instance is
// found in the loaded scenes, or created on an object of its own, on first use.
// Nothing here keeps the object across scene loads: it lives with its scene.
template <class T>
class MonoSingleton : public Engine::Component {
 public:
  // The recorded instance; otherwise the first active one in the loaded scenes
  // (which then gets Init); otherwise a new one, unless an instance of T has been
  // destroyed before, after which none is created any more.
  static T* Instance() {
    if (T* live = instance.Get()) return live;
    if (T* found = Engine::World::Current().FindFirst<T>()) {
      instance = found;
      found->Init();
      return found;
    }
    if (applicationIsQuitting) return nullptr;
    Engine::GameObject* holder = Engine::World::Current().CreateObject("Singleton of " + FullTypeName<T>());
    holder->AddComponent<T>();  // its creation hook records it
    return instance.Get();
  }

  virtual void Init() {}

  // The creation hook: records this component and initialises it. No check for
  // an existing instance: a later one replaces the recorded one.
  void OnCreate() override {
    instance = static_cast<T*>(this);
    Init();
  }

  void OnDestroyed() override { applicationIsQuitting = true; }

 protected:
  static inline Engine::Ref<T> instance;
  // Set for the rest of the run once an instance is destroyed; a new world starts with it false.
  static inline Engine::PerWorldFlag applicationIsQuitting;
};

}  // namespace Framework
