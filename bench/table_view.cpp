// The list view over 100,000 items: the cost of one scroll event, and how many
// cells are alive while scrolling (at most the visible rows plus the margin).
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/table_view.h"
#include "framework/ui/table_view_cell.h"
#include "tests/support/temp_dir.h"

namespace {

class CountingCell : public ZembraFramework::TableViewCell {
 public:
  void SetData(const std::any& data, int) override { value = std::any_cast<int>(data); }
  int value = 0;
};
// Registered, so that copies of the template carry it.
const Engine::Registration<CountingCell> registration{"CountingCell", {}, {}, "TableViewCell"};

void BM_TableViewScroll(benchmark::State& state) {
  Engine::Log::SetEnabled(false);
  Testing::TempDir data;
  Engine::World world(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
  Engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  Engine::GameObject* list = world.CreateObject("List", &canvas->GetTransform());
  Engine::RectTransform::Of(*list).SetSizeDelta({600, 1000});
  auto* scroll = list->AddComponent<Engine::ScrollRect>();
  Engine::GameObject* content = world.CreateObject("Content", &list->GetTransform());
  Engine::RectTransform& contentRect = Engine::RectTransform::Of(*content);
  contentRect.SetAnchorMin({0, 1});
  contentRect.SetAnchorMax({1, 1});
  contentRect.SetSizeDelta({0, 0});
  scroll->content = &contentRect;
  Engine::GameObject* cell = world.CreateObject("Cell", &list->GetTransform());
  Engine::RectTransform::Of(*cell).SetSizeDelta({100, 100});
  cell->AddComponent<CountingCell>();
  cell->SetActive(false);
  auto* table = list->AddComponent<ZembraFramework::TableView>();
  table->cellPrefab = &Engine::RectTransform::Of(*cell);

  std::vector<int> items(100000);
  std::iota(items.begin(), items.end(), 0);
  table->SetData(items);

  // 37 units a step: the window changes every few events, as under a finger.
  float step = 37;
  size_t maxLive = 0;
  for (auto _ : state) {
    scroll->ScrollBy({0, step});
    const float y = contentRect.anchoredPosition.y;
    if (y <= 0 || y >= table->contentWidth - 1000) step = -step;
    maxLive = std::max(maxLive, table->LiveCellCount());
  }
  state.counters["max_live_cells"] = static_cast<double>(maxLive);
  state.counters["cell_objects"] = static_cast<double>(content->Children().size());
  int filled = 0;
  for (const auto& child : content->Children())
    if (child->GetComponent<CountingCell>()) ++filled;
  state.counters["filled_cells"] = filled;
  Engine::Log::SetEnabled(true);
}
BENCHMARK(BM_TableViewScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
