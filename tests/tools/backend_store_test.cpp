/*
 * Checks that records written by many threads at once come back whole, once each and in each
 * thread's own order. Eight threads put 150 two-line records each into one store; after it closes,
 * a second store on the same directory dumps them, and a loop walks the 2400 lines with one
 * counter per thread.
 */
#include "tools/backend/backend_store.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace Backend {
namespace {

TEST(BackendStoreTest, RecordsFromManyThreadsAreEachKeptOnceAndInEachThreadsOrder) {
  Testing::TempDir data;
  constexpr int kThreads = 8;
  constexpr int kEach = 150;
  {
    // The threads are joined before this block ends, so every Record call has returned when the
    // store closes.
    BackendStore store(data.Path());
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        for (int i = 0; i < kEach; ++i)
          store.Record("event", {nlohmann::json{{"thread", t}, {"n", i}}.dump(),
                                 nlohmann::json{{"thread", t}, {"n", i}, {"second", true}}.dump()});
      });
    for (auto& thread : threads) thread.join();
  }
  // Read back as another process would, from the file.
  BackendStore reader(data.Path(), true);
  std::stringstream out;
  reader.Dump(out);
  std::vector<int> next(kThreads, 0);
  std::set<std::string> seen;
  int lines = 0;
  // The thread whose first line has been read without its second, or -1 between records.
  int openThread = -1;
  for (std::string line; std::getline(out, line); ++lines) {
    EXPECT_TRUE(seen.insert(line).second) << "kept twice: " << line;
    const auto event = nlohmann::json::parse(line)["event"];
    const int thread = event["thread"];
    EXPECT_EQ(event["n"], next[static_cast<std::size_t>(thread)]);
    // A record's two lines stay together, right after one another.
    if (event.contains("second")) {
      EXPECT_EQ(openThread, thread);
      openThread = -1;
      ++next[static_cast<std::size_t>(thread)];
    } else {
      EXPECT_EQ(openThread, -1);
      openThread = thread;
    }
  }
  EXPECT_EQ(lines, kThreads * kEach * 2);
}

}  // namespace
}  // namespace Backend
