#pragma once
#include <string>

namespace ZT_TEST
{
// Folder of the checked-in test fixtures (tests/data).
std::string fDataDir();
// Folder where tests leave what a person may want to look at (frames as PNG, wav files).
std::string fOutputDir();
// How much the time limits of tests that watch a real program stretch: ZOR_TEST_TIME_SCALE, set
// where programs run slower (the sanitizer build's tests); 1 when unset.
double fTimeScale();

// The stall mode, ZOR_TEST_STALL="still/period" in milliseconds (say "300/500"): the game runs
// as on a machine that stalls for `still` of every `period` and then catches up, so that its
// update steps run back to back, each carrying almost no game time. False when the mode is off
// (unset, or not two numbers with 0 < still < period <= 10000).
bool fStallPattern(int* stillMs, int* periodMs);

// While one lives, the game's clock in this process stands still for the stall mode's `still`
// of every `period` and then jumps on (nothing when the mode is off). The in-process runs of
// the game hold one.
class ZT_STALL_CLOCK
{
public:
    ZT_STALL_CLOCK();
    ~ZT_STALL_CLOCK();
    ZT_STALL_CLOCK(const ZT_STALL_CLOCK&) = delete;
    ZT_STALL_CLOCK& operator=(const ZT_STALL_CLOCK&) = delete;

private:
    bool installed = false;
};

// The shell words that freeze the process of the pid in the variable (say "$p") from outside
// with SIGSTOP for the stall mode's `still` of every `period`, in the background until it ends;
// empty when the mode is off. For the real program started by a test.
std::string fStallFreezer(const std::string& pidWord);
}
