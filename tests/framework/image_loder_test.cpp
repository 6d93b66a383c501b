/*
 * Checks the image loader's path from a URL to a texture: the memory cache is asked first, then
 * the copy on disk, then the network, and a download fills both caches unless the caller declines.
 * The fixture serves small generated pictures from the loopback server, and the tests follow what
 * the callback receives, how often the server was asked and which files appear in the cache
 * folder. The URL handed to the callback matters as much as the texture, because a picture reread
 * from disk is reported and remembered under its file URL.
 */
#include "framework/assets/image_loder.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "framework/net/http_manager.h"
#include "tests/framework/http_fixture.h"
#include "tests/support/step_until_no_requests.h"

namespace ZembraFramework {
namespace {

using Texture = ImageLoder::Texture;

// Builds a 4 by 2 picture with four bytes per pixel, 32 in all. The bytes climb in steps of 5 from
// the seed, for seed 1 from 1 to 156, so none repeats and a shifted or swapped pixel is noticed.
Engine::Texture2D Picture(std::uint8_t seed) {
  Engine::Texture2D t;
  t.width = 4;
  t.height = 2;
  for (int i = 0; i < 4 * 2 * 4; ++i) t.pixels.push_back(static_cast<std::uint8_t>(seed + i * 5));
  return t;
}

std::string AsBody(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// What the loader's callbacks delivered.
struct Delivered {
  std::vector<std::string> urls;
  std::vector<Texture> textures;
  // The callback stores into this object, which must therefore outlive the load.
  ImageLoder::TextureUrlAction Callback() {
    return [this](Texture t, const std::string& url) {
      textures.push_back(std::move(t));
      urls.push_back(url);
    };
  }
};

class ImageLoderTest : public HttpFixture {
 protected:
  void SetUp() override {
    HttpFixture::SetUp();
    png = Picture(1).EncodeToPNG();
    server.Answer("/img/a.png", {200, AsBody(png), "image/png"});
    server.Answer("/img/b.jpg", {200, AsBody(Picture(2).EncodeToJPG()), "image/jpeg"});
    server.Answer("/img/c.JPG", {200, AsBody(Picture(3).EncodeToJPG()), "image/jpeg"});
  }
  std::filesystem::path Folder() const { return data.Path() / "Caches" / "Image"; }
  std::vector<std::uint8_t> FileBytes(const std::string& path) const {
    return Engine::ReadFileBytes(path).value_or(std::vector<std::uint8_t>{});
  }
  bool Load(ImageLoder& loader, const std::string& url, Delivered& got) {
    // Waits for one delivery more than before, so the same Delivered can be used for several
    // loads.
    const size_t before = got.urls.size();
    loader.GetTexture(url, got.Callback());
    return StepUntil([&] { return got.urls.size() > before; });
  }
  ImageLoder& Loader() { return GI::Http().GetImageLoder(); }
  std::vector<std::uint8_t> png;
};

TEST_F(ImageLoderTest, CacheFileNamesAreTheUrlsMd5AndAPlainExtension) {
  // An extension is kept, with its letter case, only when it is short and plain. A query, a slash,
  // a space, an overlong tail or nothing after the dot leaves the bare hash as the name.
  const struct {
    const char* url;
    const char* name;
  } cases[] = {
      {"https://cdn.example.com/a/b.png", "a3fdd66900cd78c3188030d59aa78e94.png"},
      {"https://cdn.example.com/a/b.jpg", "40aebd5287a94d97b3d1e47677117e7e.jpg"},
      {"https://cdn.example.com/a/b.JPG", "cde264ba9993abde244046620dd50775.JPG"},
      {"https://cdn.example.com/p.png?v=2", "107935edc2150181fac66e866ffda026"},
      {"https://cdn.example.com/x./../../../../etc/passwd", "c91506e2f8d888b29a293891770e5343"},
      {"https://cdn/noext", "9050d1fbbd0c9e7c7855772718a3bff4"},
      {"https://cdn.example.com/a/b.averyveryverylongext", "7f7e4308797dc15da6fc6480499e2dd7"},
      {"https://cdn.example.com/a/b.", "048f05e812d114fbc5c4596df81cbf6b"},
      {"https://cdn.example.com/a/b.we bp", "81bfaf17fe825c7c0f99f00852d5ee58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const std::string path = Loader().GetPath(c.url);
    EXPECT_EQ(path, data.Path().string() + "/Caches/Image/" + c.name);
    EXPECT_EQ(Loader().GetCahePath(c.url), "file://" + path);
  }
  // Nothing has been downloaded yet, so asking for a path is enough to have the folder created.
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
}

TEST_F(ImageLoderTest, ADownloadIsCachedInMemoryAndOnDiskInItsFormat) {
  const struct {
    const char* name;
    std::string url;
    // The first bytes of the cached file, which reveal its real format. The extension is matched
    // by case: ".jpg" is written as JPEG, but ".JPG" as PNG, although its file name still ends in
    // .JPG.
    std::vector<std::uint8_t> magic;
  } cases[] = {
      {"png", server.Url("/img/a.png"), {0x89, 'P', 'N', 'G'}},
      {"jpg is written as JPEG", server.Url("/img/b.jpg"), {0xFF, 0xD8, 0xFF}},
      {"JPG is written as PNG", server.Url("/img/c.JPG"), {0x89, 'P', 'N', 'G'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Delivered got;
    ASSERT_TRUE(Load(Loader(), c.url, got));
    EXPECT_EQ(got.urls, std::vector<std::string>{c.url});
    EXPECT_EQ(Loader().GetTexture(c.url), got.textures[0]);
    const auto bytes = FileBytes(Loader().GetPath(c.url));
    ASSERT_GE(bytes.size(), c.magic.size());
    EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin()));
  }
  // Pixels are compared only for the PNG, since JPEG is lossy and would not return the same
  // values.
  EXPECT_EQ(Loader().GetTexture(server.Url("/img/a.png"))->pixels, Picture(1).pixels);
}

TEST_F(ImageLoderTest, APictureInMemoryIsServedBeforeTheCallReturns) {
  const std::string url = server.Url("/img/a.png");
  Delivered first;
  ASSERT_TRUE(Load(Loader(), url, first));
  Texture again;
  Loader().GetTexture(url, ImageLoder::TextureAction([&](Texture t) { again = std::move(t); }));
  // No frame is stepped between the call and this check, so the callback must have run inside the
  // call.
  EXPECT_EQ(again, first.textures[0]);
  EXPECT_EQ(server.RequestCount("/img/a.png"), 1u);
  EXPECT_EQ(Loader().GetSprite(url), nullptr);
}

TEST_F(ImageLoderTest, AfterARestartThePictureIsRereadFromDiskThroughItsFileUrl) {
  const std::string url = server.Url("/img/a.png");
  Delivered first;
  ASSERT_TRUE(Load(Loader(), url, first));
  // With the server gone, the picture can come only from the disk.
  server.Stop();
  Restart();

  ImageLoder fresh;  // a new process has an empty memory cache
  const std::string fileUrl = "file://" + fresh.GetPath(url);
  Delivered got;
  ASSERT_TRUE(Load(fresh, url, got));
  EXPECT_EQ(got.urls, std::vector<std::string>{fileUrl});
  EXPECT_EQ(got.textures[0]->pixels, Picture(1).pixels);
  EXPECT_EQ(fresh.GetTexture(fileUrl), got.textures[0]);
  // The memory entry is filed under the file URL only, so a direct lookup by the web URL finds
  // nothing.
  EXPECT_EQ(fresh.GetTexture(url), nullptr);
  // The reread copy is written once more, under the file URL's own name.
  EXPECT_TRUE(std::filesystem::is_regular_file(fresh.GetPath(fileUrl)));

  Delivered fromMemory;
  fresh.GetTexture(url, fromMemory.Callback());
  // Asking by the web URL still finds the entry in memory, through the file URL derived from it,
  // and answers without a frame.
  EXPECT_EQ(fromMemory.urls, std::vector<std::string>{fileUrl});
}

TEST_F(ImageLoderTest, TheMemoryCacheStaysAtFiftyOrFiftyOne) {
  ImageLoder loader;
  auto texture = std::make_shared<Engine::Texture2D>(Picture(0));
  for (int i = 0; i < 51; ++i) loader.Cache("u" + std::to_string(i), texture);
  EXPECT_EQ(loader.allLoadsTexture.size(), 51u);
  // With 51 entries held, this call drops the oldest and does not store the new one: 51 becomes
  // 50, u0 is gone and u51 is missing. The next call finds room again and brings the count back to
  // 51.
  loader.Cache("u51", texture);
  EXPECT_EQ(loader.allLoadsTexture.size(), 50u);
  EXPECT_EQ(loader.GetTexture("u0"), nullptr);
  EXPECT_EQ(loader.GetTexture("u51"), nullptr);
  EXPECT_EQ(loader.allLoadsTexture.front().url, "u1");
  loader.Cache("u52", texture);
  EXPECT_EQ(loader.allLoadsTexture.size(), 51u);
  EXPECT_EQ(loader.GetTexture("u52"), texture);
  loader.Clear();
  EXPECT_TRUE(loader.allLoadsTexture.empty());
}

// Requests for the same URL are not merged while the first is still running, so the server is
// asked twice.
TEST_F(ImageLoderTest, TwoCallsBeforeTheFirstCompletesBothDownload) {
  const std::string url = server.Url("/img/a.png");
  Delivered got;
  Loader().GetTexture(url, got.Callback());
  Loader().GetTexture(url, got.Callback());
  ASSERT_TRUE(StepUntil([&] { return got.urls.size() == 2; }));
  EXPECT_EQ(server.RequestCount("/img/a.png"), 2u);
}

TEST_F(ImageLoderTest, TheCacheFlagsAreHonoured) {
  const std::string url = server.Url("/img/a.png");
  Delivered got;
  Loader().GetTexture(url, got.Callback(), false, false);
  ASSERT_TRUE(StepUntil([&] { return got.urls.size() == 1; }));
  EXPECT_EQ(Loader().GetTexture(url), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Loader().GetPath(url)));
}

TEST_F(ImageLoderTest, AFailedDownloadIsOnlyLogged) {
  server.Answer("/img/missing.png", {404, "no"});
  // A reply with status 200 whose body cannot be decoded must end just like the 404.
  server.Answer("/img/text.png", {200, "not a picture"});
  for (const char* path : {"/img/missing.png", "/img/text.png"}) {
    SCOPED_TRACE(path);
    const std::string url = server.Url(path);
    Delivered got;
    Loader().GetTexture(url, got.Callback());
    // A failure makes no callback, so the wait is for the request itself to end.
    ASSERT_TRUE(Testing::StepUntilNoRequests(*world));
    EXPECT_TRUE(log.Contains("doload image fail url:" + url));
    Step(5);
    EXPECT_TRUE(got.urls.empty());
    EXPECT_FALSE(std::filesystem::exists(Loader().GetPath(url)));
  }
}

TEST_F(ImageLoderTest, AnUnusualUrlTailStillWritesInsideTheFolder) {
  // What follows the last dot is "/escaped", which is no plain extension, so the file name must be
  // the hash alone.
  const std::string url = server.Url("/img/a.png?p=/../../escaped");
  // The data folder also holds the preference store; only what the load adds counts.
  auto regularFiles = [&] {
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
      if (entry.is_regular_file()) found.insert(entry.path());
    return found;
  };
  const auto before = regularFiles();
  Delivered got;
  ASSERT_TRUE(Load(Loader(), url, got));
  std::vector<std::filesystem::path> files;
  for (const auto& file : regularFiles())
    if (!before.contains(file)) files.push_back(file);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].parent_path(), Folder());
  // An MD5 hash is 32 hexadecimal digits, so this length means that nothing of the URL's tail was
  // appended.
  EXPECT_EQ(files[0].filename().string().size(), 32u);
}

}  // namespace
}  // namespace ZembraFramework
