#pragma once
// The decoders behind Texture2D, for the engine's own use.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/picture_limits.h"
#include "engine/assets/texture.h"

namespace Engine::PictureCodecs {

// Why a picture of this size may not be decoded; empty when it may.
std::string CheckSize(std::int64_t width, std::int64_t height, const PictureLimits& limits);

std::optional<Texture2D> DecodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                   std::string& error);
std::optional<Texture2D> DecodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                    std::string& error);
// RGBA pixels to a baseline JPEG (alpha dropped); empty on failure.
std::vector<std::uint8_t> EncodeJpeg(const Texture2D& texture, int quality);

}  // namespace Engine::PictureCodecs
