/*
 * Builds one list entry from an XML element: an optional background sprite, an optional picture
 * placed relative to it, a text shift and a font taken either by name or from a "font" child. The
 * page framework drives the entry only through fMessage, which covers ticks, drawing, placing,
 * size, hot spot, owner transform, pointer keys and resource loading. The background texture is a
 * strip of three cells. fLoadResources sizes the sprite to one cell, and fDraw picks cells by
 * state. Hit testing and the text point both start from the background's composed world centre.
 */
#include "game/shell/GG_PAGE_ITEM.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_INPUT.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/text/ZC_FONT.h"
#include "engine/text/ZC_FONT_MANAGER.h"
#include "framework/gPages.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gWindowParts.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
namespace
{
// A shift in whole pixels, held to the int range. One beyond any screen is kept, so that what
// it places is not drawn (the places are checked where they are drawn), and a line says so;
// one that is no whole number ("2.5", "1e30", "inf", "") is left as it was.
void fReadInt(pugi::xml_node element, const char* name, int32_t* into)
{
    pugi::xml_attribute a = element.attribute(name);
    if (!a)
        return;
    long long written = 0;
    // The full long long range is asked for so that any whole number is accepted here and only
    // clamped below; text that is no whole number returns early and leaves *into untouched.
    if (!fReadWholeText(a.value(), LLONG_MIN, LLONG_MAX, &written))
    {
        fLogLine(std::string("A list entry has the \"") + name + "\" " + a.value() +
                 ", no whole number: it is left at " + std::to_string(*into) + ".");
        return;
    }
    *into = written >= INT32_MAX ? INT32_MAX : written <= INT32_MIN ? INT32_MIN : int32_t(written);
    if (!fIsPixel(*into))
        fLogLine(std::string("A list entry has the \"") + name + "\" " + a.value() +
                 ", beyond any screen: what it places is not drawn.");
}

// A sprite draws the renderer's plain default texture until its own is loaded: never shown.
void fDrawLoaded(G_SPRITE* sprite)
{
    if (sprite && sprite->fIsLoaded())
        sprite->fDraw();
}
}

GG_PAGE_ITEM::GG_PAGE_ITEM(pugi::xml_node element, int index)
{
    id = index;
    if (pugi::xml_attribute a = element.attribute("background"))
        background = std::make_unique<G_SPRITE>(std::string(a.value()));
    if (pugi::xml_attribute a = element.attribute("picture"))
    {
        picture = std::make_unique<G_SPRITE>(std::string(a.value()));
        int32_t x = 0, y = 0;
        fReadInt(element, "pic_shift_x", &x);
        fReadInt(element, "pic_shift_y", &y);
        // With the background as parent, the shift is an offset from the background's place, so
        // the picture follows it when the page moves the entry.
        picture->transform->fSetPosition(float(x), float(y), 0.0f);
        if (background)
            picture->transform->parent = background->transform;
    }
    fReadInt(element, "text_shift_x", &textShiftX);
    fReadInt(element, "text_shift_y", &textShiftY);
    if (pugi::xml_attribute a = element.attribute("font"))
        if (const ZC_FONT_MANAGER* fonts = fGetFonts())
            font = fonts->fGetFont(a.value());
    if (pugi::xml_node style = element.child("font"))
        fontStyle.fLoad(style, fGetFonts());
    // Every entry asks to start locked, but fSetState takes a value only once a background exists.
    fSetState(STATE_LOCKED);
}

GG_PAGE_ITEM::~GG_PAGE_ITEM() = default;

int GG_PAGE_ITEM::fMessage(int message, float x, float y, float, void* data)
{
    switch (message)
    {
    case zcMESSAGE_TICK: return fUpdate();
    case zcMESSAGE_DRAW: fDraw(); return -1;
    case PAGES_MSG_POSITION:
        if (background)
            background->transform->fSetPosition(x, y, 0.0f);
        return 1;
    // After loading, this is one third of the strip's width, as set in fLoadResources.
    case PAGES_MSG_WIDTH: return background ? int(background->fGetWidth()) : 0;
    case PAGES_MSG_HEIGHT: return background ? int(background->fGetHeight()) : 0;
    case PAGES_MSG_HOT_SPOT:
        // The same key from data goes to both sprites, with zero offset, so the picture anchors
        // like the background.
        if (background)
            background->fSetHotSpot(unsigned(fDataAsKey(data)), 0.0f, 0.0f);
        if (picture)
            picture->fSetHotSpot(unsigned(fDataAsKey(data)), 0.0f, 0.0f);
        return -1;
    case PAGES_MSG_OWNER:
        // Parenting the background to the owner makes the position set by PAGES_MSG_POSITION
        // relative to the owner, and the picture follows through its own parent link.
        if (background && background->transform)
            background->transform->parent = static_cast<ZS_TRANSFORM3*>(data);
        return -1;
    case PAGES_MSG_POINTER_PRESS: return fOnPointerPress(fDataAsKey(data));
    case PAGES_MSG_POINTER_RELEASE: return fOnPointerRelease(fDataAsKey(data));
    case PAGES_MSG_MOUSE_MOVE: return fOnMouseMove();
    case PAGES_MSG_LOAD: fLoadResources(); return 1;
    case PAGES_MSG_UNLOAD: fUnloadResources(); return 1;
    case 52: fSetState(fDataAsKey(data)); return -1;
    case 53: return 0;
    }
    return -1;
}

