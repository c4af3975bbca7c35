/*
 * Shows the game's help text as a spoken window with three controls: an index list, a topic text
 * and a close button. LoadHelpFile splits the file into lines and entries, LoadHelpIndex lists the
 * entries of one section level, and OpenHelpRow goes down a level or shows a topic. All of it
 * works on one HelpWindowState, which RunHelpWindow owns and feeds with keys until it closes.
 * Speech, pauses, errors and quitting go through the callbacks in its options, which
 * ShowHelpWindow fills in for the game.
 */
#include "engine/input/help_window.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/audio/speech.h"
#include "engine/audio/speech_keys.h"
#include "engine/base/engine_error.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

namespace {

constexpr int kKeyTab = 9, kKeyEnter = 13, kKeyEscape = 27, kKeySpace = 32, kKeyPageUp = 33,
              kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37, kKeyUp = 38,
              kKeyRight = 39, kKeyDown = 40;
// "2.1 Weapons" gives "2.1"; a title without a blank is returned whole.
std::string NumberOf(const std::string& title) {
    return title.substr(0, title.find(' '));
}

void Say(HelpWindowState& help, const std::string& text) {
    // The second argument is false only for the first text after `opening` is set; speaking uses
    // the flag up.
    if (help.options.speak) help.options.speak(text, !help.opening);
    help.opening = false;
}

void Draw(const HelpWindowState& help) {
    platform::Window* w = platform::Plat().window;
    // Without a window nothing is drawn, but selection and speech still work.
    if (!w) return;
    platform::HelpPanel panel;
    panel.caption = "HELP";
    panel.rows = help.rows;
    panel.selected = help.selected;
    panel.text = help.text;
    panel.blockFirst = help.blockFirst;
    panel.blockCount = help.blockLines;
    panel.focus = help.focus;
    w->ShowHelpPanel(panel);
}

void SelectRow(HelpWindowState& help, int index) {
    if (help.rows.empty()) return;
    // Keeps the index in the list, so Up on the first row or Down on the last reads that row
    // again.
    index = std::clamp(index, 0, static_cast<int>(help.rows.size()) - 1);
    help.selected = index;
    Draw(help);
    // GoBackHelpLevel sets `quiet` while it rebuilds the list, so that the first row is not read
    // before the remembered one.
    if (!help.quiet) Say(help, help.rows[static_cast<std::size_t>(index)]);
}

int LineCount(const HelpWindowState& help) {
    return static_cast<int>(help.text.size());
}

const std::string& Line(const HelpWindowState& help, int line) {
    return help.text[static_cast<std::size_t>(line)];
}

// Reads out the block of lines that is selected in the text box.
void SayBlock(HelpWindowState& help) {
    Draw(help);
    std::string block;
    for (int i = help.blockFirst; i < help.blockFirst + help.blockLines; ++i)
        block += Line(help, i) + "\n";
    Say(help, block);
}

// Selects and reads the block of lines from `first`; past the end, the block already
// selected is read again. The caret ends on the block's last line, so that reading by
// lines or blocks goes on from there.
void SelectBlock(HelpWindowState& help, int first) {
    if (first >= LineCount(help)) first = std::min(help.blockFirst, LineCount(help) - 1);
    help.blockFirst = std::max(0, first);
    // The last block is shorter when fewer than kHelpBlockLines lines remain.
    help.blockLines = std::clamp(LineCount(help) - help.blockFirst, 0, kHelpBlockLines);
    help.caretLine = std::max(0, help.blockFirst + help.blockLines - 1);
    help.caretColumn = 0;
    if (help.options.pause) help.options.pause(0.3);
    SayBlock(help);
    if (help.options.pause) help.options.pause(0.3);
}

int LineLength(const HelpWindowState& help, int line) {
    return static_cast<int>(Line(help, line).size());
}

// Puts the caret on a character of the topic, kept within the text, and shows its line
// selected.
void PlaceCaret(HelpWindowState& help, int line, int column) {
    // The text must not be empty, or the upper bound would be -1, below the lower one; both
    // callers check this first.
    help.caretLine = std::clamp(line, 0, LineCount(help) - 1);
    // The last character is the furthest the caret goes, so a column of INT_MAX means the end of
    // the line.
    help.caretColumn = std::clamp(column, 0, std::max(0, LineLength(help, help.caretLine) - 1));
    help.blockFirst = help.caretLine;
    help.blockLines = 1;
    Draw(help);
}

// Moves the caret to a line and reads it, as a screen reader reads the line the caret
// reaches: at the first or last line, that line again.
void CaretToLine(HelpWindowState& help, int line, int column) {
    if (help.text.empty()) return;
    PlaceCaret(help, line, column);
    const std::string& text = Line(help, help.caretLine);
    // Topic lines carry an added blank, so an empty line is recognised only after trimming.
    Say(help, Trim(text).empty() ? "blank" : text);
}

// Moves the caret by one character, over the line breaks as in a text box, and names the
// character it reaches.
void CaretByCharacter(HelpWindowState& help, int step) {
    if (help.text.empty()) return;
    int line = help.caretLine;
    int column = help.caretColumn + step;
    if (column < 0 && line > 0) {
        --line;
        column = LineLength(help, line) - 1;
    } else if (column >= LineLength(help, line) && line + 1 < LineCount(help)) {
        ++line;
        column = 0;
    }
    PlaceCaret(help, line, column);
    const std::string& text = Line(help, help.caretLine);
    Say(help, text.empty() ? std::string("blank")
                           : SpokenCharacter(text[static_cast<std::size_t>(help.caretColumn)]));
}

// Control 0 is the list, 1 the topic text and 2 the close button. Coming to the text starts again
// from its first block, wherever the caret was.
void Focus(HelpWindowState& help, int control) {
    help.focus = control;
    if (control == 0 && help.selected >= 0) SelectRow(help, help.selected);
    if (control == 1) SelectBlock(help, 0);
    if (control == 2) {
        Draw(help);
        Say(help, "Close button");
    }
}

void Close(HelpWindowState& help) {
    help.open = false;
}

}  // namespace

