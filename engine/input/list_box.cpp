#include "engine/input/list_box.h"

#include <string>

#include "engine/base/engine_error.h"
#include "engine/input/input_state.h"

namespace vorrik {

void List1_DblClick() {
    std::size_t row = Input.ListIndex < 0 ? 0 : static_cast<std::size_t>(Input.ListIndex);
    if (row >= Input.List1.size()) ThrowSubscript();
    Input.ListChoice += std::to_string(Input.List1[row].Code);
    CloseListBox();
}

void CloseListBox() {
    Input.List1.clear();
    Input.ListIndex = -1;
    Input.ListOpen = false;
}

}  // namespace vorrik
