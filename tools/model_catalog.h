#pragma once
#include <string>
#include <vector>

#include "tools/low_poly_mesh.h"

// The models the game names, each built by a small function of the modeller
// and fitted into the unit cube (bottom at −0.5) that its object's collider
// fills, so an item's size on screen is its size to the eating rules (the
// boss's body fills the 1 × 2 × 1 capsule it stands in for).
namespace ModelCatalog {

// Names as resources take them below "Models/" ("Apple", "Chair", ...).
const std::vector<std::string>& Names();
// False for a name not in the catalogue.
bool Build(const std::string& name, LowPoly::Mesh& out);
// The box a model is fitted into; false for a name not in the catalogue.
bool FittedBox(const std::string& name, LowPoly::Vec3& lo, LowPoly::Vec3& hi);

}  // namespace ModelCatalog
