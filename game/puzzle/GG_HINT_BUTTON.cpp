#include "game/puzzle/GG_HINT_BUTTON.h"

#include <algorithm>

#include "engine/bots/ZC_BOT_FADE.h"
#include "engine/bots/ZC_BOT_MOVE.h"
#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZS_POINT.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/text/ZC_FONT.h"
#include "game/puzzle/GG_PUZZLE_SHELL.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
GG_HINT_BUTTON::GG_HINT_BUTTON(void* aowner, ZF_CONTROL_ACTION ahintOperation)
    : owner(aowner), hintOperation(ahintOperation), completion(&GG_HINT_BUTTON::fOnSlideOutFinished, "", this)
{
    buttonSprite.transform->parent = &placement;
    hint.transform->parent = &placement;
}

GG_HINT_BUTTON::~GG_HINT_BUTTON()
{
    // The slides point at this button's pictures and completion record.
    bots.fDeleteAll();
}

bool GG_HINT_BUTTON::fLoadXml()
{
    pugi::xml_document* document = fGetControlXml(CONTROL_HINT_FILE);
    if (!document)
        return false;
    const pugi::xml_node root = document->document_element();
    fLoadSlideXml(root, CONTROL_HINT_FILE);
    if (pugi::xml_node node = root.child("hint"))
    {
        hint.fLoadXml(node);
        hint.transform->parent = &placement;
    }
    const pugi::xml_node sprite = root.child("button_sprite");
    if (sprite)
    {
        buttonSprite.fLoadXml(sprite);
        // A TRANSFORM in the element sets the whole record, parent included.
        buttonSprite.transform->parent = &placement;
        shownPlace = hiddenPlace = buttonSprite.transform->fGetPositionXY();
    }
    else
        fLogControl(CONTROL_HINT_FILE, "has no \"button_sprite\": the hint button is left out");
    fLoadBadgeXml(root.child("count_badge"));
    zcREPOSITORY->fReleaseXml(document);
    return bool(sprite);
}

void GG_HINT_BUTTON::fLoadBadgeXml(pugi::xml_node element)
{
    badgeLoaded = false;
    if (!element)
        return;
    ZS_POINT pos;
    const pugi::xml_attribute posText = element.attribute("pos");
    if (!countStyle.fLoad(element, fGetPuzzleShell().fonts) || !posText || !pos.fParse(posText.value()) ||
        !fIsPixel(pos.x) || !fIsPixel(pos.y))
    {
        fLogControl(CONTROL_HINT_FILE, "\"count_badge\" names no known font (\"fntName\") or no \"pos\": five hints "
                                       "or more show the last frame");
        return;
    }
    badgeSprite.fLoadXml(element);
    // It moves with the button sprite.
    badgeSprite.transform->parent = buttonSprite.transform;
    countPlace.fSetPosition(float(pos.x), float(pos.y), 0.0f);
    countPlace.parent = buttonSprite.transform;
    badgeLoaded = true;
}

void GG_HINT_BUTTON::fSetCount(int n)
{
    count = n;
    // The strip has a picture for 0 to 4 hints; more are printed over the badge picture (the
    // frame stays within the strip for a file without one).
    buttonSprite.fSetFrameCell(kFrames, 1, std::clamp(n, 0, kFrames - 1));
    if (n <= 0)
        fSlideOut(false);
    else
        fSlideIn();
}

void GG_HINT_BUTTON::fSlideIn()
{
    // Back in play, unless a press is still on its way out: its hint comes first.
    if (!pressPending)
        outOfPlay = false;
    bots.fAdd(fCreateBotColor(&hint, speed, 0xFFFFFFFFu, 0.0f));
    fSlideTo(buttonSprite.transform, shownPlace);
}

void GG_HINT_BUTTON::fSlideOut(bool pressed)
{
    outOfPlay = true;
    if (pressed)
        pressPending = true;
    ZC_BOT_MOVE* move = fSlideTo(buttonSprite.transform, hiddenPlace);
    bots.fAdd(fCreateBotColor(&hint, speed, 0x00FFFFFFu, 0.0f));
    if (pressed && move)
        move->fMessage(zcMESSAGE_SET_CALLBACK, 0.0f, 0.0f, 0.0f, &completion);
}

int GG_HINT_BUTTON::fOnSlideOutFinished(void* target)
{
    GG_HINT_BUTTON* button = static_cast<GG_HINT_BUTTON*>(target);
    if (!button)
        return 0;
    button->pressPending = false;
    button->outOfPlay = false;
    // The hint usually sets the count, which slides the button back in or keeps it out.
    if (button->owner && button->hintOperation)
        button->hintOperation(button->owner);
    return 0;
}

int GG_HINT_BUTTON::fOnKeyDown(int key)
{
    if (GG_BASE_CONTROL::fOnKeyDown(key) == -109 || !fIsInPlay() || key != 1 || !buttonSprite.fIsMouseOver())
        return 0;
    fSlideOut(true);
    return -109;
}

void GG_HINT_BUTTON::fDraw()
{
    if (count <= 0)
        return;
    GG_BASE_CONTROL::fDraw();
    hint.fDraw();
    if (!fPrintsCount())
    {
        buttonSprite.fDraw();
        return;
    }
    badgeSprite.fDraw();
    // In whole pixels, as the font places its glyphs, wherever the slide has got to.
    const ZS_TRANSFORM3 world = countPlace.fCompose();
    int x = 0, y = 0;
    if (!fToPixel(world.position.x, &x) || !fToPixel(world.position.y, &y))
        return;
    // The badge loads only with a known font.
    countStyle.font->fSetColor(countStyle.color.fToPacked());
    countStyle.font->alignment = countStyle.hotSpot;
    countStyle.font->fPrint(x, y, L"%i", count);
}

float GG_HINT_BUTTON::fLoadPictures()
{
    hint.fLoadTexture();
    buttonSprite.fLoadTexture();
    if (badgeLoaded)
        badgeSprite.fLoadTexture();
    if (buttonSprite.texture && buttonSprite.fIsLoaded())
        buttonSprite.fSetWidth(float(buttonSprite.texture->size.x / kFrames));
    buttonSprite.fSetHotSpot(4, 0.0f, 0.0f);
    // The frame of the count set before the picture was there.
    buttonSprite.fSetFrameCell(kFrames, 1, std::clamp(count, 0, kFrames - 1));
    return buttonSprite.fGetHeight();
}

void GG_HINT_BUTTON::fSlideToState()
{
    if (count == 0)
        fSlideOut(false);
    else
        fSlideIn();
}

void GG_HINT_BUTTON::fUnloadResources()
{
    GG_BASE_CONTROL::fUnloadResources();
    buttonSprite.fUnloadTexture();
    badgeSprite.fUnloadTexture();
    hint.fUnloadTexture();
}
}
