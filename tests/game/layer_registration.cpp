#include <gtest/gtest.h>

#include "game/game_registration.h"

namespace {

// The layer's component types are known before any test, as the app registers them at start.
class LayerRegistration : public ::testing::Environment {
 public:
  void SetUp() override { RegisterGameComponents(); }
};

const ::testing::Environment* const registration = ::testing::AddGlobalTestEnvironment(new LayerRegistration);

}  // namespace
