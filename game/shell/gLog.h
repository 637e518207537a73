#pragma once
#include <string>

#include "engine/core/ZC_LOG.h"

namespace game
{
// The game's log is the engine's, tagged "[nonogram]" from the start (gAppCallbacks.cpp).
using ZOR::fLogLine;
}
