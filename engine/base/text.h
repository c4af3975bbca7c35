#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorrik {

// Engine text is Windows-1252 bytes, as the game files are; UTF-8 appears only at the
// platform seam.
std::string Win1252ToUtf8(std::string_view text);
// Characters with no Windows-1252 form become "?".
std::string Utf8ToWin1252(std::string_view text);

std::string Trim(std::string_view text);              // blanks and tabs at both ends
std::string_view TrimmedView(std::string_view text);  // the same, as a view of the text
// Blanks (spaces) only, at both ends: where the game files' formats trim, a tab is data.
std::string TrimBlanks(std::string_view text);
std::string_view TrimmedBlanksView(std::string_view text);  // the same, as a view of the text
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string UCase(std::string_view text);  // ASCII and Windows-1252 letters
std::string LCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// Splits a file's bytes into lines; accepts CRLF, LF and a lone CR. A last line without
// an end is kept; an empty file has no lines.
std::vector<std::string> SplitLines(std::string_view bytes);

// The 1-based substring of a text, as the engine's line formats count columns.
std::string Mid(std::string_view text, long start, long length = -1);

}  // namespace vorrik
