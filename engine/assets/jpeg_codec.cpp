// JPEG decoding and encoding on libjpeg-turbo. The library reports errors by
// calling a function that must not return, so each call runs under setjmp and
// the error handler jumps back to it; nothing with a destructor lives between.
// jpeglib.h needs size_t and FILE declared before it, so these stay in this order.
// clang-format off
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
// clang-format on

#include "engine/assets/picture_codecs.h"

namespace Engine::PictureCodecs {
namespace {

// Progressive files may hold any number of scans, each a pass over the whole
// picture; beyond this a tiny file could keep the decoder busy for minutes.
constexpr int kMaxScans = 500;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  info->err->format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings about recoverable damage would go to standard error; the picture decides.
void OnMessage(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
  if (!info->is_decompressor) return;
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxScans) {
    std::snprintf(reinterpret_cast<ErrorManager*>(info->err)->message, JMSG_LENGTH_MAX, "more than %d scans",
                  kMaxScans);
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
  }
}

void UseErrors(ErrorManager& manager) {
  jpeg_std_error(&manager.base);
  manager.base.error_exit = OnError;
  manager.base.output_message = OnMessage;
  manager.message[0] = '\0';
}

// The decoding steps between setjmp and the clean-up, kept free of C++ objects.
// Returns 0 on success, 1 when the library failed (message set), 2 when the size is refused.
int RunDecode(jpeg_decompress_struct& info, ErrorManager& errors, jpeg_progress_mgr& progress,
              std::span<const std::uint8_t> bytes, const PictureLimits& limits, std::string& sizeError,
              Texture2D& out) {
  if (setjmp(errors.jump)) return 1;
  jpeg_create_decompress(&info);
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  sizeError = CheckSize(info.image_width, info.image_height, limits);
  if (!sizeError.empty()) return 2;
  info.out_color_space = JCS_EXT_RGBA;
  // The library's own working memory (progressive coefficient buffers) stays within the same cap.
  info.mem->max_memory_to_use = static_cast<long>(limits.maxDecodedBytes);
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out.pixels.data() + static_cast<size_t>(info.output_scanline) * out.width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return 0;
}

int RunEncode(jpeg_compress_struct& info, ErrorManager& errors, const Texture2D& texture, int quality,
              unsigned char** buffer, unsigned long* size) {
  if (setjmp(errors.jump)) return 1;
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(texture.width);
  info.image_height = static_cast<JDIMENSION>(texture.height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row =
        const_cast<JSAMPROW>(texture.pixels.data() + static_cast<size_t>(info.next_scanline) * texture.width * 4);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return 0;
}

}  // namespace

std::optional<Texture2D> DecodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                    std::string& error) {
  jpeg_decompress_struct info{};
  ErrorManager errors;
  UseErrors(errors);
  info.err = &errors.base;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = OnProgress;
  Texture2D texture;
  std::string sizeError;
  const int outcome = RunDecode(info, errors, progress, bytes, limits, sizeError, texture);
  jpeg_destroy_decompress(&info);
  if (outcome == 1) error = std::string("damaged JPEG: ") + errors.message;
  if (outcome == 2) error = std::move(sizeError);
  if (outcome != 0) return std::nullopt;
  return texture;
}

std::vector<std::uint8_t> EncodeJpeg(const Texture2D& texture, int quality) {
  jpeg_compress_struct info{};
  ErrorManager errors;
  UseErrors(errors);
  info.err = &errors.base;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int outcome = RunEncode(info, errors, texture, quality, &buffer, &size);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out;
  if (outcome == 0 && buffer) out.assign(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace Engine::PictureCodecs
