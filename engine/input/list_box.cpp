/*
 * Runs a modal list on top of the normal key handler. A caller opens it, adds rows and waits in
 * AcceptListBox, which lets window events run; keys then reach ListBoxKey or List1_DblClick
 * through the key handler while ListOpen is set. ListChoice links the two sides: empty means no
 * answer yet, and any text in it ends the wait.
 */
#include "engine/input/list_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/data/parse_number.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"

namespace vorrik {

namespace {

constexpr int kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyUp = 38,
              kKeyDown = 40;
constexpr int kRowsPerPage = 10;

void DrawList() {
    std::vector<std::string> texts;
    texts.reserve(Input.List1.size());
    for (const ListBoxRow& row : Input.List1) texts.push_back(row.Text);
    if (platform::Window* w = platform::Plat().window) w->ShowList(texts, Input.ListIndex);
}

// The row that takes the focus is read out, as a screen reader reads a list control: the
// first row of a list just opened after its prompt, every later row at once.
void Select(int index) {
    // The clamp needs an upper bound of at least 0, which an empty list cannot give.
    if (Input.List1.empty()) return;
    // With 12 rows, Page Down from index 8 asks for 18 and lands on 11.
    index = std::clamp(index, 0, static_cast<int>(Input.List1.size()) - 1);
    const bool opening = Input.ListIndex < 0;
    bool moved = index != Input.ListIndex;
    Input.ListIndex = index;
    DrawList();
    if (moved) SpeakWindowText(Input.List1[static_cast<std::size_t>(index)].Text, !opening);
}

}  // namespace

void OpenListBox() {
    Input.List1.clear();
    Input.ListIndex = -1;
    Input.ListChoice.clear();
    Input.ListOpen = true;
    DrawList();
}

void AddListRow(const std::string& text, int32_t code) {
    Input.List1.push_back({text, code});
    DrawList();
}

int32_t AcceptListBox() {
    // From -1, Select counts row 0 as a move and reads it out; from 0 it would stay silent.
    Input.ListIndex = -1;
    Select(0);
    while (Input.ListChoice.empty()) WaitPass(kIdlePass);
    return RoundToInt32Clamped(ParseNumber(Input.ListChoice));
}

void ListBoxKey(int keyCode) {
    int index = std::max(Input.ListIndex, 0);
    switch (keyCode) {
        case kKeyUp:
            Select(index - 1);
            break;
        case kKeyDown:
            // With nothing selected index is already 0, so adding 1 would skip the first row.
            Select(Input.ListIndex < 0 ? 0 : index + 1);
            break;
        case kKeyHome:
            Select(0);
            break;
        case kKeyEnd:
            Select(static_cast<int>(Input.List1.size()) - 1);
            break;
        case kKeyPageUp:
            Select(index - kRowsPerPage);
            break;
        case kKeyPageDown:
            Select(index + kRowsPerPage);
            break;
        default:
            break;
    }
}

void List1_DblClick() {
    if (Input.List1.empty()) return;
    std::size_t row = Input.ListIndex < 0 ? 0 : static_cast<std::size_t>(Input.ListIndex);
    row = std::min(row, Input.List1.size() - 1);
    Input.ListChoice += std::to_string(Input.List1[row].Code);
    CloseListBox();
}

// ListChoice is left alone, because AcceptListBox reads it after the list has closed.
void CloseListBox() {
    Input.List1.clear();
    Input.ListIndex = -1;
    Input.ListOpen = false;
    if (platform::Window* w = platform::Plat().window) w->HideList();
}

}  // namespace vorrik
