#include "engine/core/ZS_DATA_SOURCE.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace ZOR
{
namespace
{
thread_local const ZS_DATA_SOURCE* innermost = nullptr;
const size_t kShownValue = 40;
}

ZS_DATA_SOURCE::ZS_DATA_SOURCE(const char* akind, std::string aname)
    : kind(akind ? akind : "data file"), name(std::move(aname)), outer(innermost)
{
    innermost = this;
}

ZS_DATA_SOURCE::~ZS_DATA_SOURCE()
{
    innermost = outer;
}

const ZS_DATA_SOURCE* ZS_DATA_SOURCE::fCurrent()
{
    return innermost;
}

void fReportData(const std::string& text)
{
    if (const ZS_DATA_SOURCE* source = innermost)
        std::fprintf(stderr, "%s \"%s\": %s\n", source->kind.c_str(), source->name.c_str(), text.c_str());
    else
        std::fprintf(stderr, "data file: %s\n", text.c_str());
    std::fflush(stderr);
}

void fReportNumber(const char* what, const char* value, const std::string& outcome)
{
    // The value as the file wrote it, on one line and short: a file may hold anything there.
    std::string shown;
    for (const char* p = value ? value : ""; *p && shown.size() < kShownValue; ++p)
        shown += (static_cast<unsigned char>(*p) < 32 || *p == 127) ? '?' : *p;
    if (value && std::strlen(value) > kShownValue)
        shown += "...";
    fReportData(std::string("\"") + (what ? what : "") + "\" " + shown + ": " + outcome);
}
}