// Counts the dots in the section number only: "2 Weapons" is 0, "2.1 Weapons" is 1, and dots after
// the first blank do not count. A title without a blank is 0 whatever dots it has.
int HelpSectionDepth(const std::string& title) {
    std::size_t blank = title.find(' ');
    if (blank == std::string::npos) return 0;
    return static_cast<int>(std::count(title.begin(), title.begin() + blank, '.'));
}

bool LoadHelpFile(HelpWindowState& help) {
    help.entries.clear();
    help.fileLines.clear();
    help.text.clear();
    help.positionStack.clear();
    const std::string& name = help.options.helpFile;
    std::string bytes;
    int failure = 0;
    std::string reason;  // why a file that is there cannot be read
    if (!ReadFileBytes(name, kTextFileBytes, bytes)) {
        failure = kErrFileNotFound;
        if (!NameIsFree(name)) reason = ": " + LastFileError();
    } else {
        std::size_t start = 0;
        // Splits at line feeds and drops a carriage return before them; a line feed at the very
        // end adds no empty line.
        while (start < bytes.size()) {
            std::size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::string line = bytes.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            help.fileLines.push_back(line);
            start = end + 1;
        }
        for (std::size_t i = 0; i < help.fileLines.size() && failure == 0; ++i) {
            const std::string& line = help.fileLines[i];
            // "+" starts a heading and "++" a topic; all other lines are topic text.
            if (line.empty() || line[0] != '+') continue;
            if (help.entries.size() == kHelpMaxEntries) {
                failure = kErrSubscript;  // more entries than the window holds
                break;
            }
            bool topic = line.size() > 1 && line[1] == '+';
            help.entries.push_back(
                {line.substr(topic ? 2 : 1), topic ? static_cast<int>(i) + 1 : 0, 0});
        }
    }
    if (failure != 0) {
        if (help.options.showError)
            help.options.showError("Error loading help.  Error number :" + std::to_string(failure) +
                                   " file " + name + reason);
        help.open = false;
        return false;
    }
    return true;
}

void LoadHelpIndex(HelpWindowState& help, const std::string& parent, bool deeper) {
    help.rows.clear();
    help.selected = -1;
    // Rows from the previous list must go, or OpenHelpRow could match an entry that is no longer
    // shown.
    for (HelpEntry& e : help.entries) e.row = 0;
    int level = 0;
    std::string prefix;
    if (!parent.empty()) {
        // The added blank lets a bare number such as "2.1" be measured and cut like a full title;
        // without it the depth would come out as 0.
        std::string withBlank = parent + " ";
        // With `deeper` the list holds the sections below the parent: "2" has depth 0, so entries
        // of depth 1 starting with "2" are taken. An empty parent lists depth 0, the top index,
        // whatever `deeper` says.
        level = HelpSectionDepth(withBlank) + (deeper ? 1 : 0);
        prefix = NumberOf(withBlank);
    }
    for (HelpEntry& e : help.entries) {
        if (HelpSectionDepth(e.title) != level) continue;
        bool belongs =
            prefix.empty() ||
            (e.title.compare(0, prefix.size(), prefix) == 0 && e.title.size() > prefix.size() &&
             (e.title[prefix.size()] == '.' || e.title[prefix.size()] == ' '));
        if (!belongs) continue;
        help.rows.push_back(e.title);
        // Numbered from 1 in list order; 0 means the entry is not in the list.
        e.row = static_cast<int>(help.rows.size());
    }
    if (help.rows.empty()) {
        // The top index names what it could not place: the file's first entry, else the
        // file itself.
        std::string placed = prefix;
        if (placed.empty())
            placed = help.entries.empty() ? help.options.helpFile : help.entries.front().title;
        std::string message = "Help file error loading indexes subordinate to " + placed;
        if (help.options.reportIndexError) help.options.reportIndexError(message);
        // An empty list would leave nothing to select, so the window closes; callers must look at
        // `open` afterwards.
        Close(help);
        return;
    }
    help.focus = 0;
    SelectRow(help, 0);
}

