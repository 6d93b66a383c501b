// The list view over 100,000 items: the cost of one scroll event, and how many
// cells are alive while scrolling (at most the visible rows plus the margin).
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/scroll_rect.h"
#include "tests/framework/table_view_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

void BM_TableViewScroll(benchmark::State& state) {
  Engine::Log::SetEnabled(false);
  Testing::TempDir data;
  Engine::World world(Engine::WorldSettings{data.Path(), 1.0f / 60.0f});
  ZembraFramework::TableView* table = Testing::MakeTableView(world);
  auto* scroll = table->GetGameObject().GetComponent<Engine::ScrollRect>();
  Engine::RectTransform& contentRect = *scroll->content;
  Engine::GameObject* content = &contentRect.GetGameObject();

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
    if (child->GetComponent<Testing::NumberCell>()) ++filled;
  state.counters["filled_cells"] = filled;
  Engine::Log::SetEnabled(true);
}
BENCHMARK(BM_TableViewScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
