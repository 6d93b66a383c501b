/*
 * Registers the colour and hit switch as scene data, and makes sure a created graphic has a
 * rectangle to occupy.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
void RegisterGraphic() {
  RegisterComponent<Graphic>("Graphic",
                             {Field("color", &Graphic::color), Field("raycastTarget", &Graphic::raycastTarget)});
}

void Graphic::OnCreate() { RectTransform::Of(GetGameObject()); }

}  // namespace Engine
