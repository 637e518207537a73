/*
 * Runs the store button as a sliding control. fLoadXml picks the store file or the empty one,
 * depending on whether the shell offers a store, and builds the button from its BUTTON5 node. Both
 * places start at the button's own position until fLoadResources lowers the hidden one by the
 * button's height. fSetHidden slides the button out or in. While hidden it takes no input and is
 * not drawn, and a press taken by it pauses the game into the "Shop" window.
 */
#include "game/puzzle/GG_STORE_BUTTON.h"

#include "engine/files/ZC_REPOSITORY.h"
#include "engine/gui/ZC_GUI_BUTTON.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
GG_STORE_BUTTON::~GG_STORE_BUTTON()
{
    bots.fDeleteAll();
    // fDeleteButton returns at once when there is no button, so the bots are emptied here as well.
    fDeleteButton();
}

void GG_STORE_BUTTON::fDeleteButton()
{
    if (!button)
        return;
    bots.fDeleteAll(); // the slides move the button's transform
    fDeleteControlButton(button);
}

bool GG_STORE_BUTTON::fLoadXml()
{
    const char* file = fGetControlShell().storeButton() ? CONTROL_STORE_FILE : CONTROL_STORE_EMPTY_FILE;
    pugi::xml_document* document = fGetControlXml(file);
    if (!document)
        return false;
    const pugi::xml_node root = document->document_element();
    fLoadSlideXml(root, file);
    // On a second load, the button from the first is deleted before the new one is made.
    fDeleteButton();
    if (pugi::xml_node node = root.child("BUTTON5"))
    {
        button = fMakeControlButton(node, &placement, file, "store");
        if (button)
            shownPlace = hiddenPlace = button->fGetTransform()->fGetPositionXY();
    }
    zcREPOSITORY->fReleaseXml(document);
    return true;
}

void GG_STORE_BUTTON::fSetHidden(int value)
{
    hidden = value;
    if (value != 0)
        fSlideOut();
    else
        fSlideIn();
}

void GG_STORE_BUTTON::fSlideIn()
{
    if (button)
        fSlideTo(button->fGetTransform(), shownPlace);
}

void GG_STORE_BUTTON::fSlideOut()
{
    if (button)
        fSlideTo(button->fGetTransform(), hiddenPlace);
}

int GG_STORE_BUTTON::fOnKeyDown(int key)
{
    // The base's -109 ends this method with 0, as does a hidden control or no button.
    if (GG_BASE_CONTROL::fOnKeyDown(key) == -109 || hidden != 0 || !button)
        return 0;
    if (!button->fKeyDownTree())
        return 0;
    // This line is reached only when the button tree takes the press; -109 then marks the press as
    // used.
    fPauseIntoWindow("Shop");
    return -109;
}

int GG_STORE_BUTTON::fOnKeyUp(int)
{
    if (hidden == 0 && button)
        button->fKeyUpTree();
    return 0;
}

int GG_STORE_BUTTON::fOnMouseMove()
{
    if (hidden == 0 && button)
        button->fMouseMoveTree();
    return 0;
}

void GG_STORE_BUTTON::fDraw()
{
    if (hidden != 0)
        return;
    GG_BASE_CONTROL::fDraw();
    if (button)
        button->fDrawTree();
}

float GG_STORE_BUTTON::fLoadPictures()
{
    // Without a button the height is 0, so the hidden place equals the shown one and slides go
    // nowhere.
    if (!button)
        return 0.0f;
    button->fRestoreResourcesTree();
    return button->fGetHeight();
}

void GG_STORE_BUTTON::fSlideToState()
{
    if (hidden != 0)
        fSlideOut();
    else
        fSlideIn();
}

void GG_STORE_BUTTON::fUnloadResources()
{
    GG_BASE_CONTROL::fUnloadResources();
    if (button)
        button->fReleaseResourcesTree();
}
}