void ShowHelpTopic(HelpWindowState& help, int line) {
    help.text.clear();
    for (std::size_t i = static_cast<std::size_t>(line); i < help.fileLines.size(); ++i) {
        const std::string& l = help.fileLines[i];
        if (!l.empty() && l[0] == '+') break;
        // The added blank gives even an empty line one character for the caret to stand on.
        help.text.push_back(l + " ");
    }
    Focus(help, 1);
}

void OpenHelpRow(HelpWindowState& help) {
    if (help.selected < 0) return;
    const int r = help.selected + 1;
    // Only the chosen entry opens: the rows are renumbered when a heading opens, and an
    // entry of the new list must not be taken for the one chosen.
    auto chosen = std::find_if(help.entries.begin(), help.entries.end(),
                               [r](const HelpEntry& e) { return e.row == r; });
    if (chosen == help.entries.end()) return;
    if (chosen->line != 0) {
        ShowHelpTopic(help, chosen->line);
        return;
    }
    std::string title = chosen->title;
    if (help.options.keepPositionStack) {
        // The oldest row is dropped when the stack is full, so the latest levels can still be
        // retraced.
        if (help.positionStack.size() == kHelpStackRows) help.positionStack.pop_front();
        // Saves the index of the row in the list being left, for GoBackHelpLevel to select again.
        help.positionStack.push_back(r - 1);
    }
    LoadHelpIndex(help, title, true);
}

void GoBackHelpLevel(HelpWindowState& help) {
    if (help.selected < 0) return;
    std::string title = help.rows[static_cast<std::size_t>(help.selected)];
    int depth = HelpSectionDepth(title);
    if (depth == 0) {
        platform::Beep();
        return;
    }
    std::string parent;
    // The list one level up belongs to the section two numbers up: from "2.1.3 Maps" the parent is
    // "2", whose list holds "2.1". From depth 1 the parent stays empty and the top index is
    // loaded.
    if (depth > 1) {
        std::string number = NumberOf(title);
        std::size_t last = number.rfind('.');
        // With the last dot at position 0, last - 1 would wrap round to a huge position, so that
        // case is caught first.
        std::size_t second = last == 0 ? std::string::npos : number.rfind('.', last - 1);
        if (second == std::string::npos) return;
        parent = number.substr(0, second);
    }
    // With a remembered row, only that row is read out.
    int row = -1;
    // Popped only after the early returns above, so a refused step back does not lose a remembered
    // row.
    if (help.options.keepPositionStack && !help.positionStack.empty()) {
        row = help.positionStack.back();
        help.positionStack.pop_back();
    }
    help.quiet = row >= 0;
    LoadHelpIndex(help, parent, depth > 1);
    help.quiet = false;
    // Loading may have closed the window, hence the check; a row beyond the new list falls back to
    // the first.
    if (help.open && row >= 0) SelectRow(help, row < static_cast<int>(help.rows.size()) ? row : 0);
}

