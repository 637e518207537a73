#pragma once
#include <string>

namespace ZOR
{
// The program keeps no log file: its log is standard error, one line per event. Every line
// starts with the program's tag, so that a player's report or a test can pick the program's own
// lines out of the libraries' noise. The text goes out as data (never as a format).
void fLogLine(const std::string& text);
// The tag put before every line ("[name]"); none until a program sets one. Kept, not copied.
void fSetLogTag(const char* tag);
}
