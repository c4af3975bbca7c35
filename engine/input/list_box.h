#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The builder's list box on the main window (rows in Input.List1, the selection in
// Input.ListIndex). A builder command opens it, adds its rows and waits for the answer:
// the chosen row's code, its negative when Delete chose it, 999 for Escape.

// Opens the list empty, with no answer yet; the key handler gives it its keys.
void OpenListBox();
// Adds a row: the text that is read and shown, and the code that choosing it answers.
void AddListRow(const std::string& text, int32_t code);
// Selects the first row and lets window events run until an answer comes.
int32_t AcceptListBox();

// The list's own keys: the arrows, Home, End, Page Up and Page Down move the selection,
// which is spoken and drawn as it moves. Other keys do nothing.
void ListBoxKey(int keyCode);

// Accepts the selected row (the first when none is selected): appends its code's decimal
// text to ListChoice and closes the list. An empty list has no row to accept.
void List1_DblClick();

// Empties the list, hides it and marks it closed.
void CloseListBox();

}  // namespace vorrik
