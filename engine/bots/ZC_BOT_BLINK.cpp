/*
 * Bots that flicker a mesh's alpha byte and leave its colour alone. The analog kind ramps toward a
 * random alpha over a random segment, and the pulse kind jumps to a random alpha and holds it for
 * a random time. Both run through the shared tick, which waits out the delay, groups steps into
 * bursts split by a pause and ends on the total time. The lazy blinker instead fades alpha fully
 * out or in, holds, flips and repeats a set number of times or endlessly.
 */
#include "engine/bots/ZC_BOT_BLINK.h"

#include <algorithm>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_RANDOM.h"

namespace ZOR
{
namespace
{
// The engine's generator; before it exists, one of the bots' own with the same seed.
ZC_RANDOM& fRandom()
{
    static ZC_RANDOM fallback(0);
    return zcRANDOM ? *zcRANDOM : fallback;
}
}

// ---------------------------------------------------------------- ZC_BOT_BLINK

ZC_BOT_BLINK::ZC_BOT_BLINK(const char* kind, ZC_MESH* amesh, int aalphaMin, int aalphaMax, float aspanMin,
                           float aspanMax, int aperBurst, float apause, bool aendless, float atime, float adelay)
    : mesh(amesh), alphaMin(aalphaMin), alphaMax(aalphaMax), spanMin(aspanMin), spanMax(aspanMax),
      perBurst(aperBurst), pause(apause), time(atime), endless(aendless), delay(adelay), pauseRemaining(apause)
{
    fMakeBot(this, kind);
}

int ZC_BOT_BLINK::fMeshAlpha() const
{
    // Alpha is the top byte of the packed colour; with no mesh it counts as opaque.
    return mesh ? int(mesh->fGetColor() >> 24) : 255;
}

void ZC_BOT_BLINK::fSetAlpha(float alpha)
{
    // Rereading the mesh keeps its red, green and blue as they are now, so only alpha changes;
    // with no mesh only the bot's own colour is written.
    if (mesh)
        color = ZS_COLOR(mesh->fGetColor());
    // A ramp's last step may overshoot past 0 or 255; its low byte would flash the other way.
    color.a = uint8_t(std::clamp(fClampToInt(alpha), 0, 255));
    if (mesh)
        mesh->fSetColor(color.fToPacked());
}

int ZC_BOT_BLINK::fTick()
{
    // Only a delay that is already over lets the bot act, so the tick on which the delay runs out
    // still does nothing.
    if (fCountDelay(&delay) != zcDELAY_OVER)
        return 0;
    // With perBurst 0 running out of time never ends the blink; otherwise the mesh is left opaque
    // before the bot asks to be deleted.
    if (time <= 0.0f && !endless && perBurst != 0)
    {
        fSetAlpha(255.0f);
        fInvoke(&callback);
        return zcANSWER_DELETE_ME;
    }
    // Once count reaches perBurst, ticks spend the pause, still using up the total time, then
    // count resets and the pause is rearmed.
    if (perBurst != 0 && count >= perBurst)
    {
        if (pauseRemaining > 0.0f)
        {
            pauseRemaining -= zcFRAME_DELTA;
            time -= zcFRAME_DELTA;
            return 0;
        }
        count = 0;
        pauseRemaining = pause;
    }
    fStep();
    time -= zcFRAME_DELTA;
    return 0;
}

int ZC_BOT_BLINK::fMessage(int message, float, float, float, void* data)
{
    return fBotAnswer<false>(this, message, data);
}

// ---------------------------------------------------------------- ZC_BOT_BLINK_ANALOG

ZC_BOT_BLINK_ANALOG::ZC_BOT_BLINK_ANALOG(ZC_MESH* amesh, int aalphaMin, int aalphaMax, float asegmentMin,
                                         float asegmentMax, int asegmentsPerBurst, float apause, bool aendless,
                                         float atime, float adelay)
    : ZC_BOT_BLINK("blink_analog", amesh, aalphaMin, aalphaMax, asegmentMin, asegmentMax, asegmentsPerBurst, apause,
                   aendless, atime, adelay)
{
    // All three start at the mesh's present alpha, so the first segment ramps from it.
    fromAlpha = toAlpha = currentAlpha = float(fMeshAlpha());
}

void ZC_BOT_BLINK_ANALOG::fStep()
{
    if (segmentRemaining <= 0.0f)
    {
        segmentRemaining = fRandom().fRangeFloat(spanMin, spanMax);
        // The new ramp is figured from the last target, not from currentAlpha; currentAlpha is not
        // reset, so any difference carries on and fSetAlpha clamps the result.
        fromAlpha = toAlpha;
        toAlpha = float(fRandom().fRangeInt(alphaMin, alphaMax));
        if (segmentRemaining > 0.0f)
            rate = (toAlpha - fromAlpha) / segmentRemaining;
        else
        {
            // A segment without time: jump instead of dividing by it.
            rate = 0.0f;
            currentAlpha = toAlpha;
        }
        ++count;
    }
    currentAlpha += rate * zcFRAME_DELTA;
    fSetAlpha(currentAlpha);
    segmentRemaining -= zcFRAME_DELTA;
}

// ---------------------------------------------------------------- ZC_BOT_BLINK_PULSE

ZC_BOT_BLINK_PULSE::ZC_BOT_BLINK_PULSE(ZC_MESH* amesh, int aalphaMin, int aalphaMax, float aholdMin, float aholdMax,
                                       int apulsesPerBurst, float apause, bool aendless, float atime, float adelay)
    : ZC_BOT_BLINK("blink_pulse", amesh, aalphaMin, aalphaMax, aholdMin, aholdMax, apulsesPerBurst, apause,
                   aendless, atime, adelay),
      currentAlpha(fMeshAlpha()), holdRemaining(fRandom().fRangeFloat(aholdMin, aholdMax))
{
}

void ZC_BOT_BLINK_PULSE::fStep()
{
    // The first hold is drawn in the constructor, so the mesh keeps its alpha that long before the
    // first jump.
    if (holdRemaining <= 0.0f)
    {
        holdRemaining = fRandom().fRangeFloat(spanMin, spanMax);
        currentAlpha = fRandom().fRangeInt(alphaMin, alphaMax);
        fSetAlpha(float(currentAlpha));
        ++count;
    }
    holdRemaining -= zcFRAME_DELTA;
}

// ---------------------------------------------------------------- ZC_BOT_LAZY_BLINKER

ZC_BOT_LAZY_BLINKER::ZC_BOT_LAZY_BLINKER(ZC_MESH* amesh, int afadeOut, float afadeTime, float aholdTime,
                                         float aextra)
    : mesh(amesh), fadeTime(afadeTime), holdTime(aholdTime), fadeOut(afadeOut), fadeRemaining(afadeTime),
      holdRemaining(aholdTime), extra(aextra)
{
    fMakeBot(this, "lazy_blinker");
}

void ZC_BOT_LAZY_BLINKER::fStart(int fades, float adelay)
{
    fadesLeft = fades;
    delay = adelay;
    // A count of 0 makes the blinker endless.
    endless = fades == 0;
    // Without a delay the start colour is read at once.
    if (delay == 0.0f)
        fBegin();
}

void ZC_BOT_LAZY_BLINKER::fToggleOnce(float adelay)
{
    // Flipping and then running one fade reverses whatever direction the last fade had.
    fadeOut = !fadeOut;
    fStart(1, adelay);
}

void ZC_BOT_LAZY_BLINKER::fBlinkTo(int afadeOut, float adelay)
{
    fadeOut = afadeOut;
    fStart(1, adelay);
}

void ZC_BOT_LAZY_BLINKER::fBegin()
{
    // Without a mesh the fade starts from opaque white; the goal keeps the colour and sets alpha
    // to 0 when fading out, otherwise to 1.
    startColor = mesh ? ZS_COLORF(mesh->fGetColor()) : ZS_COLORF(0xFFFFFFFFu);
    ZS_COLORF goal(startColor.r, startColor.g, startColor.b, fadeOut ? 0.0f : 1.0f);
    change = goal - startColor;
}

int ZC_BOT_LAZY_BLINKER::fTick()
{
    if (fDelaying(this))
        return 0;
    if (fadesLeft <= 0 && !endless)
        return 0;
    // A fadeTime of 0 never enters this branch, so nothing divides by it; with fadeTime 0.5 and
    // 0.25 left, the colour is startColor plus half of change.
    if (fadeRemaining > 0.0f)
    {
        ZS_COLORF c = startColor + change * ((fadeTime - fadeRemaining) / fadeTime);
        if (mesh)
            mesh->fSetColor(c.fToPacked());
        fadeRemaining -= zcFRAME_DELTA;
    }
    else if (holdRemaining > 0.0f)
        holdRemaining -= zcFRAME_DELTA;
    else
    {
        // After fade and hold, the direction flips and a new fade is set up, and only then is one
        // fade counted off; the blinker never asks to be deleted.
        fadeOut = !fadeOut;
        fBegin();
        fadeRemaining = fadeTime;
        holdRemaining = holdTime;
        --fadesLeft;
    }
    return 0;
}

int ZC_BOT_LAZY_BLINKER::fMessage(int message, float, float, float, void*)
{
    return message == zcMESSAGE_TICK ? fTick() : 0;
}

// ---------------------------------------------------------------- creation

ZC_BOT_BLINK_ANALOG* fCreateBotBlinkAnalog(ZC_MESH* mesh, int alphaMin, int alphaMax, float segmentMin,
                                           float segmentMax, int segmentsPerBurst, float pause, bool endless,
                                           float time, float delay)
{
    return new ZC_BOT_BLINK_ANALOG(mesh, alphaMin, alphaMax, segmentMin, segmentMax, segmentsPerBurst, pause, endless,
                                   time, delay);
}

ZC_BOT_BLINK_PULSE* fCreateBotBlinkPulse(ZC_MESH* mesh, int alphaMin, int alphaMax, float holdMin, float holdMax,
                                         int pulsesPerBurst, float pause, bool endless, float time, float delay)
{
    return new ZC_BOT_BLINK_PULSE(mesh, alphaMin, alphaMax, holdMin, holdMax, pulsesPerBurst, pause, endless, time,
                                  delay);
}

ZC_BOT_LAZY_BLINKER* fCreateBotLazyBlinker(ZC_MESH* mesh, int fadeOut, float fadeTime, float holdTime, float extra)
{
    return new ZC_BOT_LAZY_BLINKER(mesh, fadeOut, fadeTime, holdTime, extra);
}
}
