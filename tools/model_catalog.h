#pragma once
#include <string>
#include <vector>

#include "tools/low_poly_mesh.h"

// The models the game names, each built by a small function of the modeller
// and fitted into the unit cube (bottom at −0.5) that its object's collider
// fills, so an item's size on screen is its size to the eating rules.
namespace ModelCatalog {

// Names as resources take them below "Models/" ("Apple", "Chair", ...).
const std::vector<std::string>& Names();
// False for a name not in the catalogue.
bool Build(const std::string& name, LowPoly::Mesh& out);

}  // namespace ModelCatalog
