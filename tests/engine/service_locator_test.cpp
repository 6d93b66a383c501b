#include "engine/core/service_locator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

std::vector<std::string> ended;

struct Clock {
  ~Clock() { ended.push_back("Clock"); }
  int reads = 0;
};

// Asks for the clock as it is made, and reads it as it goes.
struct Reporter {
  Reporter() : clock(ServiceLocator::Current().Get<Clock>()) {}
  ~Reporter() {
    ++clock.reads;
    ended.push_back("Reporter");
  }
  Clock& clock;
};

class ServiceLocatorTest : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ended.clear();
  }
};

TEST_F(ServiceLocatorTest, ServicesAreTheWorldsAndEndWithItNewestFirst) {
  Reporter& reporter = ServiceLocator::Current().Get<Reporter>();
  EXPECT_EQ(&ServiceLocator::Current().Get<Reporter>(), &reporter);
  EXPECT_EQ(&world->Services(), &ServiceLocator::Current());
  reporter.clock.reads = 5;

  // The reporter was asked for first but made after the clock it asked for.
  world.reset();
  EXPECT_EQ(ended, (std::vector<std::string>{"Reporter", "Clock"}));
  EXPECT_EQ(ServiceLocator::Current().Find<Clock>(), nullptr) << "outside any world: none of the run's";

  Restart();
  EXPECT_EQ(world->Services().Find<Clock>(), nullptr);
  EXPECT_EQ(ServiceLocator::Current().Get<Clock>().reads, 0);
}

}  // namespace
}  // namespace Engine
