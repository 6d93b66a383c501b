#pragma once
#include <any>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/subscription.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace ZembraFramework {

class TableViewCell;

// A virtualised vertical list on a scroll view: items laid out in rows of
// lineCount cells, with only the cells of the visible rows (and a margin of one
// spacing above and below) alive. Cells that scroll out are deactivated and
// reused for cells that scroll in.
class TableView : public Engine::Component {
 public:
  Engine::Ref<Engine::RectTransform> cellPrefab;
  int lineCount = 1;
  float paddingUp = 10;
  float paddingDowm = 10;
  float spacingY = 10;
  float widthX = 100;

  std::vector<std::any> baseDatas;
  int cellCount = 0;
  float viewportOffsetUp = 0, viewportOffsetDowm = 0;
  Engine::Ref<Engine::ScrollRect> scrollRect;
  Engine::Ref<Engine::RectTransform> contentRT, viewportRT;
  // The content's height.
  float contentWidth = 0;
  float pivotOffsetY = 0;
  std::map<int, Engine::Ref<Engine::RectTransform>> cellRTDict;
  std::vector<Engine::Ref<Engine::RectTransform>> unUseCellRTStack;
  std::vector<std::pair<int, Engine::RectTransform*>> cellRTListForSort;
  std::vector<int> oldIndexes, newIndexes, appearIndexes, disAppearIndexes;

  // Rebuilds the list from these items, destroying every cell first.
  template <class T>
  void SetData(const std::vector<T>& items) {
    Clear(true);
    std::vector<std::any> boxed;
    boxed.reserve(items.size());
    for (const T& item : items) boxed.emplace_back(item);
    InitData(std::move(boxed));
  }
  void InitData(std::vector<std::any> datas);
  // Fills every live cell again from its item.
  void Refresh();
  // Enables or disables vertical scrolling.
  void SetStatus(bool canMove);
  // One frame later, moves the content so that the item's cell is in view.
  void JumpToIndex(int index);
  void JumpToPos(Engine::Vector2 pos);
  Engine::Vector3 GetContentPos() const;
  // With _destrory, destroys every cell and forgets the window; otherwise only deactivates the live cells.
  void Clear(bool _destrory = false);
  void OnScrollValueChanged(Engine::Vector2 position);

  // The anchored position of the cell of an item.
  Engine::Vector2 CellPosition(int index) const;
  size_t LiveCellCount() const { return cellRTDict.size(); }

  void OnDestroyed() override;

 private:
  float CellHeight() const;
  int Rows() const;
  void CalcContentSize();
  void CalcIndexes();
  void DisappearCells();
  void AppearCells();
  void SortSiblings();
  Engine::Routine JumpRoutine(Engine::Vector2 target, bool toIndex, int index);

  Engine::Subscription subscription;
  Engine::Ref<Engine::ScrollRect> subscribedTo;
};

}  // namespace ZembraFramework
