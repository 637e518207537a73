/*
 * Options window that edits the current player's volumes and cursor choice and the full-screen
 * mode. Opening it runs fBeginEdit, which keeps a copy of the player and the full-screen flag and
 * sets the controls from them. Every box or slider change, and every slider drag reported by a
 * mouse move, runs fApplyControls, which writes the controls into the player at once and hands the
 * player to the game. OK saves and closes; cancel writes the copy's values back before closing. On
 * mobile platforms only the volumes are read and written, never the cursor or full-screen
 * controls.
 */
#include "game/shell/GG_WINDOW_OPTIONS.h"

#include <cmath>

#include "engine/core/ZC_SYSTEM_WINDOW.h"
#include "engine/gui/ZC_GUI.h"
#include "engine/gui/ZC_GUI_CHECKBOX.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/puzzle/GG_PLAYER.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gGame.h"
#include "game/shell/gLog.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
namespace
{
const char* const kSelf = "Options";
const char* const kCredits = "Credits";

// Looks a widget up by id in the window's GUI. The result is null when there is no GUI or no such
// widget, and every caller treats that as a missing control.
ZC_GUI_OBJECT* fFind(const G_WINDOW& window, int id)
{
    return window.fGetGui() ? window.fGetGui()->fFindById(id) : nullptr;
}
}

// Free-function form of fOnCreditsEvent for the credits window's click callback, which passes this
// window as an untyped pointer.
void fCallOnCreditsEvent(void* window, int widgetId)
{
    if (window)
        static_cast<GG_WINDOW_OPTIONS*>(window)->fOnCreditsEvent(widgetId);
}

GG_WINDOW_OPTIONS::GG_WINDOW_OPTIONS(pugi::xml_node element) : G_WINDOW(element)
{
    // Each expected control is checked by id and class only so the absent ones can be logged; the
    // window works without them.
    const struct
    {
        int id;
        bool present;
        const char* what;
    } controls[] = {
        {ID_FULL_SCREEN, dynamic_cast<ZC_GUI_CHECKBOX_INTERFACE*>(fFind(*this, ID_FULL_SCREEN)) != nullptr, "full-screen box"},
        {ID_CURSOR, dynamic_cast<ZC_GUI_CHECKBOX_INTERFACE*>(fFind(*this, ID_CURSOR)) != nullptr, "cursor box"},
        {ID_SOUND, fHasSlider(ID_SOUND), "sound slider"},
        {ID_MUSIC, fHasSlider(ID_MUSIC), "music slider"},
    };
    for (const auto& c : controls)
        if (!c.present)
            fLogLine("The window \"" + fGetName() + "\" has no " + c.what + " (widget " + std::to_string(c.id) +
                     "): that setting cannot be changed there.");
    // These defaults hold until fBeginEdit puts in the player's values: sliders at mid-track, full
    // screen off, the game's own cursor on.
    fSetSliderValue(0.5f, ID_SOUND);
    fSetSliderValue(0.5f, ID_MUSIC);
    fSetFullScreenBox(false, true);
    fSetCursorBox(true, true);
}

GG_WINDOW_OPTIONS::~GG_WINDOW_OPTIONS() = default;

// ------------------------------------------------------------------ controls

void GG_WINDOW_OPTIONS::fSetBox(int widgetId, bool checked, bool immediately)
{
    // A widget with this id but another class is left alone, just as a missing one is.
    if (ZC_GUI_CHECKBOX_INTERFACE* box = dynamic_cast<ZC_GUI_CHECKBOX_INTERFACE*>(fFind(*this, widgetId)))
        box->fSetChecked(checked, immediately);
}

bool GG_WINDOW_OPTIONS::fIsBoxChecked(int widgetId) const
{
    const ZC_GUI_CHECKBOX_INTERFACE* box = dynamic_cast<ZC_GUI_CHECKBOX_INTERFACE*>(fFind(*this, widgetId));
    return box && box->fIsChecked();
}

void GG_WINDOW_OPTIONS::fSetFullScreenBox(bool checked, bool immediately)
{
    fSetBox(ID_FULL_SCREEN, checked, immediately);
}

