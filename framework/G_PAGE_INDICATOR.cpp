/*
 * Draws a row of page dots from one texture that holds two dot images side by side: the current
 * page shows the left half and every other page the right half. fNext and fPrev move current by
 * one and stop at either end instead of wrapping. The dot takes its size from the texture in
 * fLoadTexture, so that call comes before drawing.
 */
#include "framework/G_PAGE_INDICATOR.h"

#include "engine/core/ZC_TEXT_UTILS.h"
#include "framework/G_DATA_NUMBERS.h"

using namespace ZOR;

namespace ZOR_GF
{
G_PAGE_INDICATOR::G_PAGE_INDICATOR(pugi::xml_node element)
{
    if (pugi::xml_attribute file = element.attribute("file"))
        dot.fSetFile(file.value());
    // Read whole, parent included; one that is no number or lies beyond any screen is refused.
    if (pugi::xml_node placement = element.child("TRANSFORM"))
        if (!fReadTransform(placement.child_value(), &transform))
            fReportData("page indicator " + placement.path(), std::string("\"") + placement.child_value() +
                                                                   "\" lies beyond any screen or is not a number: it is left as it was");
}

G_PAGE_INDICATOR::G_PAGE_INDICATOR(const std::string& dotTexture)
{
    dot.fSetFile(dotTexture);
}

int G_PAGE_INDICATOR::fNext()
{
    // Unsigned: with no dots there is no next one.
    if (count > 0 && unsigned(current) < count - 1)
        ++current;
    return current;
}

int G_PAGE_INDICATOR::fPrev()
{
    if (current > 0)
        --current;
    return current;
}

void G_PAGE_INDICATOR::fLoadTexture()
{
    dot.fLoadTexture();
    if (!dot.texture)
        return;
    // Half the texture's width, because the two dot images sit side by side in one texture and
    // each dot shows only one of them.
    dot.fSetSize(float(dot.texture->size.x / 2), float(dot.texture->size.y));
    dot.fSetHotSpot(HS_ML, 0.0f, 0.0f);
}

void G_PAGE_INDICATOR::fUnloadTexture()
{
    dot.fUnloadTexture();
}

void G_PAGE_INDICATOR::fDraw()
{
    // A single page, or none, draws no dots at all.
    if (count < 2)
        return;
    const ZS_TRANSFORM3 world = transform.fCompose();
    const float w = dot.fGetWidth();
    // Centres the row by stepping back half the count in whole dots. With count 4 and dot width
    // 10, x0 lies 20 left of the position. An odd count such as 3 steps back only 1 dot, since the
    // division is whole.
    const float x0 = world.position.x - w * float(count / 2);
    for (unsigned i = 0; i < count; ++i)
    {
        // The one dot sprite is redrawn for every page, so its cell is chosen again each time:
        // cell 0 for the current page, cell 1 for the rest.
        dot.fSetFrameCell(2, 1, int(i) == current ? 0 : 1);
        dot.fDrawAt(x0 + w * float(i), world.position.y, 0.0f, 1.0f, 1.0f);
    }
}
}
