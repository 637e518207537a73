/*
 * Keeps, for each thread, a chain of the data sources now being read, and writes problem reports
 * that name the innermost one. Each ZS_DATA_SOURCE puts itself at the front when made and puts
 * back the previous one when destroyed, so sources must end in reverse order of creation, as stack
 * objects do. fReportNumber and fOutsideRange only build the text that goes to fReportData.
 */
#include "engine/core/ZS_DATA_SOURCE.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/ZC_LOG.h"

namespace ZOR
{
namespace
{
// The head of this thread's chain; the rest is linked through each source's outer.
thread_local const ZS_DATA_SOURCE* innermost = nullptr;
// The longest part of a written value that a report shows.
const size_t kShownValue = 40;
}

ZS_DATA_SOURCE::ZS_DATA_SOURCE(const char* akind, std::string aname)
    : kind(akind ? akind : "data file"), name(std::move(aname)), outer(innermost)
{
    // The new source becomes innermost; outer keeps the one it hides.
    innermost = this;
}

ZS_DATA_SOURCE::~ZS_DATA_SOURCE()
{
    // Putting back the saved outer source, rather than clearing the head, keeps any enclosing
    // source active.
    innermost = outer;
}

const ZS_DATA_SOURCE* ZS_DATA_SOURCE::fCurrent()
{
    return innermost;
}

void fReportData(const std::string& text)
{
    if (const ZS_DATA_SOURCE* source = innermost)
        fLogLine(source->kind + " \"" + source->name + "\": " + text);
    else
        fLogLine("data file: " + text);
}

std::string fOutsideRange(double low, double high)
{
    char text[96];
    // Example: 0 and 255 give "outside 0..255: left out".
    std::snprintf(text, sizeof text, "outside %g..%g: left out", low, high);
    return text;
}

void fReportNumber(const char* what, const char* value, const std::string& outcome)
{
    // The value as the file wrote it, on one line and short: a file may hold anything there.
    std::string shown;
    for (const char* p = value ? value : ""; *p && shown.size() < kShownValue; ++p)
        shown += (static_cast<unsigned char>(*p) < 32 || *p == 127) ? '?' : *p;
    // "..." shows that the value was cut at kShownValue characters.
    if (value && std::strlen(value) > kShownValue)
        shown += "...";
    fReportData(std::string("\"") + (what ? what : "") + "\" " + shown + ": " + outcome);
}
}