void GG_WINDOW_OPTIONS::fSetCursorBox(bool checked, bool immediately)
{
    fSetBox(ID_CURSOR, checked, immediately);
}

bool GG_WINDOW_OPTIONS::fIsFullScreenBoxChecked() const
{
    return fIsBoxChecked(ID_FULL_SCREEN);
}

bool GG_WINDOW_OPTIONS::fIsCursorBoxChecked() const
{
    return fIsBoxChecked(ID_CURSOR);
}

bool GG_WINDOW_OPTIONS::fHasSlider(int widgetId) const
{
    return dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(fFind(*this, widgetId)) != nullptr;
}

void GG_WINDOW_OPTIONS::fSetSliderValue(float value, int widgetId)
{
    // Clamps to 0..1 and puts NaN at the middle: 1.4 sets 1, -0.2 sets 0.
    if (ZC_GUI_SIMPLE_SLIDER* slider = dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(fFind(*this, widgetId)))
        slider->fSetValue(std::isnan(value) ? 0.5f : (value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value)));
}

float GG_WINDOW_OPTIONS::fVolumeFraction(float volume, const char* which) const
{
    // A volume that is no number (a damaged save) passes any clamp: the slider would stand
    // nowhere. It shows the middle of its track, as a new player's does, until moved.
    if (std::isnan(volume))
    {
        fLogLine("The window \"" + fGetName() + "\": the player's " + which +
                 " volume is not a number; its slider stands at the middle until it is moved.");
        return 0.5f;
    }
    // Volumes run from 0 to 100 and the slider from 0 to 1, so 75 gives 0.75; values out of range
    // are clamped afterwards by fSetSliderValue.
    return volume / 100.0f;
}

float GG_WINDOW_OPTIONS::fGetSliderVolume(int widgetId) const
{
    const ZC_GUI_SIMPLE_SLIDER* slider = dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(fFind(*this, widgetId));
    // Inverse of fVolumeFraction: a slider at 0.3 gives 30. A missing slider reads 0, which is why
    // fApplyControls checks for the slider first.
    return slider ? slider->value * 100.0f : 0.0f;
}

// ------------------------------------------------------------------ editing

void GG_WINDOW_OPTIONS::fBeginEdit()
{
    const gPlayers* players = fGetPlayers();
    // Without a current player the controls keep what they showed and player stays null, so apply
    // and cancel then do nothing.
    player = players ? players->fGetCurrentPlayer() : nullptr;
    if (!player)
        return;
    // The copy is what cancel restores. It is taken anew at each opening, so cancel returns to the
    // state at the latest opening.
    savedPlayer = std::make_unique<GG_PLAYER>(*player);
    savedFullScreen = fIsFullScreen();
    fSetSliderValue(fVolumeFraction(player->fGetMusicVolume(), "music"), ID_MUSIC);
    fSetSliderValue(fVolumeFraction(player->fGetSoundVolume(), "sound"), ID_SOUND);
    if (fIsMobilePlatform())
        return;
    fSetCursorBox(player->fGetGameCursor(), true);
    const ZS_POINT desktop = fGetDesktopSize();
    // Full screen is offered only on a desktop of at least 1024 by 768; a 1280 by 720 desktop
    // fails on height, and the control is hidden.
    if (desktop.x > 1023 && desktop.y > 767)
    {
        fSetFullScreenBox(fIsFullScreen(), true);
        return;
    }
    ZC_GUI_OBJECT* box = fFind(*this, ID_FULL_SCREEN);
    ZC_GUI_OBJECT* label = fFind(*this, ID_FULL_SCREEN_LABEL);
    // The box and its caption are hidden only when both exist and are of the expected kinds;
    // otherwise they stay as they were.
    if (dynamic_cast<ZC_GUI_CHECKBOX_INTERFACE*>(box) && label && label->fGetType() == GUI_TYPE_WLABEL)
    {
        // Full screen is not offered on a desktop smaller than the game.
        box->fSetEnabled(false);
        box->fSetVisible(false);
        label->fSetVisible(false);
    }
}

