/*
 * Shows a long item list with cells only for the rows near the viewport. InitData resets the
 * state, sizes the content and then runs the same pass as a scroll event: CalcIndexes compares the
 * new window of item indexes with the last one, DisappearCells moves leaving cells to the spare
 * stack, AppearCells takes spares or clones the prefab, and SortSiblings restores the order.
 * Leaving cells go first so that the same pass can reuse them. CalcIndexes already records the new
 * window as current, so its differences must be applied before it runs again.
 */
#include "framework/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "framework/ui/table_view_cell.h"

namespace ZembraFramework {
namespace {
bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void RegisterTableView() {
  Engine::RegisterComponent<TableView>(
      "TableView",
      {Engine::Field("cellPrefab", &TableView::cellPrefab), Engine::Field("lineCount", &TableView::lineCount),
       Engine::Field("paddingUp", &TableView::paddingUp), Engine::Field("paddingDowm", &TableView::paddingDowm),
       Engine::Field("spacingY", &TableView::spacingY), Engine::Field("widthX", &TableView::widthX)});
}

float TableView::CellHeight() const {
  const Engine::RectTransform* cell = cellPrefab.Get();
  return cell ? cell->Height() : 0;
}

// Rounds up so that a partly filled last row counts: 10 items in 3 columns give (10 + 2) / 3 = 4
// rows.
int TableView::Rows() const {
  const int columns = std::max(1, lineCount);
  return (cellCount + columns - 1) / columns;
}

void TableView::InitData(std::vector<std::any> datas) {
  baseDatas = std::move(datas);
  cellCount = static_cast<int>(baseDatas.size());
  scrollRect = GetGameObject().GetComponent<Engine::ScrollRect>();
  Engine::ScrollRect* scroll = scrollRect.Get();
  if (!scroll || !scroll->content) return;
  scroll->horizontal = false;
  scroll->vertical = true;
  // Only forgets the cells; SetData has destroyed them through Clear(true) before it calls here.
  cellRTDict.clear();
  unUseCellRTStack.clear();
  cellRTListForSort.clear();
  oldIndexes.clear();
  newIndexes.clear();
  appearIndexes.clear();
  disAppearIndexes.clear();
  contentRT = scroll->content;
  viewportRT = scroll->Viewport();
  Engine::RectTransform& content = *contentRT.Get();
  // With anchors and pivot at the top edge, anchoredPosition.y is 0 at the top of the list and
  // grows as it scrolls down, which CalcIndexes relies on.
  content.anchorMin.y = 1;
  content.anchorMax.y = 1;
  content.SetPivot({content.pivot.x, 1});
  if (const Engine::RectTransform* cell = cellPrefab.Get()) pivotOffsetY = cell->pivot.y * CellHeight();
  viewportOffsetUp = viewportOffsetDowm = spacingY;
  CalcContentSize();
  CalcIndexes();
  DisappearCells();
  AppearCells();
  SortSiblings();
  // One subscription per scroll view: rebuilding must not stack refreshes.
  if (subscribedTo.Get() != scroll) {
    // The handler holds a Ref instead of a bare this, so an event that arrives after this
    // component is gone does nothing.
    Engine::Ref<TableView> self = this;
    subscription = scroll->onValueChanged.Connect([self](Engine::Vector2 p) {
      if (self) self->OnScrollValueChanged(p);
    });
    subscribedTo = scroll;
  }
}

void TableView::CalcContentSize() {
  const int rows = Rows();
  // Spacing lies only between rows: 10 rows of height 100 with spacing and both paddings 10 give
  // 10 + 1000 + 90 + 10 = 1110.
  contentWidth =
      paddingUp + static_cast<float>(rows) * CellHeight() + static_cast<float>(rows - 1) * spacingY + paddingDowm;
  Engine::RectTransform& content = *contentRT.Get();
  content.SetSizeDelta({content.sizeDelta.x, contentWidth});
}

void TableView::CalcIndexes() {
  const Engine::RectTransform* content = contentRT.Get();
  const Engine::RectTransform* viewport = viewportRT.Get();
  if (!content || !viewport) return;
  const float y = content->anchoredPosition.y;
  const float h = CellHeight();
  const float s = spacingY;
  const int rows = Rows();
  const float viewHeight = viewport->Height();

  int first = 0;
  const float a = y + viewportOffsetUp;
  // Counts the rows wholly scrolled past the top. With row height 100, spacing and padding 10 and
  // y = 230, a is 240 and (240 - 10 - 10) / 110 gives 2, so row 2 is the first kept.
  if (a > 0) first = static_cast<int>(std::floor((a - paddingUp - s) / (h + s)));
  first = std::clamp(first, 0, rows);
  int below = 0;
  const float b = contentWidth - y - (viewHeight + viewportOffsetDowm);
  // Counts the hidden rows from the bottom in the same way. For 10 such rows (content height 1110)
  // and a viewport of 400, b is 470 and 470 / 110 floors to 4, so the window is rows 2 to 5.
  if (b > 0) below = static_cast<int>(std::floor((b - paddingDowm + s) / (h + s)));
  below = std::min(below, rows);
  // A bottom padding larger than b + spacingY makes below negative; the window then ends at the
  // last row.
  const int lastRowEnd = below < 0 ? rows : rows - below;

  const int columns = std::max(1, lineCount);
  newIndexes.clear();
  // Turns rows into item indexes; the bounds checks drop the empty places of a partly filled last
  // row.
  for (int i = columns * first; i < columns * lastRowEnd; ++i)
    if (i < cellCount && i < static_cast<int>(baseDatas.size())) newIndexes.push_back(i);
  appearIndexes.clear();
  disAppearIndexes.clear();
  for (int i : newIndexes)
    if (!Contains(oldIndexes, i)) appearIndexes.push_back(i);
  for (int i : oldIndexes)
    if (!Contains(newIndexes, i)) disAppearIndexes.push_back(i);
  // The window just computed becomes the one the next call compares with.
  std::swap(oldIndexes, newIndexes);
  newIndexes.clear();
}

void TableView::DisappearCells() {
  for (int index : disAppearIndexes) {
    auto it = cellRTDict.find(index);
    if (it == cellRTDict.end()) continue;
    // Copied out because erasing the entry ends the life of the stored Ref.
    Engine::Ref<Engine::RectTransform> cell = it->second;
    cellRTDict.erase(it);
    if (!cell) continue;
    cell->GetGameObject().SetActive(false);
    if (auto* c = cell->GetGameObject().GetComponent<TableViewCell>()) c->ResetStatus();
    unUseCellRTStack.push_back(cell);
  }
}

void TableView::AppearCells() {
  Engine::RectTransform* content = contentRT.Get();
  Engine::RectTransform* templateCell = cellPrefab.Get();
  for (int index : appearIndexes) {
    Engine::RectTransform* cell = nullptr;
    // Skips spares whose object has been destroyed in the meantime.
    while (!cell && !unUseCellRTStack.empty()) {
      cell = unUseCellRTStack.back().Get();
      unUseCellRTStack.pop_back();
    }
    if (cell) {
      cell->GetGameObject().SetActive(true);
    } else {
      if (!templateCell || !content) return;
      Engine::GameObject* copy =
          Engine::World::Current().Clone(templateCell->GetGameObject(), &content->GetTransform());
      copy->SetActive(true);
      cell = &Engine::RectTransform::Of(*copy);
      // Needed only on a fresh clone; a reused cell keeps its top anchors, from which CellPosition
      // measures.
      cell->anchorMin.y = 1;
      cell->anchorMax.y = 1;
    }
    cellRTDict[index] = cell;
    cell->SetAnchoredPosition(CellPosition(index));
    if (auto* c = cell->GetGameObject().GetComponent<TableViewCell>())
      c->SetData(baseDatas[static_cast<size_t>(index)], index);
  }
}

void TableView::SortSiblings() {
  // Cells that only leave do not disturb the order of the rest.
  if (appearIndexes.empty()) return;
  cellRTListForSort.clear();
  for (auto& [index, ref] : cellRTDict)
    if (Engine::RectTransform* cell = ref.Get()) cellRTListForSort.emplace_back(index, cell);
  // The map is ordered by index already.
  for (auto& [index, cell] : cellRTListForSort) cell->GetTransform().SetAsLastSibling();
}

Engine::Vector2 TableView::CellPosition(int index) const {
  const int columns = std::max(1, lineCount);
  const int row = index / columns;
  const int column = index - row * columns;
  // Centres the columns on x = 0: three columns with widthX 100 stand at -100, 0 and 100.
  const float x = std::trunc(widthX * (static_cast<float>(column) - static_cast<float>(columns) / 2.0f + 0.5f));
  // Rows run downwards, so y is negative: with a pivot offset of 50, padding 10 and a row step of
  // 110, row 2 is at -(50 + 10 + 220) = -280.
  const float y = -(pivotOffsetY + paddingUp + static_cast<float>(row) * (CellHeight() + spacingY));
  return {x, y};
}

// The event's position is ignored; CalcIndexes reads the content's own position.
void TableView::OnScrollValueChanged(Engine::Vector2) {
  if (cellCount == 0 || !contentRT || !viewportRT) return;
  CalcIndexes();
  DisappearCells();
  AppearCells();
  SortSiblings();
}

// Items outside the window need nothing here, as AppearCells fills their cells when they scroll
// in.
void TableView::Refresh() {
  for (auto& [index, ref] : cellRTDict)
    if (Engine::RectTransform* cell = ref.Get())
      if (auto* c = cell->GetGameObject().GetComponent<TableViewCell>())
        c->SetData(baseDatas[static_cast<size_t>(index)], index);
}

void TableView::SetStatus(bool canMove) {
  if (Engine::ScrollRect* scroll = scrollRect.Get()) scroll->vertical = canMove;
}

Engine::Routine TableView::JumpRoutine(Engine::Vector2 target, bool toIndex, int index) {
  co_await Engine::NextFrame{};
  // Looked up after the wait, since the content may be destroyed during that frame.
  Engine::RectTransform* content = contentRT.Get();
  if (!content) co_return;
  const Engine::Vector3 now = content->LocalPosition();
  if (toIndex)
    content->SetLocalPosition({now.x, now.y - CellPosition(index).y - CellHeight() / 2, 0});
  else
    content->SetLocalPosition({target.x, target.y, 0});
}

void TableView::JumpToIndex(int index) { StartRoutine(JumpRoutine({}, true, index)); }
void TableView::JumpToPos(Engine::Vector2 pos) { StartRoutine(JumpRoutine(pos, false, 0)); }

Engine::Vector3 TableView::GetContentPos() const {
  const Engine::RectTransform* content = contentRT.Get();
  return content ? content->LocalPosition() : Engine::Vector3{};
}

// Without _destrory the map and window stay, so LiveCellCount still counts the deactivated cells
// and Refresh still fills them.
void TableView::Clear(bool _destrory) {
  for (auto& [index, ref] : cellRTDict) {
    Engine::RectTransform* cell = ref.Get();
    if (!cell) continue;
    if (_destrory)
      Engine::World::Current().Destroy(&cell->GetGameObject());
    else
      cell->GetGameObject().SetActive(false);
  }
  if (!_destrory) return;
  // Spares have left cellRTDict, so the loop above does not reach them.
  for (auto& ref : unUseCellRTStack)
    if (Engine::RectTransform* cell = ref.Get()) Engine::World::Current().Destroy(&cell->GetGameObject());
  cellRTDict.clear();
  unUseCellRTStack.clear();
  oldIndexes.clear();
  newIndexes.clear();
  appearIndexes.clear();
  disAppearIndexes.clear();
}

void TableView::OnDestroyed() { subscription.Reset(); }

}  // namespace ZembraFramework
