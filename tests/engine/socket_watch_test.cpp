/*
 * Checks that a SocketWatch lists each ready descriptor exactly once per wait, using pipes that
 * each hold one unread byte. Since nothing reads the bytes, the pipes stay ready from one wait to
 * the next.
 */
#include "engine/net/socket_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace Engine {
namespace {

// Pipes whose read ends are all readable at once.
class ReadyPipes {
 public:
  explicit ReadyPipes(int count) {
    for (int i = 0; i < count; ++i) {
      std::array<int, 2> ends{};
      // Stops at the first failure, such as running out of descriptors; the caller then notices
      // the short list.
      if (pipe(ends.data()) != 0) break;
      pipes.push_back(ends);
      const char byte = 'x';
      EXPECT_EQ(write(ends[1], &byte, 1), 1);
    }
  }
  ~ReadyPipes() {
    for (const auto& ends : pipes) {
      close(ends[0]);
      close(ends[1]);
    }
  }
  std::vector<std::array<int, 2>> pipes;
};

TEST(SocketWatchTest, ReportsEveryReadySocketOnceAFrameWhateverTheirNumber) {
  for (const int count : {1, 255, 256, 257, 1000}) {
    SCOPED_TRACE(count);
    ReadyPipes ready(count);
    ASSERT_EQ(ready.pipes.size(), static_cast<size_t>(count));
    // Declared after the pipes, so it is destroyed before their descriptors are closed.
    SocketWatch watch;
    ASSERT_TRUE(watch.Valid());
    for (const auto& ends : ready.pipes) watch.Watch(ends[0], true, false);
    // Level-triggered: the same sockets stay ready, and each frame lists each once.
    for (int frame = 0; frame < 2; ++frame) {
      const auto& listed = watch.Wait(0);
      ASSERT_EQ(listed.size(), static_cast<size_t>(count));
      for (const auto& r : listed) EXPECT_TRUE(r.readable);
    }
    watch.Forget(ready.pipes[0][0]);
    EXPECT_EQ(watch.Wait(0).size(), static_cast<size_t>(count - 1));
  }
}

}  // namespace
}  // namespace Engine
