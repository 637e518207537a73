// The level screen's outcome: a won level sweeps, pays, unlocks, feeds the trophies, saves
// and shows the result window; a lost one takes a heart and asks what next (a second chance,
// a restart, or more hearts); leaving goes through the fade to the level list or the shop.
#include "engine/bots/ZC_BOT_SLEEP.h"
#include "engine/soundbanks/ZC_SOUND_MANAGER.h"
#include "engine/store/ZC_INAPP.h"
#include "framework/G_TROPHIES.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/puzzle/GG_AMBIENT.h"
#include "game/puzzle/GG_GAMEPLAY.h"
#include "game/puzzle/GG_PACK_DESC.h"
#include "game/puzzle/GG_PLAYER.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/GG_WINDOW_FINISH.h"
#include "game/shell/gGame.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
namespace
{
// Window names looked up in the window manager; a missing one makes the step that needs it skip or
// fall back.
const char* const kFinishWindow = "GP_Finish";
const char* const kSecondChance = "Confirm_SecondChance";
const char* const kSecondChanceBuy = "Confirm_SecondChanceBuy";
const char* const kRestartFinish = "Confirm_Restart_Finish";
const char* const kRestartNoHealth = "Confirm_Restart_NoHealth";
const char* const kFade = "Fade_Transition";
// Seconds between checks in fShowFinishWhenIdle while effects are still running.
const float kFinishRecheck = 0.12f;

// Every window callback carries the level screen as its gameplay interface, the one pointer
// the interface's destructor takes back out of the windows: a question or a fade that outlives
// the screen then calls nothing.
void* fAsGameplay(GG_GAMEPLAY* screen)
{
    return static_cast<G_GAMEPLAY*>(screen);
}

GG_GAMEPLAY* fScreenOf(void* gameplay)
{
    // Two casts, because the void pointer holds the G_GAMEPLAY base pointer; casting it straight
    // to GG_GAMEPLAY would skip the base-to-derived adjustment.
    return static_cast<GG_GAMEPLAY*>(static_cast<G_GAMEPLAY*>(gameplay));
}

// Window answer trampolines: each recovers the screen and forwards to the matching member.
void fCallOnSecondChanceAnswer(void* screen, int answer)
{
    fScreenOf(screen)->fOnSecondChanceAnswer(answer);
}

void fCallOnSecondChanceBuyAnswer(void* screen, int answer)
{
    fScreenOf(screen)->fOnSecondChanceBuyAnswer(answer);
}

void fCallOnRestartFinishAnswer(void* screen, bool yes)
{
    fScreenOf(screen)->fOnRestartFinishAnswer(yes);
}

void fCallOnRestartNoHealthAnswer(void* screen, bool yes)
{
    fScreenOf(screen)->fOnRestartNoHealthAnswer(yes);
}

void fCallLeaveLevelToLevelList(void* screen)
{
    fScreenOf(screen)->fLeaveLevelToLevelList();
}

void fCallLeaveLevelToShop(void* screen)
{
    fScreenOf(screen)->fLeaveLevelToShop();
}
}

// ---------------------------------------------------------------- win

