/*
 * Opens a list box, queues key presses on the simulated window and checks the answer, the spoken
 * texts and the drawings. OpenListBox comes first, then AddListRow for the rows, and AcceptListBox
 * last, which processes the queued keys until one of them gives an answer. That is the row's
 * number, its negative for Delete, or 999 for Escape.
 */
#include "engine/input/list_box.h"

#include <string>
#include <vector>

#include "engine/audio/speech.h"
#include "engine/input/input_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kEnd = 35, kUp = 38, kDown = 40, kDelete = 46;

class ListBoxTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        TTSSetup(1, false);
    }
    // Opens the list with these rows, presses the keys one after another and returns
    // the answer.
    int32_t Answer(const std::vector<ListBoxRow>& rows, const std::vector<int>& keys) {
        OpenListBox();
        for (const ListBoxRow& row : rows) AddListRow(row.Text, row.Code);
        double t = 0.1;
        // The keys must be queued before AcceptListBox, which does not return until one of them
        // answers. Rising times keep them in order.
        for (int key : keys) hp->window.PressAt(t += 0.1, key);
        return AcceptListBox();
    }
    std::vector<std::string> Spoken() const {
        std::vector<std::string> texts;
        for (const auto& s : hp->speech.spoken) texts.push_back(s.text);
        return texts;
    }
    const std::vector<ListBoxRow> rows{{"Alpha", 7}, {"Beta", 9}, {"Gamma", 11}};
};

TEST_F(ListBoxTest, AnswersFollowTheProtocol) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int32_t answer;
    };
    const Case cases[] = {
        {"Escape", {kEscape}, 999},
        {"Enter takes the first row", {kEnter}, 7},
        {"Space as Enter", {kSpace}, 7},
        {"Delete negates the row's data", {kDelete}, -7},
        {"Down then Enter", {kDown, kEnter}, 9},
        {"Down stops at the last row", {kDown, kDown, kDown, kDown, kDelete}, -11},
        {"End then Up", {kEnd, kUp, kEnter}, 9},
        {"Up stops at the first row", {kUp, kSpace}, 7},
        {"Escape after moving", {kDown, kEscape}, 999},
    };
    // The same fixture opens the list again for each case, so closing must leave no rows behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Answer(rows, c.keys), c.answer);
        EXPECT_FALSE(Input.ListOpen);
        EXPECT_TRUE(Input.List1.empty());
        EXPECT_FALSE(hp->window.listShown);
    }
}

TEST_F(ListBoxTest, AnEmptyListWaitsForEscape) {
    // With no row to choose or move to, the first four keys have no effect and just Escape ends
    // the list.
    EXPECT_EQ(Answer({}, {kEnter, kSpace, kDelete, kDown, kEscape}), 999);
    EXPECT_TRUE(Spoken().empty());
}

TEST_F(ListBoxTest, EveryRowIsSpokenAndDrawnAsItTakesTheFocus) {
    OpenListBox();
    for (const ListBoxRow& row : rows) AddListRow(row.Text, row.Code);
    EXPECT_TRUE(hp->window.listShown);
    EXPECT_EQ(hp->window.list.rows, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // Nothing is selected until AcceptListBox gives the first row the focus.
    EXPECT_EQ(hp->window.list.selected, -1);
    hp->window.PressAt(0.1, kDown);
    hp->window.PressAt(0.2, kDown);
    hp->window.PressAt(0.3, kDown);  // already on the last row: nothing new is said
    hp->window.PressAt(0.4, kUp);
    hp->window.PressAt(0.5, kEnter);
    EXPECT_EQ(AcceptListBox(), 9);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Beta"}));
    std::vector<int> selections;
    for (const auto& d : hp->window.listDrawings) selections.push_back(d.selected);
    // Opening and three added rows give four drawings with -1. The focus then goes 0, 1, 2; the
    // extra Down redraws row 2 without speaking, and Up returns to 1.
    EXPECT_EQ(selections, (std::vector<int>{-1, -1, -1, -1, 0, 1, 2, 2, 1}));
}

}  // namespace
}  // namespace vorrik
