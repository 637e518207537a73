// The game object: scenes by window name, the per-frame work, input and level control.
#include <cmath>

#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/store/ZC_INAPP.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/puzzle/GG_GAMEPLAY.h"
#include "game/puzzle/GG_PACK_DESC.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/GG_WINDOW_LEVEL.h"
#include "game/shell/gGame.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
namespace
{
// The windows whose resources fLoadMainWindows acquires and fUnloadMainWindows releases. "Levels"
// is also hidden through kLevelsAndHub.
const char* const kMainWindows[] = {"Options", "Confirm_Exit", "Players", "Packs", "Packs_Menu", "Trophy", "Levels"};
// Shown by fShowHubScene along with Back, Packs_Menu and the optional Heart.
const char* const kHubExtras[] = {"Sumie", "Stars"};
const char* const kLevelsAndHub[] = {"Back", "Level_Title", "Levels"};
// Hidden after kLevelsAndHub. fHideLevelsScene binds its hidden callback to the first of these
// that fHideWindow returns.
const char* const kHubPanels[] = {"Sumie", "Stars", "Heart", "Packs_Menu"};
}

void gGame::fShowTitleScene()
{
    // Every scene method returns without effect when there is no window manager.
    if (!windows)
        return;
    windows->fShowWindow("Title", false);
    windows->fShowWindow("Title_Top", false);
}

void gGame::fHideTitleScene()
{
    if (!windows)
        return;
    windows->fHideWindow("Title", true);
    windows->fHideWindow("Title_Top", true);
}

void gGame::fShowHubScene()
{
    if (!windows)
        return;
    windows->fShowWindow("Back", true);
    windows->fShowWindow("Packs_Menu", true);
    for (const char* name : kHubExtras)
        windows->fShowWindow(name, true);
    // The Heart panel appears only for editions with hearts, matching fLoseHeart, which does
    // nothing otherwise.
    if (fGetEdition().heart)
        windows->fShowWindow("Heart", true);
    // The top placement is shown again only when the ad manager holds it.
    if (fIsMobilePlatform() && fGetEdition().free && adManager.fHasPlacement("apple_top"))
        adManager.fShowPlacement("apple_top");
}

void gGame::fShowPacksScene()
{
    // The packs and levels scenes build on the hub, so each adds only its own title and list.
    fShowHubScene();
    if (windows)
    {
        windows->fShowWindow("Pack_Title", true);
        windows->fShowWindow("Packs", true);
    }
    if (fIsMobilePlatform() && fGetEdition().free)
        adManager.fShowPlacement("quellmoor_fs");
}

void gGame::fShowLevelsScene(int32_t packId, bool immediately)
{
    fShowHubScene();
    if (!windows)
        return;
    windows->fShowWindow("Level_Title", immediately);
    G_WINDOW* levels = windows->fShowWindow("Levels", immediately);
    // The list gets the current player's pack, not the template player's, and gets null when no
    // profile is current.
    if (GG_WINDOW_LEVEL* list = dynamic_cast<GG_WINDOW_LEVEL*>(levels))
        list->fSetPack(currentPlayer ? currentPlayer->fGetPack(packId) : nullptr);
    // currentPack is set even when no description matches, in which case it becomes null.
    fSelectPack(packId);
}

void gGame::fHideLevelsScene(void* data, void (*hidden)(void* data))
{
    if (!windows)
        return;
    for (const char* name : kLevelsAndHub)
        windows->fHideWindow(name, true);
    // Only one hub panel carries the callback, so hidden runs once. If fHideWindow returns none of
    // the panels, the callback is never bound and never called.
    bool bound = false;
    for (const char* name : kHubPanels)
    {
        G_WINDOW* window = windows->fHideWindow(name, true);
        if (window && !bound)
        {
            window->fSetEventCallback(WE_HIDDEN, data, hidden);
            bound = true;
        }
    }
}

// Hides the same windows as fHideLevelsScene but binds no callback.
void gGame::fHideLevelsAndHub()
{
    if (!windows)
        return;
    for (const char* name : kLevelsAndHub)
        windows->fHideWindow(name, true);
    for (const char* name : kHubPanels)
        windows->fHideWindow(name, true);
}

void gGame::fShowTrophyScene()
{
    if (!windows)
        return;
    // The refresh comes first so the trophy list shows the current state when it appears.
    windows->fRefreshAll();
    windows->fShowWindow("Trophy_Title", false);
    windows->fShowWindow("Trophy", false);
}

void gGame::fHideTrophyScene(bool immediately)
{
    if (!windows)
        return;
    windows->fHideWindow("Trophy_Title", immediately);
    windows->fHideWindow("Trophy", immediately);
}

