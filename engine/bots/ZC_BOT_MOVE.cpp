/*
 * Move bots carry a transform's position toward points over time. ZC_BOT_MOVE blends from a
 * captured start to a fixed point, and ZC_BOT_MOVE_ON adds a relative offset a little each tick.
 * The curve moves step along a Bezier curve by adding the difference between successive curve
 * points. ZC_BOT_MOVE_LOOP drives an inner ZC_BOT_MOVE back and forth between two points. Each
 * move's duration and speed go to fResolveTiming with a straight-line distance before any step is
 * taken, and the single moves run their callback right before fTick answers zcANSWER_DELETE_ME.
 */
#include "engine/bots/ZC_BOT_MOVE.h"

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_TIMER.h"

namespace ZOR
{
namespace
{
// A null point stands for a default-constructed vector, so creators may leave control or end
// points out.
ZS_VECTOR3 fPointOrOrigin(const ZS_VECTOR3* p)
{
    return p ? *p : ZS_VECTOR3();
}
}

// ---------------------------------------------------------------- ZC_BOT_MOVE

ZC_BOT_MOVE::ZC_BOT_MOVE(ZS_TRANSFORM3* atarget, float aduration, float aspeed, const ZS_VECTOR3& apoint,
                         float adelay)
    : target(atarget), targetPoint(apoint), delay(adelay), duration(aduration)
{
    fMakeBot(this, "move");
    // The distance is measured from where the target stands now, even when a delay will pass
    // before the move begins.
    float distance = target ? (targetPoint - target->position).fLength() : 0.0f;
    fResolveTiming(&duration, &aspeed, distance);
    // A speed toward a point the transform already stands on gives no time at all: the
    // move then places it there at once instead of dividing by zero.
    inverseDuration = duration > 0.0f ? 1.0f / duration : 1.0f;
    // Only without a delay is the start captured here; with a delay this constructor leaves
    // startPoint unset.
    if (delay == 0.0f)
        fBegin();
}

void ZC_BOT_MOVE::fBegin()
{
    if (target)
        startPoint = target->position;
}

int ZC_BOT_MOVE::fTick()
{
    if (fDelaying(this))
        return 0;
    // "Not within" rather than "past", so that a duration that is not a number (from an effect
    // file) ends the move instead of running it forever.
    if (!(elapsed <= duration))
    {
        fFinish();
        return zcANSWER_DELETE_ME;
    }
    // elapsed is added after blending, so the first tick leaves the target at its start. With a
    // duration of 1 and frames of 0.25, t runs 0, 0.25, 0.5, 0.75, 1, and the sixth tick finishes.
    if (target)
        fLerpVector3(&target->position, startPoint, targetPoint, elapsed * inverseDuration);
    elapsed += zcFRAME_DELTA;
    return 0;
}

void ZC_BOT_MOVE::fFinish()
{
    // Pushing elapsed past duration marks the move as over, and clearing target stops later calls
    // from writing to the transform. The exact target point is written first, so no float error
    // from the blend remains.
    elapsed = duration + 1.0f;
    if (target)
    {
        target->position = targetPoint;
        target = nullptr;
    }
    fInvoke(&callback);
}

int ZC_BOT_MOVE::fMessage(int message, float, float, float, void* data)
{
    return fBotAnswer(this, message, data);
}

// ---------------------------------------------------------------- ZC_BOT_MOVE_ON

ZC_BOT_MOVE_ON::ZC_BOT_MOVE_ON(ZS_TRANSFORM3* atarget, float aduration, float aspeed, float dx, float dy, float,
                               float aextra)
    : target(atarget), offset(dx, dy, 0.0f), speed(aspeed), extra(aextra), duration(aduration)
{
    fResolveTiming(&duration, &speed, offset.fLength());
    remaining = duration;
}

int ZC_BOT_MOVE_ON::fTick()
{
    // remaining falls before the check, so the whole offset is laid down: a duration of 1 in
    // frames of 0.25 moves on the ticks that leave 0.75, 0.5, 0.25 and 0, each by a quarter of the
    // offset, and ends on the next tick.
    remaining -= zcFRAME_DELTA;
    if (!(remaining >= 0.0f))
    {
        fInvoke(&callback);
        return zcANSWER_DELETE_ME;
    }
    if (target && duration > 0.0f)
    {
        // Each tick adds offset x zcFRAME_DELTA / duration to x and y, a relative move that adds
        // to whatever else moves the target.
        target->position.x += zcFRAME_DELTA * offset.x / duration;
        target->position.y += zcFRAME_DELTA * offset.y / duration;
    }
    return 0;
}

int ZC_BOT_MOVE_ON::fMessage(int message, float, float, float, void* data)
{
    return fBotAnswer<false>(this, message, data);
}

// ---------------------------------------------------------------- the curve moves

ZC_BOT_CURVE_MOVE::ZC_BOT_CURVE_MOVE(const char* kind, ZS_TRANSFORM3* atarget, const ZS_VECTOR3& aend,
                                     float aduration, float aspeed, float adelay, bool acountsDownFirst,
                                     bool aplacesAtEnd)
    : target(atarget), endPoint(aend), duration(aduration), speed(aspeed), delay(adelay),
      countsDownFirst(acountsDownFirst), placesAtEnd(aplacesAtEnd)
{
    fMakeBot(this, kind);
}

void ZC_BOT_CURVE_MOVE::fBegin()
{
    if (target)
        startPoint = target->position;
    // The chord is the straight line from start to end. Its length, not the curve's, is what
    // fResolveTiming gets, so a speed is measured along the chord.
    chord = endPoint - startPoint;
    // fOnBegin runs after the start is captured and before timing, so a subclass can build its
    // control points from startPoint.
    fOnBegin();
    fResolveTiming(&duration, &speed, chord.fLength());
    remaining = duration;
}

int ZC_BOT_CURVE_MOVE::fTick()
{
    if (fDelaying(this))
        return 0;
    // countsDownFirst (the quadratic move) counts down before the check. With a duration of 1 in
    // frames of 0.25 it takes three steps and stops at t = 0.75, relying on placesAtEnd to set the
    // end point. The other moves count down after stepping and take four steps to t = 1.
    if (countsDownFirst && remaining > 0.0f)
        remaining -= zcFRAME_DELTA;
    if (!(remaining > 0.0f))
    {
        fFinish();
        return zcANSWER_DELETE_ME;
    }
    // remaining > 0 here, so the duration is too.
    float dt = zcFRAME_DELTA / duration;
    ZS_VECTOR3 from, to;
    fCurveAt(&from, t);
    fCurveAt(&to, t + dt);
    // The step is the difference between curve points rather than the point itself, so other moves
    // of the target in the same frame are kept.
    step = to - from;
    if (target)
        target->position += step;
    t += dt;
    if (!countsDownFirst)
        remaining -= zcFRAME_DELTA;
    return 0;
}

void ZC_BOT_CURVE_MOVE::fFinish()
{
    remaining = 0.0f;
    // Only the quadratic move snaps to the end; the cubic and general moves end wherever their
    // summed steps left the target.
    if (placesAtEnd && target)
        target->position = endPoint;
    fInvoke(&callback);
}

int ZC_BOT_CURVE_MOVE::fMessage(int message, float, float, float, void* data)
{
    return fBotAnswer(this, message, data);
}

ZC_BOT_MOVE_QUADBEZIER::ZC_BOT_MOVE_QUADBEZIER(ZS_TRANSFORM3* atarget, const ZS_VECTOR3& acontrol,
                                               const ZS_VECTOR3& aend, float aduration, float aspeed, float adelay)
    : ZC_BOT_CURVE_MOVE("move_quadbezier", atarget, aend, aduration, aspeed, adelay, true, true),
      controlPoint(acontrol)
{
    if (delay == 0.0f)
        fBegin();
}

void ZC_BOT_MOVE_QUADBEZIER::fCurveAt(ZS_VECTOR3* out, float at) const
{
    fBezierQuadratic(out, startPoint, controlPoint, endPoint, at);
}

ZC_BOT_MOVE_CUBEBEZIER::ZC_BOT_MOVE_CUBEBEZIER(ZS_TRANSFORM3* atarget, const ZS_VECTOR3& acontrol1,
                                               const ZS_VECTOR3& acontrol2, const ZS_VECTOR3& aend, float aduration,
                                               float aspeed, float adelay)
    : ZC_BOT_CURVE_MOVE("move_cubebezier", atarget, aend, aduration, aspeed, adelay, false, false),
      control1(acontrol1), control2(acontrol2)
{
    if (delay == 0.0f)
        fBegin();
}

void ZC_BOT_MOVE_CUBEBEZIER::fCurveAt(ZS_VECTOR3* out, float at) const
{
    fBezierCubic(out, startPoint, control1, control2, endPoint, at);
}

ZC_BOT_MOVE_BEZIER::ZC_BOT_MOVE_BEZIER(ZS_TRANSFORM3* atarget, const std::vector<ZS_VECTOR3>& acontrols,
                                       const ZS_VECTOR3& aend, float aduration, float aspeed, float adelay)
    : ZC_BOT_CURVE_MOVE("move_bezier", atarget, aend, aduration, aspeed, adelay, false, false), points(acontrols)
{
    if (delay == 0.0f)
        fBegin();
}

void ZC_BOT_MOVE_BEZIER::fOnBegin()
{
    // The captured start and the end become the first and last control points, which makes the
    // full point list for fBezierCurve.
    points.insert(points.begin(), startPoint);
    points.push_back(endPoint);
}

void ZC_BOT_MOVE_BEZIER::fCurveAt(ZS_VECTOR3* out, float at) const
{
    fBezierCurve(out, points, at);
}

// ---------------------------------------------------------------- ZC_BOT_MOVE_LOOP

ZC_BOT_MOVE_LOOP::ZC_BOT_MOVE_LOOP(ZS_TRANSFORM3* atarget, float aduration, float aspeed, const ZS_VECTOR3& afirst,
                                   const ZS_VECTOR3& asecond, float adelay)
    : target(atarget), inner(new ZC_BOT_MOVE(atarget, aduration, aspeed, asecond, adelay)), first(afirst),
      second(asecond), duration(aduration), speed(aspeed), delay(adelay)
{
    fMakeBot(this, "move_loop");
}

ZC_BOT_MOVE_LOOP::~ZC_BOT_MOVE_LOOP()
{
    // The loop owns inner and deletes it with itself.
    delete inner;
}

int ZC_BOT_MOVE_LOOP::fTick()
{
    // inner is null only after fFinish, so a finished loop deletes itself on its next tick.
    if (!inner)
        return zcANSWER_DELETE_ME;
    if (inner->fMessage(zcMESSAGE_TICK, 0.0f, 0.0f, 0.0f, nullptr) == zcANSWER_DELETE_ME)
    {
        delete inner;
        // The next leg goes to second only when the target stands exactly on first, which holds
        // when the finished move set it there; any other position sends it to first. Each new leg
        // waits the same delay again.
        const ZS_VECTOR3& next = target && target->position == first ? second : first;
        inner = new ZC_BOT_MOVE(target, duration, speed, next, delay);
    }
    return 0;
}

void ZC_BOT_MOVE_LOOP::fFinish()
{
    delete inner;
    inner = nullptr;
    fInvoke(&callback);
}

int ZC_BOT_MOVE_LOOP::fMessage(int message, float, float, float, void* data)
{
    return fBotAnswer(this, message, data);
}

// ---------------------------------------------------------------- creation

ZC_BOT_MOVE* fCreateBotMove(ZS_TRANSFORM3* target, float duration, float speed, float x, float y, float z,
                            float delay)
{
    return new ZC_BOT_MOVE(target, duration, speed, ZS_VECTOR3(x, y, z), delay);
}

ZC_BOT_MOVE_ON* fCreateBotMoveOn(ZS_TRANSFORM3* target, float duration, float speed, float dx, float dy, float dz,
                                 float extra)
{
    return new ZC_BOT_MOVE_ON(target, duration, speed, dx, dy, dz, extra);
}

ZC_BOT_MOVE_QUADBEZIER* fCreateBotMoveQuadBezier(ZS_TRANSFORM3* target, const ZS_VECTOR3* control,
                                                 const ZS_VECTOR3* end, float duration, float speed, float delay)
{
    return new ZC_BOT_MOVE_QUADBEZIER(target, fPointOrOrigin(control), fPointOrOrigin(end), duration, speed, delay);
}

ZC_BOT_MOVE_CUBEBEZIER* fCreateBotMoveCubeBezier(ZS_TRANSFORM3* target, const ZS_VECTOR3* control1,
                                                 const ZS_VECTOR3* control2, const ZS_VECTOR3* end, float duration,
                                                 float speed, float delay)
{
    return new ZC_BOT_MOVE_CUBEBEZIER(target, fPointOrOrigin(control1), fPointOrOrigin(control2),
                                      fPointOrOrigin(end), duration, speed, delay);
}

ZC_BOT_MOVE_BEZIER* fCreateBotMoveBezier(ZS_TRANSFORM3* target, const std::vector<ZS_VECTOR3>& controls,
                                         const ZS_VECTOR3* end, float duration, float speed, float delay)
{
    return new ZC_BOT_MOVE_BEZIER(target, controls, fPointOrOrigin(end), duration, speed, delay);
}

ZC_BOT_MOVE_LOOP* fCreateBotMoveLoop(ZS_TRANSFORM3* target, float duration, float speed, float x1, float y1,
                                     float z1, float x2, float y2, float z2, float delay)
{
    return new ZC_BOT_MOVE_LOOP(target, duration, speed, ZS_VECTOR3(x1, y1, z1), ZS_VECTOR3(x2, y2, z2), delay);
}

ZC_BOT_MOVE_LOOP* fCreateBotMoveLoopAhead(ZS_TRANSFORM3* target, float duration, float speed, float distance,
                                          float delay)
{
    if (!target)
        return nullptr;
    float x = target->position.x, y = target->position.y;
    // The point lies distance units toward -y from the target, turned about the target by its z
    // rotation. The loop runs between the target's current x, y (at z 0) and that point.
    ZS_VECTOR2 ahead = fRotatePointAbout(x, y, x, y - distance, target->rotation.z);
    return new ZC_BOT_MOVE_LOOP(target, duration, speed, ZS_VECTOR3(x, y, 0.0f), ZS_VECTOR3(ahead.x, ahead.y, 0.0f),
                                delay);
}
}
