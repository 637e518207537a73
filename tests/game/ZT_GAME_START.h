#pragma once
// The real game started in the test's process as its program starts it (fProgramMain), on the
// data in the working folder, and driven step by step from the update slot: the test's own work,
// one call per update step on the main thread, chained before the game's (empty) update handler
// and installed from the start event, after the game filled its slots.
#include <functional>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZS_CALLBACK.h"
#include "support/ZT_TEST_ENV.h"

namespace ZT_GAME_START
{
inline std::function<void(int step)> gDriver;
inline int gStep = 0;
inline ZOR::ZS_CALLBACK* gGameUpdate = nullptr;

inline ZOR::ZS_CALLBACK gDriverRecord(
    [](void*) {
        if (gDriver)
            gDriver(gStep);
        else if (gStep > 600 && ZOR::zcGAME)
            ZOR::zcGAME->running = false; // a run without a driver never hangs the suite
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
