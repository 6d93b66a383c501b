#pragma once

namespace Engine {

class World;

namespace detail {
// The one world of the process while it exists, set and cleared by World only.
// Objects reach theirs through it inline (GameObject::GetWorld), so none keeps a
// pointer of its own.
inline World* currentWorld = nullptr;
}  // namespace detail

}  // namespace Engine
