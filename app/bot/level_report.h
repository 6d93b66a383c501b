#pragma once
#include <string>

namespace Bot {

// One played level, as the progress line prints it.
struct LevelReport {
  int level = 0;
  int eaten = 0;
  int score = 0;
  int bossHealth = 0;
  std::string outcome;  // "won" or "lost"
  // A win whose payout was doubled by a video.
  bool doubled = false;
  int coins = 0;
};

}  // namespace Bot
