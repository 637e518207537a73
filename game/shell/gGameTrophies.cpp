// The game object: trophies, purchases and saving.
#include <string>
#include <utility>
#include <vector>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZC_SYSTEM_WINDOW.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "engine/platform/ZC_PLATFORM_SYSTEM.h"
#include "engine/store/ZC_INAPP.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_STORE_ITEMS.h"
#include "framework/G_TROPHIES.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/GG_WINDOW_TROPHY_GET.h"
#include "game/shell/gGame.h"
#include "game/shell/gLog.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
namespace
{
// Name of the pop-up window; fUpdateTrophyPopup shows queued trophies in it one at a time and
// waits while it is open.
const char* const kTrophyPopup = "Trophy_Get";
// Set from fAreAllTrophiesEarned by fRecomputeTrophies, and again after each award in
// fAwardTrophy, which then awards it as a trophy of its own.
const char* const kAllTrophies = "tr_all_trophy";
// Windows over a paused level that resume, restart or end it themselves: the result, the
// pause menu, the shop, the questions of a lost level and the tutorial's skip question.
const char* const kLevelHolders[] = {"GP_Finish",
                                     "GP_Menu",
                                     "Shop",
                                     "Confirm_SecondChance",
                                     "Confirm_SecondChanceBuy",
                                     "Confirm_Restart_Finish",
                                     "Confirm_Restart_NoHealth",
                                     "Confirm_Skip_Tutorial"};

// A null trophies object counts as nothing achieved, so fAreAllTrophiesEarned returns false
// without one.
bool fAchieved(const G_TROPHIES* trophies, const char* name)
{
    return trophies && trophies->fIsAchieved(name);
}

// Why the write just made did not happen, from what the durable writer left behind.
std::string fLastWriteReason(const char* otherwise)
{
    // The caller clears the last failure right before its write, so a step still at
    // DURABLE_STEP_NONE means the writer recorded nothing and the caller's own text is used.
    const ZS_WRITE_FAILURE failure = fPlatformGetLastWriteFailure();
    return failure.step == DURABLE_STEP_NONE ? std::string(otherwise) : fPlatformDescribeWriteFailure(failure);
}
}

// Plain callbacks that take the object as void*; a null one is ignored.
void fCallGameplayPause(void* screen)
{
    if (screen)
        static_cast<G_GAMEPLAY*>(screen)->fPause();
}

void fCallGameplayResume(void* screen)
{
    if (screen)
        static_cast<G_GAMEPLAY*>(screen)->fResume();
}

// Trampolines for the pop-up's window events, bound in fUpdateTrophyPopup with the game as the
// void* argument.
void fCallTrophyPopupShowBegin(void* game)
{
    if (game)
        static_cast<gGame*>(game)->fOnTrophyPopupShowBegin();
}

void fCallTrophyPopupHidden(void* game)
{
    if (game)
        static_cast<gGame*>(game)->fOnTrophyPopupHidden();
}

