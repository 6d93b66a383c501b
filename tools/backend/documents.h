#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace Backend {

// The publisher's documents the consent dialogs fetch: the privacy policy text
// and the three agreement pages (JPEG).
struct Documents {
  std::string privacyPolicy;
  std::array<std::string, 3> agreements;

  // The files of a folder (privacypolicy.txt, agreement_1.jpg .. agreement_3.jpg),
  // or built-in ones: a short policy text and three plain pages drawn here.
  // Throws std::runtime_error when the folder lacks one of the files.
  static Documents Load(const std::optional<std::filesystem::path>& folder);
};

}  // namespace Backend
