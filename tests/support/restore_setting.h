#pragma once
#include <utility>

namespace Testing {

// Puts a static setting back as the test ends, so a case that changes it does
// not change it for the next case run in the same process.
template <class T>
class RestoreSetting {
 public:
  explicit RestoreSetting(T& setting) : setting(setting), kept(setting) {}
  RestoreSetting(const RestoreSetting&) = delete;
  RestoreSetting& operator=(const RestoreSetting&) = delete;
  ~RestoreSetting() { setting = std::move(kept); }

 private:
  T& setting;
  T kept;
};

}  // namespace Testing
