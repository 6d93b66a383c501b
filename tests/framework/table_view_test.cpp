/*
 * Tests the scrolling list, which keeps cells only for the rows in view and reuses them as the
 * content moves. Each test builds a list with MakeTableView, hands it numbers through SetData, and
 * then scrolls, jumps or sets data again. The expected figures come from cells 100 high with a gap
 * of 10, so rows lie 110 apart, in a viewport 1000 high.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/scene/field_codec.h"
#include "tests/framework/table_view_fixture.h"
#include "tests/framework/ui_world.h"

namespace Testing {
namespace {}  // namespace
}  // namespace Testing

namespace ZembraFramework {
namespace {

std::vector<int> Numbers(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

class Table : public Testing::UiWorld {
 protected:
  std::vector<int> LiveIndexes(const TableView& t) const {
    std::vector<int> out;
    for (const auto& [i, cell] : t.cellRTDict) out.push_back(i);
    return out;
  }
  // A destroyed cell may still hang under the content, so it is left out of the count.
  int CellObjects(const TableView& t) const {
    int n = 0;
    for (const auto& child : t.contentRT->GetGameObject().Children())
      if (!child->IsDestroyed()) ++n;
    return n;
  }
};

TEST_F(Table, AtTheTopOnlyTheVisibleRowsHaveCells) {
  TableView* table = Testing::MakeTableView(*world);
  table->SetData(Numbers(100));
  // 100 rows of 110 make 11000; adding 10 of padding at each end and taking off the gap after the
  // last row gives 11010.
  EXPECT_FLOAT_EQ(table->contentWidth, 11010);
  EXPECT_FLOAT_EQ(table->contentRT->Height(), 11010);
  // Row i starts at 10 + 110 * i. Row 9 starts at 1000, right on the viewport's lower edge, and
  // still gets a cell; row 10 starts at 1110 and gets none.
  EXPECT_EQ(LiveIndexes(*table), Numbers(10));
  for (const auto& [i, cell] : table->cellRTDict) {
    SCOPED_TRACE(i);
    const auto* number = cell->GetGameObject().GetComponent<Testing::NumberCell>();
    EXPECT_EQ(number->value, i);
    EXPECT_FLOAT_EQ(cell->anchoredPosition.y, -(50 + 10 + 110.0f * static_cast<float>(i)));
    EXPECT_EQ(cell->GetTransform().GetSiblingIndex(), i);
  }
}

TEST_F(Table, ScrollingPastTheFirstRowReusesItsCellForTheNextRow) {
  TableView* table = Testing::MakeTableView(*world);
  table->SetData(Numbers(100));
  const int objects = CellObjects(*table);
  Engine::RectTransform* top = table->cellRTDict.at(0).Get();
  // Row 0 spans 10 to 110, so a scroll of 120 takes it wholly out of view. The view now ends at
  // 1120, which brings in row 10 at 1110.
  table->scrollRect->ScrollBy({0, 120});
  EXPECT_EQ(LiveIndexes(*table), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(table->cellRTDict.at(10).Get(), top) << "the top cell came back as the new bottom one";
  EXPECT_EQ(top->GetGameObject().GetComponent<Testing::NumberCell>()->resets, 1);
  EXPECT_EQ(top->GetGameObject().GetComponent<Testing::NumberCell>()->value, 10);
  EXPECT_EQ(CellObjects(*table), objects);
}

TEST_F(Table, CellsOfARowSpreadAroundTheMiddle) {
  struct Case {
    int lineCount;
    std::vector<float> xs;
  };
  // Cells are 100 wide and centred as a group: column c of n sits at (c - (n - 1) / 2) * 100, so
  // two columns lie at -50 and 50.
  const Case cases[] = {{1, {0}}, {2, {-50, 50}}, {3, {-100, 0, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lineCount);
    TableView* table = Testing::MakeTableView(*world);
    table->lineCount = c.lineCount;
    table->SetData(Numbers(30));
    for (int col = 0; col < c.lineCount; ++col)
      EXPECT_FLOAT_EQ(table->CellPosition(col).x, c.xs[static_cast<size_t>(col)]);
    // Index lineCount is the first cell of the second row, one row distance lower.
    EXPECT_FLOAT_EQ(table->CellPosition(c.lineCount).y, table->CellPosition(0).y - 110);
    EXPECT_FLOAT_EQ(table->cellRTDict.at(c.lineCount - 1)->anchoredPosition.x, c.xs.back());
  }
}

TEST_F(Table, AnEmptyListHasOnlyItsPaddingAndNoCells) {
  TableView* table = Testing::MakeTableView(*world);
  table->SetData(std::vector<int>{});
  EXPECT_FLOAT_EQ(table->contentWidth, 10 + 10 - 10);
  EXPECT_TRUE(table->cellRTDict.empty());
  table->scrollRect->ScrollBy({0, 50});
  EXPECT_TRUE(table->cellRTDict.empty());
}

TEST_F(Table, SetStatusLocksAndUnlocksScrolling) {
  TableView* table = Testing::MakeTableView(*world);
  table->SetData(Numbers(100));
  // The lock is asked for by a cell and has to reach the list that holds it.
  table->cellRTDict.at(0)->GetGameObject().GetComponent<Testing::NumberCell>()->SetListViewStatus(false);
  table->scrollRect->ScrollBy({0, 300});
  EXPECT_FLOAT_EQ(table->contentRT->anchoredPosition.y, 0);
  table->SetStatus(true);
  table->scrollRect->ScrollBy({0, 300});
  EXPECT_FLOAT_EQ(table->contentRT->anchoredPosition.y, 300);
}

TEST_F(Table, SettingDataAgainRebuildsFromScratch) {
  TableView* table = Testing::MakeTableView(*world);
  table->SetData(Numbers(100));
  // Scrolls to about row 18 first, so the rebuild must also return to the top for rows 0 to 4 to
  // be the live ones.
  table->scrollRect->ScrollBy({0, 2000});
  table->SetData(Numbers(5));
  Step();
  EXPECT_EQ(LiveIndexes(*table), Numbers(5));
  EXPECT_EQ(CellObjects(*table), 5);
  table->Refresh();
  EXPECT_EQ(table->cellRTDict.at(4)->GetGameObject().GetComponent<Testing::NumberCell>()->value, 4);
}

TEST_F(Table, JumpsMoveTheContentOneFrameLater) {
  TableView* table = Testing::MakeTableView(*world);
  table->SetData(Numbers(100));
  table->JumpToPos({0, 800});
  // Right after the call the content still reads its resting value of 500, half the viewport
  // height; the move comes with the frames stepped below.
  EXPECT_FLOAT_EQ(table->GetContentPos().y, 500);
  Step(2);
  EXPECT_FLOAT_EQ(table->GetContentPos().y, 800);
  // Going from 500 to 800 scrolls by 300, well past the end of row 0 at 110.
  EXPECT_EQ(table->cellRTDict.count(0), 0u) << "the scroll view's notification refreshed the window";
  table->JumpToIndex(20);
  Step(2);
  // y_now − y_cell − h/2, y_cell = −(50 + 10 + 20 × 110)
  EXPECT_FLOAT_EQ(table->GetContentPos().y, 800 + 2260 - 50);
}

}  // namespace
}  // namespace ZembraFramework
