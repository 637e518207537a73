/*
 * Tests the transform bots, each built by a factory over a ZS_TRANSFORM3 target and driven with
 * the fTick, fTicks and fTicksToFinish helpers from ZT_BOT_TEST. A FIRE_LOG attached with fAttach
 * counts the events a bot fires. The expected values are traced from the blend fraction: elapsed
 * time over duration, or a speed where one is given. The tests also pin the edge cases: zero or
 * NaN durations, delays, turning a switch back midway, and loops that never finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "bots/ZT_BOT_TEST.h"
#include "engine/bots/ZC_BOT_CONTAINER.h"
#include "engine/bots/ZC_BOT_TRANSFORM.h"

using namespace ZOR;
using namespace ZT_BOT;

namespace
{
const float kPi = 3.1415927f;
}

TEST(BotTransform, BlendsToTheWorldGoalAndSetsItExactlyLeavingThePivot)
{
    // The goal's position is relative to a parent at x = 10, so the world goal is x = 100. A
    // quarter of the one-second blend gives 0.25 × 100 = 25, scale 1 + 0.25 × (2 − 1) = 1.25 and
    // rotation z 0.25.
    ZS_TRANSFORM3 target;
    target.fSetPivot(5.0f, 5.0f, 0.0f);
    ZS_TRANSFORM3 parent;
    parent.fSetPosition(10.0f, 0.0f, 0.0f);
    ZS_TRANSFORM3 goal;
    goal.fSetPosition(90.0f, 0.0f, 0.0f);
    goal.fSetScale(2.0f, 2.0f, 2.0f);
    goal.fSetRotation(0.0f, 0.0f, 1.0f);
    goal.parent = &parent;

    std::unique_ptr<ZC_BASE> bot(fCreateBotTransform(&target, goal, 1.0f, 0.0f));
    FIRE_LOG log;
    fAttach(bot.get(), &log);
    fTick(bot.get(), 0.25f);
    fExpectNear(ZS_VECTOR3(25.0f, 0.0f, 0.0f), target.position);
    fExpectNear(ZS_VECTOR3(1.25f, 1.25f, 1.25f), target.scale);
    fExpectNear(ZS_VECTOR3(0.0f, 0.0f, 0.25f), target.rotation);
    EXPECT_EQ(4, fTicksToFinish(bot.get(), 0.25f));
    EXPECT_EQ(ZS_VECTOR3(100.0f, 0.0f, 0.0f), target.position);
    EXPECT_EQ(ZS_VECTOR3(2.0f, 2.0f, 2.0f), target.scale);
    // The target's own pivot survives the blend; only position, scale and rotation move toward the
    // goal.
    EXPECT_EQ(ZS_VECTOR3(5.0f, 5.0f, 0.0f), target.pivot);
    EXPECT_EQ(1, log.count);

    // No duration and a frame that took no time: the goal, not 0 / 0.
    ZS_TRANSFORM3 other;
    // Duration 0 and a frame of 0 seconds: the bot lands on the goal at once rather than computing
    // the fraction 0 / 0.
    bot.reset(fCreateBotTransform(&other, goal, 0.0f, 0.0f));
    EXPECT_EQ(0, fTick(bot.get(), 0.0f));
    EXPECT_EQ(ZS_VECTOR3(100.0f, 0.0f, 0.0f), other.position);
}

TEST(BotSwitch, TurningBackMidwayTakesAsLongAsTheWayOutHadRun)
{
    ZS_TRANSFORM3 target, first, second;
    second.fSetPosition(100.0f, 0.0f, 0.0f);
    // A switch blends between first (x = 0) and second (x = 100) over one second.
    ZC_BOT_SWITCH* bot = fCreateBotSwitch(&target, 1.0f, first, second, 0.0f);
    FIRE_LOG log;
    fAttach(bot, &log);
    // No unique_ptr holds this switch, so its release is left to c.fDeleteAll at the end.
    ZC_BOT_CONTAINER c;
    c.fAdd(bot);
    // Each c.fUpdate advances its bots by zcFRAME_DELTA. Two updates of 0.125 s cover a quarter of
    // the way: 25.
    zcFRAME_DELTA = 0.125f;
    c.fUpdate();
    EXPECT_EQ(0.0f, target.position.x) << "idle switches are not ticked";

    bot->fSwitchTo(true);
    c.fUpdate();
    c.fUpdate();
    EXPECT_NEAR(25.0f, target.position.x, 1e-4f);
    // Turning back after 0.25 s out takes 0.25 s back: 25 → 12.5 → 0 over two updates. On arrival
    // the switch drops to updateGroup 0 and stays in the container without firing.
    bot->fToggle();
    c.fUpdate();
    EXPECT_NEAR(12.5f, target.position.x, 1e-4f);
    c.fUpdate();
    EXPECT_EQ(0.0f, target.position.x);
    EXPECT_EQ(0, bot->updateGroup);
    EXPECT_EQ(1u, c.fGetCount()) << "a switch never finishes";
    EXPECT_EQ(0, log.count);
    c.fDeleteAll();
}

TEST(BotSwitch, ADurationThatIsNotANumberLandsAtOnce)
{
    ZS_TRANSFORM3 target, first, second;
    second.fSetPosition(100.0f, 0.0f, 0.0f);
    // A NaN duration is treated like no duration, so the first tick lands on the second transform.
    std::unique_ptr<ZC_BOT_SWITCH> bot(fCreateBotSwitch(&target, std::nanf(""), first, second, 0.0f));
    bot->fSwitchTo(true);
    fTick(bot.get(), 0.125f);
    EXPECT_EQ(100.0f, target.position.x);
    EXPECT_EQ(0, bot->updateGroup);
}

TEST(BotRotate, TurnsByStepsOverTheDurationOrAtTheSpeed)
{
    struct CASE
    {
        bool to;
        float duration, speed, z;
        float expected;
        const char* why;
    } cases[] = {
        {false, 0.0f, 0.0f, kPi, kPi, "both 0: one second at the change's length"},
        {false, 2.0f, 3.0f, 1.0f, 6.0f, "both given: change x speed x duration"},
        {false, 0.0f, 2.0f, -1.0f, -1.0f, "a speed alone"},
        {true, 1.0f, 0.0f, 2.0f, 2.0f, "toward a rotation"},
    };
    for (const CASE& c : cases)
    {
        ZS_TRANSFORM3 t;
        // Both factories yield a bot named "bot_rotate". In the expected values, duration and
        // speed both given multiply the change (1 × 3 × 2 = 6). Both 0 spread the change over one
        // second, and a speed alone moves by exactly the change.
        std::unique_ptr<ZC_BASE> bot(c.to ? static_cast<ZC_BASE*>(fCreateBotRotateTo(&t, c.duration, c.speed, 0, 0,
                                                                                     c.z, 0.0f))
                                          : fCreateBotRotateOn(&t, c.duration, c.speed, 0, 0, c.z, 0.0f));
        EXPECT_EQ("bot_rotate", bot->name);
        EXPECT_GT(fTicksToFinish(bot.get(), 0.25f), 0);
        EXPECT_NEAR(c.expected, t.rotation.z, 1e-4f) << c.why;
    }
}

TEST(BotRotate, RotateToTakesItsChangeAtConstructionEvenWithADelay)
{
    ZS_TRANSFORM3 t;
    t.rotation.z = 0.5f;
    // The change to rotation 2 is taken at construction from z = 0.5, so it is 1.5. Moving z to
    // 1.0 during the 0.5 s delay then ends at 1.0 + 1.5 = 2.5.
    std::unique_ptr<ZC_BASE> bot(fCreateBotRotateTo(&t, 1.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.5f));
    t.rotation.z = 1.0f;
    fTicksToFinish(bot.get(), 0.25f);
    EXPECT_NEAR(2.5f, t.rotation.z, 1e-4f);
}

TEST(BotScale, EndsExactlyOnTheGoal)
{
    for (float speed : {0.0f, 7.0f})
    {
        ZS_TRANSFORM3 t;
        // The first pass gives a duration of 0.3 and no speed, the second a speed of 7 and no
        // duration. Either way the last tick lands exactly on the goal (2, 3, 0.5).
        std::unique_ptr<ZC_BASE> bot(fCreateBotScale(&t, speed ? 0.0f : 0.3f, speed, 2.0f, 3.0f, 0.5f, 0.0f));
        FIRE_LOG log;
        fAttach(bot.get(), &log);
        fTick(bot.get(), 0.1f);
        EXPECT_GT(t.scale.y, 1.0f);
        EXPECT_GT(fTicksToFinish(bot.get(), 0.1f), 0);
        EXPECT_EQ(ZS_VECTOR3(2.0f, 3.0f, 0.5f), t.scale);
        EXPECT_EQ(1, log.count);
    }

    // Both 0: the whole change spread over one second.
    ZS_TRANSFORM3 t;
    // From scale 1 to 3 over one second, two ticks of 0.25 s reach halfway: x = 2.
    std::unique_ptr<ZC_BASE> bot(fCreateBotScale(&t, 0.0f, 0.0f, 3.0f, 1.0f, 1.0f, 0.0f));
    fTicks(bot.get(), 0.25f, 2);
    EXPECT_NEAR(2.0f, t.scale.x, 1e-5f);
}

TEST(BotZoomInto, ZoomsTowardTheFocusAndSpringsBack)
{
    // No game object in the tests: the default resolution 1024 x 768.
    ZS_TRANSFORM3 t;
    t.fSetScale(2.0f, 3.0f, 4.0f);
    t.fSetPosition(0.0f, 0.0f, 7.0f);
    // A focus at the screen centre gives no zoom: the scale becomes (1, 1, 0). The bot then
    // springs back to the x and y scale the transform had, with z set to 0.
    std::unique_ptr<ZC_BASE> bot(fCreateBotZoomInto(&t, ZS_VECTOR2(512.0f, 384.0f), 1.0f));
    EXPECT_EQ("nonamed", bot->name);
    EXPECT_EQ(0.0f, bot->key);
    fTick(bot.get(), 0.25f);
    EXPECT_EQ(ZS_VECTOR3(1.0f, 1.0f, 0.0f), t.scale) << "the centre: no zoom";
    fTicksToFinish(bot.get(), 0.25f);
    EXPECT_EQ(ZS_VECTOR3(2.0f, 3.0f, 0.0f), t.scale);

    ZS_TRANSFORM3 u;
    FIRE_LOG log;
    // A focus at the corner (1024, 768) moves the position by minus the extra scale times the
    // focus. With scale 1.25 that is −0.25 × 1024 = −256 and −0.25 × 768 = −192.
    bot.reset(fCreateBotZoomInto(&u, ZS_VECTOR2(1024.0f, 768.0f), 1.0f));
    fAttach(bot.get(), &log);
    fTicks(bot.get(), 0.25f, 3); // the third tick steps at half way
    fExpectNear(ZS_VECTOR3(1.25f, 1.25f, 0.0f), u.scale);
    fExpectNear(ZS_VECTOR3(-256.0f, -192.0f, 0.0f), u.position);
    EXPECT_EQ(2, fTicksToFinish(bot.get(), 0.25f)); // one more step at three quarters
    EXPECT_EQ(ZS_VECTOR3(0.0f, 0.0f, 0.0f), u.position);
    EXPECT_EQ(ZS_VECTOR3(1.0f, 1.0f, 0.0f), u.scale);
    EXPECT_EQ(1, log.count);
}

TEST(BotBlob, WobblesAboutTheEndScaleAndEndsOnIt)
{
    ZS_TRANSFORM3 t;
    std::unique_ptr<ZC_BASE> bot(fCreateBotBlob(&t, 1.0f, 0.2f, 2.0f, 0.5f, 1.0f, 1.0f, 0.0f, false));
    FIRE_LOG log;
    fAttach(bot.get(), &log);
    float lowest = 1.0f, highest = 1.0f;
    int answer = 0;
    // fTick answers 0 while the bot runs. The loop records the scale's lowest and highest x until
    // the first non-zero answer, and checks that x and y stay equal throughout.
    while ((answer = fTick(bot.get(), 0.05f)) == 0)
    {
        lowest = std::min(lowest, t.scale.x);
        highest = std::max(highest, t.scale.x);
        EXPECT_EQ(t.scale.x, t.scale.y);
    }
    EXPECT_LT(lowest, 0.95f);
    EXPECT_GT(highest, 1.05f);
    EXPECT_LE(highest, 1.2f);
    EXPECT_EQ(ZS_VECTOR3(1.0f, 1.0f, 0.0f), t.scale);
    EXPECT_EQ(1, log.count);
}

TEST(BotBlob, GrowsFromTheStartScaleAfterItsDelayAndALoopRestarts)
{
    ZS_TRANSFORM3 t;
    // The start scale 0.5 is written at construction and held through the 0.5 s delay, which is
    // two ticks of 0.25 s.
    std::unique_ptr<ZC_BASE> bot(fCreateBotBlob(&t, 1.0f, 0.0f, 2.0f, 0.0f, 0.5f, 1.0f, 0.5f, true));
    EXPECT_EQ(ZS_VECTOR3(0.5f, 0.5f, 0.0f), t.scale) << "set at construction, before the delay";
    fTicks(bot.get(), 0.25f, 2);
    EXPECT_EQ(0.5f, t.scale.x);
    fTicks(bot.get(), 0.25f, 2); // growth 0.5 per 0.25 s with frequency 2
    EXPECT_NEAR(0.75f, t.scale.x, 1e-5f);
    // A looping blob answers 0 to zcMESSAGE_FINISH and keeps answering 0 from its ticks.
    EXPECT_EQ(0, bot->fMessage(zcMESSAGE_FINISH, 0, 0, 0, nullptr));
    EXPECT_EQ(0, fTicks(bot.get(), 0.25f, 40)) << "a loop never finishes";

    // A duration of 0 finishes at once instead of dividing by it.
    bot.reset(fCreateBotBlob(&t, 0.0f, 0.2f, 2.0f, 0.5f, 0.5f, 1.5f, 0.0f, false));
    // With duration 0, the first tick answers zcANSWER_DELETE_ME and leaves the end scale 1.5.
    EXPECT_EQ(zcANSWER_DELETE_ME, fTick(bot.get(), 0.25f));
    EXPECT_EQ(ZS_VECTOR3(1.5f, 1.5f, 0.0f), t.scale);
}