void HelpWindowKey(HelpWindowState& help, int keyCode, int shift) {
    // Escape and Tab come before the focus checks, so they work from all three controls.
    if (keyCode == kKeyEscape) {
        Close(help);
        return;
    }
    if (keyCode == kKeyTab) {
        // Adding 2 modulo 3 is a step backwards: with Shift, the list (0) goes to the close button
        // (2) and that to the text (1).
        Focus(help, (help.focus + ((shift & 1) ? 2 : 1)) % 3);
        return;
    }
    if (help.focus == 2) {
        if (keyCode == kKeyEnter || keyCode == kKeySpace) Close(help);
        return;
    }
    if (help.focus == 1) {
        switch (keyCode) {
            case kKeyPageDown:
                SelectBlock(help, help.blockFirst + help.blockLines);
                break;
            case kKeyPageUp:
                SelectBlock(help, help.blockFirst - kHelpBlockLines);
                break;
            case kKeyUp:
                CaretToLine(help, help.caretLine - 1, help.caretColumn);
                break;
            case kKeyDown:
                CaretToLine(help, help.caretLine + 1, help.caretColumn);
                break;
            case kKeyHome:
                CaretToLine(help, 0, 0);
                break;
            case kKeyEnd:
                CaretToLine(help, LineCount(help) - 1, INT_MAX);
                break;
            case kKeyLeft:
                CaretByCharacter(help, -1);
                break;
            case kKeyRight:
                CaretByCharacter(help, 1);
                break;
            case kKeyEnter:
                // The text box has nothing to open: Enter reads the caret's line again.
                CaretToLine(help, help.caretLine, help.caretColumn);
                break;
            default:
                break;
        }
        return;
    }
    const int rows = static_cast<int>(help.rows.size());
    switch (keyCode) {
        case kKeyEnter:
        case kKeySpace:
        case kKeyRight:
            OpenHelpRow(help);
            break;
        case kKeyLeft:
            GoBackHelpLevel(help);
            break;
        case kKeyUp:
            SelectRow(help, help.selected - 1);
            break;
        case kKeyDown:
            SelectRow(help, help.selected + 1);
            break;
        case kKeyHome:
            SelectRow(help, 0);
            break;
        case kKeyEnd:
            SelectRow(help, rows - 1);
            break;
        case kKeyPageUp:
            // Page keys move by ten rows, and SelectRow keeps the result inside the list.
            SelectRow(help, help.selected - 10);
            break;
        case kKeyPageDown:
            SelectRow(help, help.selected + 10);
            break;
        default:
            break;
    }
}

bool RunHelpWindow(const HelpWindowOptions& options) {
    HelpWindowState help;
    help.options = options;
    help.open = true;
    platform::Window* w = platform::Plat().window;
    bool shown = LoadHelpFile(help);
    if (shown) {
        help.opening = true;
        Say(help, "HELP");
        // Set a second time because speaking "HELP" used the flag up; the first row is then spoken
        // as part of the opening too.
        help.opening = true;
        LoadHelpIndex(help, "", false);
        shown = help.open;
    }
    bool quit = false, quitFromOutside = false;
    // Without a window there are no events to wait for, so the loop is skipped and the function
    // returns at once.
    while (help.open && w) {
        bool handled = false;
        for (const platform::InputEvent& e : w->PumpEvents()) {
            if (e.type == platform::EventType::Quit) {
                quit = true;
                quitFromOutside = e.fromOutside;
                Close(help);
            }
            // The rest of a batch is dropped once the window has closed, so later keys do not act
            // on a closed help.
            if (!help.open) break;
            if (e.type != platform::EventType::KeyDown) continue;
            HelpWindowKey(help, e.keyCode, e.shift);
            handled = true;
        }
        // After a key the events are pumped again straight away; waiting is only for passes that
        // brought no key.
        if (!help.open || handled) continue;
        if (options.idle)
            options.idle();
        else
            w->WaitForInput(0.05);
    }
    if (w) w->HideHelpPanel();
    // Reported only after the loop has ended and the panel is hidden, so the quit handler does not
    // run in the middle of the event loop.
    if (quit && options.quit) options.quit(quitFromOutside);
    // Tells whether the index came up, not how the window was closed.
    return shown;
}

void ShowHelpWindow() {
    HelpWindowOptions options;
    options.helpFile = ResolveInFolder(Shell.Folders.GameFolder, Def.GameCode + ".TXT");
    options.keepPositionStack = true;
    options.speak = SpeakWindowText;
    options.showError = [](const std::string& text) {
        AskMsgBox(text, platform::kMbOkOnly, "Error! ");
    };
    // Said as well as logged, as the help viewer's box is heard: the error sound alone does
    // not tell the player that the help cannot be read.
    options.reportIndexError = [](const std::string& text) {
        LogError(text);
        SpeakWindowText(text);
    };
    options.pause = [](double seconds) { WaitSeconds(seconds, false); };
    // The wait must leave the events alone: the loop in RunHelpWindow pumps them itself, and keys
    // taken here would never reach HelpWindowKey.
    options.idle = [] { WaitPass(kWatchPass, LeaveEventsToCaller); };
    options.quit = [](bool fromOutside) { Up.MainWindowClosed(fromOutside); };
    RunHelpWindow(options);
}

}  // namespace vorrik
