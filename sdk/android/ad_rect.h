#pragma once
#include <string>

namespace ZembraSDK {

// A size or position in the custom ad request, in screen pixels.
struct AdRect {
  float width = 0;
  float height = 0;
  float x = 0;
  float y = 0;
  float z = 0;
};

// The JSON of JsUtil.showSpotsAd for an ad of sizeX × sizeY at (posX, posY) on
// a screen of screenWidth × screenHeight; a 0 asks for the default size
// (600 × 800) or position (100 px in from the left, 100 px down from the top,
// measured from the screen's centre).
std::string CustomAdRequest(int sizeX, int sizeY, int posX, int posY, int screenWidth, int screenHeight);

}  // namespace ZembraSDK
