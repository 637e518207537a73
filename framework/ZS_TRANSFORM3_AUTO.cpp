/*
 * Places a transform at fractions of the screen. The screen size is shared by every instance, and
 * fSetAuto or fLoadXml multiply the fractions by it to get position. fSetScreenSize moves no
 * placement already made, so call it before placements are set.
 */
#include "framework/ZS_TRANSFORM3_AUTO.h"

#include "framework/G_DATA_NUMBERS.h"

namespace ZOR_GF
{
int ZS_TRANSFORM3_AUTO::screenWidth = 1024;
int ZS_TRANSFORM3_AUTO::screenHeight = 768;

void ZS_TRANSFORM3_AUTO::fSetScreenSize(int width, int height)
{
    screenWidth = width;
    screenHeight = height;
}

void ZS_TRANSFORM3_AUTO::fSetAuto(float x, float y)
{
    autoX = x;
    autoY = y;
    // With the default 1024 x 768 screen, fSetAuto(0.5, 0.25) puts position at 512, 192.
    position.x = x * float(screenWidth);
    position.y = y * float(screenHeight);
}

void ZS_TRANSFORM3_AUTO::fLoadXml(pugi::xml_node element)
{
    const auto refuse = [&element](const std::string& what) {
        fReportData("placement " + element.path(), what + " lies beyond any screen or is not a number: it is left as it was");
    };
    if (!fReadTransform(element.child_value(), this))
        refuse(std::string("\"") + element.child_value() + "\"");
    // Fractions of the screen: more than a hundred screens away is no place on it.
    if (pugi::xml_attribute a = element.attribute("auto_x"))
    {
        // On refusal position.x is not recomputed.
        if (fReadReal(a, -100.0f, 100.0f, &autoX))
            position.x = autoX * float(screenWidth);
        else
            refuse(std::string("\"auto_x\" ") + a.value());
    }
    if (pugi::xml_attribute a = element.attribute("auto_y"))
    {
        if (fReadReal(a, -100.0f, 100.0f, &autoY))
            position.y = autoY * float(screenHeight);
        else
            refuse(std::string("\"auto_y\" ") + a.value());
    }
}
}
