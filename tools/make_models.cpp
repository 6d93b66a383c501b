// Writes the game's low-poly models as glTF binaries: OUT_DIR/Models/<Name>.glb
// for every model of the catalogue, and their names, one a line, in
// OUT_DIR/Models/Models.txt. Usage: make_models OUT_DIR
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/model_catalog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_models OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Models";
  std::filesystem::create_directories(dir);
  for (const std::string& name : ModelCatalog::Names()) {
    LowPoly::Mesh mesh;
    ModelCatalog::Build(name, mesh);
    const auto bytes = LowPoly::WriteGlb(mesh);
    std::ofstream out(dir / (name + ".glb"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "make_models: cannot write " << (dir / (name + ".glb")) << '\n';
      return 1;
    }
  }
  std::ofstream list(dir / "Models.txt");
  for (const std::string& name : ModelCatalog::Names()) list << name << '\n';
  return list ? 0 : 1;
}
