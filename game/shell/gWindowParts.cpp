/*
 * Defines the helpers declared in gWindowParts.h: the current player, a place or pixel count read
 * from a layout attribute with one log line for a bad value, and a game sound played through the
 * game instance.
 */
#include "game/shell/gWindowParts.h"

#include "engine/core/ZC_GEOMETRY.h"
#include "framework/G_DATA_NUMBERS.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/gGame.h"

namespace game
{
GG_PLAYER* fCurrentPlayer()
{
    const gPlayers* players = fGetPlayers();
    return players ? players->fGetCurrentPlayer() : nullptr;
}

void fReadPlace(const std::string& window, pugi::xml_attribute a, ZOR::ZS_VECTOR2* into)
{
    // An absent attribute leaves the target as it was and logs nothing; only a present value that
    // fails to read is logged, with what the target kept.
    if (a && !ZOR_GF::fReadPixelPair(a.value(), into))
        fLogLine("The window \"" + window + "\": \"" + a.name() + "\" " + a.value() +
                 " lies beyond any screen or is not a number: it is left at " + ZOR_GF::fNumberText(into->x) + " " +
                 ZOR_GF::fNumberText(into->y) + ".");
}

void fReadPixels(const std::string& window, pugi::xml_attribute a, int* into)
{
    // Whole numbers are accepted only within plus or minus kPixelLimit.
    if (a && !ZOR_GF::fReadWhole(a, -(long long)ZOR::kPixelLimit, (long long)ZOR::kPixelLimit, into))
        fLogLine("The window \"" + window + "\": \"" + a.name() + "\" " + a.value() +
                 " lies beyond any screen: it is left at " + std::to_string(*into) + ".");
}

void fReadPixels(const std::string& window, pugi::xml_attribute a, float* into)
{
    if (a && !ZOR_GF::fReadReal(a, -ZOR::kPixelLimit, ZOR::kPixelLimit, into))
        fLogLine("The window \"" + window + "\": \"" + a.name() + "\" " + a.value() +
                 " lies beyond any screen or is not a number: it is left at " + ZOR_GF::fNumberText(*into) + ".");
}

void fPlayGameSound(const char* name)
{
    if (gGame* game = fGetGameInstance())
        game->fPlaySound(name);
}
}
