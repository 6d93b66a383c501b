#pragma once
#include <functional>
#include <string>

namespace ZembraSDK {

// The mini-game host a browser build runs inside, reached through its global
// object as the page's script sees it ("tt" for Douyin, "ks" for Kuaishou,
// "wx" for WeChat). In a plain browser, and in every build that is not for a
// browser, there is no host: Has is false and calls answer nothing.
class MiniGameHost {
 public:
  // An answer of the host: whether it succeeded, and what it passed, as JSON text.
  using Answer = std::function<void(bool ok, const std::string& json)>;

  // Whether global.function exists and is a function.
  static bool Has(const char* global, const char* function);
  // global.function() for the host's synchronous calls; its result as JSON text,
  // "" when the call is absent or throws.
  static std::string CallSync(const char* global, const char* function);
  // global.function(options with success and fail added) for the host's
  // asynchronous calls; optionsJson is a JSON object. The answer comes once,
  // on the main thread, between frames. False (and no answer) when the host
  // has no such call or refuses it at once.
  static bool Call(const char* global, const char* function, const std::string& optionsJson, Answer answer);
  // Writes bytes to a file in the host's user folder (wx.getFileSystemManager),
  // then hands its path to global.function({filePath}); answered as Call is.
  static bool CallWithFile(const char* global, const char* function, const std::string& fileName,
                           const unsigned char* bytes, size_t size, Answer answer);
};

}  // namespace ZembraSDK
