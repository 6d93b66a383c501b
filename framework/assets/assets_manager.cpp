/*
 * Builds streaming asset paths and downloads files over the web. The callback overload starts a
 * coroutine that sends the request, reports progress once per frame and hands over the result at
 * the end.
 */
#include "framework/assets/assets_manager.h"

#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {

AssetsManager& AssetsManager::Instance() { return Engine::ServiceLocator::Current().Get<AssetsManager>(); }

AssetsManager::AssetsManager() { Utility::Debug::LogFM("AssetsManager init"); }

std::string AssetsManager::GetStreamingAssetsPath() const { return std::string(ZEMBRA_STREAMING_ASSETS_DIR) + "/"; }

std::string AssetsManager::GetStreamingAssetsPath(const std::string& path) const {
  return GetStreamingAssetsPath() + path;
}

void AssetsManager::LoadWebFile(const std::string& url, LoadCallback cb) {
  CoroutineManager::Instance().StartCoroutine(LoadWebFile(url, std::make_shared<LoadWebFileResult>(), std::move(cb)));
}

// url and cb are taken by value because the coroutine outlives the call that starts it. A caller
// that keeps fileResult can set its timeout beforehand and read the progress meanwhile.
Engine::Routine AssetsManager::LoadWebFile(std::string url, std::shared_ptr<LoadWebFileResult> fileResult,
                                           LoadCallback cb) {
  if (!fileResult) fileResult = std::make_shared<LoadWebFileResult>();
  Engine::WebRequest request = Engine::WebRequest::Get(url);
  Engine::Log::Info("+++++++++TimeOut:" + std::to_string(fileResult->timeout));
  request.SetTimeout(fileResult->timeout);
  request.Send();
  while (!request->isDone) {
    fileResult->progress = request->downloadProgress;
    if (fileResult->onProgressChange) fileResult->onProgressChange(fileResult->progress);
    co_await Engine::NextFrame{};
  }
  // Text and data are taken before Dispose. cb also runs after a failed request, so it must check
  // success.
  fileResult->text = request->Text();
  fileResult->data = request->data;
  fileResult->success = request->result == Engine::WebRequestResult::Success;
  if (cb) cb(*fileResult);
  request.Dispose();
}

}  // namespace ZembraFramework
