#pragma once
#include <memory>
#include <string>

namespace Tools {

// A virtual X display (Xvfb) for tests and benchmarks that open windows: it
// picks a free display number itself, reports it once it accepts clients, and
// is stopped with this object. Frames are drawn by Mesa's software renderer.
class XvfbDisplay {
 public:
  // Starts one and points DISPLAY at it; null, with the reason in error, when
  // Xvfb is not installed or does not start.
  static std::unique_ptr<XvfbDisplay> Start(std::string& error, int width = 1920, int height = 1080);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N"
  const std::string& Name() const { return name; }

 private:
  XvfbDisplay(int pid, std::string name) : pid(pid), name(std::move(name)) {}
  int pid;
  std::string name;
};

}  // namespace Tools