void gGame::fShowOptions()
{
    if (windows)
        windows->fShowWindow("Options", false);
}

bool gGame::fLoadMainWindows()
{
    if (!windows)
        return true;
    // Everything held is released before the main windows are acquired. On mobile the cursor
    // texture and title windows are skipped, mirroring fUnloadMainWindows.
    windows->fReleaseAllResources(false);
    if (!fIsMobilePlatform())
    {
        cursor.fLoadTexture();
        windows->fAcquireWindowResources("Title");
        windows->fAcquireWindowResources("Title_Top");
    }
    for (const char* name : kMainWindows)
        windows->fAcquireWindowResources(name);
    return true;
}

bool gGame::fUnloadMainWindows()
{
    // Returns true in every case, with or without a window manager.
    if (!windows)
        return true;
    if (!fIsMobilePlatform())
    {
        windows->fReleaseWindowResources("Title");
        windows->fReleaseWindowResources("Title_Top");
    }
    for (const char* name : kMainWindows)
        windows->fReleaseWindowResources(name);
    return true;
}

int gGame::fUpdate()
{
    // The purchase provider is updated only while a profile is current.
    if (currentPlayer)
        fGetInApp()->fUpdateProvider();
    // During a purchase only the overlay animates. Gameplay, tutorial, windows, trophy pop-ups and
    // health all wait until the purchase ends.
    if (purchasing)
    {
        purchaseAnimation.fUpdate();
        return 1;
    }
    if (gameplay)
    {
        gameplay->fUpdate();
        tutorial.fUpdate();
    }
    if (windows)
        windows->fUpdate();
    fUpdateTrophyPopup();
    if (currentPlayer)
        currentPlayer->fUpdateHealth();
    return 1;
}

void gGame::fDraw()
{
    // Gameplay and tutorial are drawn only once the level has started, beneath the windows. The
    // purchase overlay goes above the windows, and the cursor is drawn last so it sits on top.
    if (gameplay && gameplay->started)
    {
        gameplay->fDraw();
        tutorial.fDraw();
    }
    if (windows)
        windows->fDraw();
    if (purchasing)
    {
        if (purchaseBackground.fIsLoaded())
            purchaseBackground.fDraw();
        if (purchaseAnimation.fIsLoaded())
            purchaseAnimation.fDraw();
        fGetInApp()->fDrawProvider();
    }
    if (!fIsMobilePlatform())
        cursor.fDraw();
}

int gGame::fOnKeyDown(int key)
{
    // Input is swallowed while purchasing, and each input handler returns 1 in every case.
    if (purchasing)
        return 1;
    if (gameplay)
    {
        // On key down the tutorial sees the key before gameplay; on key up and mouse moves it sees
        // it after.
        if (gameplay->started)
            tutorial.fOnKeyDown(key);
        gameplay->fOnKeyDown(key);
    }
    if (windows)
        windows->fOnKeyDown(key);
    return 1;
}

int gGame::fOnKeyUp(int key)
{
    if (purchasing)
        return 1;
    if (gameplay)
    {
        gameplay->fOnKeyUp(key);
        if (gameplay->started)
            tutorial.fOnKeyUp(key);
    }
    if (windows)
        windows->fOnKeyUp(key);
    return 1;
}

int gGame::fOnMouseMove()
{
    if (purchasing)
        return 1;
    if (gameplay)
    {
        gameplay->fOnMouseMove();
        if (gameplay->started)
            tutorial.fOnMouseMove();
    }
    if (windows)
        windows->fOnMouseMove();
    return 1;
}

bool gGame::fStartLevel(int32_t levelId, int32_t packId)
{
    // Cleared first so a failed start leaves no current level.
    currentLevel = nullptr;
    if (!gameplay)
        return false;
    // A level that cannot be played says why; its caller leads back to the level list.
    const std::string place = "level " + std::to_string(levelId) + " of pack " + std::to_string(packId);
    GG_PACK_DESC* desc = fSelectPack(packId);
    if (!desc)
    {
        fRefuseLevel("There is no pack description for " + place + ".");
        return false;
    }
    GG_PACK* pack = templatePlayer.fGetPack(packId);
    currentLevel = pack ? pack->fGetLevel(levelId) : nullptr;
    if (!currentLevel)
    {
        fRefuseLevel("The template player has no record of " + place + ".");
        return false;
    }
    // Joins the pack's path and the level's file with one space: path "p" and file "l.xml" give "p
    // l.xml".
    const std::string resource = desc->fGetPath() + " " + currentLevel->fGetFile();
    if (!gameplay->fStartLevel(resource))
    {
        // Only a level screen can explain a failed start; any other gameplay fails without a
        // message.
        if (const GG_GAMEPLAY* screen = fGetLevelScreen())
            fRefuseLevel(screen->fGetStartError());
        return false;
    }
    // After a successful start, resources load, every control is unblocked, the tutorial may
    // attach and the show sound plays.
    fLoadGameplayResources();
    fSetControlsBlocked(false, false, false, false, false);
    fStartTutorialForLevel();
    fPlaySound("levelshow");
    return true;
}

