// The action list's row arithmetic: where inserted lines go, how selections move as blocks, and
// what stays selected after a deletion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/action_rows.h"

namespace {

using Rows = std::vector<std::string>;
using Positions = std::vector<int>;

TEST(ActionRowsTest, NewRowsGoBeforeTheSelectedRowWhichStaysSelected) {
  EXPECT_EQ(PlaceNewRow(0, -1).m_row, 0);
  EXPECT_EQ(PlaceNewRow(4, -1).m_row, 4);
  EXPECT_EQ(PlaceNewRow(4, -1).m_selectedRow, -1);

  // Row 3 (index 2) selected: two insertions land at rows 3 and 4, the selected line at row 5.
  Rows rows = {"one", "two", "three", "four"};
  int selected = 2;
  for (const char* line : {"new a", "new b"}) {
    const RowInsertion insertion = PlaceNewRow(static_cast<int>(rows.size()), selected);
    rows.insert(rows.begin() + insertion.m_row, line);
    selected = insertion.m_selectedRow;
  }
  EXPECT_EQ(rows, (Rows{"one", "two", "new a", "new b", "three", "four"}));
  EXPECT_EQ(selected, 4);
}

TEST(ActionRowsTest, SelectedRowsMoveAsBlocks) {
  struct Case {
    const char* m_what;
    bool m_up;
    Positions m_selected;
    Rows m_rows;
    Positions m_final;
  };
  const Case cases[] = {
      {"top block cannot move up", true, {0, 1}, {"a", "b", "c", "d", "e"}, {0, 1}},
      {"block moves up", true, {1, 2}, {"b", "c", "a", "d", "e"}, {0, 1}},
      {"gap closes against the top", true, {0, 2}, {"a", "c", "b", "d", "e"}, {0, 1}},
      {"last row stays, the other moves down", false, {2, 4}, {"a", "b", "d", "c", "e"}, {3, 4}},
      {"block moves down", false, {2, 3}, {"a", "b", "e", "c", "d"}, {3, 4}},
      {"bottom block cannot move down", false, {3, 4}, {"a", "b", "c", "d", "e"}, {3, 4}},
      {"unsorted, repeated and stray positions",
       true,
       {4, 99, 2, 4, -1},
       {"a", "c", "b", "e", "d"},
       {1, 3}},
  };
  for (const Case& c : cases) {
    Rows rows = {"a", "b", "c", "d", "e"};
    const Positions moved =
        c.m_up ? MoveRowsUp(rows, c.m_selected) : MoveRowsDown(rows, c.m_selected);
    EXPECT_EQ(rows, c.m_rows) << c.m_what;
    EXPECT_EQ(moved, c.m_final) << c.m_what;
  }
}

TEST(ActionRowsTest, AfterADeletionTheRowInTheFirstDeletedPlaceIsSelected) {
  EXPECT_EQ(RowAfterDeletion(1, 3), 1);   // rows 2 and 4 of five deleted: the second row
  EXPECT_EQ(RowAfterDeletion(4, 4), 3);   // the last row deleted: the new last row
  EXPECT_EQ(RowAfterDeletion(0, 0), -1);  // everything deleted: nothing
}

}  // namespace
