/*
 * Serves a picture from memory, from its disk copy or from its URL, in that order. GetTexture with
 * a callback answers from the memory list if it can, and otherwise starts DownloadTexture on the
 * file URL or the original one. That coroutine calls back, then adds the texture to the list and
 * writes it to disk as the flags ask. Entries are keyed by the URL actually loaded, so a picture
 * read from disk is listed under its file URL.
 */
#include "framework/assets/image_loder.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "framework/timing/coroutine_manager.h"

namespace ZembraFramework {
namespace {

constexpr size_t kMaxExtensionLength = 10;

std::string Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr)) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  // Each byte gives two digits, high half first: 0x3A becomes "3a", and the 16 bytes of an MD5
  // become 32 digits.
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0F];
  }
  return hex;
}

// Everything from the last "." of url, dot included, when it is a plain extension.
std::string PlainExtension(const std::string& url) {
  const auto dot = url.rfind('.');
  if (dot == std::string::npos) return {};
  const std::string_view tail = std::string_view(url).substr(dot + 1);
  // "a.png" gives ".png"; "a.png?v=2" gives nothing because of "?" and "="; "a." gives nothing
  // because the tail is empty. The explicit ranges keep the test to ASCII in every locale.
  const bool plain =
      !tail.empty() && tail.size() <= kMaxExtensionLength && std::all_of(tail.begin(), tail.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      });
  return plain ? url.substr(dot) : std::string{};
}

std::string CacheFolder() { return Engine::World::Current().Settings().dataFolder.string() + "/Caches/Image/"; }

// The comparison is exact, so "a.jpg" matches and "a.JPG" does not. WriteToDisk picks the encoder
// by it.
bool IsJpgUrl(const std::string& url) {
  const auto dot = url.rfind('.');
  return dot != std::string::npos && url.compare(dot + 1, std::string::npos, "jpg") == 0;
}

}  // namespace

void ImageLoder::GetTexture(const std::string& url, TextureAction callback, bool cacheToMemory, bool cacheToLocal) {
  TextureUrlAction forward;
  // An empty callback leaves forward empty, so the null checks further on still work. Wrapping it
  // regardless would end in a call to an empty std::function, which throws.
  if (callback) forward = [callback](Texture texture, const std::string&) { callback(std::move(texture)); };
  GetTexture(url, std::move(forward), cacheToMemory, cacheToLocal);
}

void ImageLoder::GetTexture(const std::string& url, TextureUrlAction callback, bool cacheToMemory, bool cacheToLocal) {
  if (Texture cached = GetTexture(url)) {
    if (callback) callback(cached, url);
    return;
  }
  const std::string path = GetPath(url);
  const std::string fileUrl = "file://" + path;
  // A picture that came from disk earlier was listed under this file URL, so the lookup by the
  // original url misses it.
  if (Texture cached = GetTexture(fileUrl)) {
    if (callback) callback(cached, fileUrl);
    return;
  }
  std::error_code ec;
  // With an error code the test yields false instead of throwing, and the picture is then fetched
  // from url.
  if (cacheToLocal && std::filesystem::is_regular_file(path, ec))
    CoroutineManager::Instance().StartCoroutine(DownloadTexture(fileUrl, std::move(callback), cacheToMemory, true));
  else
    CoroutineManager::Instance().StartCoroutine(DownloadTexture(url, std::move(callback), cacheToMemory, cacheToLocal));
}

// Scans from the oldest entry. Two overlapping downloads can list the same url twice, and then the
// older entry answers.
ImageLoder::Texture ImageLoder::GetTexture(const std::string& url) const {
  for (const CacheImage& entry : allLoadsTexture)
    if (entry.url == url) return entry.texture;
  return nullptr;
}

std::shared_ptr<Engine::Sprite> ImageLoder::GetSprite(const std::string& url) const {
  for (const CacheImage& entry : allLoadsTexture)
    if (entry.url == url) return entry.sprite;
  return nullptr;
}

Engine::Routine ImageLoder::DownloadTexture(std::string url, TextureUrlAction callback, bool cacheToMemory,
                                            bool cacheToLocal) {
  Engine::WebRequest request = Engine::WebRequest::GetTexture(url);
  co_await request;
  if (request->result == Engine::WebRequestResult::Success && request->texture) {
    Texture texture = request->texture;
    // Runs before the texture is cached, so a memory lookup made inside the callback does not find
    // this texture yet.
    if (callback) callback(texture, url);
    if (cacheToMemory) Cache(url, texture);
    if (cacheToLocal) WriteToDisk(url, *texture);
  } else {
    Engine::Log::Warning("doload image fail url:" + url);
  }
  request.Dispose();
}

void ImageLoder::Cache(const std::string& url, Texture texture) {
  if (static_cast<int>(allLoadsTexture.size()) > _maxCacheCount) {
    allLoadsTexture.erase(allLoadsTexture.begin());
    return;
  }
  allLoadsTexture.push_back(CacheImage{url, std::move(texture), nullptr});
}

std::string ImageLoder::GetPath(const std::string& url) const {
  const std::string folder = CacheFolder();
  std::error_code ec;
  // Asking for a path also creates the folder, so WriteToDisk can open its file without further
  // setup. An error here is ignored and shows up when that write fails.
  std::filesystem::create_directories(folder, ec);
  return folder + Md5Hex(url) + PlainExtension(url);
}

std::string ImageLoder::GetCahePath(const std::string& url) const { return "file://" + GetPath(url); }

void ImageLoder::Clear() {
  // Textures are shared; dropping the lists frees every one nothing else holds.
  allLoadsTexture.clear();
  allLoadsImage.clear();
}

void ImageLoder::WriteToDisk(const std::string& url, const Engine::Texture2D& texture) const {
  const std::vector<std::uint8_t> encoded = IsJpgUrl(url) ? texture.EncodeToJPG() : texture.EncodeToPNG();
  const std::filesystem::path path = GetPath(url);
  // Written beside and renamed over, so a reader never sees half a file.
  std::filesystem::path partial = path;
  // The suffix is added to the full name, as in "x.png.partial", so both files are in one folder
  // and the rename does not have to cross file systems.
  partial += ".partial";
  bool written = false;
  if (!encoded.empty()) {
    // The stream's scope ends before the rename, so the data is flushed and the file closed by
    // then.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    written = static_cast<bool>(out);
  }
  std::error_code ec;
  if (written) std::filesystem::rename(partial, path, ec);
  if (!written || ec) {
    // If encoding gave no bytes, there may be no partial file; remove then just returns false.
    std::filesystem::remove(partial, ec);
    Engine::Log::Warning("ImageLoder: could not write the cache file " + path.string());
  }
}

}  // namespace ZembraFramework
