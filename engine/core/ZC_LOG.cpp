#include "engine/core/ZC_LOG.h"

#include <cstdio>

namespace ZOR
{
namespace
{
// Constant-initialised: a tag set from a static initialiser holds whatever their order.
const char* zcLOG_TAG = nullptr;
}

void fLogLine(const std::string& text)
{
    if (zcLOG_TAG)
        std::fprintf(stderr, "%s %s\n", zcLOG_TAG, text.c_str());
    else
        std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

void fSetLogTag(const char* tag)
{
    zcLOG_TAG = tag;
}
}
