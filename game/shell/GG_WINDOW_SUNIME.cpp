/*
 * Shows the current player's total stars once, when the window opens, and rewrites the score
 * label, widget 2, about once a second from fUpdateContent.
 */
#include "game/shell/GG_WINDOW_SUNIME.h"

#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZC_TIMER.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "game/puzzle/GG_PLAYER.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gWindowParts.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
void GG_WINDOW_SUNIME::fOnShowBegin()
{
    const GG_PLAYER* player = fCurrentPlayer();
    if (!player)
        return;
    if (ZC_GUI_WLABEL* stars = fFindWidget<ZC_GUI_WLABEL>(fGetGui(), 1))
        stars->fSetText(fCountToWString(player->fGetTotalStars()));
    scoreLabel = fFindWidget<ZC_GUI_WLABEL>(fGetGui(), 2);
    fUpdateScoreLabel();
}

void GG_WINDOW_SUNIME::fUpdateContent()
{
    // Frame time adds up; at 1.0 or more it restarts from 0, so even a long frame gives one
    // update.
    elapsed += zcFRAME_DELTA;
    if (elapsed < 1.0f)
        return;
    elapsed = 0.0f;
    fUpdateScoreLabel();
}

void GG_WINDOW_SUNIME::fUpdateScoreLabel()
{
    const GG_PLAYER* player = fCurrentPlayer();
    if (scoreLabel && player)
        scoreLabel->fSetText(fCountToWString(player->statistic.score));
}
}
