// ALSA's complaints go to the log, not to a player's terminal.
#include "engine/window/alsa_messages.h"

#include <gtest/gtest.h>

#ifdef ZEMBRA_ALSA
#include <alsa/asoundlib.h>
#endif

#include <string>

#include "engine/log/log.h"

namespace Testing {
namespace {

TEST(AlsaMessages, TheLibrarysComplaintsBecomeLogLines) {
#ifndef ZEMBRA_ALSA
  GTEST_SKIP() << "this build has no ALSA";
#else
  Engine::RouteAlsaMessagesToLog();
  Engine::LogCapture log;
  snd_pcm_t* pcm = nullptr;
  // A device nobody has: the library reports it through its error handler.
  ASSERT_LT(snd_pcm_open(&pcm, "eater_no_such_device", SND_PCM_STREAM_PLAYBACK, 0), 0);
  bool routed = false;
  for (const auto& line : log.Lines())
    routed = routed || (line.level == Engine::LogLevel::Info && line.text.rfind("ALSA: ", 0) == 0 &&
                        line.text.find("eater_no_such_device") != std::string::npos);
  EXPECT_TRUE(routed);
#endif
}

}  // namespace
}  // namespace Testing
