#pragma once
// Only for component .cpp files: a sprite field in scene data is its resource path.
#include <memory>

#include "engine/scene/field_codec.h"
#include "engine/ui/sprite.h"

namespace Engine {

// A path that names no sprite is refused; null clears the field. Sprites made
// in code have no path and write as null.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static void Read(std::shared_ptr<Sprite>& out, const DataValue& v, ReferenceResolver&) {
    if (v.IsNull()) {
      out = nullptr;
      return;
    }
    if (!v.IsText()) throw std::runtime_error("expected a sprite resource path");
    out = Sprite::Load(v.AsText());
    if (!out) throw std::runtime_error("no sprite \"" + v.AsText() + "\"");
  }
  static DataValue Write(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || sprite->resourcePath.empty()) return nullptr;
    return sprite->resourcePath;
  }
};

}  // namespace Engine