void gGame::fRefuseLevel(const std::string& reason)
{
    // Does nothing when the gameplay is not a level screen.
    if (GG_GAMEPLAY* screen = fGetLevelScreen())
        screen->fReportRefusal(reason);
}

void gGame::fRestartLevel()
{
    if (!gameplay)
        return;
    // A restart repeats the tutorial check, so a player who has not passed the tutorial gets it
    // again.
    gameplay->fRestart();
    fStartTutorialForLevel();
}

void gGame::fEndLevel()
{
    if (!gameplay)
        return;
    gameplay->fEndLevel();
    if (fIsMobilePlatform() && fGetEdition().free)
        adManager.fShowPlacement("quellmoor_fs");
}

void gGame::fPauseGameplay()
{
    if (gameplay)
        gameplay->fPause();
}

void gGame::fResumeGameplay()
{
    if (gameplay)
        gameplay->fResume();
}

void gGame::fGrantSecondChance()
{
    if (GG_GAMEPLAY* screen = fGetLevelScreen())
        screen->fGrantSecondChance();
}

void gGame::fOfferSecondChance()
{
    if (GG_GAMEPLAY* screen = fGetLevelScreen())
        screen->fOfferSecondChance();
}

bool gGame::fLoadGameplayResources()
{
    if (gameplay)
        gameplay->fLoadResources();
    return true;
}

bool gGame::fUnloadGameplay()
{
    if (gameplay)
        gameplay->fUnloadResources();
    tutorial.fUnloadResources();
    return true;
}

void gGame::fStartTutorialForLevel()
{
    // Skipped when no gameplay is set, no profile is current or the profile has passed the
    // tutorial. A gameplay that is not a level screen asks for level -1.
    if (!gameplay || !currentPlayer || currentPlayer->fGetPassedTutorial())
        return;
    GG_GAMEPLAY* screen = fGetLevelScreen();
    const int32_t levelId = screen ? screen->fGetLevelId() : -1;
    if (!tutorial.fStartForLevel(levelId))
        return;
    // Resources load and the tutorial registers as a control delegate only when fStartForLevel
    // accepts the level.
    tutorial.fLoadResources();
    if (screen)
        screen->fAddControlDelegate(&tutorial);
}

void gGame::fSetControlsBlocked(bool cells, bool hint, bool tool, bool store, bool reset)
{
    if (GG_GAMEPLAY* screen = fGetLevelScreen())
        screen->fSetControlsBlocked(cells, hint, tool, store, reset);
}

GG_PACK_DESC* gGame::fSelectPack(int32_t packId)
{
    currentPack = fFindPackDesc(packId);
    return currentPack;
}

GG_PACK_DESC* gGame::fFindPackDesc(int32_t packId) const
{
    // Ids compare as int16_t, so only their low 16 bits count: packId 65537 finds the description
    // whose id is 1. The first match wins.
    for (GG_PACK_DESC* desc : packDescriptions)
        if (int16_t(desc->fGetId()) == int16_t(packId))
            return desc;
    return nullptr;
}

std::wstring gGame::fPackStarsText(int32_t packId) const
{
    GG_PACK* pack = currentPlayer ? currentPlayer->fGetPack(packId) : nullptr;
    if (!pack)
        return std::wstring();
    // Each level is worth three stars, so 7 stars in a 5-level pack read "7/15". The text is empty
    // when no profile or pack exists.
    return fCountToWString(pack->fCountStars()) + L"/" + fCountToWString(pack->fGetLevelCount() * 3LL);
}

std::wstring gGame::fPackStarsToPassText(int32_t packId) const
{
    GG_PACK_DESC* desc = fFindPackDesc(packId);
    // Empty text when no description has that id.
    return desc ? fCountToWString(desc->fGetStarsToPass()) : std::wstring();
}

void gGame::fLoseHeart()
{
    // Hearts count only in editions that have them. The profile is saved only when fLoseHeart
    // returns true.
    if (!fGetEdition().heart || !currentPlayer)
        return;
    if (currentPlayer->fGetHealth().fLoseHeart())
        fSave();
}

void gGame::fSendStoreEvent(const std::string& event, const std::string& item)
{
    // Store events reach gameplay only while a screen is set; otherwise they are dropped.
    if (gameplay)
        gameplay->fOnStoreEvent(event, item);
}
}
