#include <gtest/gtest.h>

#include "sdk/sdk_registration.h"

namespace {

// The layer's component types are known before any test, as the app registers them at start.
class LayerRegistration : public ::testing::Environment {
 public:
  void SetUp() override { ZembraSDK::RegisterSdkComponents(); }
};

const ::testing::Environment* const registration = ::testing::AddGlobalTestEnvironment(new LayerRegistration);

}  // namespace
