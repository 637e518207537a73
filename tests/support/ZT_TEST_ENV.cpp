/*
 * Reads the test environment: the data and output folders, the time scale and the stall mode,
 * which it applies in two ways. In process, ZT_STALL_CLOCK stores the still/period pattern in
 * atomics and installs fStalledTick as the engine's clock until it is destroyed. For a separately
 * started program, fStallFreezer builds a shell loop that pauses and resumes the process with
 * SIGSTOP and SIGCONT on the same pattern. Both get the pattern from fStallPattern, which refuses
 * malformed text with a line on stderr.
 */
#include "support/ZT_TEST_ENV.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/platform/ZC_PLATFORM_SYSTEM.h"

namespace ZT_TEST
{
std::string fDataDir()
{
    return ZOR_TEST_DATA_DIR;
}

std::string fOutputDir()
{
    const char* dir = std::getenv("ZOR_TEST_OUTPUT_DIR");
    return dir && *dir ? dir : ".";
}

double fTimeScale()
{
    const char* text = std::getenv("ZOR_TEST_TIME_SCALE");
    double scale = 1.0;
    if (text)
        ZOR::fReadRealText(text, 1.0, 1000.0, &scale);
    // Anything at or below 1 gives 1, so time limits only ever stretch.
    return scale > 1.0 ? scale : 1.0;
}

bool fStallPattern(int* stillMs, int* periodMs)
{
    const char* text = std::getenv("ZOR_TEST_STALL");
    if (!text || !*text)
        return false;
    const std::string pattern = text;
    const size_t slash = pattern.find('/');
    long long still = 0, period = 0;
    // Both halves must read within their ranges and still must be below period: "300/500" passes,
    // while "500/300" or "300" is refused.
    if (slash == std::string::npos || !ZOR::fReadWholeText(pattern.substr(0, slash).c_str(), 1, 9999, &still) ||
        !ZOR::fReadWholeText(pattern.substr(slash + 1).c_str(), 2, 10000, &period) || still >= period)
    {
        std::fprintf(stderr, "ZOR_TEST_STALL=\"%s\" is not \"still/period\" in milliseconds with still < period; "
                             "no stall\n", text);
        return false;
    }
    *stillMs = int(still);
    *periodMs = int(period);
    return true;
}

namespace
{
// gPeriod starts at 1 so the modulo in fStalledTick never divides by zero before a clock is
// installed.
std::atomic<int> gStill{0}, gPeriod{1};
std::atomic<int64_t> gOrigin{0};

int64_t fRealMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Real time, but standing at the start of each period for its first `still` milliseconds.
uint32_t fStalledTick()
{
    const int64_t since = fRealMs() - gOrigin.load();
    const int64_t phase = since % gPeriod.load();
    // With still 300 and period 500, since 1200 has phase 200 and reads 1000, while since 1400 has
    // phase 400 and reads 1400, so the clock jumps on.
    return uint32_t(phase < gStill.load() ? since - phase : since);
}
}

ZT_STALL_CLOCK::ZT_STALL_CLOCK()
{
    int still = 0, period = 0;
    if (!fStallPattern(&still, &period))
        return;
    gStill = still;
    gPeriod = period;
    // Each run meets the stalls at another point of its steps.
    gOrigin = fRealMs() - int64_t(std::random_device()() % unsigned(period));
    ZOR::fSetClockForTests(fStalledTick, nullptr);
    installed = true;
}

ZT_STALL_CLOCK::~ZT_STALL_CLOCK()
{
    // Only a clock this object installed is removed.
    if (installed)
        ZOR::fSetClockForTests(nullptr, nullptr);
}

std::string fStallFreezer(const std::string& pidWord)
{
    int still = 0, period = 0;
    if (!fStallPattern(&still, &period))
        return std::string();
    char words[256];
    // The loop ends once kill -STOP fails because the process is gone, and the trailing & keeps it
    // in the background.
    std::snprintf(words, sizeof words, "(while kill -STOP %s 2>/dev/null; do sleep %.3f; kill -CONT %s; sleep %.3f; done) & ",
                  pidWord.c_str(), still / 1000.0, pidWord.c_str(), (period - still) / 1000.0);
    return words;
}
}
