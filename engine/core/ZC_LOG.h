#pragma once
#include <string>

namespace ZOR
{
// The program keeps no log file: its log is standard error, one line per event. Every line
// starts with the program's tag, so that a player's report or a test can pick the program's own
// lines out of the libraries' noise. The text goes out as data (never as a format), escaped by
// fEscapeLogText: whatever a file put in a name, an event is one line and cannot pass for
// another, nor reach the terminal as a control.
void fLogLine(const std::string& text);
// The tag put before every line ("[name]"); none until a program sets one. Kept, not copied.
void fSetLogTag(const char* tag);
// The text with newline, carriage return and tab as \n, \r, \t, the other controls (C0, DEL,
// and C1 as UTF-8, U+0080..U+009F), the line and paragraph separators U+2028/U+2029 as \xNN or
// \uNNNN, and each byte that is no well-formed UTF-8 as \xNN. Printable UTF-8 is kept as it is.
std::string fEscapeLogText(const std::string& text);
}
