/*
 * Registers images and runs the eased display of their fill amount. SetFillAmount stores the
 * target at once and notes where and when the change began; ShownFillAmount derives the drawn
 * value from these and the clock, so nothing has to be updated per frame.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_field.h"

namespace Engine {

// The image's friend, since the fill state it reads and writes is private.
struct ImageFields {
  static std::vector<FieldInfo> All() {
    FieldInfo fill{"fillAmount",
                   [](Component& c, const DataValue& v, ReferenceResolver& r) {
                     float amount = 1;
                     FieldCodec<float>::Read(amount, v, r);
                     // A scene's value is where the bar starts, not a change to show.
                     auto& image = static_cast<Image&>(c);
                     image.fillAmount = image.fillFrom = std::clamp(amount, 0.0f, 1.0f);
                     image.fillChangedAt = -1;
                   },
                   [](const Component& c) -> DataValue { return static_cast<const Image&>(c).fillAmount; }};
    return {Field("sprite", &Image::sprite), Field("type", &Image::type), std::move(fill),
            Field("fillEaseSeconds", &Image::fillEaseSeconds)};
  }
};

void RegisterImage() { RegisterComponent<Image>("Image", ImageFields::All(), {}, "Graphic"); }

namespace {
// Fast at first, settling gently: a bar that fills reads as pouring in.
float EaseOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

void Image::SetFillAmount(float amount) {
  const float target = std::clamp(amount, 0.0f, 1.0f);
  if (fillEaseSeconds > 0 && World::Exists() && target != fillAmount) {
    // Taken before the start time and target are overwritten, as it depends on both. Halfway
    // through an ease from 0 to 1 the bar shows 0.875, and a new change starts from there without
    // a jump.
    fillFrom = ShownFillAmount();
    fillChangedAt = Time::TimeAsDouble();
  }
  fillAmount = target;
}

float Image::ShownFillAmount() const {
  if (!(fillEaseSeconds > 0) || fillChangedAt < 0 || !World::Exists()) return fillAmount;
  const double t = (Time::TimeAsDouble() - fillChangedAt) / fillEaseSeconds;
  // Past the end, or with a clock earlier than the recorded start, the target itself is shown.
  if (t >= 1 || t < 0) return fillAmount;
  return fillFrom + (fillAmount - fillFrom) * EaseOutCubic(static_cast<float>(t));
}

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform& rt = RectTransform::Of(GetGameObject());
  rt.SetWidth(sprite->size.x);
  rt.SetHeight(sprite->size.y);
}

}  // namespace Engine
