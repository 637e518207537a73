/*
 * A row-and-column crossing that marks the hovered cell, drawn as a horizontal strip and a
 * vertical strip. fLoadXml reads both strip pictures, the font, its colour and the number shift,
 * and fails on the first missing attribute. Each size change re-lays out both strips from the cell
 * size and grid size. fSetOrigin fixes each strip's fixed axis at the grid's edge and fSetCell
 * moves the other axis to a cell centre; fDraw shows both only while visible.
 */
#include "game/puzzle/GG_HIGHLIGHT.h"

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/text/ZC_FONT_MANAGER.h"
#include "game/puzzle/GG_PUZZLE_SHELL.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
GG_HIGHLIGHT::GG_HIGHLIGHT()
{
    horizontal.fSetHotSpot(3, 0.0f, 0.0f);
    vertical.fSetHotSpot(1, 0.0f, 0.0f);
}

bool GG_HIGHLIGHT::fLoadXml(pugi::xml_node element)
{
    if (!element)
        return false;
    pugi::xml_attribute a = element.attribute("vertical");
    if (!a)
        return false;
    vertical.fSetFile(a.value());
    // The attribute is read under this spelling.
    if (!(a = element.attribute("horisontal")))
        return false;
    horizontal.fSetFile(a.value());
    if (!(a = element.attribute("font")))
        return false;
    ZC_FONT_MANAGER* fonts = fGetPuzzleShell().fonts;
    // An unknown font leaves font null without failing the load.
    font = fonts ? fonts->fGetFont(a.value()) : nullptr;
    if (!(a = element.attribute("font_color")))
        return false;
    fontColor.fParse(a.value());
    if (!(a = element.attribute("shift")))
        return false;
    // The numbers stand at a cell centre plus the shift, in whole pixels.
    return shift.fParse(a.value()) && fIsPixel(shift.x) && fIsPixel(shift.y);
}

void GG_HIGHLIGHT::fSetCellSize(const ZS_VECTOR2& size)
{
    cellSize = size;
    fLayout();
}

void GG_HIGHLIGHT::fSetGridSize(const ZS_POINT& size)
{
    gridSize = size;
    fLayout();
}

void GG_HIGHLIGHT::fLayout()
{
    // The horizontal strip is gridSize.x wide and one cell high, and the vertical one is one cell
    // wide and gridSize.y high; the UVs then follow each size.
    horizontal.fSetSize(float(gridSize.x), cellSize.y);
    horizontal.fSetUVToSize();
    vertical.fSetSize(cellSize.x, float(gridSize.y));
    vertical.fSetUVToSize();
}

void GG_HIGHLIGHT::fSetOrigin(const ZS_VECTOR2& origin)
{
    // Each strip gets only the axis it never moves along; fSetCell sets the other.
    horizontal.transform->position.x = origin.x;
    vertical.transform->position.y = origin.y;
}

void GG_HIGHLIGHT::fSetCell(const ZS_VECTOR2& centre)
{
    horizontal.transform->position.y = centre.y;
    vertical.transform->position.x = centre.x;
}

void GG_HIGHLIGHT::fDraw()
{
    if (!visible)
        return;
    horizontal.fDraw();
    vertical.fDraw();
}

void GG_HIGHLIGHT::fLoadResources()
{
    horizontal.fLoadTexture();
    vertical.fLoadTexture();
    // The repeat needs the textures' own sizes.
    fLayout();
}

void GG_HIGHLIGHT::fUnloadResources()
{
    horizontal.fUnloadTexture();
    vertical.fUnloadTexture();
}
}