int GG_PAGE_ITEM::fOnPointerRelease(int key)
{
    // Only key 1 released over the entry is taken; any other key or a miss returns -1 so the
    // message passes on.
    return key == 1 && fHitTest() ? zcANSWER_TAKEN : -1;
}

int GG_PAGE_ITEM::fSetState(int value)
{
    // Values outside STATE_LOCKED..STATE_NEXT, or any value without a background, leave state as
    // it was; the argument is returned either way.
    if (background && value >= STATE_LOCKED && value <= STATE_NEXT)
        state = value;
    return value;
}

ZS_VECTOR2 GG_PAGE_ITEM::fCentre() const
{
    if (!background || !background->transform)
        return ZS_VECTOR2(0.0f, 0.0f);
    // fCompose folds in the owner's transform, so the centre is in screen space and not local to
    // the page.
    const ZS_TRANSFORM3 world = background->transform->fCompose();
    return ZS_VECTOR2(world.position.x, world.position.y);
}

bool GG_PAGE_ITEM::fHitTest() const
{
    if (!background || !zcMOUSE_POSITION)
        return false;
    const ZS_VECTOR2 c = fCentre();
    // A layout placing or sizing the entry beyond any screen is never hit.
    int cx, cy, w, h;
    if (!fToPixel(c.x, &cx) || !fToPixel(c.y, &cy) || !fToPixel(background->fGetWidth(), &w) ||
        !fToPixel(background->fGetHeight(), &h))
        return false;
    // Bounds are inclusive on both sides. With centre x 100 and width 60, pointer x from 70 to 130
    // hits. An odd width of 61 still gives hw 30.
    const int hw = w / 2, hh = h / 2;
    const int px = zcMOUSE_POSITION->x, py = zcMOUSE_POSITION->y;
    return cx - hw <= px && px <= cx + hw && cy - hh <= py && py <= cy + hh;
}

void GG_PAGE_ITEM::fLoadResources()
{
    if (background)
    {
        background->fLoadTexture();
        if (background->fIsLoaded())
            background->fSetSize(float(background->texture->size.x / 3), float(background->texture->size.y));
    }
    if (picture)
        picture->fLoadTexture();
    fSetState(state);
}

void GG_PAGE_ITEM::fUnloadResources()
{
    if (background)
        background->fUnloadTexture();
    if (picture)
        picture->fUnloadTexture();
}

void GG_PAGE_ITEM::fDraw()
{
    if (!background)
        return;
    switch (state)
    {
    case STATE_LOCKED:
        // A locked entry draws cell 0 and then cell 2 over it, with no picture.
        background->fSetFrameCell(3, 1, 0);
        fDrawLoaded(background.get());
        background->fSetFrameCell(3, 1, 2);
        fDrawLoaded(background.get());
        break;
    case STATE_OPEN:
    case STATE_NEXT:
        // Open shows cell 0 and next shows cell 1, each with the picture drawn on top.
        background->fSetFrameCell(3, 1, state == STATE_OPEN ? 0 : 1);
        fDrawLoaded(background.get());
        fDrawLoaded(picture.get());
        break;
    default: break;
    }
}

bool GG_PAGE_ITEM::fTextPoint(int* x, int* y) const
{
    if (!background)
        return false;
    const ZS_VECTOR2 c = fCentre();
    // False when either shifted coordinate lies beyond any pixel range, in which case the text has
    // no place.
    return fToPixel(c.x + float(textShiftX), x) && fToPixel(c.y + float(textShiftY), y);
}

ZC_FONT* GG_PAGE_ITEM::fPrepareFont() const
{
    if (font)
    {
        // A font named by attribute wins and is always drawn white with alignment 4. Otherwise the
        // style's own colour and hot spot apply, and with neither the result is null.
        font->fSetColor(0xFFFFFFFFu);
        font->alignment = 4;
        return font;
    }
    if (fontStyle.font)
    {
        fontStyle.font->fSetColor(fontStyle.color.fToPacked());
        fontStyle.font->alignment = fontStyle.hotSpot;
        return fontStyle.font;
    }
    return nullptr;
}
}
