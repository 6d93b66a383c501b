#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {

class Text;

// A text input. Headless, typing is SetText (the scenario runner's input step).
class InputField : public Component {
 public:
  std::string text;
  // 0 for no limit; counted in bytes of UTF-8.
  int characterLimit = 0;
  bool interactable = true;
  Ref<Text> textComponent;
  Event<void(const std::string&)> onValueChanged;
  Event<void(const std::string&)> onEndEdit;

  // As if typed: the limit applies, then value-changed and end-of-edit are raised.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);

  void OnCreate() override;
};

}  // namespace Engine
