/*
 * Joint bots tie one transform to another once a delay has run out. On each tick the base class
 * counts down the delay. When the time has run out it ends the bot; otherwise it calls the
 * subclass's fHold, but only while both transforms are set. A time of zero makes a joint endless,
 * so it ends only when something clears both time and endless, as the follow bot does on arriving.
 * The rigid and distance joints capture their offset on construction and again on every delay
 * tick, so the offset they hold is the one seen when the delay ends.
 */
#include "engine/bots/ZC_BOT_JOINT.h"

#include <cmath>

namespace ZOR
{
// Returns the angle of the vector (x, y), taken through ZS_VECTOR2::fAngle.
float fAngleOf(float x, float y)
{
    return ZS_VECTOR2(x, y).fAngle();
}

// ---------------------------------------------------------------- ZC_BOT_JOINT

ZC_BOT_JOINT::ZC_BOT_JOINT(const char* kind, ZS_TRANSFORM3* afirst, ZS_TRANSFORM3* asecond, float atime,
                           float adelay, bool ahandlesFinish)
    : first(afirst), second(asecond), delay(adelay), time(atime), endless(atime == 0.0f),
      handlesFinish(ahandlesFinish)
{
    fMakeBot(this, kind);
}

int ZC_BOT_JOINT::fTick()
{
    // While delaying, fOnDelay runs each tick so subclasses can capture the transforms' relation
    // again; nothing is held yet.
    if (delay > 0.0f)
    {
        delay -= zcFRAME_DELTA;
        fOnDelay();
        return 0;
    }
    // A time that is not a number is over rather than held forever.
    if (!(time > 0.0f) && !endless)
    {
        fFinish();
        return zcANSWER_DELETE_ME;
    }
    if (first && second)
        fHold();
    // Time is counted down even when the joint is endless; the endless flag alone keeps it alive,
    // so its time just goes negative.
    time -= zcFRAME_DELTA;
    return 0;
}

void ZC_BOT_JOINT::fFinish()
{
    // An endless joint ignores finishing: time is kept and no callback runs, so fTick goes on
    // holding it.
    if (endless)
        return;
    time = 0.0f;
    fInvoke(&callback);
}

int ZC_BOT_JOINT::fMessage(int message, float, float, float, void* data)
{
    // The distance joint passes false for handlesFinish, so a finish message is answered with 0
    // and the joint keeps holding.
    if (message == zcMESSAGE_FINISH && !handlesFinish)
        return 0;
    return fBotAnswer(this, message, data);
}

// ---------------------------------------------------------------- ZC_BOT_FOLLOW

ZC_BOT_FOLLOW::ZC_BOT_FOLLOW(ZS_TRANSFORM3* afollower, ZS_TRANSFORM3* aleader, float arate, float atime,
                             bool astopWhenNear, float adelay)
    : ZC_BOT_JOINT("follow", afollower, aleader, atime, adelay, true), rate(arate), stopWhenNear(astopWhenNear)
{
}

void ZC_BOT_FOLLOW::fHold()
{
    // Each tick moves the follower by the fraction zcFRAME_DELTA x rate of the gap, an easing
    // approach: a gap of 10 with a frame of 0.02 and a rate of 5 gives a step of 1. The nearness
    // test below uses the gap measured before this step.
    ZS_VECTOR3 d = second->position - first->position;
    lastStep = d * (zcFRAME_DELTA * rate);
    first->position += lastStep;
    // The next tick finishes, endless or not.
    if (stopWhenNear && d.fLength() < 1.0f)
        time = endless = 0;
}

// ---------------------------------------------------------------- ZC_BOT_RIGID_JOINT

ZC_BOT_RIGID_JOINT::ZC_BOT_RIGID_JOINT(ZS_TRANSFORM3* afirst, ZS_TRANSFORM3* asecond, float atime, float adelay)
    : ZC_BOT_JOINT("rigid_joint", afirst, asecond, atime, adelay, true)
{
    fOnDelay();
}

void ZC_BOT_RIGID_JOINT::fOnDelay()
{
    if (first && second)
        offset = first->position - second->position;
}

void ZC_BOT_RIGID_JOINT::fHold()
{
    first->position = second->position + offset;
}

// ---------------------------------------------------------------- ZC_BOT_DISTANCE_JOINT

ZC_BOT_DISTANCE_JOINT::ZC_BOT_DISTANCE_JOINT(ZS_TRANSFORM3* afirst, ZS_TRANSFORM3* asecond, float atime,
                                             float adelay)
    : ZC_BOT_JOINT("distance_joint", afirst, asecond, atime, adelay, false)
{
    fOnDelay();
}

void ZC_BOT_DISTANCE_JOINT::fOnDelay()
{
    if (!first || !second)
        return;
    // Only x and y are used; lengthAngle keeps the captured distance in x and its angle in y.
    offset.fSet(first->position.x - second->position.x, first->position.y - second->position.y);
    lengthAngle.fSet(offset.fLength(), fAngleOf(offset.x, offset.y));
}

void ZC_BOT_DISTANCE_JOINT::fHold()
{
    // Keeps the captured distance but lets the direction follow wherever first now lies; z is set
    // to 0.
    currentAngle = fAngleOf(first->position.x - second->position.x, first->position.y - second->position.y);
    currentOffset.fSet(lengthAngle.x * std::cos(currentAngle), lengthAngle.x * std::sin(currentAngle));
    first->position.fSet(second->position.x + currentOffset.x, second->position.y + currentOffset.y, 0.0f);
}

// ---------------------------------------------------------------- creation

ZC_BOT_FOLLOW* fCreateBotFollow(ZS_TRANSFORM3* follower, ZS_TRANSFORM3* leader, float rate, float time,
                                bool stopWhenNear, float delay)
{
    return new ZC_BOT_FOLLOW(follower, leader, rate, time, stopWhenNear, delay);
}

ZC_BOT_RIGID_JOINT* fCreateBotRigidJoint(ZS_TRANSFORM3* first, ZS_TRANSFORM3* second, float time, float delay)
{
    return new ZC_BOT_RIGID_JOINT(first, second, time, delay);
}

ZC_BOT_DISTANCE_JOINT* fCreateBotDistanceJoint(ZS_TRANSFORM3* first, ZS_TRANSFORM3* second, float time, float delay)
{
    return new ZC_BOT_DISTANCE_JOINT(first, second, time, delay);
}
}
