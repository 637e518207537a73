/*
 * Draws a row of stars from settings read from a node or passed in. fSetTexture takes the
 * texture's left half for the empty star and its right half for the full star. It then builds up
 * to kMaxStars copies of the empty star side by side on the row's transform. fDraw draws every
 * copy, and fUpdate steps the bots. fSetTexture must run after the settings are final, since the
 * copies take the star count and width at that moment.
 */
#include "engine/gui/ZC_STAR_RATING.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/ZC_DATA_NUMBERS.h"

namespace ZOR
{
// The result of fLoadSettings is not checked; missing attributes leave their defaults.
ZC_STAR_RATING::ZC_STAR_RATING(pugi::xml_node node)
{
    fLoadSettings(node);
}

ZC_STAR_RATING::ZC_STAR_RATING(const ZS_STAR_RATING_SETTINGS& asettings) : settings(asettings) {}

ZC_STAR_RATING::~ZC_STAR_RATING()
{
    fClearStars();
    bots.fDeleteAll();
}

// Returns false at the first missing attribute or child, keeping the values already read.
bool ZC_STAR_RATING::fLoadSettings(pugi::xml_node node)
{
    float* floats[] = {&settings.time,     &settings.amplitude, &settings.frequency,
                       &settings.decay,    &settings.startSize, &settings.endSize};
    const char* floatNames[] = {"time", "amplitude", "frequency", "decay", "start_size", "end_size"};
    for (int i = 0; i < 6; ++i)
    {
        pugi::xml_attribute a = node.attribute(floatNames[i]);
        if (!a)
            return false;
        // The wobble's time ends like any effect a file times; the other numbers are any.
        if (i == 0)
            fReadSecondsAttribute(a, floats[i]);
        else
            fReadFloatAttribute(a, -FLT_MAX, FLT_MAX, floats[i]);
    }
    pugi::xml_attribute drawEmpty = node.attribute("draw_empty");
    if (!drawEmpty)
        return false;
    settings.drawEmpty = drawEmpty.as_bool();
    pugi::xml_attribute starsMax = node.attribute("stars_max");
    if (!starsMax)
        return false;
    // Held to 0 ... INT32_MAX; 0 builds no stars.
    fReadIntAttribute(starsMax, 0, INT32_MAX, &settings.starsMax);
    pugi::xml_node transform = node.child("TRANSFORM");
    if (!transform)
        return false;
    settings.transform.fParse(transform.child_value());
    return true;
}

void ZC_STAR_RATING::fSetTexture(ZS_TEXTURE* texture)
{
    // A null texture leaves the stars as they are.
    if (!texture)
        return;
    ZC_QUAD* halves[2] = {&emptyStar, &fullStar};
    for (int i = 0; i < 2; ++i)
    {
        halves[i]->fInitFromTexture(texture, &settings.transform);
        // Half the texture width in whole pixels: 129 gives 64.
        halves[i]->fSetWidth(float(texture->size.x / 2));
        halves[i]->fSetUVRect(0.5f * float(i), 0.0f, 0.5f * float(i) + 0.5f, 1.0f);
    }
    fBuildStars();
}

void ZC_STAR_RATING::fSetPosition(float x, float y)
{
    settings.transform.fSetPosition(x, y, 0.0f);
}

void ZC_STAR_RATING::fSetValue(int32_t avalue)
{
    if (value != avalue)
        value = avalue;
}

void ZC_STAR_RATING::fUpdate()
{
    bots.fUpdate();
}

void ZC_STAR_RATING::fDraw()
{
    for (ZC_QUAD* star : stars)
        star->fDrawInWorld();
}

void ZC_STAR_RATING::fClearStars()
{
    for (ZC_QUAD* star : stars)
        delete star;
    stars.clear();
}

void ZC_STAR_RATING::fBuildStars()
{
    fClearStars();
    // Example: five stars 32 wide sit at 0, 32, 64, 96 and 128 along the row.
    const int32_t count = std::min(settings.starsMax, kMaxStars);
    const float width = emptyStar.fGetWidth();
    for (int32_t i = 0; i < count; ++i)
    {
        // Each copy shares the row's transform; its corners move along the row.
        ZC_QUAD* star = new ZC_QUAD(emptyStar);
        star->fMove(float(i) * width, 0.0f, 0.0f);
        stars.push_back(star);
    }
}
}