// Feeds every trophy the current player's value after a reset. The returns of fUpdateTrophy are
// not used, so unlike fAwardTrophy this adds no bonus score and queues no pop-up. Pack index i
// feeds tr_pack_(i+1): with three packs, tr_pack_1 to tr_pack_3.
void gGame::fRecomputeTrophies(GG_PLAYER* player)
{
    G_TROPHIES* trophies = fGetTrophies();
    if (!player || !trophies)
        return;
    trophies->fResetAll();
    for (size_t i = 0; i < packDescriptions.size(); ++i)
    {
        // A profile always copies every pack of the template; a missing one counts as not begun.
        const GG_PACK* pack = player->fGetPack(int32_t(i));
        const float completion = pack ? pack->fGetCompletion() : 0.0f;
        trophies->fUpdateTrophy("tr_pack_" + std::to_string(i + 1), G_TROPHY_VALUE::fFromFloat("", completion));
    }
    const GG_STATISTIC& s = player->statistic;
    // One count of three-star levels feeds all three star trophies, and maxScore all three coin
    // trophies; whatever tells the three apart lies in the trophies themselves.
    const int32_t threeStars = player->fCountThreeStarLevels();
    trophies->fUpdateTrophy("pc_tr_without_hint", G_TROPHY_VALUE::fFromInt("", int32_t(s.withoutHintMax)));
    trophies->fUpdateTrophy("tr_without_error", G_TROPHY_VALUE::fFromInt("", int32_t(s.withoutErrorMax)));
    // withoutErrorMax feeds both the desktop and the mobile error trophy; fAreAllTrophiesEarned
    // asks for only one of them per platform.
    trophies->fUpdateTrophy("m_tr_without_error", G_TROPHY_VALUE::fFromInt("", int32_t(s.withoutErrorMax)));
    trophies->fUpdateTrophy("pc_tr_hint_use", G_TROPHY_VALUE::fFromInt("", int32_t(s.hintUse)));
    trophies->fUpdateTrophy("m_tr_time", G_TROPHY_VALUE::fFromFloat("", s.minLevelTime));
    trophies->fUpdateTrophy("m_tr_lifes", G_TROPHY_VALUE::fFromInt("", player->fGetItemCount("health")));
    for (const char* name : {"tr_stars_1", "tr_stars_2", "tr_stars_3"})
        trophies->fUpdateTrophy(name, G_TROPHY_VALUE::fFromInt("", threeStars));
    for (const char* name : {"tr_bronze_coin", "tr_silver_coin", "tr_gold_coin"})
        trophies->fUpdateTrophy(name, G_TROPHY_VALUE::fFromInt("", int32_t(s.maxScore)));
    // Last, because fAreAllTrophiesEarned reads the achieved states the updates above have just
    // set.
    trophies->fUpdateTrophy(kAllTrophies, G_TROPHY_VALUE::fFromBool("", fAreAllTrophiesEarned()));
}

// True when every pack trophy and the six trophies of this platform's list are achieved; the coin
// trophies and the other platform's list are not required.
bool gGame::fAreAllTrophiesEarned() const
{
    const G_TROPHIES* trophies = fGetTrophies();
    for (size_t n = 1; n <= packDescriptions.size(); ++n)
        if (!fAchieved(trophies, ("tr_pack_" + std::to_string(n)).c_str()))
            return false;
    static const char* const kDesktop[] = {"pc_tr_without_hint", "tr_without_error", "pc_tr_hint_use",
                                           "tr_stars_1", "tr_stars_2", "tr_stars_3"};
    static const char* const kMobile[] = {"m_tr_without_error", "m_tr_lifes", "m_tr_time",
                                          "tr_stars_1", "tr_stars_2", "tr_stars_3"};
    // Both lists hold six names, so they share one array type and the conditional can yield either
    // one to the loop.
    for (const char* name : fIsMobilePlatform() ? kMobile : kDesktop)
        if (!fAchieved(trophies, name))
            return false;
    return true;
}

// Adds the trophy's bonus to the score and queues it, then checks whether this award completed the
// set. The all-trophies trophy is awarded by recursion only when it is not the trophy just given,
// is not yet achieved and its update returns true, so one chain awards it at most once.
void gGame::fAwardTrophy(G_TROPHY* trophy)
{
    if (!trophy)
        return;
    if (currentPlayer)
    {
        currentPlayer->statistic.fAddScore(uint32_t(trophy->fGetBonus()));
        fReportScores();
    }
    // Pushed at the front while fUpdateTrophyPopup takes from the back, so pop-ups show in the
    // order trophies were earned; the all-trophies one, queued later in the recursion, shows after
    // the trophy that completed the set.
    trophyQueue.push_front(trophy);
    G_TROPHIES* trophies = fGetTrophies();
    G_TROPHY* all = trophies ? trophies->fFindTrophy(kAllTrophies) : nullptr;
    if (all && all != trophy && !all->fIsAchieved() &&
        trophies->fUpdateTrophy(kAllTrophies, G_TROPHY_VALUE::fFromBool("", fAreAllTrophiesEarned())))
        fAwardTrophy(all);
}

void gGame::fReportScores()
{
    // No leaderboard service exists here: the ids are looked up and nothing is sent.
    const G_LEADERBOARDS* boards = fGetLeaderboards();
    if (!currentPlayer || !boards)
        return;
    boards->fGetLeaderboardId("Score");
    boards->fGetLeaderboardId("Stars");
    currentPlayer->fGetTotalStars();
}

