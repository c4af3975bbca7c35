#pragma once

namespace vorrik {

// The builder's list box on the main window (rows in Input.List1, the selection in
// Input.ListIndex). A choice answers through Input.ListChoice.

// Accepts the selected row (the first when none is selected): appends its code's decimal
// text to ListChoice and closes the list.
void List1_DblClick();

// Empties the list, hides it and marks it closed.
void CloseListBox();

}  // namespace vorrik
