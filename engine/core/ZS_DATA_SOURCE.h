#pragma once
#include <string>

namespace ZOR
{
// Names the data file that the code below it on the stack is reading, so that a reader deep
// down (a font, a widget builder) can say which file held the number it refused. Made on the
// stack around a read; the innermost one names the file; each thread has its own.
class ZS_DATA_SOURCE
{
public:
    // kind: what the file is ("font", "layout", ...); name: its resource or file name.
    ZS_DATA_SOURCE(const char* kind, std::string name);
    ~ZS_DATA_SOURCE();
    ZS_DATA_SOURCE(const ZS_DATA_SOURCE&) = delete;
    ZS_DATA_SOURCE& operator=(const ZS_DATA_SOURCE&) = delete;

    // The innermost source of this thread, or null.
    static const ZS_DATA_SOURCE* fCurrent();

    std::string kind;
    std::string name;

private:
    const ZS_DATA_SOURCE* outer;
};

// What the data got wrong, as one log line naming the innermost data source:
// <kind> "<name>": <text>.
void fReportData(const std::string& text);
// The usual line for a number refused or changed: "<what>" <value as written>: <outcome>.
void fReportNumber(const char* what, const char* value, const std::string& outcome);
// The outcome of a number refused for lying outside its range: "outside <low>..<high>: left out".
std::string fOutsideRange(double low, double high);
}
