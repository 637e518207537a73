/*
 * Runs the moves of a control that slides between two places. fLoadSlideXml reads the root and the
 * slide time. fLoadResources puts the hidden place below the shown one, lower by the height
 * fLoadPictures answers, and lets fSlideToState start the first slide. Each fSlideTo adds a move
 * bot, and fUpdate advances those bots.
 */
#include "game/puzzle/GG_SLIDING_CONTROL.h"

#include "engine/bots/ZC_BOT_MOVE.h"
#include "engine/core/ZC_NUMBERS.h"
#include "framework/G_DATA_NUMBERS.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
GG_SLIDING_CONTROL::~GG_SLIDING_CONTROL()
{
    // Moves still under way are dropped along with the control.
    bots.fDeleteAll();
}

int GG_SLIDING_CONTROL::fUpdate()
{
    bots.fUpdate();
    return 0;
}

void GG_SLIDING_CONTROL::fLoadResources()
{
    if (loaded)
        return;
    GG_BASE_CONTROL::fLoadResources();
    // The hidden place starts from the shown height and drops by the picture's height; shown at y
    // 500 with a picture 64 high, it lies at y 564.
    hiddenPlace.y = shownPlace.y;
    hiddenPlace.y += fLoadPictures();
    fSlideToState();
}

void GG_SLIDING_CONTROL::fLoadSlideXml(pugi::xml_node root, const char* file)
{
    GG_BASE_CONTROL::fLoadXml(root);
    // The slide's duration: one that is no number or endless would leave the control
    // half way for good.
    if (pugi::xml_attribute a = root.attribute("speed"))
        if (!fReadReal(a, 0.0f, kMaxDataSeconds, &speed))
            fLogControl(file, std::string("has the \"speed\" ") + a.value() + ", not a time of 0 to " +
                                  fNumberText(kMaxDataSeconds) + " seconds: it is left at " + fNumberText(speed));
}

ZC_BOT_MOVE* GG_SLIDING_CONTROL::fSlideTo(ZS_TRANSFORM3* transform, ZS_VECTOR2 place)
{
    ZC_BOT_MOVE* move = fCreateBotMove(transform, speed, 0.0f, place.x, place.y, 0.0f, 0.0f);
    // The move is kept in bots, so only fUpdate advances it and only fDeleteAll drops it.
    bots.fAdd(move);
    return move;
}
}