void GG_GAMEPLAY::fOnLevelWon()
{
    // Presses stay blocked through the sweep and the result window.
    busy = true;
    gGame* game = fGetGameInstance();
    // The sweep's length sets the popup delay to 95% of it. For a sweep of 2 seconds, popups wait
    // 1.9.
    const float sweep = process.fStartWinSweep(sweepSpeed, finishCheck);
    if (game)
        game->fSetPopupDelay(sweep * 0.95f);
    ZC_SOUND_MANAGER* sounds = fGetSoundManager();
    if (sounds && player)
    {
        // The jingle over quieter music, until the jingle has played.
        sounds->fSetGroupVolume("music", player->fGetMusicVolume() * 0.5f);
        musicLowered = true;
    }
    if (game)
        game->fPlaySound("levelwin");
    // Without a sound manager the length is 0, so the volume restore timer fires at once.
    const float jingle = sounds ? sounds->fGetSoundLength("sounds", "levelwin") : 0.0f;
    timers.fAdd(fCreateBotSleep(nullptr, musicRestore, jingle, 0.0f));

    if (player)
    {
        // Stats take this level's hints, errors, score and time before any trophy reads them.
        player->statistic.fOnLevelWon(uint32_t(result.hintsUsed), uint32_t(result.errors), uint32_t(result.score),
                                      result.time);
        // Stars by errors (the better of old and new stays), best time, and what the win
        // opens: a missing next level or pack is skipped.
        player->fRecordWin(result.packId, result.levelId, result.errors, result.time);
    }
    if (pack)
        fFeedTrophy("tr_pack_" + std::to_string(result.packId + 1),
                    G_TROPHY_VALUE::fFromFloat("", pack->fGetCompletion()));

    G_WINDOW_MANAGER* windows = fGetWindowManager();
    if (auto* finish = dynamic_cast<GG_WINDOW_FINISH*>(windows ? windows->fFindWindow(kFinishWindow) : nullptr))
    {
        // Filled with the result now but shown later by fShowFinishWhenIdle; showing it pauses the
        // screen.
        finish->fSetEventCallback(WE_SHOWN, fAsGameplay(this), fCallGameplayPause);
        finish->fShowResult(&result);
    }

    if (player)
    {
        const GG_STATISTIC& s = player->statistic;
        const int32_t threeStars = player->fCountThreeStarLevels();
        fFeedTrophy("pc_tr_without_hint", G_TROPHY_VALUE::fFromUInt("", s.withoutHintMax));
        fFeedTrophy("tr_without_error", G_TROPHY_VALUE::fFromUInt("", s.withoutErrorMax));
        fFeedTrophy("m_tr_without_error", G_TROPHY_VALUE::fFromUInt("", s.withoutErrorMax));
        fFeedTrophy("m_tr_time", G_TROPHY_VALUE::fFromFloat("", s.minLevelTime));
        // The same three-star level count goes to all three star trophies, and the best score to
        // all three coin trophies.
        for (const char* name : {"tr_stars_1", "tr_stars_2", "tr_stars_3"})
            fFeedTrophy(name, G_TROPHY_VALUE::fFromInt("", threeStars));
        for (const char* name : {"tr_bronze_coin", "tr_silver_coin", "tr_gold_coin"})
            fFeedTrophy(name, G_TROPHY_VALUE::fFromUInt("", s.maxScore));
    }
    if (game)
    {
        // Scores are reported and the game saved after every stat and trophy update above.
        game->fReportScores();
        game->fSave();
    }
}

int GG_GAMEPLAY::fShowFinishWhenIdle()
{
    // After the sweep and after the last flying hint or coin.
    if (effects.fGetCount() == 0)
    {
        if (G_WINDOW_MANAGER* windows = fGetWindowManager())
            windows->fShowWindow(kFinishWindow, false);
    }
    else
        timers.fAdd(fCreateBotSleep(nullptr, finishCheck, kFinishRecheck, 0.0f));
    return 0;
}

int GG_GAMEPLAY::fRestoreMusicVolume()
{
    musicLowered = false;
    const gPlayers* players = fGetPlayers();
    // The volume comes from the current player as found now, not from the stored player pointer.
    const GG_PLAYER* current = players ? players->fGetCurrentPlayer() : nullptr;
    ZC_SOUND_MANAGER* sounds = fGetSoundManager();
    if (current && sounds)
        sounds->fSetGroupVolume("music", current->fGetMusicVolume());
    return 1;
}

// ---------------------------------------------------------------- loss

bool GG_GAMEPLAY::fPlayerHasHearts() const
{
    return player && player->fGetHealth().count > 0;
}

void GG_GAMEPLAY::fOnLevelLost()
{
    // Order matters: the sound, the loss stat, the lost heart, and only then the question. The
    // heart count read below is the one after the loss.
    gGame* game = fGetGameInstance();
    if (game)
        game->fPlaySound("levelloose");
    if (player)
        player->statistic.fOnLevelLost();
    if (game)
        game->fLoseHeart();
    // The second-chance question comes first; the restart questions show only when it cannot be
    // shown.
    if (fOfferSecondChance())
        return;
    // With hearts left the player may restart; with none, the no-health question is asked.
    if (fPlayerHasHearts())
        fAsk(kRestartFinish, fCallOnRestartFinishAnswer, nullptr);
    else
        fAsk(kRestartNoHealth, fCallOnRestartNoHealthAnswer, nullptr);
}

bool GG_GAMEPLAY::fAsk(const char* name, void (*answer)(void*, bool), void (*resultFunction)(void*, int))
{
    G_WINDOW_MANAGER* windows = fGetWindowManager();
    // Returns false with busy untouched when the window is missing or is not a confirm window.
    auto* question = dynamic_cast<G_WINDOW_CONFIRM*>(windows ? windows->fFindWindow(name) : nullptr);
    if (!question)
        return false;
    if (answer)
        question->fSetAnswerCallback(fAsGameplay(this), answer);
    if (resultFunction)
        question->fSetResultCallback(fAsGameplay(this), resultFunction);
    question->fSetEventCallback(WE_SHOWN, fAsGameplay(this), fCallGameplayPause);
    // After the last error icon has been placed.
    question->fSetDelay(true, ambient->fGetErrorPanel().fGetPendingTime());
    // Set only when a window is really shown, so presses stop until an answer leads on.
    busy = true;
    windows->fShowWindow(name, false);
    return true;
}

