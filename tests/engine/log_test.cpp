/*
 * Checks that a LogCapture records level and text in order, and that a line logged while the
 * global switch is off is missing from it.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

namespace Engine {

TEST(Log, CaptureSeesLinesAndTheGlobalSwitchSilencesThem) {
  LogCapture capture;
  Log::Info("one");
  Log::SetEnabled(false);
  Log::Error("hidden");
  Log::SetEnabled(true);
  Log::Warning("two");
  ASSERT_EQ(capture.Lines().size(), 2u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[1].text, "two");
  EXPECT_FALSE(capture.Contains("hidden"));
}

}  // namespace Engine
