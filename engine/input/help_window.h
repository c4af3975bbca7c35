#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vorrik {

// The help window ("HELP"): an index of the help file's numbered headings and topics and a
// text box that shows one topic in blocks of 21 lines. The engine and the help viewer
// program share it; what differs between them is given in HelpWindowOptions.
//
// The help file: a line beginning with "++" is a topic (its title follows), one beginning
// with "+" alone a heading; a topic's text runs to the next "+" line or the end of the file.
// A title begins with its number (up to the first blank); the dots in it give the depth.

struct HelpWindowOptions {
    std::string helpFile;
    // The engine remembers the row of every heading opened and goes back to it; the viewer
    // goes back to the first row.
    bool keepPositionStack = true;
    // How a row, block, line or character is read out, a failure shown, an empty index
    // reported, and the short pause before a block is read. The window's first words (its
    // caption and first row) are to be said after what came before them; every later text
    // interrupts what is being said, as a screen reader does when the focus or caret moves.
    std::function<void(const std::string&, bool interrupt)> speak;
    std::function<void(const std::string&)> showError;
    std::function<void(const std::string&)> reportIndexError;
    std::function<void(double)> pause;
    // Runs while the window waits for a key, so that speech and the sounds go on.
    std::function<void()> idle;
    // The main window closed, by its player or from outside (a signal, the display lost):
    // after the help window has closed, it goes on to the main window's close.
    std::function<void(bool fromOutside)> quit;
};

constexpr int kHelpMaxEntries = 200;
constexpr int kHelpBlockLines = 21;
constexpr int kHelpStackRows = 10;

struct HelpEntry {
    std::string title;
    int line = 0;  // a topic's line in the file (from 1); 0 for a heading
    int row = 0;   // its row (from 1) in the list now shown; 0 when not shown
};

// The window's state while it is open.
struct HelpWindowState {
    HelpWindowOptions options;
    std::vector<HelpEntry> entries;
    std::vector<std::string> fileLines;
    std::vector<std::string> rows;
    int selected = -1;
    std::vector<std::string> text;  // the topic shown
    // The lines selected in the text box: a block that was read, or the caret's line.
    int blockFirst = 0;
    int blockLines = 0;
    // Where the text box's caret stands: a line of the topic and a character in it.
    int caretLine = 0;
    int caretColumn = 0;
    int focus = 0;  // 0 the list, 1 the text box, 2 the Close button
    std::deque<int> positionStack;
    bool open = false;
    bool opening = false;  // nothing has been read out since the caption
    bool quiet = false;    // the list is being refilled for a row that is selected next
};

// The depth of a title: the dots before its first blank; 0 when it has no blank.
int HelpSectionDepth(const std::string& title);

// Reads the help file into the state. False, with the message shown, when the file cannot
// be read or holds more than 200 entries.
bool LoadHelpFile(HelpWindowState& help);
// Fills the list with the entries one level below `parent` (the top index when empty).
// An empty list is reported and closes the window.
void LoadHelpIndex(HelpWindowState& help, const std::string& parent, bool deeper);
// Opens the selected row: a topic into the text box, a heading as the list below it.
void OpenHelpRow(HelpWindowState& help);
void ShowHelpTopic(HelpWindowState& help, int line);
// Goes one index level up; beeps on the top index.
void GoBackHelpLevel(HelpWindowState& help);
// One key in the window, as the control with the focus takes it.
void HelpWindowKey(HelpWindowState& help, int keyCode, int shift);

// Loads and shows the help window, answers its keys until it closes, then hides it. False
// when the file could not be loaded or its first index was empty.
bool RunHelpWindow(const HelpWindowOptions& options);

// The engine's help window: the game's help file, shown modally over the main window;
// returns when the player closes it. A file that cannot be loaded is reported and the
// game goes on.
void ShowHelpWindow();

}  // namespace vorrik
