/*
 * Answers the recorder's and editor's questions from the library presenter's state; the selected
 * row is bounds-checked, and a group row names no macro.
 */
#include "app/library_edit_context.h"

#include "macro/macro_file.h"

namespace devero {

const GroupListRow* LibraryEditContext::SelectedRow() const {
  const MacroLibraryState& state = library_.library();
  const int row = state.selectedRow;
  // A selectedRow of -1 or past the rows yields nullptr.
  if (row < 0 || row >= static_cast<int>(state.groupRows.size())) return nullptr;
  return &state.groupRows[static_cast<size_t>(row)];
}

std::optional<int> LibraryEditContext::SelectedMacro() const {
  const GroupListRow* row = SelectedRow();
  if (row == nullptr || row->isGroupRow) return std::nullopt;
  return row->macro;
}

std::u16string LibraryEditContext::SelectedRowText() const {
  const GroupListRow* row = SelectedRow();
  return row == nullptr ? std::u16string() : row->text;
}

void LibraryEditContext::SaveMacro(int index) {
  // The file path is that of the loaded group.
  const auto file = library_.store().GroupFilePath(library_.library().loadedGroup);
  if (file) WriteMacro(*file, macros_, index);
}

}  // namespace devero
