// CActionListCtrl: rows, selection, deleting and moving.
#include "editor/action_list_ctrl_win32.h"

#include <commctrl.h>

#include "base/app_paths.h"
#include "ui/confirm_dlg_win32.h"
#include "ui/list_view_win32.h"
#include "ui/resource_text_win32.h"
#include "editor/action_rows.h"
#include "editor/delete_confirmation.h"
#include "resource_ids.h"
#include "base/files.h"

namespace {

// The order of entries must match kStepColumn (0) and kActionColumn (1), which index cells by
// position.
constexpr ListColumn kColumns[] = {{"Steps", 40}, {"Robot Actions Description", 400}};
constexpr int kStepColumn = 0;
constexpr int kActionColumn = 1;

constexpr char kNothingToDelete[] =
    "No item selected, please select one item from list above to delete.";
constexpr char kNothingToMove[] = "No item selected, please select one item from list above.";
constexpr char kDeleteQuestion[] = "Are you sure you want to delete selected robot actions?";

// The ask-before-delete setting lives in dcm.ini next to the executable; ConfirmDelete reads it
// and may switch it off.
std::string ConfirmationFile() { return JoinPath(ExeFolder(), "dcm.ini"); }

}  // namespace

void CActionListCtrl::SetUp() {
  ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  AddListColumns(Handle(), kColumns);
}

LRESULT CActionListCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Delete acts on key-up, and the message still goes on to default handling.
  if (message == WM_KEYUP && wParam == VK_DELETE) DeleteSelected();
  return DefaultHandling(message, wParam, lParam);
}

int CActionListCtrl::RowCount() const { return ListView_GetItemCount(Handle()); }

std::vector<std::string> CActionListCtrl::ActionLines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < RowCount(); ++row)
    lines.push_back(ListCellText(Handle(), row, kActionColumn));
  return lines;
}

// The step text is row + 1 only for the new row; later rows keep their old numbers until Renumber
// runs. The action text is set only when the insert returned a row index.
void CActionListCtrl::InsertRow(int row, const std::string& actionLine) {
  const int inserted = InsertListRow(Handle(), row, std::to_string(row + 1));
  if (inserted >= 0) SetListCellText(Handle(), inserted, kActionColumn, actionLine);
}

// Renumbers from `row` to the end. Example: after rows 2 and 3 of six are deleted, Renumber(2)
// labels the remaining rows 2 and 3 as "3" and "4".
void CActionListCtrl::Renumber(int row) {
  for (; row < RowCount(); ++row)
    SetListCellText(Handle(), row, kStepColumn, std::to_string(row + 1));
}

void CActionListCtrl::Clear() { ListView_DeleteAllItems(Handle()); }

int CActionListCtrl::FirstSelected() const {
  // Starting from -1 searches from the first row; the result is -1 when nothing is selected.
  return static_cast<int>(
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<int> CActionListCtrl::SelectedRows() const {
  std::vector<int> rows;
  // Each search starts after the previous row, so rows come in ascending order and the loop ends
  // at -1.
  for (int row = FirstSelected(); row >= 0;
       row = static_cast<int>(
           SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)))
    rows.push_back(row);
  return rows;
}

void CActionListCtrl::SelectRow(int row, bool focus) {
  if (focus) {
    SetFocus(Handle());
    ListView_SetItemState(Handle(), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
  } else {
    ListView_SetItemState(Handle(), row, LVIS_SELECTED, LVIS_SELECTED);
  }
}

void CActionListCtrl::SelectOnly(int row) {
  // Item -1 applies the state to every row, so all selection and focus is cleared before the one
  // row is selected.
  ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SelectRow(row, true);
  ListView_EnsureVisible(Handle(), row, FALSE);
}

int CActionListCtrl::ShowMessage(const char* text) const {
  return ShowAppMessage(GetParent(Handle()), text, MB_OK);
}

bool CActionListCtrl::ConfirmDelete() const {
  const std::string file = ConfirmationFile();
  // With asking turned off, deletion goes ahead without a dialog. Only an answer of 1 confirms.
  if (!ReadAskBeforeDelete(file)) return true;
  CConfirmDlg confirm;
  confirm.SetMessage(kDeleteQuestion);
  confirm.DoModal(GetModuleHandleA(nullptr), IDD_CONFIRM, GetParent(Handle()));
  if (confirm.Answer() != 1) return false;
  if (confirm.DoNotShow() != 0)
    WriteAskBeforeDelete(file, false);  // not asked again; a failure only asks again
  return true;
}

void CActionListCtrl::DeleteSelected() {
  const std::vector<int> selected = SelectedRows();
  if (selected.empty()) {
    ShowMessage(kNothingToDelete);
    return;
  }
  if (!ConfirmDelete()) return;
  // Deleting from the highest row down keeps the indices of the remaining selected rows valid. For
  // {1, 3}, deleting 1 first would shift row 3 to 2, and the wrong row would go.
  for (auto row = selected.rbegin(); row != selected.rend(); ++row)
    ListView_DeleteItem(Handle(), *row);
  Renumber(selected.front());
  // A negative result means no row is selected afterwards.
  const int next = RowAfterDeletion(selected.front(), RowCount());
  if (next >= 0) SelectRow(next, true);
}

void CActionListCtrl::MoveUp() { MoveSelected(MoveRowsUp); }

void CActionListCtrl::MoveDown() { MoveSelected(MoveRowsDown); }

void CActionListCtrl::MoveSelected(RowMove move) {
  const std::vector<int> selected = SelectedRows();
  if (selected.empty()) {
    ShowMessage(kNothingToMove);
    return;
  }
  std::vector<std::string> texts = ActionLines();
  // `move` reorders `texts` in place and returns the new rows of the moved lines.
  const std::vector<int> moved = move(texts, selected);
  ShowMove(selected, texts, moved);
}

void CActionListCtrl::ShowMove(const std::vector<int>& before,
                               const std::vector<std::string>& texts,
                               const std::vector<int>& after) {
  // Only cells whose text changed are rewritten. The step column stays as it is because a move
  // keeps the row count the same.
  for (int row = 0; row < static_cast<int>(texts.size()); ++row) {
    if (ListCellText(Handle(), row, kActionColumn) != texts[static_cast<std::size_t>(row)])
      SetListCellText(Handle(), row, kActionColumn, texts[static_cast<std::size_t>(row)]);
  }
  // The old selection is cleared before the new rows are selected. Each SelectRow call takes
  // focus, so the last moved row ends up focused.
  for (int row : before) ListView_SetItemState(Handle(), row, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (int row : after) {
    SelectRow(row, true);
    ListView_EnsureVisible(Handle(), row, FALSE);
  }
}
