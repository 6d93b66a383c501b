#pragma once
#include <memory>
#include <string_view>

namespace Engine {

// The developer overlay's font: a CJK one (found through fontconfig) holding
// only the characters the overlay has been asked to show, so log lines and
// object names in Chinese read as text and not as "??". Nothing is loaded
// before the overlay first needs a character beyond Latin; the atlas is built
// again when a text brings characters it lacks. Without a CJK font the
// overlay keeps ImGui's own.
class OverlayFont {
 public:
  OverlayFont();
  ~OverlayFont();
  OverlayFont(const OverlayFont&) = delete;
  OverlayFont& operator=(const OverlayFont&) = delete;

  // Notes the characters of a text the overlay shows (UTF-8).
  void Need(std::string_view text);
  // Before an overlay frame, with its GL context current: rebuilds the atlas
  // and its texture when texts brought characters it lacks.
  void Update();
  // How many times the atlas has been built with the CJK font.
  int Builds() const;

  struct State;

 private:
  std::unique_ptr<State> state;
};

}  // namespace Engine
