#pragma once
#include <any>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/scene_data.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/table_view.h"
#include "framework/ui/table_view_cell.h"
#include "tests/support/test_registration.h"

namespace Testing {

// A cell that remembers what it shows.
class NumberCell : public ZembraFramework::TableViewCell {
 public:
  int index = -1;
  int resets = 0;
  void SetData(const std::any& data, int i) override {
    index = i;
    value = std::any_cast<int>(data);
  }
  void ResetStatus() override { ++resets; }
  int value = -1;
};
// Registered, so that copies of the template carry it.
inline const Testing::TestRegistration<NumberCell> numberCellRegistration{"NumberCell", {}, {}, "TableViewCell"};

// A list on a canvas: a viewport of the given height with top-anchored content,
// and a cell template 100 high.
inline ZembraFramework::TableView* MakeTableView(Engine::World& world, float viewportHeight = 1000) {
  Engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  Engine::GameObject* list = world.CreateObject("List", &canvas->GetTransform());
  Engine::RectTransform::Of(*list).SetSizeDelta({600, viewportHeight});
  auto* scroll = list->AddComponent<Engine::ScrollRect>();
  Engine::GameObject* content = world.CreateObject("Content", &list->GetTransform());
  Engine::RectTransform& contentRect = Engine::RectTransform::Of(*content);
  contentRect.SetAnchorMin({0, 1});
  contentRect.SetAnchorMax({1, 1});
  contentRect.SetSizeDelta({0, 0});
  scroll->content = &contentRect;
  Engine::GameObject* cell = world.CreateObject("Cell", &list->GetTransform());
  Engine::RectTransform::Of(*cell).SetSizeDelta({100, 100});
  cell->AddComponent<NumberCell>();
  cell->SetActive(false);
  auto* table = list->AddComponent<ZembraFramework::TableView>();
  table->cellPrefab = &Engine::RectTransform::Of(*cell);
  return table;
}

}  // namespace Testing
