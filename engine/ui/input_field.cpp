/*
 * Stores the text of an input, cut to its byte limit, and mirrors it to an optional label. SetText
 * builds on SetTextWithoutNotify and adds the interactable check and the two events.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {
// Cuts at a limit without splitting a UTF-8 sequence.
std::string Limit(std::string value, int limit) {
  if (limit <= 0 || value.size() <= static_cast<size_t>(limit)) return value;
  // With limit 4, "abcé" takes 5 bytes and byte 4 is the second half of "é", so the cut steps back
  // to 3 and leaves "abc".
  size_t cut = static_cast<size_t>(limit);
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  value.resize(cut);
  return value;
}
}  // namespace

void RegisterInputField() {
  RegisterComponent<InputField>(
      "InputField",
      {Field("text", &InputField::text), Field("characterLimit", &InputField::characterLimit),
       Field("interactable", &InputField::interactable), Field("textComponent", &InputField::textComponent)});
}

void InputField::OnCreate() { RectTransform::Of(GetGameObject()); }

// Works even while the field is not interactable, so code can still fill it in.
void InputField::SetTextWithoutNotify(std::string value) {
  text = Limit(std::move(value), characterLimit);
  if (Text* label = textComponent.Get()) label->text = text;
}

void InputField::SetText(std::string value) {
  if (!interactable) return;
  SetTextWithoutNotify(std::move(value));
  // A copy, so both events report the same string even if a value-changed listener sets the text
  // again.
  const std::string now = text;
  onValueChanged.Raise(now);
  onEndEdit.Raise(now);
}

}  // namespace Engine
