/*
 * Connects C++ to the JavaScript object of a mini-game host. An asynchronous call stores its
 * Answer in Waiting under a new id and passes that id to the script; the script later calls
 * zembra_host_answer, which finds the Answer by id, removes it and runs it. Synchronous calls
 * return their JSON text directly and use no id. Outside Emscripten, the methods report that no
 * host exists.
 */
#include "sdk/platforms/minigame/mini_game_host.h"

#include <map>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's side. Answers go back through zembra_host_answer with the call's id.
// clang-format off
EM_JS(void, zembra_host_install, (), {
  if (Module.zembraHostAnswer) return;
  Module.zembraHostAnswer = (id, ok, value) => {
    let text = 'null';
    try { text = JSON.stringify(value === undefined ? null : value); } catch (e) {}
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    _zembra_host_answer(id, ok ? 1 : 0, out);
    _free(out);
  };
});
// A missing global object counts as no function, so this check is what lets the callers below turn
// away a plain browser.
EM_JS(int, zembra_host_has, (const char* global, const char* name), {
  const host = globalThis[UTF8ToString(global)];
  return host && typeof host[UTF8ToString(name)] === 'function' ? 1 : 0;
});
EM_JS(char*, zembra_host_call_sync, (const char* global, const char* name), {
  let text = '';
  try {
    const host = globalThis[UTF8ToString(global)];
    const result = host[UTF8ToString(name)]();
    // JSON.stringify gives no string for undefined, so a call without a result is reported as
    // null, which stays distinct from the empty text of a call that threw.
    text = JSON.stringify(result === undefined ? null : result);
  } catch (e) { text = ''; }
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(int, zembra_host_call, (const char* global, const char* name, const char* options, int id), {
  const answer = (ok, value) => Module.zembraHostAnswer(id, ok, value);
  try {
    const host = globalThis[UTF8ToString(global)];
    const args = JSON.parse(UTF8ToString(options));
    // Added to the parsed options, so optionsJson must be a JSON object, and any success or fail
    // member it already has is replaced.
    args.success = (r) => answer(true, r);
    args.fail = (e) => answer(false, e);
    host[UTF8ToString(name)](args);
    return 1;
  } catch (e) { return 0; }
});
EM_JS(int, zembra_host_call_file, (const char* global, const char* name, const char* file, const unsigned char* bytes,
                                   int size, int id), {
  const answer = (ok, value) => Module.zembraHostAnswer(id, ok, value);
  try {
    const host = globalThis[UTF8ToString(global)];
    const path = host.env.USER_DATA_PATH + '/' + UTF8ToString(file);
    // slice copies the bytes out of the program's memory, so the caller's buffer need not outlive
    // this call although the write finishes later.
    const data = HEAPU8.slice(bytes, bytes + size).buffer;
    host.getFileSystemManager().writeFile({
      filePath: path, data: data,
      success: () => host[UTF8ToString(name)]({ filePath: path, success: (r) => answer(true, r),
                                                fail: (e) => answer(false, e) }),
      fail: (e) => answer(false, e) });
    // 1 means only that the write was started; a failed write and the result of the host function
    // both arrive through answer.
    return 1;
  } catch (e) { return 0; }
});
// clang-format on
#endif

namespace ZembraSDK {
namespace {

// Holds the answers still owed by the host; an entry leaves when its answer arrives or when the
// call could not be started.
std::map<int, MiniGameHost::Answer>& Waiting() {
  static std::map<int, MiniGameHost::Answer> waiting;
  return waiting;
}

[[maybe_unused]] int Keep(MiniGameHost::Answer answer) {
#ifdef __EMSCRIPTEN__
  zembra_host_install();
#endif
  static int next = 1;
  const int id = next++;
  // The entry must exist before the host is called, since an answer given during the call itself
  // would otherwise find no id and be dropped.
  Waiting().emplace(id, std::move(answer));
  return id;
}

}  // namespace

#ifdef __EMSCRIPTEN__

bool MiniGameHost::Has(const char* global, const char* function) { return zembra_host_has(global, function) != 0; }

std::string MiniGameHost::CallSync(const char* global, const char* function) {
  if (!Has(global, function)) return {};
  char* text = zembra_host_call_sync(global, function);
  std::string result(text ? text : "");
  // The script allocated this text with _malloc, so it is released here once it has been copied
  // into result.
  free(text);
  return result;
}

bool MiniGameHost::Call(const char* global, const char* function, const std::string& optionsJson, Answer answer) {
  if (!Has(global, function)) return false;
  const int id = Keep(std::move(answer));
  if (zembra_host_call(global, function, optionsJson.c_str(), id)) return true;
  // The host threw, so the entry is removed and a false return is not followed by an answer.
  Waiting().erase(id);
  return false;
}

bool MiniGameHost::CallWithFile(const char* global, const char* function, const std::string& fileName,
                                const unsigned char* bytes, size_t size, Answer answer) {
  if (!Has(global, function) || !Has(global, "getFileSystemManager")) return false;
  const int id = Keep(std::move(answer));
  if (zembra_host_call_file(global, function, fileName.c_str(), bytes, static_cast<int>(size), id)) return true;
  Waiting().erase(id);
  return false;
}

#else

bool MiniGameHost::Has(const char*, const char*) { return false; }
std::string MiniGameHost::CallSync(const char*, const char*) { return {}; }
bool MiniGameHost::Call(const char*, const char*, const std::string&, Answer) { return false; }
bool MiniGameHost::CallWithFile(const char*, const char*, const std::string&, const unsigned char*, size_t, Answer) {
  return false;
}

#endif

}  // namespace ZembraSDK

#ifdef __EMSCRIPTEN__
// The host answered call `id`; a second answer to the same call is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void zembra_host_answer(int id, int ok, const char* json) {
  auto& waiting = ZembraSDK::Waiting();
  auto it = waiting.find(id);
  if (it == waiting.end()) return;
  // Moved out and erased before it runs: the callback may start new calls that change the map, and
  // a repeated answer for this id then finds nothing.
  ZembraSDK::MiniGameHost::Answer answer = std::move(it->second);
  waiting.erase(it);
  if (answer) answer(ok != 0, json ? json : "null");
}
#endif
