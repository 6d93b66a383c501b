#pragma once
#include "engine/core/component.h"

// Opens and closes the skin shop from the level's start panel.
class ShopPanel : public Engine::Component {
 public:
  void Open();
  void Close();
};