void gGame::fUpdateTrophyPopup()
{
    // While the delay runs, each call takes one frame's time off it and shows nothing.
    if (popupDelay > 0.0f)
    {
        popupDelay -= zcFRAME_DELTA;
        return;
    }
    if (trophyQueue.empty() || !windows || windows->fIsWindowOpen(kTrophyPopup))
        return;
    // A window of that name of another class cannot show a trophy: the queue keeps them.
    GG_WINDOW_TROPHY_GET* popup = dynamic_cast<GG_WINDOW_TROPHY_GET*>(windows->fFindWindow(kTrophyPopup));
    if (!popup)
        return;
    // Bound at every showing: the callbacks of an earlier one would resume the level under
    // the result window or the pause menu.
    popup->fSetEventCallback(WE_SHOW_BEGIN, this, fCallTrophyPopupShowBegin);
    popup->fSetEventCallback(WE_HIDDEN, this, fCallTrophyPopupHidden);
    // Only after a window was found is the trophy taken from the queue; the oldest one is at the
    // back.
    windows->fShowWindow(kTrophyPopup, false);
    popup->fSetTrophy(trophyQueue.back());
    trophyQueue.pop_back();
}

void gGame::fOnTrophyPopupShowBegin()
{
    // Records whether this pop-up did the pausing, so fOnTrophyPopupHidden resumes only a level it
    // paused itself; a level not started or already paused is left as it is.
    popupPausedLevel = gameplay && gameplay->started && !gameplay->paused;
    if (popupPausedLevel)
        gameplay->fPause();
}

void gGame::fOnTrophyPopupHidden()
{
    if (!popupPausedLevel)
        return;
    popupPausedLevel = false;
    // The level may have been won, or the pause menu opened (the window lost the focus), while
    // the pop-up showed: then the window over it resumes it, not the pop-up.
    if (gameplay && !fIsLevelHeld())
        gameplay->fResume();
}

bool gGame::fIsLevelHeld() const
{
    // A won level goes on under a pop-up closed before the result window came: its sweep and
    // its flying coins still have to end before the result window shows.
    if (windows)
        for (const char* name : kLevelHolders)
            if (windows->fIsWindowOpen(name))
                return true;
    return false;
}

void gGame::fOnProviderEvent()
{
    fGetInApp()->fProviderRequest();
}

void gGame::fOnPurchaseBegin()
{
    fShowPurchaseAnimation();
    // On platform id 1 the purchase switches the display to 1024 by 768 with false as the third
    // argument; fOnPurchaseEnd sets the same size back with fIsFullScreen in that place.
    if (fGetPlatformId() == 1 && zcGAME)
        zcGAME->fSetDisplayMode(1024, 768, false, true);
}

void gGame::fOnPurchaseEnd(ZS_PRODUCT* product, bool success)
{
    fHidePurchaseAnimation();
    // An unsuccessful purchase of second_chance puts the second-chance offer up again.
    if (product && !success && product->name == "second_chance")
        fOfferSecondChance();
    if (fGetPlatformId() == 1 && zcGAME)
        zcGAME->fSetDisplayMode(1024, 768, fIsFullScreen(), true);
}

// Applies a bought product by its name, through separate ifs: a name beginning pack unlocks each
// pack with that in-app key; one beginning health or errors sets the count to the store item's
// value; refill_health begins with neither and only refills hearts. Windows refresh and the game
// saves after any name, matched or not.
void gGame::fOnProductPurchased(ZS_PRODUCT* product)
{
    if (!currentPlayer || !product)
        return;
    const std::string& name = product->name;
    GG_HEALTH& health = currentPlayer->fGetHealth();
    // Clears the stamps, then calls fRefillHeart until it returns false.
    auto refillHearts = [&health]() {
        health.stamps.clear();
        while (health.fRefillHeart())
        {
        }
    };
    if (name.compare(0, 4, "pack") == 0)
        for (GG_PACK* pack : currentPlayer->fGetPacksByInAppKey(name))
            pack->fUnlock();
    if (name.compare(0, 6, "health") == 0)
    {
        if (G_STORE_ITEM* item = fFindStoreItem("health"))
        {
            // fFindStoreItem picks the entry by the count held before this line, so the value
            // written is that entry's.
            currentPlayer->fSetItemCount("health", item->value);
            refillHearts();
            fSendStoreEvent("buy", "health");
            G_TROPHIES* trophies = fGetTrophies();
            // A true return is taken, as in fAwardTrophy, as the lives trophy being newly earned,
            // which gives its bonus and pop-up.
            if (trophies && trophies->fUpdateTrophy("m_tr_lifes",
                                                    G_TROPHY_VALUE::fFromInt("", currentPlayer->fGetItemCount("health"))))
                fAwardTrophy(trophies->fFindTrophy("m_tr_lifes"));
        }
    }
    if (name.compare(0, 6, "errors") == 0)
    {
        if (G_STORE_ITEM* item = fFindStoreItem("errors"))
        {
            currentPlayer->fSetItemCount("errors", item->value);
            fSendStoreEvent("buy", "errors");
        }
    }
    if (name == "refill_health")
        refillHearts();
    if (name == "second_chance")
    {
        fGrantSecondChance();
        // A second chance refills a single heart, unlike refill_health.
        health.fRefillHeart();
    }
    if (windows)
        windows->fRefreshAll();
    fSave();
}

