/*
 * Runs a 2D particle emitter. Each particle is a heap copy of a template, kept in a doubly linked
 * live list. Each fUpdate call ages, colours and moves every live particle and moves spent ones to
 * a dead list, which is freed at the end of that call. It also spawns at most one new particle per
 * call on a timer. fDraw hands the live list and its count to the renderer as point sprites.
 * ZC_PARTICLE_SYSTEM_EX uses the spawn and update hooks to add growing size and radial/tangential
 * acceleration. fLoadParticleSystem and fSaveParticleSystem read and write the settings as a
 * pugixml element.
 */
#include "engine/particles/ZC_PARTICLE_SYSTEM.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_RANDOM.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZC_TIMER.h"
#include "engine/core/ZC_DATA_NUMBERS.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/core/ZS_TRANSFORM3.h"
#include "engine/render/ZC_RENDER.h"
#include "engine/render/ZS_MATRIX.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZOR
{
namespace
{
const float kTwoPi = 6.28318530717958647692f;

using RS = ZS_RENDER_STATE;

// Without a generator (no game running) every draw is the low end of its range.
float fDrawFloat(float a, float b)
{
    return zcRANDOM ? zcRANDOM->fRangeFloat(a, b) : a;
}

int fDrawInt(int a, int b)
{
    return zcRANDOM ? zcRANDOM->fRangeInt(a, b) : a;
}

// Rotates (x, y) in place by angle radians, counter-clockwise in the usual maths orientation: (1,
// 0) turned by pi/2 becomes (0, 1). tx holds the new x so that the new y is still computed from
// the old x.
void fTurn(float& x, float& y, float angle)
{
    float c = std::cos(angle), s = std::sin(angle);
    float tx = x * c - y * s;
    y = x * s + y * c;
    x = tx;
}
}

// fSetTexture must run before the template is filled, because a template built without a
// description takes its size from textureHeight. The template's links are cleared even when copied
// from a description, since it never belongs to a list.
ZC_PARTICLE_SYSTEM::ZC_PARTICLE_SYSTEM(ZS_TEXTURE* atexture, const ZS_PARTICLE* description)
{
    renderState.fClear();
    renderState.fSet(RS::ALPHA_BLEND | RS::ADDITIVE | RS::TEXTURED, true);
    renderState.fSetFilter(RS::FILTER_POINT);
    renderState.fSetPrimitive(RS::PRIM_POINT_SPRITES);
    fSetTexture(atexture);
    fSetFrequency(1.0f);
    if (description)
    {
        particleTemplate = *description;
    }
    else
    {
        particleTemplate.size = float(textureHeight);
        particleTemplate.color = startColor.fToColor();
        particleTemplate.vx = velocity.x;
        particleTemplate.vy = velocity.y;
        particleTemplate.vz = velocity.z;
    }
    particleTemplate.next = nullptr;
    particleTemplate.previous = nullptr;
}

// fClear deletes the live particles, then any particles still on the dead list are freed, so no
// particle outlives the emitter.
ZC_PARTICLE_SYSTEM::~ZC_PARTICLE_SYSTEM()
{
    fClear();
    fFreeDeadParticles();
}

// Builds one particle from the template, places it in the spawn area and aims it. It then lets the
// subclass hook adjust it and pushes it onto the head of the live list. With nothrow allocation, a
// failed new just skips the particle and count stays unchanged.
void ZC_PARTICLE_SYSTEM::fSpawn()
{
    ZS_PARTICLE* p = new (std::nothrow) ZS_PARTICLE(particleTemplate);
    if (!p)
        return;
    p->next = nullptr;
    p->previous = nullptr;
    p->color = startColor.fToColor();

    // A non-zero areaX1 marks a rectangle, since fSetAreaCircle zeroes it. Rectangle positions are
    // drawn as whole numbers between the clamped corners. A circle instead draws a distance up to
    // areaRadius and an angle over the full turn.
    if (areaX1 != 0.0f)
    {
        p->x = float(fDrawInt(fClampToInt(areaX0), fClampToInt(areaX1)));
        p->y = float(fDrawInt(fClampToInt(areaY0), fClampToInt(areaY1)));
    }
    else
    {
        float r = fDrawFloat(0.0f, areaRadius);
        float a = fDrawFloat(0.0f, kTwoPi);
        p->x = areaX0 + r * std::cos(a);
        p->y = areaY0 + r * std::sin(a);
    }

    // Launch directions within half the spread on either side; the speed never changes.
    float u = fDrawFloat(0.0f, spreadAngle);
    float vx = velocity.x, vy = velocity.y;
    // Turning by +spread/2 and then by -u, with u in [0, spread], gives a net turn in [-spread/2,
    // +spread/2]. For a spread of 1 rad and u of 0.25, the velocity turns by +0.25. Only x and y
    // are turned; vz stays as the template set it.
    fTurn(vx, vy, spreadAngle * 0.5f);
    fTurn(vx, vy, -u);
    p->vx = vx;
    p->vy = vy;

    // The hook runs before linking, so a subclass sees the particle fully placed but not yet in
    // the list or the count.
    fOnSpawn(p);

    p->next = liveList;
    if (liveList)
        liveList->previous = p;
    liveList = p;
    ++count;
}

// Per call: retire or advance each live particle, then maybe spawn one, then free the retired
// ones, then count down a timed emission. next is saved first because the particle may be moved to
// the dead list.
void ZC_PARTICLE_SYSTEM::fUpdate()
{
    const float dt = zcFRAME_DELTA;
    ZS_PARTICLE* p = liveList;
    while (p)
    {
        ZS_PARTICLE* next = p->next;
        // "Not at or above 0" rather than "below 0", so that a life that became NaN still ends.
        if (!(p->life >= 0.0f))
        {
            // Unlinks from the doubly linked list: at the head, liveList itself moves on, and the
            // successor's previous link is repaired when there is one. Retired particles are only
            // unlinked here and are freed after the loop by fFreeDeadParticles.
            if (p->previous)
                p->previous->next = next;
            else
                liveList = next;
            if (next)
                next->previous = p->previous;
            --count;
            p->previous = nullptr;
            p->next = deadList;
            deadList = p;
            p = next;
            continue;
        }

        // A lifetime that is not above 0 (a description's "0" or "-2") would make the life
        // infinite, NaN or rising, and the particle immortal: such a particle is over at once.
        if (p->lifetime > 0.0f)
            p->life -= dt / p->lifetime;
        else
            p->life = -1.0f;

        // A particle whose life falls below 0 in this step is still coloured, moved and drawn this
        // frame; it is retired on the next call. Above 0.5 the colour blends start→average with
        // factor 2(1-life), so life 0.75 sits halfway. At 0.5 or below it blends average→end with
        // factor 1-2·life, so life 0.25 sits halfway.
        float life = p->life;
        ZS_COLORF color = life > 0.5f ? startColor + (averageColor - startColor) * (2.0f * (1.0f - life))
                                      : averageColor + (endColor - averageColor) * (1.0f - 2.0f * life);
        p->color = color.fToColor();

        // Velocity is updated before position, so gravity already acts on this frame's move.
        p->vx += gravity.x * dt;
        p->vy += gravity.y * dt;
        p->vz += gravity.z * dt;
        p->x += p->vx * dt;
        p->y += p->vy * dt;
        p->z += p->vz * dt;

        fOnParticleUpdate(p);
        p = next;
    }

    // At most one particle spawns per call, however long the frame, and the accumulator restarts
    // at 0 rather than keeping the surplus. Example: at 20 per second (interval 0.05 s) and 30
    // frames/s (dt 0.033), a spawn happens every second frame, 15 per second.
    accumulator += dt;
    if (active && count < maxCount && accumulator >= interval)
    {
        fSpawn();
        accumulator = 0.0f;
    }

    fFreeDeadParticles();

    // An emissionTime of 0 means no limit. A positive time counts down; once used up it stops new
    // spawns, while particles already alive finish their lives.
    if (emissionTime != 0.0f)
    {
        emissionTime -= dt;
        if (emissionTime <= 0.0f)
        {
            active = false;
            emissionTime = 0.0f;
        }
    }
}

// Frees the dead list built by fUpdate; that list is singly linked through next only.
void ZC_PARTICLE_SYSTEM::fFreeDeadParticles()
{
    while (deadList)
    {
        ZS_PARTICLE* next = deadList->next;
        delete deadList;
        deadList = next;
    }
}

// Does nothing without a renderer. The world matrix is the owner's composed transform when there
// is an owner, otherwise identity, so positions are in the owner's space or in world space.
void ZC_PARTICLE_SYSTEM::fDraw()
{
    if (!zcRENDER)
        return;
    if (ownerTransform)
    {
        zcRENDER->fSetWorldTransform(ownerTransform->fCompose());
    }
    else
    {
        ZS_MATRIX identity;
        identity.fSetIdentity();
        zcRENDER->fSetBatchWorld(identity);
    }
    zcRENDER->fDrawPointSprites(liveList, texture, &renderState, count);
}

// Switches emission on and spawns one particle at once when under maxCount. At the limit the
// accumulator is left at interval, so the first fUpdate that finds room spawns without waiting a
// full interval.
void ZC_PARTICLE_SYSTEM::fEmitParticle()
{
    active = true;
    accumulator = interval;
    if (count < maxCount)
    {
        fSpawn();
        accumulator = 0.0f;
    }
}

// A non-positive duration becomes 0.1 s, because an emissionTime of 0 would mean unlimited
// emission in fUpdate.
void ZC_PARTICLE_SYSTEM::fStartFor(float seconds)
{
    emissionTime = seconds > 0.0f ? seconds : 0.1f;
    active = true;
}

// For example, 20 per second gives an interval of 0.05 s.
void ZC_PARTICLE_SYSTEM::fSetFrequency(float perSecond)
{
    frequency = perSecond;
    // 0 gives an infinite interval: the timed emission never spawns.
    interval = 1.0f / perSecond;
}

// Without a texture, textureHeight is 0.
void ZC_PARTICLE_SYSTEM::fSetTexture(ZS_TEXTURE* atexture)
{
    texture = atexture;
    textureHeight = atexture ? atexture->size.y : 0;
}

// Turns a centre and size into corners: a centre of 100 with width 40 gives x from 80 to 120.
// areaRadius is cleared because only the circle form uses it.
void ZC_PARTICLE_SYSTEM::fSetAreaRect(float cx, float cy, float width, float height)
{
    areaX0 = cx - width / 2.0f;
    areaY0 = cy - height / 2.0f;
    areaX1 = cx + width / 2.0f;
    areaY1 = cy + height / 2.0f;
    areaRadius = 0.0f;
}

// A circle keeps its centre in areaX0/areaY0 and zeroes areaX1/areaY1; fSpawn, fMoveArea and
// fMoveAreaTo use those zeros to tell it from a rectangle.
void ZC_PARTICLE_SYSTEM::fSetAreaCircle(float cx, float cy, float radius)
{
    areaX0 = cx;
    areaY0 = cy;
    areaX1 = 0.0f;
    areaY1 = 0.0f;
    areaRadius = radius;
}

// For a circle only the centre moves, because its far-corner fields hold 0.
void ZC_PARTICLE_SYSTEM::fMoveArea(float dx, float dy)
{
    areaX0 += dx;
    areaY0 += dy;
    if (areaX1 != 0.0f)
        areaX1 += dx;
    if (areaY1 != 0.0f)
        areaY1 += dy;
}

// For a circle, areaX0/areaY0 are the centre, so moving by the difference puts it exactly on the
// point.
void ZC_PARTICLE_SYSTEM::fMoveAreaTo(float x, float y)
{
    if (areaX1 == 0.0f)
    {
        fMoveArea(x - areaX0, y - areaY0);
        return;
    }
    // A rectangle moves whole, all four corners, so that its centre lands on the point.
    float dx = x - (areaX0 + areaX1) / 2.0f;
    float dy = y - (areaY0 + areaY1) / 2.0f;
    areaX0 += dx;
    areaX1 += dx;
    areaY0 += dy;
    areaY1 += dy;
}

// Keeps the area's size and centres it on the point: a 40 by 20 rectangle stays 40 by 20, and a
// circle keeps its radius.
void ZC_PARTICLE_SYSTEM::fCenterAreaAt(float x, float y)
{
    if (areaX1 != 0.0f && areaY1 != 0.0f)
        fSetAreaRect(x, y, areaX1 - areaX0, areaY1 - areaY0);
    else
        fSetAreaCircle(x, y, areaRadius);
}

// Spawns n particles only while active, without checking maxCount; n of 0 or less spawns nothing.
void ZC_PARTICLE_SYSTEM::fBurst(int n)
{
    for (int i = 0; i < n; ++i)
        if (active)
            fSpawn();
}

// Sets a radius-0 area at (x, y) so every burst particle starts exactly there, then restores all
// five area fields as saved.
void ZC_PARTICLE_SYSTEM::fBurstAt(int n, int x, int y)
{
    const float saved[5] = {areaX0, areaY0, areaX1, areaY1, areaRadius};
    fSetAreaCircle(float(x), float(y), 0.0f);
    fBurst(n);
    areaX0 = saved[0];
    areaY0 = saved[1];
    areaX1 = saved[2];
    areaY1 = saved[3];
    areaRadius = saved[4];
}

// Deletes only live particles; any on the dead list are left for fFreeDeadParticles.
void ZC_PARTICLE_SYSTEM::fClear()
{
    while (liveList)
    {
        ZS_PARTICLE* next = liveList->next;
        delete liveList;
        liveList = next;
    }
    count = 0;
}

ZC_PARTICLE_SYSTEM_EX::ZC_PARTICLE_SYSTEM_EX(ZS_TEXTURE* atexture, const ZS_PARTICLE* description)
    : ZC_PARTICLE_SYSTEM(atexture, description)
{
}

// Overrides whatever size the template copy carried, so every particle here starts at startSize.
void ZC_PARTICLE_SYSTEM_EX::fOnSpawn(ZS_PARTICLE* particle)
{
    particle->size = startSize;
}

void ZC_PARTICLE_SYSTEM_EX::fOnParticleUpdate(ZS_PARTICLE* particle)
{
    fGrowSize(particle);
    fAccelerate(particle);
}

// Grows size linearly from startSize to endSize over one lifetime. Example: start 10, end 30,
// lifetime 2 s and dt 0.1 s add 1 per frame.
void ZC_PARTICLE_SYSTEM_EX::fGrowSize(ZS_PARTICLE* particle)
{
    // A particle without a positive lifetime ends at once and does not grow.
    if (particle->lifetime > 0.0f)
        particle->size += (endSize - startSize) * zcFRAME_DELTA / particle->lifetime;
}

// The radial term pushes along the unit direction of motion. In x and y, the tangential term
// pushes along that direction turned a quarter turn counter-clockwise. Both terms scale with dt.
void ZC_PARTICLE_SYSTEM_EX::fAccelerate(ZS_PARTICLE* particle)
{
    const float dt = zcFRAME_DELTA;
    ZS_VECTOR3 d(particle->vx, particle->vy, particle->vz);
    d.fNormalize();
    float radial = radialAcceleration * dt;
    float tangential = tangentialAcceleration * dt;
    particle->vx += d.x * radial - d.y * tangential;
    particle->vy += d.y * radial + d.x * tangential;
    particle->vz += d.z * radial + d.z * tangential;
}

namespace
{
// Numbers of a description beyond this (places, sizes, speeds, times, angles) belong to no
// screen and no effect; with them every sum a particle makes stays a number.
const float kLimit = kPixelLimit;
// More particles than any effect shows (each is drawn every frame).
const int kMaxParticles = 100000;

// A number "what" of the description into *into when it is one within +-kLimit; otherwise
// told, and the field keeps its value.
void fReadNumber(const char* what, const char* text, float* into)
{
    fReadFloatText(what, text, -kLimit, kLimit, into);
}

// Two numbers "x y"; fewer than two give (0, 0). One that is not a number within +-kLimit
// leaves the field as it was, and is told.
void fReadXY(const char* what, const char* text, ZS_VECTOR3* into)
{
    // The range test is written as !(fabs <= kLimit) so that NaN is rejected as well.
    ZS_VECTOR2 v;
    const bool read = v.fParse(text);
    if ((!read && fSplitString(text, ' ', true).size() >= 2) ||
        (read && !(std::fabs(v.x) <= kLimit && std::fabs(v.y) <= kLimit)))
    {
        fReportNumber(what, text, fOutsideRange(-kLimit, kLimit));
        return;
    }
    *into = ZS_VECTOR3(v.x, v.y, 0.0f);
}

// Reads the text as a hexadecimal unsigned value and builds the colour from that packed number,
// the form fSaveParticleSystem writes.
ZS_COLORF fParseColor(const char* text)
{
    return ZS_COLORF(fParseHexUInt(text));
}

// snprintf cuts output longer than 127 characters at the end of the buffer.
std::string fFormat(const char* format, double value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return buffer;
}
}

// An element without a texture attribute leaves the emitter untouched. Otherwise the emitter gets
// the renderer's default texture, or none without a renderer. Each setting is read only when its
// attribute or child exists; absent ones keep their current values.
void fLoadParticleSystem(ZC_PARTICLE_SYSTEM_EX* emitter, pugi::xml_node element)
{
    if (!emitter || !element.attribute("texture"))
        return;
    emitter->fSetTexture(zcRENDER ? zcRENDER->fGetDefaultTexture() : nullptr);

    if (pugi::xml_attribute a = element.attribute("multiply"))
        emitter->renderState.fSet(RS::ADDITIVE, a.as_bool());
    if (pugi::xml_attribute a = element.attribute("maxCount"))
    {
        // Decimal; 0 and less emit nothing.
        fReadIntAttribute(a, INT_MIN, kMaxParticles, &emitter->maxCount);
    }
    if (pugi::xml_attribute a = element.attribute("spreadAngle"))
        fReadNumber("spreadAngle", a.value(), &emitter->spreadAngle);
    if (pugi::xml_attribute a = element.attribute("frequency"))
    {
        // Reading into a copy seeded with the current frequency means a rejected number leaves the
        // frequency unchanged, while fSetFrequency still recomputes the interval.
        float perSecond = emitter->frequency;
        fReadNumber("frequency", a.value(), &perSecond);
        emitter->fSetFrequency(perSecond);
    }
    if (pugi::xml_attribute a = element.attribute("gravity"))
        fReadXY("gravity", a.value(), &emitter->gravity);
    if (pugi::xml_attribute a = element.attribute("area"))
    {
        std::vector<float> numbers;
        bool readable = true;
        // Empty pieces are skipped. Once any piece fails to parse or is not a pixel value,
        // readable stays false and every number is dropped, so the area keeps its old form.
        for (const std::string& piece : fSplitString(a.value(), ' ', true))
        {
            float value = 0.0f;
            if (piece.empty())
                continue;
            readable = readable && fParseFloat(piece, &value) && fIsPixel(value);
            numbers.push_back(value);
        }
        if (!readable)
        {
            fReportNumber("area", a.value(), fOutsideRange(-kPixelLimit, kPixelLimit));
            numbers.clear();
        }
        // The area is centred on the middle of the screen; the owner moves it later.
        ZS_POINT resolution = zcGAME ? zcGAME->resolution : ZS_GAME_SETTINGS().resolution;
        // Halving uses integer division: 1920x1080 centres at (960, 540), and a width of 1921 also
        // gives 960. One number makes a circle of that radius; two or more make a rectangle using
        // the first two as width and height, and extra numbers are ignored.
        float cx = float(resolution.x / 2), cy = float(resolution.y / 2);
        // An area without any number leaves the area as it was.
        if (numbers.size() == 1)
            emitter->fSetAreaCircle(cx, cy, numbers[0]);
        else if (numbers.size() >= 2)
            emitter->fSetAreaRect(cx, cy, numbers[0], numbers[1]);
    }

    if (pugi::xml_node n = element.child("lifetime"))
        // Each particle lives this long: no longer than any effect a file times.
        fReadSecondsText("lifetime", n.child_value(), &emitter->particleTemplate.lifetime);
    if (pugi::xml_node n = element.child("velocity"))
        fReadXY("velocity", n.child_value(), &emitter->velocity);
    if (pugi::xml_node n = element.child("tangent"))
        fReadNumber("tangent", n.child_value(), &emitter->tangentialAcceleration);
    if (pugi::xml_node n = element.child("radial"))
        fReadNumber("radial", n.child_value(), &emitter->radialAcceleration);
    if (pugi::xml_node n = element.child("startSize"))
        fReadNumber("startSize", n.child_value(), &emitter->startSize);
    if (pugi::xml_node n = element.child("endSize"))
        fReadNumber("endSize", n.child_value(), &emitter->endSize);
    if (pugi::xml_node n = element.child("startColor"))
        emitter->startColor = fParseColor(n.child_value());
    if (pugi::xml_node n = element.child("averColor"))
        emitter->averageColor = fParseColor(n.child_value());
    if (pugi::xml_node n = element.child("endColor"))
        emitter->endColor = fParseColor(n.child_value());
}

// Appends a new particles element and writes the attribute and child names that
// fLoadParticleSystem reads; a null textureName is written as an empty string.
void fSaveParticleSystem(const ZC_PARTICLE_SYSTEM_EX* emitter, pugi::xml_node parent, const char* textureName)
{
    if (!emitter)
        return;
    pugi::xml_node e = parent.append_child("particles");
    e.append_attribute("texture").set_value(textureName ? textureName : "");
    // Frequency is written as a whole number after fClampToInt.
    e.append_attribute("frequency").set_value(std::to_string(fClampToInt(emitter->frequency)).c_str());
    e.append_attribute("gravity").set_value(ZS_VECTOR2(emitter->gravity.x, emitter->gravity.y).fToText());
    e.append_attribute("maxCount").set_value(std::to_string(emitter->maxCount).c_str());
    e.append_attribute("multiply").set_value(emitter->renderState.fHas(RS::ADDITIVE) ? "true" : "false");
    e.append_attribute("spreadAngle").set_value(fFormat("%g", emitter->spreadAngle).c_str());
    // Width and height come from the corners; area is written as "width height" when either is
    // positive, and as "0" otherwise.
    float width = emitter->areaX1 - emitter->areaX0;
    float height = emitter->areaY1 - emitter->areaY0;
    std::string area = width > 0.0f || height > 0.0f ? fFormat("%f", width) + " " + fFormat("%f", height) : "0";
    e.append_attribute("area").set_value(area.c_str());

    auto child = [&e](const char* name, const std::string& text) {
        e.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
    };
    // Colours are written as lowercase hex with no prefix or padding, which fParseColor reads
    // back.
    auto hex = [](const ZS_COLORF& c) {
        char buffer[16];
        std::snprintf(buffer, sizeof(buffer), "%x", unsigned(c.fToPacked()));
        return std::string(buffer);
    };
    // Numbers go through "%f", so six decimals are written.
    child("lifetime", fFormat("%f", emitter->particleTemplate.lifetime));
    child("velocity", ZS_VECTOR2(emitter->velocity.x, emitter->velocity.y).fToText());
    child("tangent", fFormat("%f", emitter->tangentialAcceleration));
    child("radial", fFormat("%f", emitter->radialAcceleration));
    child("startSize", fFormat("%f", emitter->startSize));
    child("endSize", fFormat("%f", emitter->endSize));
    child("startColor", hex(emitter->startColor));
    child("averColor", hex(emitter->averageColor));
    child("endColor", hex(emitter->endColor));
}
}
