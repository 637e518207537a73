#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/store/ZC_AD_MANAGER.h"
#include "engine/store/ZC_IGP_DELEGATE.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_CURSOR.h"
#include "framework/G_SPRITE.h"
#include "game/puzzle/GG_PLAYER.h"
#include "game/puzzle/GG_TUTORIAL.h"
#include "game/shell/cAdDelegate.h"

namespace ZOR
{
class ZC_FONT_MANAGER;
class ZC_LOCALIZATION;
struct ZS_PRODUCT;
}

namespace ZOR_GF
{
class G_GAMEPLAY;
class G_STORE_ITEM;
class G_STORE_ITEMS;
class G_TROPHY;
class G_WINDOW_MANAGER;
}

namespace game
{
class GG_GAMEPLAY;
class GG_PACK_DESC;
class gPlayers;

// The one game object: the template player with every pack and level, the current player,
// the pack descriptions, the tutorial, the level screen, the trophy pop-up queue and the
// purchase overlay; it loads the game's data, switches scenes by window name, drives the
// level screen and saves. Windows change the game's state only through it.
class gGame final : public ZOR::ZC_IGP_DELEGATE
{
public:
    gGame();
    ~gGame();
    gGame(const gGame&) = delete;
    gGame& operator=(const gGame&) = delete;

    // ---- ownership and loading
    // The loading work, in its fixed order; false at the first required file that is
    // missing (the reason is recorded with fSetStartFailure).
    bool fLoad();
    bool fLoadPackDescriptions();
    GG_PLAYER* fGetTemplatePlayer() { return &templatePlayer; }
    // A new profile copied from the template player, or null when the name is taken.
    GG_PLAYER* fCreatePlayer(const std::wstring& name);
    // Makes the profile current (null: none): cursor, display mode, volumes, trophies, windows.
    void fSetPlayer(GG_PLAYER* player);
    GG_PLAYER* fGetCurrentPlayer() const { return currentPlayer; }
    // Ends the level, releases every resource and saves; before the singletons are deleted.
    void fShutdown();
    void fSetGameplay(ZOR_GF::G_GAMEPLAY* screen);
    ZOR_GF::G_GAMEPLAY* fGetGameplay() const { return gameplay; }
    // The level screen behind the gameplay interface, for what only it does (second chance,
    // blocked controls, control listeners, its level id); null for any other gameplay.
    GG_GAMEPLAY* fGetLevelScreen() const;
    int fPlaySound(const std::string& name);
    int fPlayMusicList();

    // ---- scenes
    void fShowTitleScene();
    void fHideTitleScene();
    void fShowHubScene();
    void fShowPacksScene();
    void fShowLevelsScene(int32_t packId, bool immediately);
    void fHideLevelsScene(void* data, void (*hidden)(void* data));
    void fHideLevelsAndHub();
    void fShowTrophyScene();
    void fHideTrophyScene(bool immediately);
    void fShowOptions();
    bool fLoadMainWindows();
    bool fUnloadMainWindows();

    // ---- frame and input
    int fUpdate();
    void fDraw();
    int fOnKeyDown(int key);
    int fOnKeyUp(int key);
    int fOnMouseMove();

    // ---- levels
    bool fStartLevel(int32_t levelId, int32_t packId);
    // A level that cannot be played: the level screen tells the player why.
    void fRefuseLevel(const std::string& reason);
    void fRestartLevel();
    void fEndLevel();
    void fPauseGameplay();
    void fResumeGameplay();
    void fGrantSecondChance();
    void fOfferSecondChance();
    bool fLoadGameplayResources();
    bool fUnloadGameplay();
    void fStartTutorialForLevel();
    void fSetControlsBlocked(bool cells, bool hint, bool tool, bool store, bool reset);
    GG_PACK_DESC* fSelectPack(int32_t packId);
    GG_PACK_DESC* fFindPackDesc(int32_t packId) const;
    GG_PACK_DESC* fGetCurrentPack() const { return currentPack; }
    GG_LEVEL* fGetCurrentLevel() const { return currentLevel; }
    const std::vector<GG_PACK_DESC*>& fGetPackDescriptions() const { return packDescriptions; }
    std::wstring fPackStarsText(int32_t packId) const;
    std::wstring fPackStarsToPassText(int32_t packId) const;
    void fLoseHeart();
    void fSendStoreEvent(const std::string& event, const std::string& item);
    GG_TUTORIAL& fGetTutorial() { return tutorial; }

    // ---- trophies, purchases and saving
    void fRecomputeTrophies(GG_PLAYER* player);
    bool fAreAllTrophiesEarned() const;
    void fAwardTrophy(ZOR_GF::G_TROPHY* trophy);
    void fReportScores();
    void fUpdateTrophyPopup();
    // The pop-up's show begin and hidden events: it pauses a running level, and once gone
    // resumes only a level it paused itself and that no other window holds paused meanwhile.
    void fOnTrophyPopupShowBegin();
    void fOnTrophyPopupHidden();
    // The level waits under a window that resumes, restarts or ends it itself (the result,
    // the pause menu, the shop, a question).
    bool fIsLevelHeld() const;
    void fSetPopupDelay(float seconds) { popupDelay = seconds; }
    size_t fGetTrophyQueueSize() const { return trophyQueue.size(); }
    void fOnProviderEvent() override;
    void fOnPurchaseBegin() override;
    void fOnPurchaseEnd(ZOR::ZS_PRODUCT* product, bool success) override;
    void fOnProductPurchased(ZOR::ZS_PRODUCT* product) override;
    bool fLoadPurchaseAnimation();
    void fShowPurchaseAnimation();
    void fHidePurchaseAnimation();
    bool fIsPurchasing() const { return purchasing; }
    ZOR_GF::G_STORE_ITEM* fFindStoreItem(const std::string& item) const;
    // players.save, then the user's game.xml; false when either could not be written. A
    // failure is logged with each file and the system's reason, and the first of a run is
    // also told to the player in a message box; the old files stay whole.
    bool fSave();

    ZOR_GF::G_CURSOR& fGetCursor() { return cursor; }

private:
    ZOR_GF::G_CURSOR cursor;
    GG_PLAYER templatePlayer;
    GG_PLAYER* currentPlayer = nullptr;
    float popupDelay = 0.0f;
    bool popupPausedLevel = false; // the open trophy pop-up paused the level
    std::deque<ZOR_GF::G_TROPHY*> trophyQueue; // new ones at the front, the oldest at the back
    GG_PACK_DESC* currentPack = nullptr;
    GG_LEVEL* currentLevel = nullptr;
    std::vector<GG_PACK_DESC*> packDescriptions;
    GG_TUTORIAL tutorial;
    ZOR_GF::G_GAMEPLAY* gameplay = nullptr;
    ZOR_GF::G_WINDOW_MANAGER* windows;
    gPlayers* players;
    ZOR::ZC_FONT_MANAGER* fonts;
    ZOR::ZC_LOCALIZATION* strings;
    ZOR_GF::G_STORE_ITEMS* storeItems;
    bool purchasing = false;
    bool saveFailureShown = false;
    ZOR_GF::G_ANIMATION purchaseAnimation;
    ZOR_GF::G_SPRITE purchaseBackground;
    ZOR::ZC_AD_MANAGER adManager;
    cAdDelegate adDelegate;
};

// Pause and resume of the level screen given as data.
void fCallGameplayPause(void* screen);
void fCallGameplayResume(void* screen);
// Bound to "Trophy_Get" with the game object as data.
void fCallTrophyPopupShowBegin(void* game);
void fCallTrophyPopupHidden(void* game);
}
