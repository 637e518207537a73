#pragma once
// The real game started in the test's process as its program starts it (fProgramMain), on the
// data in the working folder, and driven step by step from the update slot: the test's own work,
// one call per update step on the main thread, chained before the game's (empty) update handler
// and installed from the start event, after the game filled its slots.
//
// A driver waits for states (a window open and at rest, the title up), not for a number of
// update steps: a machine that stalls and catches up runs many updates back to back, each
// carrying almost no game time. Its guards against a run that hangs count game time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZS_CALLBACK.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/shell/GG_CONFIG.h"
#include "support/ZT_TEST_ENV.h"

namespace ZT_GAME_START
{
inline std::function<void(int step)> gDriver;
inline int gStep = 0;
// Game time so far in the run: its updates' zcFRAME_DELTA summed, this step's included.
inline double gSeconds = 0;
inline ZOR::ZS_CALLBACK* gGameUpdate = nullptr;

// A run without a driver is stopped after this much game time.
constexpr double kUndrivenSeconds = 30.0;

// A guard for a run that hangs: once more than `seconds` of game time have passed since `since`
// (the run's start by default), the test fails naming what the driver waited for, and the game
// is stopped. True then.
inline bool fOverTime(double seconds, const std::string& waitingFor, double since = 0)
{
    if (gSeconds - since <= seconds)
        return false;
    ADD_FAILURE() << waitingFor << " did not come within " << seconds << " s of game time (" << gStep
                  << " updates)";
    if (ZOR::zcGAME)
        ZOR::zcGAME->running = false;
    return true;
}

// Whether the window is open and no open window has moved for a few updates and a little game
// time (a window may begin to move an update after another ends). For one wait at a time,
// asked once per update; a rest found is used up.
inline int gCalmUpdates = 0;
inline double gCalmSince = 0;
inline bool fAtRest(const std::string& window)
{
    ZOR_GF::G_WINDOW_MANAGER* windows = game::fGetWindowManager();
    bool moving = !windows || !windows->fIsWindowOpen(window) || windows->fIsWindowOpen("Fade_Transition");
    if (windows)
        for (const ZOR_GF::G_WINDOW* w : windows->fGetOpenWindows())
            moving = moving || w->fIsAnimating();
    if (moving || gCalmUpdates == 0)
        gCalmSince = gSeconds;
    gCalmUpdates = moving ? 0 : gCalmUpdates + 1;
    if (gCalmUpdates < 3 || gSeconds - gCalmSince < 0.05)
        return false;
    gCalmUpdates = 0;
    return true;
}

inline ZOR::ZS_CALLBACK gDriverRecord(
    [](void*) {
        gSeconds += ZOR::zcFRAME_DELTA;
        if (gDriver)
            gDriver(gStep);
        else if (gSeconds > kUndrivenSeconds && ZOR::zcGAME)
        {
            ADD_FAILURE() << "a run without a driver went on for " << kUndrivenSeconds << " s of game time";
            ZOR::zcGAME->running = false; // a run without a driver never hangs the suite
        }
        ++gStep;
        return ZOR::fInvoke(gGameUpdate);
    },
    nullptr, nullptr);

inline ZOR::ZS_CALLBACK gStartRecord(
    [](void*) {
        gGameUpdate = ZOR::zcON_UPDATE;
        ZOR::zcON_UPDATE = &gDriverRecord;
        return 1;
    },
    nullptr, nullptr);

// The program's result (100500 after a normal run, -100500 when the start failed).
inline int fRunGame(std::function<void(int step)> driver)
{
    gDriver = std::move(driver);
    gStep = 0;
    gSeconds = 0;
    gCalmUpdates = 0;
    gCalmSince = 0;
    ZOR::zcON_START = &gStartRecord;
    ZOR::ZC_GAME::fGetGame();
    ZT_TEST::ZT_STALL_CLOCK stall;
    const int result = ZOR::fProgramMain();
    ZOR::zcON_START = nullptr;
    ZOR::zcON_UPDATE = nullptr;
    gDriver = nullptr;
    return result;
}
}