void GG_WINDOW_OPTIONS::fApplyControls()
{
    if (!player)
        return;
    if (!fIsMobilePlatform())
    {
        player->fSetGameCursor(fIsCursorBoxChecked());
        fSetFullScreen(fIsFullScreenBoxChecked());
    }
    // A volume whose slider the layout lacks stays as it is.
    if (fHasSlider(ID_MUSIC))
        player->fSetMusicVolume(fGetSliderVolume(ID_MUSIC));
    if (fHasSlider(ID_SOUND))
        player->fSetSoundVolume(fGetSliderVolume(ID_SOUND));
    // The edited player goes back to the game on every change, not only on OK.
    if (gGame* game = fGetGameInstance())
        game->fSetPlayer(player);
}

void GG_WINDOW_OPTIONS::fCancelChanges()
{
    // Needs fBeginEdit to have run with a player; otherwise there is nothing to restore.
    if (!player || !savedPlayer)
        return;
    if (!fIsMobilePlatform())
    {
        player->fSetGameCursor(savedPlayer->fGetGameCursor());
        fSetFullScreen(savedFullScreen);
    }
    // Volumes are restored even where the layout lacks their slider, because they come from the
    // copy rather than the controls.
    player->fSetMusicVolume(savedPlayer->fGetMusicVolume());
    player->fSetSoundVolume(savedPlayer->fGetSoundVolume());
    if (gGame* game = fGetGameInstance())
        game->fSetPlayer(player);
}

// ------------------------------------------------------------------ input

const ZS_GUI_EVENT* GG_WINDOW_OPTIONS::fOnKeyDown(int key)
{
    G_WINDOW::fOnKeyDown(key);
    return nullptr;
}

const ZS_GUI_EVENT* GG_WINDOW_OPTIONS::fOnKeyUp(int key)
{
    G_WINDOW::fOnKeyUp(key);
    return nullptr;
}

const ZS_GUI_EVENT* GG_WINDOW_OPTIONS::fOnMouseMove()
{
    const ZS_GUI_EVENT* e = G_WINDOW::fOnMouseMove();
    // Only a move that reports a nonzero code on the sound or music slider applies the controls.
    // Null is returned in every case.
    if (e && e->code != 0 && (e->id == ID_SOUND || e->id == ID_MUSIC))
        fApplyControls();
    return nullptr;
}

void GG_WINDOW_OPTIONS::fOnGuiEvent(int widgetId)
{
    G_WINDOW_MANAGER* windows = fGetWindowManager();
    switch (widgetId)
    {
    case ID_OK:
        // The changes already sit in the player, so OK only has to save them.
        if (gGame* game = fGetGameInstance())
            game->fSave();
        if (windows)
            windows->fHideWindow(kSelf, false);
        break;
    case ID_CANCEL:
        // Restoring happens before the hide, going back to the values from the latest opening.
        fCancelChanges();
        if (windows)
            windows->fHideWindow(kSelf, false);
        break;
    case ID_HELP:
        if (windows)
            windows->fShowWindow("Help", false);
        break;
    case ID_CREDITS: fShowCredits(); break;
    case ID_FULL_SCREEN:
    case ID_CURSOR:
    case ID_SOUND:
    case ID_MUSIC: fApplyControls(); break;
    default: break;
    }
}

void GG_WINDOW_OPTIONS::fShowCredits()
{
    G_WINDOW_MANAGER* windows = fGetWindowManager();
    // The click callback is set at every showing, so the credits window reports its clicks here
    // and closes through fOnCreditsEvent.
    if (G_WINDOW* credits = windows ? windows->fShowWindow(kCredits, false) : nullptr)
        credits->fSetGuiClickCallback(WE_GUI_CLICK, this, fCallOnCreditsEvent);
}

void GG_WINDOW_OPTIONS::fOnCreditsEvent(int widgetId)
{
    G_WINDOW_MANAGER* windows = fGetWindowManager();
    // Other widgets of the credits window do nothing here.
    if (widgetId == 1 && windows)
        windows->fHideWindow(kCredits, false);
}
}