bool GG_GAMEPLAY::fOfferSecondChance()
{
    // Without a level there is no second chance, and the caller falls back to the restart
    // questions.
    if (!level)
        return false;
    return fAsk(kSecondChance, nullptr, fCallOnSecondChanceAnswer);
}

void GG_GAMEPLAY::fOnSecondChanceAnswer(int answer)
{
    // 1 restarts when hearts remain, or asks the no-health question. -1 opens the buy window with
    // its own answer handler. 0 leaves to the level list. Any other answer does nothing.
    switch (answer)
    {
    case 1:
        if (fPlayerHasHearts())
            fLeaveLevel(true, false);
        else
            fAsk(kRestartNoHealth, fCallOnRestartNoHealthAnswer, nullptr);
        break;
    case -1:
        if (G_WINDOW_MANAGER* windows = fGetWindowManager())
            if (auto* buy = dynamic_cast<G_WINDOW_CONFIRM*>(windows->fShowWindow(kSecondChanceBuy, false)))
                buy->fSetResultCallback(fAsGameplay(this), fCallOnSecondChanceBuyAnswer);
        break;
    case 0:
        fLeaveLevel(false, false);
        break;
    default:
        break;
    }
}

void GG_GAMEPLAY::fOnSecondChanceBuyAnswer(int answer)
{
    // The game object grants the second chance once a purchase completes; without a store
    // provider none ever does, and the player is asked again.
    if (answer == 1 && fGetInApp()->fPurchase(ITEM_SECOND_CHANCE))
        return;
    // Any other answer, or a purchase not started, shows the second-chance question again.
    fOfferSecondChance();
}

void GG_GAMEPLAY::fOnRestartFinishAnswer(bool yes)
{
    // Yes restarts; no leaves to the level list.
    fLeaveLevel(yes, false);
}

void GG_GAMEPLAY::fOnRestartNoHealthAnswer(bool yes)
{
    // Yes leaves for the shop (when in-app is enabled); no leaves to the level list.
    fLeaveLevel(false, yes);
}

void GG_GAMEPLAY::fGrantSecondChance()
{
    busy = false;
    // Cleared so that a later win or loss can end the level again; the error count and icons start
    // from zero.
    levelEnded = false;
    ambient->fResetErrors();
    fResume();
    result.errors = 0;
}

// ---------------------------------------------------------------- leaving

void GG_GAMEPLAY::fLeaveLevel(bool restart, bool toShop)
{
    gGame* game = fGetGameInstance();
    // A restart goes straight through the game object, without the fade.
    if (restart)
    {
        if (game)
            game->fRestartLevel();
        return;
    }
    G_WINDOW_MANAGER* windows = fGetWindowManager();
    // If showing returns no window, the fade is looked up directly so its callback can still be
    // set.
    G_WINDOW* fade = windows ? windows->fShowWindow(kFade, false) : nullptr;
    if (!fade && windows)
        fade = windows->fFindWindow(kFade);
    if (!fade)
    {
        // Without the fade the level is left at once.
        fLeaveLevelToLevelList();
        return;
    }
    // The real leave runs when the fade has shown. The shop is chosen only when in-app is enabled
    // and it was asked for.
    fade->fSetEventCallback(WE_SHOWN, fAsGameplay(this),
                            fIsInAppEnabled() && toShop ? fCallLeaveLevelToShop : fCallLeaveLevelToLevelList);
}

void GG_GAMEPLAY::fLeaveLevelToLevelList()
{
    fLeaveLevelToList(false);
}

void GG_GAMEPLAY::fLeaveLevelToShop()
{
    fLeaveLevelToList(true);
}

void GG_GAMEPLAY::fLeaveLevelToList(bool showShop)
{
    gGame* game = fGetGameInstance();
    if (!game)
        return;
    // The pack is read before fEndLevel so the level list opens on it; with no pack, id 0 is used.
    const GG_PACK_DESC* desc = game->fGetCurrentPack();
    game->fEndLevel();
    game->fUnloadGameplay();
    game->fShowLevelsScene(desc ? desc->fGetId() : 0, true);
    G_WINDOW_MANAGER* windows = fGetWindowManager();
    if (!windows)
        return;
    if (showShop)
        windows->fShowWindow("Shop", false);
    // The fade's shown callback is cleared so a later fade never calls this unloaded screen.
    if (G_WINDOW* fade = windows->fHideWindow(kFade, false))
        fade->fSetEventCallback(WE_SHOWN, nullptr, nullptr);
}
}
