/*
 * Draws the top panel: the constructor reads fonts, positions and colours for a time text and a
 * name text from the settings node. fDraw draws the base window, then the elapsed time as
 * minutes:seconds and the player name. Activation resumes gameplay, and widget 2 pauses it and
 * opens "GP_Menu".
 */
#include "game/shell/GG_WINDOW_UP_PANEL.h"

#include <cstdio>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZS_TRANSFORM3.h"
#include "engine/text/ZC_FONT.h"
#include "engine/text/ZC_FONT_MANAGER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gGame.h"
#include "game/shell/gWindowParts.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
namespace
{
ZC_FONT* fFindFont(pugi::xml_attribute name)
{
    const ZC_FONT_MANAGER* fonts = fGetFonts();
    // Null when the attribute is absent or there is no font manager; fDraw skips a text whose font
    // is null.
    return name && fonts ? fonts->fGetFont(name.value()) : nullptr;
}

// An absent colour is transparent black, as the hexadecimal reader gives for no text.
ZS_COLOR fReadColor(pugi::xml_attribute color)
{
    return fParseHexColor(color ? color.value() : "");
}
}

GG_WINDOW_UP_PANEL::GG_WINDOW_UP_PANEL(pugi::xml_node element) : G_WINDOW(element)
{
    pugi::xml_node settings = element.child("settings");
    timeFont = fFindFont(settings.attribute("font_time"));
    nameFont = fFindFont(settings.attribute("font_name"));
    fReadPlace(fGetName(), settings.attribute("pos_time"), &timePosition);
    fReadPlace(fGetName(), settings.attribute("pos_name"), &namePosition);
    timeColor = fReadColor(settings.attribute("fnt_time_color"));
    nameColor = fReadColor(settings.attribute("fnt_name_color"));
}

std::string GG_WINDOW_UP_PANEL::fGetTimeText() const
{
    if (!timeSource)
        return std::string();
    // A time that is no number, below 0 or beyond the int range shows as none.
    const float time = *timeSource;
    const int seconds = time >= 0.0f && time < 2147483520.0f ? int(time) : 0;
    char text[32];
    // Each field is zero-padded to two digits, e.g. 125.7 seconds gives 125, shown as "02:05"; 100
    // minutes or more widen the minutes field.
    std::snprintf(text, sizeof text, "%0*i:%0*i", 2, seconds / 60, 2, seconds % 60);
    return text;
}

void GG_WINDOW_UP_PANEL::fDraw()
{
    // The base window is drawn first so both texts lie on top of it.
    G_WINDOW::fDraw();
    // Texts placed beyond any screen are not drawn.
    int x, y;
    // Without a time source the time text is skipped entirely rather than drawn empty.
    if (timeFont && timeSource && fToPixel(timePosition.x, &x) && fToPixel(timePosition.y, &y))
    {
        timeFont->fSetColor(timeColor.fToPacked());
        timeFont->alignment = HS_ML;
        timeFont->fDrawTextNarrow(x, y, fGetTimeText().c_str());
    }
    if (nameFont && fToPixel(namePosition.x, &x) && fToPixel(namePosition.y, &y))
    {
        // The name is drawn as written, never read as a format.
        nameFont->fSetColor(nameColor.fToPacked());
        nameFont->alignment = HS_MID;
        nameFont->fDrawText(x, y, playerName.c_str());
    }
}

void GG_WINDOW_UP_PANEL::fOnActivated()
{
    if (gGame* game = fGetGameInstance())
        game->fResumeGameplay();
}

void GG_WINDOW_UP_PANEL::fOnGuiEvent(int widgetId)
{
    // Only widget 2 reacts; gameplay is paused before the menu window is shown.
    if (widgetId != 2)
        return;
    if (gGame* game = fGetGameInstance())
        game->fPauseGameplay();
    if (G_WINDOW_MANAGER* windows = fGetWindowManager())
        windows->fShowWindow("GP_Menu", false);
}
}
