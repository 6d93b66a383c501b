#pragma once
#include <string>
#include <vector>

#include "engine/scene/field_codec.h"

namespace Testing {

// Registers a component type that only tests use, as the test program starts:
//   const Testing::TestRegistration<Probe> registration{"Probe", {Engine::Field("label", &Probe::label)}};
template <class T>
struct TestRegistration {
  explicit TestRegistration(std::string name, std::vector<Engine::FieldInfo> fields = {},
                            std::vector<Engine::OperationInfo> operations = {}, std::string baseName = {}) {
    Engine::RegisterComponent<T>(std::move(name), std::move(fields), std::move(operations), std::move(baseName));
  }
};

}  // namespace Testing
