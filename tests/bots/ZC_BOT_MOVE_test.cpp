/*
 * Tests the moving bots: straight moves by duration or speed, relative moves, quadratic, cubic and
 * many-point curves, and back-and-forth loops. The cases trace where the transform stands after
 * given ticks, when the bot answers delete and how often its callback fires, covering delays, the
 * finish message, durations that are not numbers and the order a bot container gives bots by their
 * keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "bots/ZT_BOT_TEST.h"
#include "engine/bots/ZC_BOT_CONTAINER.h"
#include "engine/bots/ZC_BOT_MOVE.h"
#include "engine/core/ZC_GEOMETRY.h"

using namespace ZOR;
using namespace ZT_BOT;

namespace
{
// A transform at the given position, its other members as a default transform has them.
ZS_TRANSFORM3 fAt(float x, float y, float z = 0.0f)
{
    ZS_TRANSFORM3 t;
    t.fSetPosition(x, y, z);
    return t;
}
}

// A duration given wins; otherwise it is distance over speed; both 0 give one second. For 200
// pixels at speed 100 the move lasts 2 s, so after the second 0.125 s tick x is 200 × 0.125 / 2 =
// 12.5.
TEST(BotMove, DurationComesFromTheDurationOrTheSpeed)
{
    struct CASE
    {
        float duration, speed;
        float expectedSeconds;
        const char* why;
    } cases[] = {
        {0.0f, 0.0f, 1.0f, "both 0 take one second"},
        {0.0f, 100.0f, 2.0f, "200 pixels at 100 per second"},
        {4.0f, 0.0f, 4.0f, "a duration alone"},
        {0.5f, 100.0f, 0.5f, "the duration wins when both are given"},
    };
    for (const CASE& c : cases)
    {
        ZS_TRANSFORM3 t = fAt(0.0f, 0.0f);
        std::unique_ptr<ZC_BASE> bot(fCreateBotMove(&t, c.duration, c.speed, 200.0f, 0.0f, 0.0f, 0.0f));
        // The first tick stands on the start; the second has moved by one frame's share.
        fTicks(bot.get(), 0.125f, 2);
        EXPECT_NEAR(200.0f * 0.125f / c.expectedSeconds, t.position.x, 1e-3f) << c.why;
    }
}

TEST(BotMove, EndsExactlyOnThePointAndFiresOnceInTheFinishingTick)
{
    ZS_TRANSFORM3 t = fAt(10.0f, 20.0f, 5.0f);
    std::unique_ptr<ZC_BASE> bot(fCreateBotMove(&t, 0.3f, 0.0f, 13.7f, -4.1f, 2.9f, 0.0f));
    FIRE_LOG log;
    fAttach(bot.get(), &log);
    EXPECT_EQ("bot_move", bot->name);
    EXPECT_EQ(zcBOT_KEY, bot->key);
    EXPECT_EQ(0, bot->drawGroup);

    fTick(bot.get(), 0.1f);
    EXPECT_EQ(ZS_VECTOR3(10.0f, 20.0f, 5.0f), t.position) << "the first moving tick stands on the start";
    // 0.3 s at 0.1 s a tick takes at least three more ticks.
    int ticks = fTicksToFinish(bot.get(), 0.1f);
    EXPECT_GE(ticks, 3);
    // Exact equality, not near: the last tick writes the end point itself.
    EXPECT_EQ(ZS_VECTOR3(13.7f, -4.1f, 2.9f), t.position);
    EXPECT_EQ(1, log.count);
    EXPECT_EQ(gTickNumber, log.tick);
    EXPECT_EQ(&log, log.seen) << "fired with null, so the record's target arrives";
}

TEST(BotMove, ADelayedMoveStartsFromWhereTheTransformIsWhenTheDelayEnds)
{
    ZS_TRANSFORM3 t = fAt(0.0f, 0.0f);
    std::unique_ptr<ZC_BASE> bot(fCreateBotMove(&t, 1.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.5f));
    t.fSetPosition(50.0f, 0.0f, 0.0f);
    fTicks(bot.get(), 0.25f, 2); // the delay runs out in the second tick, which only starts
    EXPECT_EQ(50.0f, t.position.x);
    fTicks(bot.get(), 0.25f, 2);
    // 62.5 = 50 + 0.25 × (100 − 50): the move runs from where the transform stood when the delay
    // ended, not from where it was when the bot was made.
    EXPECT_NEAR(62.5f, t.position.x, 1e-4f);
}

TEST(BotMove, FinishNowJumpsAndTheNextTickFiresAgain)
{
    ZS_TRANSFORM3 t = fAt(0.0f, 0.0f);
    std::unique_ptr<ZC_BASE> bot(fCreateBotMove(&t, 1.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f));
    FIRE_LOG log;
    fAttach(bot.get(), &log);
    fTick(bot.get(), 0.1f);
    // The finish message writes the end point and fires at once; the next tick fires again and
    // answers delete without touching the position.
    EXPECT_EQ(0, bot->fMessage(zcMESSAGE_FINISH, 0, 0, 0, nullptr));
    EXPECT_EQ(100.0f, t.position.x);
    EXPECT_EQ(1, log.count);
    t.position.x = 7.0f; // the bot let go of its target
    EXPECT_EQ(zcANSWER_DELETE_ME, fTick(bot.get(), 0.1f));
    EXPECT_EQ(2, log.count);
    EXPECT_EQ(7.0f, t.position.x);
}

// A speed toward the point the transform already stands on gives a duration of 0.
TEST(BotMove, AZeroDurationNeverWritesNotANumber)
{
    ZS_TRANSFORM3 t = fAt(30.0f, 40.0f);
    std::unique_ptr<ZC_BASE> bot(fCreateBotMove(&t, 0.0f, 100.0f, 30.0f, 40.0f, 0.0f, 0.0f));
    // Speed 100 over a distance of 0 gives duration 0; the position stays exact at both ticks.
    fTick(bot.get(), 0.1f);
    EXPECT_EQ(ZS_VECTOR3(30.0f, 40.0f, 0.0f), t.position);
    EXPECT_EQ(zcANSWER_DELETE_ME, fTick(bot.get(), 0.1f));
    EXPECT_EQ(ZS_VECTOR3(30.0f, 40.0f, 0.0f), t.position);
}

// Durations and speeds come from effect files: one that is not a number ends the move at once
// (and fires it) instead of moving it on forever.
TEST(BotMove, DurationsThatAreNotNumbersEndTheMoveAtOnce)
{
    const float nan = std::nanf("");
    const ZS_VECTOR3 control(50.0f, 0.0f, 0.0f), end(100.0f, 0.0f, 0.0f);
    struct
    {
        const char* kind;
        std::function<ZC_BASE*(ZS_TRANSFORM3*)> make;
    } cases[] = {
        {"move", [&](ZS_TRANSFORM3* t) { return fCreateBotMove(t, nan, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f); }},
        {"move speed", [&](ZS_TRANSFORM3* t) { return fCreateBotMove(t, 0.0f, nan, 100.0f, 0.0f, 0.0f, 0.0f); }},
        {"move on", [&](ZS_TRANSFORM3* t) { return fCreateBotMoveOn(t, nan, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f); }},
        {"quadratic", [&](ZS_TRANSFORM3* t) { return fCreateBotMoveQuadBezier(t, &control, &end, nan, 0.0f, 0.0f); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        ZS_TRANSFORM3 t;
        std::unique_ptr<ZC_BASE> bot(c.make(&t));
        FIRE_LOG log;
        fAttach(bot.get(), &log);
        // At most two ticks, with the callback fired exactly once, for each kind.
        EXPECT_LE(fTicksToFinish(bot.get(), 0.25f), 2);
        EXPECT_EQ(1, log.count);
    }
}

TEST(BotMoveOn, MovesByTheOffsetInStepsAndIgnoresZ)
{
    ZS_TRANSFORM3 t = fAt(5.0f, 5.0f, 3.0f);
    // The offset (100, 50) is added to (5, 5); the 99 given for z is not applied, so z stays 3.
    std::unique_ptr<ZC_BASE> bot(fCreateBotMoveOn(&t, 0.5f, 0.0f, 100.0f, 50.0f, 99.0f, 0.0f));
    FIRE_LOG log;
    fAttach(bot.get(), &log);
    EXPECT_EQ("nonamed", bot->name);
    EXPECT_EQ(0.0f, bot->key);
    EXPECT_EQ(0, bot->fMessage(zcMESSAGE_FINISH, 0, 0, 0, nullptr));
    EXPECT_EQ(0, log.count) << "45 is ignored";

    // 0.5 s at 0.125 s: four moving ticks and a finishing one.
    EXPECT_EQ(5, fTicksToFinish(bot.get(), 0.125f));
    fExpectNear(ZS_VECTOR3(105.0f, 55.0f, 3.0f), t.position);
    EXPECT_EQ(1, log.count);

    // With frame times that do not add up to the duration the remainder stays.
    t = fAt(0.0f, 0.0f);
    bot.reset(fCreateBotMoveOn(&t, 0.5f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f));
    fTicksToFinish(bot.get(), 0.3f);
    // 60 = 100 × 0.3 / 0.5: the 40 left once the frame times overshoot the duration is not moved.
    EXPECT_NEAR(60.0f, t.position.x, 1e-3f);
}

TEST(BotMoveOn, ItsKeyZeroPutsItBehindTheBotsWhenTheContainerSorts)
{
    ZS_TRANSFORM3 a = fAt(0.0f, 0.0f), b = fAt(0.0f, 0.0f);
    ZC_BOT_CONTAINER c;
    ZC_BASE* on = fCreateBotMoveOn(&a, 1.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f);
    ZC_BASE* move = fCreateBotMove(&b, 1.0f, 0.0f, 10.0f, 0.0f, 0.0f, 0.0f);
    c.fAdd(on);
    c.fAdd(move);
    zcFRAME_DELTA = 0.1f;
    c.fUpdate();
    ASSERT_EQ(2u, c.fGetCount());
    // Added first, the key-0 bot sorts behind the bot with zcBOT_KEY after one update.
    EXPECT_EQ(move, c.objects[0]);
    EXPECT_EQ(on, c.objects[1]);
    c.fDeleteAll();
}

TEST(BotCurves, TheQuadraticFollowsItsCurveAndEndsOnTheEndPoint)
{
    ZS_TRANSFORM3 t = fAt(0.0f, 0.0f);
    ZS_VECTOR3 control(50.0f, 100.0f, 0.0f), end(100.0f, 0.0f, 0.0f);
    std::unique_ptr<ZC_BASE> bot(fCreateBotMoveQuadBezier(&t, &control, &end, 1.0f, 0.0f, 0.0f));
    FIRE_LOG log;
    fAttach(bot.get(), &log);
    fTicks(bot.get(), 0.125f, 3);
    ZS_VECTOR3 expected;
    // Three ticks of 0.125 s put the bot at parameter 0.375 of its one-second curve.
    fBezierQuadratic(&expected, ZS_VECTOR3(), control, end, 0.375f);
    fExpectNear(expected, t.position);
    EXPECT_EQ(5, fTicksToFinish(bot.get(), 0.125f));
    EXPECT_EQ(end, t.position);
    EXPECT_EQ(1, log.count);
}

TEST(BotCurves, CurveStepsAddUpWithARelativeMoveButAStraightMoveSetsThePosition)
{
    ZS_TRANSFORM3 t = fAt(0.0f, 0.0f);
    ZS_VECTOR3 c1(0.0f, 100.0f, 0.0f), c2(100.0f, 100.0f, 0.0f), end(100.0f, 0.0f, 0.0f);
    ZC_BOT_CONTAINER c;
    c.fAdd(fCreateBotMoveCubeBezier(&t, &c1, &c2, &end, 1.0f, 0.0f, 0.0f));
    c.fAdd(fCreateBotMoveOn(&t, 1.0f, 0.0f, 0.0f, 40.0f, 0.0f, 0.0f));
    zcFRAME_DELTA = 0.125f;
    for (int i = 0; i < 20 && !c.fIsEmpty(); ++i)
        c.fUpdate();
    EXPECT_TRUE(c.fIsEmpty());
    // The cubic curve ends at (100, 0) and the relative move adds (0, 40), so the steps of both
    // add up to (100, 40).
    fExpectNear(ZS_VECTOR3(100.0f, 40.0f, 0.0f), t.position);

    t = fAt(0.0f, 0.0f);
    c.fAdd(fCreateBotMoveCubeBezier(&t, &c1, &c2, &end, 1.0f, 0.0f, 0.0f));
    c.fAdd(fCreateBotMove(&t, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    c.fUpdate();
    c.fUpdate();
    // After two updates the straight move to (0, 0) has set the position last, overwriting the
    // curve's step.
    EXPECT_EQ(ZS_VECTOR3(0.0f, 0.0f, 0.0f), t.position) << "the straight move ticks last and sets";
    c.fDeleteAll();
}

TEST(BotCurves, TheManyPointCurveRunsForItsDurationOrChordOverSpeed)
{
    struct CASE
    {
        float duration, speed;
        int ticks; // moving ticks at 0.25 s, then one finishing tick
    } cases[] = {{1.5f, 40.0f, 6}, {0.0f, 100.0f, 8}, {0.0f, 0.0f, 4}};
    for (const CASE& k : cases)
    {
        ZS_TRANSFORM3 t = fAt(0.0f, 0.0f);
        ZS_VECTOR3 end(200.0f, 0.0f, 0.0f);
        std::unique_ptr<ZC_BASE> bot(fCreateBotMoveBezier(&t, {ZS_VECTOR3(100.0f, 80.0f, 0.0f)}, &end, k.duration,
                                                          k.speed, 0.0f));
        EXPECT_EQ(k.ticks + 1, fTicksToFinish(bot.get(), 0.25f)) << k.duration << " " << k.speed;
        fExpectNear(end, t.position, 0.01f);
    }
}

TEST(BotMoveLoop, GoesBackAndForthWaitingTheDelayOnEachLeg)
{
    ZS_TRANSFORM3 t = fAt(0.0f, 0.0f);
    std::unique_ptr<ZC_BASE> bot(fCreateBotMoveLoop(&t, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.5f));
    // Each leg: 2 delay ticks, 5 moving ticks (0 to 1 s), 1 finishing tick.
    fTicks(bot.get(), 0.25f, 8);
    // Each leg ends exactly on its point, then waits the 0.5 s delay there before going back.
    EXPECT_EQ(100.0f, t.position.x);
    fTicks(bot.get(), 0.25f, 2);
    EXPECT_EQ(100.0f, t.position.x) << "waiting again";
    fTicks(bot.get(), 0.25f, 6);
    EXPECT_EQ(0.0f, t.position.x);
    fTicks(bot.get(), 0.25f, 8);
    EXPECT_EQ(100.0f, t.position.x);

    FIRE_LOG log;
    fAttach(bot.get(), &log);
    // The finish message fires the callback once; the delete answer on the next tick does not fire
    // it again.
    bot->fMessage(zcMESSAGE_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(1, log.count);
    EXPECT_EQ(zcANSWER_DELETE_ME, fTick(bot.get(), 0.25f));
    EXPECT_EQ(1, log.count);
}

TEST(BotMoveLoop, AStartOnTheSecondPointGoesThereFirstThenToTheFirst)
{
    ZS_TRANSFORM3 t = fAt(100.0f, 0.0f);
    std::unique_ptr<ZC_BASE> bot(fCreateBotMoveLoop(&t, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.0f));
    // Starting on the second point, the first leg goes there and the position holds at 100 for six
    // ticks; the next leg heads back toward the first point.
    fTicks(bot.get(), 0.25f, 6);
    EXPECT_EQ(100.0f, t.position.x);
    fTicks(bot.get(), 0.25f, 3);
    EXPECT_LT(t.position.x, 100.0f);
}

TEST(BotMoveLoop, AheadRunsAlongTheTurnedUpDirection)
{
    // A null transform gives a null bot.
    EXPECT_EQ(nullptr, fCreateBotMoveLoopAhead(nullptr, 1.0f, 0.0f, 10.0f, 0.0f));
    ZS_TRANSFORM3 t = fAt(10.0f, 10.0f, 4.0f);
    t.rotation.z = 3.1415927f / 2.0f;
    std::unique_ptr<ZC_BOT_MOVE_LOOP> bot(fCreateBotMoveLoopAhead(&t, 1.0f, 0.0f, 10.0f, 0.0f));
    // With rotation π/2 around z and length 10, first is the position with z dropped and second
    // lies 10 further along +x.
    fExpectNear(ZS_VECTOR3(10.0f, 10.0f, 0.0f), bot->first);
    fExpectNear(ZS_VECTOR3(20.0f, 10.0f, 0.0f), bot->second);
}
