#pragma once

// A level's road as the publisher sees it, through the SDK's analytics and BI
// reporting: started, won, failed. `level` is the stored 0-based level; the
// reports count from 1, as the level caption does.
namespace LevelAnalytics {

void Started(int level);
void Won(int level);
void Failed(int level);

}  // namespace LevelAnalytics
