#include "sdk/android/ad_rect.h"

#include <nlohmann/json.hpp>

namespace ZembraSDK {
namespace {

// Every number is written as a JSON float (600.0), as the native side reads them.
nlohmann::ordered_json ToJson(const AdRect& rect) {
  return {{"width", rect.width}, {"height", rect.height}, {"x", rect.x}, {"y", rect.y}, {"z", rect.z}};
}

float OrDefault(int value, int fallback) { return static_cast<float>(value != 0 ? value : fallback); }

}  // namespace

std::string CustomAdRequest(int sizeX, int sizeY, int posX, int posY, int screenWidth, int screenHeight) {
  AdRect winSize;
  winSize.width = static_cast<float>(screenWidth);
  winSize.height = static_cast<float>(screenHeight);
  AdRect nowSize;
  nowSize.width = OrDefault(sizeX, 600);
  nowSize.height = OrDefault(sizeY, 800);
  AdRect nowPos;
  // Integer halves, truncated toward zero.
  nowPos.x = OrDefault(posX, 100 - screenWidth / 2);
  nowPos.y = OrDefault(posY, screenHeight / 2 - 100);

  nlohmann::ordered_json request;
  request["adtype"] = 0;
  request["pageType"] = "OTHER";
  request["winSize"] = ToJson(winSize);
  request["nowSize"] = ToJson(nowSize);
  request["nowPos"] = ToJson(nowPos);
  return request.dump();
}

}  // namespace ZembraSDK
