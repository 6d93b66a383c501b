#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_field.h"

namespace Engine {

struct ImageFields {
  static std::vector<FieldInfo> All() {
    FieldInfo fill{"fillAmount",
                   [](Component& c, const DataValue& v, ReferenceResolver& r) {
                     float amount = 1;
                     FieldCodec<float>::Read(amount, v, r);
                     static_cast<Image&>(c).SetFillAmount(amount);
                   },
                   [](const Component& c) -> DataValue { return static_cast<const Image&>(c).fillAmount; }};
    return {Field("sprite", &Image::sprite), Field("type", &Image::type), std::move(fill)};
  }
};

void RegisterImage() { RegisterComponent<Image>("Image", ImageFields::All(), {}, "Graphic"); }

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (!sprite) return;
  RectTransform& rt = RectTransform::Of(GetGameObject());
  rt.SetWidth(sprite->size.x);
  rt.SetHeight(sprite->size.y);
}

}  // namespace Engine