bool gGame::fLoadPurchaseAnimation()
{
    // True without loading when in-app purchases are off; false when the repository, data.xml or
    // its purchase element is missing, releasing any document it got.
    if (!fIsInAppEnabled())
        return true;
    pugi::xml_document* document = zcREPOSITORY ? zcREPOSITORY->fGetXml("data data.xml") : nullptr;
    if (!document)
        return false;
    pugi::xml_node purchase = document->document_element().child("purchase");
    if (!purchase)
    {
        zcREPOSITORY->fReleaseXml(document);
        return false;
    }
    purchaseAnimation.fLoadXml(purchase.child("animation"));
    purchaseBackground.fLoadXml(purchase.child("background"));
    purchaseAnimation.fLoadTexture();
    purchaseBackground.fLoadTexture();
    zcREPOSITORY->fReleaseXml(document);
    return true;
}

void gGame::fShowPurchaseAnimation()
{
    purchasing = true;
    purchaseAnimation.fSetFrame(0);
    purchaseAnimation.fStart(0.0f);
}

void gGame::fHidePurchaseAnimation()
{
    purchasing = false;
    purchaseAnimation.fStop();
}

G_STORE_ITEM* gGame::fFindStoreItem(const std::string& item) const
{
    if (!currentPlayer || !storeItems)
        return nullptr;
    // Looks the item up by name and the player's current count of it; null without a player or the
    // store items.
    return storeItems->fFindItem(item, currentPlayer->fGetItemCount(item));
}

// Writes the players file and the user configuration into the save folder. True only when a
// players list exists and both writes succeed: with no list and a written configuration it returns
// false, and nothing is logged or shown.
bool gGame::fSave()
{
    const std::string folder = fGetSaveFolder();
    // No save folder at all: the configuration has said once that nothing is saved.
    if (folder.empty())
        return false;
    // Each file that could not be written, with the system's reason.
    std::vector<std::pair<std::string, std::string>> failures;
    bool saved = players != nullptr;
    if (players)
    {
        // Cleared before each write so fLastWriteReason reports that write's failure and not an
        // earlier one's.
        fPlatformClearLastWriteFailure();
        if (!players->fSave(folder))
            failures.emplace_back("players.save",
                                  fLastWriteReason("an unreadable players.save that could not be moved aside is in the way"));
    }
    fPlatformClearLastWriteFailure();
    if (!fWriteUserConfig())
        failures.emplace_back("game.xml", fLastWriteReason("it could not be written"));
    if (failures.empty())
        return saved;

    std::string line = "The progress could not be saved: ";
    // Each entry is the folder, the file and its reason, joined by "; ": two failures give one
    // line naming both files.
    for (size_t i = 0; i < failures.size(); ++i)
        line += (i ? "; " : "") + folder + failures[i].first + ": " + failures[i].second;
    fLogLine(line + ". The files there stay as they were; the next save tries again.");
    // Once a run: a box at every save would stop the game at every won level.
    if (!saveFailureShown)
    {
        saveFailureShown = true;
        // The box names only the first failure; the log line names them all.
        const std::string text = "Your progress is not being saved.\n\nThe save folder " + folder +
                                 " cannot take it (" + failures.front().first + ": " + failures.front().second +
                                 ").\n\nThe game goes on and tries again at each save; what was saved before is kept.";
        fShowMessageBox(zcGAME_WINDOW ? zcGAME_WINDOW->fGetHandle() : nullptr, "Warning", text.c_str());
    }
    return false;
}
}
