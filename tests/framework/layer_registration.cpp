#include <gtest/gtest.h>

#include "framework/framework_registration.h"

namespace {

// The layer's component types are known before any test, as the app registers them at start.
class LayerRegistration : public ::testing::Environment {
 public:
  void SetUp() override { ZembraFramework::RegisterFrameworkComponents(); }
};

const ::testing::Environment* const registration = ::testing::AddGlobalTestEnvironment(new LayerRegistration);

}  // namespace
