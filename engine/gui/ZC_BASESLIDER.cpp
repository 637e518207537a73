/*
 * A slider widget: a start button, an end button and a draggable thumb on a straight track, each
 * part a transform under the widget's own with a circular hit zone, together with the pictures
 * that draw them and the reader of a slider's layout element. Placing the track (fPlaceTrack or
 * fSetPoints) sets the button positions, the track direction and its box, then fSetRange works out
 * the thumb's inset and pixels per unit, and fSetValue puts the thumb at the value. Input arrives
 * either through fOnMouseMove, fOnKeyDown and fOnKeyUp or through polling in fUpdate; both walk
 * the same three part states and the pressed flag. fMakeParts must run before any placement, and
 * fSetCellSize before fSetRange, which reads the inset it sets.
 */
#include "engine/gui/ZC_BASESLIDER.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_INPUT.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/gui/ZS_HIT_ZONE.h"
#include "engine/render/ZC_QUAD.h"
#include "engine/render/ZC_RENDER.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZOR
{
namespace
{
const int kLeftButton = 1;
const float kPi = 3.14159265358979f;
// The largest range end, step or value a layout gives a slider.
const float kMaxValue = 1.0e9f;

// Both answer false when there is no input object, so a slider then never sees a press or a
// release.
bool fLeftWentDown()
{
    return zcINPUT && zcINPUT->fIsKeyPressed(kLeftButton);
}

bool fLeftWentUp()
{
    return zcINPUT && zcINPUT->fIsKeyReleased(kLeftButton);
}

ZS_VECTOR2 fUnit(ZS_VECTOR2 v)
{
    v.fNormalize();
    return v;
}

// Where a point given in the widget's frame lies on screen: the same fold the part
// transforms (and so their zones) go through.
ZS_VECTOR2 fToWorld(ZS_TRANSFORM3* frame, const ZS_VECTOR2& p)
{
    // A temporary child of frame at p; composing it applies the frame and its whole chain of
    // parents.
    ZS_TRANSFORM3 t;
    t.fSetPosition(p.x, p.y, 0.0f);
    t.parent = frame;
    return t.fCompose().fGetPositionXY();
}
}

ZC_BASESLIDER::ZC_BASESLIDER(int32_t id, ZS_VECTOR2 start, ZS_VECTOR2 end, float acellSize, float hitRadius,
                             float abuttonFactor, float amin, float amax, float astep, float avalue)
    : ZC_GUI_OBJECT(id), buttonFactor(abuttonFactor)
{
    // Range and value are set first because fPlaceTrack ends in fSetRange and fSetValue, which
    // read them; the value is clamped there.
    min = amin;
    max = amax;
    step = astep;
    value = avalue;
    fMakeParts(hitRadius);
    fSetCellSize(fClampToInt(acellSize));
    fPlaceTrack(start, end, acellSize);
    pressed = false;
}

// Example: start (0,0), end (100,0), cell 20: the buttons end at (10,0) and (90,0), the widget
// moves to (50,0), the buttons sit at (-40,0) and (40,0) in its frame, and nearStart and nearEnd
// at (-50,0) and (50,0), the untrimmed ends used by the near-track test.
void ZC_BASESLIDER::fPlaceTrack(const ZS_VECTOR2& start, const ZS_VECTOR2& end, float centreCell)
{
    startPoint = start;
    endPoint = end;
    ZS_VECTOR2 s = start, e = end;
    fCentreOnSegment(&s, &e, centreCell);
    const ZS_VECTOR2 middle = transform->fGetPositionXY();
    nearStart = start - middle;
    nearEnd = end - middle;
    fSetPoints(s.x, s.y, e.x, e.y);
}

// The default track runs from -50 to 50 about the widget's current position, not trimmed by the
// cell, with hit radius 15 and values 0 to 100 in steps of 1.
ZC_BASESLIDER::ZC_BASESLIDER(int32_t id, float acellSize, float abuttonFactor)
    : ZC_GUI_OBJECT(id), startPoint(-50.0f, 0.0f), endPoint(50.0f, 0.0f), buttonFactor(abuttonFactor)
{
    type = GUI_TYPE_SLIDER13;
    nearStart = startPoint;
    nearEnd = endPoint;
    min = 0.0f;
    max = 100.0f;
    step = 1.0f;
    value = 0.0f;
    fMakeParts(15.0f);
    fSetCellSize(fClampToInt(acellSize));
    fSetPoints(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
}

ZC_BASESLIDER::~ZC_BASESLIDER()
{
    delete startZone;
    delete endZone;
    delete thumbZone;
    delete startTransform;
    delete endTransform;
    delete thumbTransform;
    delete valueChanged;
}

// Each part's transform hangs under the widget's, so zones and thumb move with the widget; all
// three zones share one radius.
void ZC_BASESLIDER::fMakeParts(float hitRadius)
{
    ZS_TRANSFORM3** parts[3] = {&startTransform, &endTransform, &thumbTransform};
    ZS_HIT_ZONE** zones[3] = {&startZone, &endZone, &thumbZone};
    for (int i = 0; i < 3; ++i)
    {
        *parts[i] = new ZS_TRANSFORM3;
        (*parts[i])->parent = transform;
        *zones[i] = new ZS_HIT_ZONE;
        (*zones[i])->fSet(ZS_HIT_ZONE::KIND_CIRCLE, *parts[i], hitRadius, 0.0f, 0.0f, 0);
    }
    startState = endState = thumbState = PART_AWAY;
}

void ZC_BASESLIDER::fCentreOnSegment(ZS_VECTOR2* start, ZS_VECTOR2* end, float acellSize)
{
    const ZS_VECTOR2 d = fUnit(*end - *start);
    *start += d * (acellSize / 2.0f);
    *end -= d * (acellSize / 2.0f);
    const ZS_VECTOR2 middle = (*start + *end) / 2.0f;
    transform->position.x = middle.x;
    transform->position.y = middle.y;
    *start -= middle;
    *end -= middle;
}

// inset is how far the thumb sits in from a button centre at either end of the range: cell 20 with
// factor 0.5 gives 10.
void ZC_BASESLIDER::fSetCellSize(int size)
{
    cellSize = float(size);
    inset = cellSize * buttonFactor;
}

void ZC_BASESLIDER::fSetPoints(float sx, float sy, float ex, float ey)
{
    startTransform->fSetPosition(sx, sy, 0.0f);
    endTransform->fSetPosition(ex, ey, 0.0f);
    direction = fUnit(ZS_VECTOR2(ex - sx, ey - sy));
    fSetBox();
    fSetRange(min, max);
}

// Pixels per unit spread the button distance less both insets over the range: buttons 80 apart,
// inset 10, range 0 to 100 give (80 - 20) / 100 = 0.6, so value 50 puts the thumb 10 + 30 = 40
// past the start button. An empty range gives 0, which holds the thumb at the start inset.
void ZC_BASESLIDER::fSetRange(float amin, float amax)
{
    min = amin;
    max = amax;
    const ZS_VECTOR2 v = endTransform->fGetPositionXY() - startTransform->fGetPositionXY();
    const float span = std::fabs(max - min);
    const float perUnit = span != 0.0f ? (v.fLength() - 2.0f * inset) / span : 0.0f;
    const ZS_VECTOR2 u = fUnit(v);
    thumbOffset = u * inset;
    valueStep = u * perUnit;
    fSetValue(value);
}

// Every call fires the value callback when one is set, including the calls made by fSetRange,
// fSetPoints and fSetHitRadius.
void ZC_BASESLIDER::fSetValue(float x)
{
    value = x;
    if (value > max)
        value = max;
    // The lower bound last: with min above max the value ends at min.
    if (value < min)
        value = min;
    const ZS_VECTOR2 at = startTransform->fGetPositionXY() + thumbOffset + valueStep * (value - min);
    thumbTransform->position.x = at.x;
    thumbTransform->position.y = at.y;
    if (valueChanged)
        fInvoke(valueChanged);
}

// The end buttons pass -1 or +1, moving by one step; fSetValue clamps the result.
void ZC_BASESLIDER::fStep(int count)
{
    fSetValue(value + float(count) * step);
}

// An axis-aligned box round the two button centres in the widget's frame, grown by the hit radius;
// in this file only fDrawDebug draws it.
void ZC_BASESLIDER::fSetBox()
{
    const ZS_VECTOR2 s = startTransform->fGetPositionXY(), e = endTransform->fGetPositionXY();
    // Whole pixels held to the int range: the points and the radius may be set by code.
    const int64_t r = fClampToInt(fGetHitRadius());
    boxMin = ZS_POINT(fClampInt64(fClampToInt(std::min(s.x, e.x)) - r),
                      fClampInt64(fClampToInt(std::min(s.y, e.y)) - r));
    boxMax = ZS_POINT(fClampInt64(fClampToInt(std::max(s.x, e.x)) + r),
                      fClampInt64(fClampToInt(std::max(s.y, e.y)) + r));
}

float ZC_BASESLIDER::fGetHitRadius() const
{
    // All three zones take the same radius, so the start zone's stands for them.
    return startZone ? startZone->sizeX : 0.0f;
}

void ZC_BASESLIDER::fSetHitRadius(float radius)
{
    startZone->fSetRadius(radius);
    endZone->fSetRadius(radius);
    thumbZone->fSetRadius(radius);
    fSetBox();
    fSetRange(min, max);
}

float ZC_BASESLIDER::fGetTrackLength() const
{
    // The button distance plus one cell gives back the length the track was given before trimming:
    // 80 + 20 = 100 in the fPlaceTrack example.
    return fDistanceVector2(startTransform->fGetPositionXY(), endTransform->fGetPositionXY()) + cellSize;
}

void ZC_BASESLIDER::fResetInput()
{
    // Drops any hover or press, so a part held before the reset no longer acts on the next
    // release.
    startState = endState = thumbState = PART_AWAY;
    pressed = false;
    type = GUI_TYPE_SLIDER13;
}

void ZC_BASESLIDER::fSetValueChangedCallback(ZS_CALLBACK* record)
{
    // The slider owns the record: the one it replaces is deleted unless it is the same one, and
    // the destructor deletes the last.
    if (valueChanged != record)
        delete valueChanged;
    valueChanged = record;
}

bool ZC_BASESLIDER::fIsPointerNearTrack() const
{
    // Measured where the track is drawn now, so that a slider inside a moved window, or moved
    // after it was made, still answers under the pointer.
    const ZS_VECTOR2 p(fPointerX(), fPointerY());
    const ZS_VECTOR2 s = fToWorld(transform, nearStart), e = fToWorld(transform, nearEnd);
    const float length = fDistanceVector2(s, e);
    // Points whose distances to both ends add up to at most 5% more than the track length lie in a
    // thin ellipse round it. Length 100: 10 px off the middle gives 101.98, near; 25 px off gives
    // 111.8, not. A zero-length track answers only exactly on its point.
    return fDistanceVector2(p, s) + fDistanceVector2(p, e) - length <= 0.05f * length;
}

bool ZC_BASESLIDER::fPartContains(const ZS_HIT_ZONE* zone) const
{
    return zone->fContains(fPointerX(), fPointerY());
}

void ZC_BASESLIDER::fUpdatePartHover(int32_t* state, const ZS_HIT_ZONE* zone)
{
    // One enter or leave per call; the other parts learn at a later move.
    if (event.code != GUI_EVENT_NONE)
        return;
    // A pressed part is left alone here: only away and over change, and leaving clears the pressed
    // flag.
    if (*state == PART_AWAY && fPartContains(zone))
    {
        event.code = GUI_EVENT_ENTER;
        *state = PART_OVER;
    }
    else if (*state == PART_OVER && !fPartContains(zone))
    {
        event.code = GUI_EVENT_LEAVE;
        *state = PART_AWAY;
        pressed = false;
    }
}

ZS_GUI_EVENT* ZC_BASESLIDER::fOnMouseMove()
{
    event.code = GUI_EVENT_NONE;
    active = fIsPointerNearTrack();
    if (active)
    {
        fUpdatePartHover(&startState, startZone);
        fUpdatePartHover(&endState, endZone);
        fUpdatePartHover(&thumbState, thumbZone);
        // A hover change is reported instead of a drag on the same move.
        if (event.code != GUI_EVENT_NONE)
            return &event;
        if (thumbState == PART_PRESSED && pressed)
        {
            fDragThumb();
            return &event;
        }
        return nullptr;
    }
    // Leaving the track while dragging commits the value where the thumb was let go.
    if (thumbState == PART_PRESSED)
    {
        pressed = false;
        thumbState = PART_OVER;
        fSetValue(value);
        return fReport(GUI_EVENT_VALUE_CHANGED);
    }
    return nullptr;
}

ZS_GUI_EVENT* ZC_BASESLIDER::fOnKeyDown()
{
    event.code = GUI_EVENT_NONE;
    // Only the first hovered part in the order start, end, thumb becomes pressed; with none
    // hovered nothing is.
    if (active && fLeftWentDown())
    {
        for (int32_t* state : {&startState, &endState, &thumbState})
        {
            if (*state != PART_OVER)
                continue;
            *state = PART_PRESSED;
            event.code = GUI_EVENT_DOWN;
            pressed = true;
            break;
        }
    }
    // The down callback runs on every key down, whether or not a part was pressed.
    if (callbacks[CB_DOWN])
        fInvoke(callbacks[CB_DOWN]);
    return event.code ? &event : nullptr;
}

ZS_GUI_EVENT* ZC_BASESLIDER::fOnKeyUp()
{
    event.code = GUI_EVENT_NONE;
    if (fLeftWentUp())
    {
        // An end button steps wherever the pointer is at the release.
        if (startState == PART_PRESSED)
        {
            event.code = GUI_EVENT_VALUE_CHANGED;
            fStep(-1);
            pressed = false;
            startState = PART_OVER;
        }
        else if (endState == PART_PRESSED)
        {
            event.code = GUI_EVENT_VALUE_CHANGED;
            fStep(+1);
            pressed = false;
            endState = PART_OVER;
        }
        else if (thumbState == PART_PRESSED)
        {
            pressed = false;
            // Dragging only moved the thumb to the pointer; this puts it at the snapped value and
            // fires the value callback.
            fSetValue(value);
            event.code = GUI_EVENT_VALUE_CHANGED;
            thumbState = PART_OVER;
        }
    }
    // The up callback runs on every key up, whatever was released.
    if (callbacks[CB_UP])
        fInvoke(callbacks[CB_UP]);
    return event.code ? &event : nullptr;
}

void ZC_BASESLIDER::fDragThumb()
{
    event.code = GUI_EVENT_VALUE_CHANGED;
    const ZS_VECTOR2 start = startTransform->fGetPositionXY();
    // The pointer relative to the start button's composed position, while the track vector s stays
    // in the widget's frame.
    const ZS_VECTOR2 p = ZS_VECTOR2(fPointerX(), fPointerY()) - startTransform->fCompose().fGetPositionXY();
    const ZS_VECTOR2 s = endTransform->fGetPositionXY() - start;
    // The length of p's projection on the track.
    float t = p.fLength() * std::cos(fSignedAngleBetween(s, p));
    // Only the lower end is held here; a projection past the end button is caught by the max test
    // below.
    if (t < 0.0f)
        t = 0.0f;
    // The thumb follows the pointer's projection unsnapped; only the value is snapped, and
    // fSetValue on release moves the thumb to it.
    ZS_VECTOR2 thumb = start + direction * t;

    const float perUnit = valueStep.fLength();
    if (perUnit == 0.0f || max == min)
    {
        // No travel or no range: nothing to choose but the start.
        value = min;
        thumb = start + thumbOffset;
    }
    else
    {
        const float distance = fDistanceVector2(thumb, start) - inset;
        // Example: perUnit 0.6, inset 10, min 0, step 5, t 41: distance 31, v = floor(51.67) = 51,
        // and 51 - 51 % 5 = 50. Negative wholes round toward zero: -7 gives -7 - (-2) = -5.
        double v = std::floor(double(distance) / double(perUnit) + double(min));
        // Far outside any range the ends below decide anyway; keep the whole-number
        // arithmetic defined.
        v = std::max(-1.0e9, std::min(1.0e9, v));
        const int64_t whole = int64_t(v);
        // A step set by code may be anything a float holds: its whole part, held as the value is.
        const int64_t wholeStep = std::isnan(step) ? 0 : int64_t(std::max(-1.0e9, std::min(1.0e9, double(step))));
        // A step below one has no whole part to snap to: the value stays unsnapped.
        value = float(wholeStep != 0 ? whole - whole % wholeStep : whole);
        // Within one step of max snaps to max, within one step of min to min: with min 0, max 100,
        // step 5, a value of 96 becomes 100. The min test runs last, so with a step wider than the
        // range every value ends at min.
        if (value > max - step)
        {
            value = max;
            thumb = endTransform->fGetPositionXY() - thumbOffset;
        }
        if (min + step > value)
        {
            value = min;
            thumb = start + thumbOffset;
        }
    }
    thumbTransform->position.x = thumb.x;
    thumbTransform->position.y = thumb.y;
}

// Returns true when this part claims the update: on a press, and on every call while it is held.
// An enter or leave sets the code but returns false, so later parts may still change it. mayEnter
// keeps entries apart: in fUpdate the start button enters only while end and thumb are away, the
// end only while the thumb is.
bool ZC_BASESLIDER::fPollButton(int32_t* state, const ZS_HIT_ZONE* zone, int stepCount, bool mayEnter)
{
    const bool inside = fPartContains(zone);
    if (*state == PART_OVER)
    {
        if (inside && fLeftWentDown())
        {
            event.code = GUI_EVENT_DOWN;
            *state = PART_PRESSED;
            pressed = true;
            return true;
        }
        if (!inside)
        {
            event.code = GUI_EVENT_LEAVE;
            *state = PART_AWAY;
            pressed = false;
        }
    }
    else if (*state == PART_PRESSED)
    {
        // A held part keeps the walk at this slider, with code 0 when nothing happened.
        event.code = GUI_EVENT_NONE;
        if (fLeftWentUp())
        {
            pressed = false;
            *state = PART_OVER;
            // Here a release outside the button takes no step, unlike fOnKeyUp; a stepCount of 0
            // never steps.
            if (inside && stepCount)
            {
                event.code = GUI_EVENT_VALUE_CHANGED;
                fStep(stepCount);
            }
        }
        return true;
    }
    else if (*state == PART_AWAY && inside && mayEnter)
    {
        event.code = GUI_EVENT_ENTER;
        *state = PART_OVER;
    }
    return false;
}

ZS_GUI_EVENT* ZC_BASESLIDER::fUpdate()
{
    event.code = GUI_EVENT_NONE;
    if (!fIsPointerNearTrack())
        return nullptr;
    if (fPollButton(&startState, startZone, -1, endState == PART_AWAY && thumbState == PART_AWAY))
        return &event;
    if (fPollButton(&endState, endZone, +1, thumbState == PART_AWAY))
        return &event;
    // A held thumb is handled here rather than by fPollButton: it drags on each update and commits
    // on release.
    if (thumbState == PART_PRESSED)
    {
        if (pressed)
            fDragThumb();
        if (fLeftWentUp())
        {
            pressed = false;
            thumbState = PART_OVER;
            fSetValue(value);
            event.code = GUI_EVENT_VALUE_CHANGED;
        }
        return &event;
    }
    if (fPollButton(&thumbState, thumbZone, 0, true))
        return &event;
    return event.code ? &event : nullptr;
}

// Cell width for a strip of cells laid side by side; 0 without a texture.
int ZC_BASESLIDER::fCellOf(const ZS_TEXTURE* texture, int cells)
{
    return texture ? texture->size.x / cells : 0;
}

// Size of the box the track takes once turned, p being its thickness across. t is the button
// vector lengthened by a cell, the untrimmed track: level buttons 80 apart with cell 20 give width
// 100 and height p; upright ones width p and height 100.
void ZC_BASESLIDER::fMeasure(float p, float* width, float* height) const
{
    const ZS_VECTOR2 v = endTransform->fGetPositionXY() - startTransform->fGetPositionXY();
    const ZS_VECTOR2 d = fUnit(v);
    const float b = fSignedAngleBetween(d, ZS_VECTOR2(1.0f, 0.0f));
    const ZS_VECTOR2 t = v + d * cellSize;
    *width = std::fabs(t.x) + p * std::fabs(std::sin(b));
    *height = std::fabs(t.y) + p * std::fabs(std::cos(b));
}

// Angle of the track up to 2π: acos of the direction's x when the end's y is greater, else acos of
// the reversed x plus π. Direction (0,1) gives π/2, (0,-1) gives 3π/2, and a level track toward +x
// gives 2π.
float ZC_BASESLIDER::fTrackAngle() const
{
    if (endTransform->position.y > startTransform->position.y)
        return std::acos(direction.x);
    return std::acos(-direction.x) + kPi;
}

void ZC_BASESLIDER::fDrawDebug()
{
    if (!zcRENDER)
        return;
    const struct
    {
        ZS_TRANSFORM3* t;
        ZS_HIT_ZONE* zone;
        int32_t state;
        uint32_t color;
    } parts[] = {{startTransform, startZone, startState, 0xFF0000FFu},
                 {endTransform, endZone, endState, 0xFFFF0000u},
                 {thumbTransform, thumbZone, thumbState, 0xFF00FF00u}};
    for (const auto& part : parts)
    {
        const ZS_VECTOR2 c = part.t->fCompose().fGetPositionXY();
        // a counts whole radians, so the 90 dots scatter round the circle rather than tracing it
        // in order.
        for (int a = 0; a < 90; ++a)
        {
            const float x = c.x + part.zone->sizeX * std::cos(float(a));
            const float y = c.y + part.zone->sizeX * std::sin(float(a));
            zcRENDER->fDrawFilledSquare(fClampToInt(x), fClampToInt(y), part.color, float(part.state + 1));
        }
    }
    const uint32_t red = 0xFFFF0000u;
    zcRENDER->fDrawLine(boxMin.x, boxMin.y, boxMax.x, boxMin.y, red);
    zcRENDER->fDrawLine(boxMax.x, boxMin.y, boxMax.x, boxMax.y, red);
    zcRENDER->fDrawLine(boxMax.x, boxMax.y, boxMin.x, boxMax.y, red);
    zcRENDER->fDrawLine(boxMin.x, boxMax.y, boxMin.x, boxMin.y, red);
}

ZC_QUAD* fMakePiece(ZS_TEXTURE* texture, ZS_TRANSFORM3* parent)
{
    ZC_QUAD* piece = new ZC_QUAD(texture, nullptr);
    piece->fGetTransform()->parent = parent;
    return piece;
}

// Buttons and thumb are built on the part transforms, so they follow the parts as the value moves;
// caps and middle get transforms of their own under the widget, so they can be turned apart from
// it. fDelete first lets the pictures be remade.
void ZS_TRACK_PICTURES::fMake(ZS_TEXTURE* texture, ZS_TRANSFORM3* start, ZS_TRANSFORM3* end, ZS_TRANSFORM3* thumbAt,
                              ZS_TRANSFORM3* widget)
{
    fDelete();
    startButton = new ZC_QUAD(texture, start);
    endButton = new ZC_QUAD(texture, end);
    thumb = new ZC_QUAD(texture, thumbAt);
    startCap = fMakePiece(texture, widget);
    endCap = fMakePiece(texture, widget);
    middle = fMakePiece(texture, widget);
}

void ZS_TRACK_PICTURES::fDelete()
{
    for (ZC_QUAD** q : {&startButton, &endButton, &thumb, &startCap, &endCap, &middle})
    {
        delete *q;
        *q = nullptr;
    }
}

void ZS_TRACK_PICTURES::fShowCells(int cells, int32_t startState, int32_t endState, int32_t thumbState)
{
    if (!fExists())
        return;
    // One row of cells: the start button takes cells from 0 by its state, the end button from 3,
    // the thumb from 6, the caps 9 and 11; the middle's cell is not set here.
    startButton->fSetFrame(cells, 1, startState, false);
    endButton->fSetFrame(cells, 1, endState + 3, false);
    thumb->fSetFrame(cells, 1, thumbState + 6, false);
    startCap->fSetFrame(cells, 1, 9, false);
    endCap->fSetFrame(cells, 1, 11, false);
}

void ZS_TRACK_PICTURES::fTurn(float a, float quarter)
{
    for (ZC_QUAD* q : {startButton, endButton, thumb, startCap, endCap})
        q->fGetTransform()->fSetRotationZ(a);
    // The middle piece is turned a quarter back from the rest.
    middle->fGetTransform()->fSetRotationZ(a - quarter);
}

void ZS_TRACK_PICTURES::fSetTexture(ZS_TEXTURE* texture)
{
    for (ZC_QUAD* q : {startButton, endButton, thumb, startCap, endCap, middle})
        if (q)
            q->fSetTexture(texture);
}

void ZS_TRACK_PICTURES::fDrawTrack()
{
    for (ZC_QUAD* q : {startCap, endCap, middle})
        if (q)
            q->fDrawInWorld();
}

void ZS_TRACK_PICTURES::fDrawParts()
{
    for (ZC_QUAD* q : {startButton, endButton, thumb})
        if (q)
            q->fDrawInWorld();
}

// Fails without ID, TEXTURE, START or END, or when START, END or a given RADIUS cannot be read
// within the pixel limit; the other numbers are optional and never fail the read.
bool fReadSliderArgs(pugi::xml_node element, ZS_SLIDER_ARGS* args)
{
    if (!fHasAttributes(element, {"ID", "TEXTURE", "START", "END"}))
        return false;
    args->id = fReadWidgetId(element);
    args->texture = element.attribute("TEXTURE").value();
    // The slider's box is worked in whole pixels: ends or a radius beyond any screen make none.
    float ends[2][2];
    if (!fReadPixelList("START", element.attribute("START").value(), 2, ends[0]) ||
        !fReadPixelList("END", element.attribute("END").value(), 2, ends[1]))
        return false;
    args->start.fSet(ends[0][0], ends[0][1]);
    args->end.fSet(ends[1][0], ends[1][1]);
    pugi::xml_attribute radius = element.attribute("RADIUS");
    if (radius && !fReadFloatAttribute(radius, -kPixelLimit, kPixelLimit, &args->radius))
        return false;
    // Values are snapped in whole numbers while dragging: a range, a step or a value beyond
    // kMaxValue (or not a number) keeps its default.
    const struct
    {
        const char* name;
        float* into;
        float limit;
    } numbers[] = {{"BTN_DISTANCE", &args->buttonFactor, kPixelLimit},
                   {"MIN", &args->min, kMaxValue},
                   {"MAX", &args->max, kMaxValue},
                   {"STEP", &args->step, kMaxValue},
                   {"VALUE", &args->value, kMaxValue}};
    for (const auto& n : numbers)
        if (pugi::xml_attribute a = element.attribute(n.name))
            fReadFloatAttribute(a, -n.limit, n.limit, n.into);
    return true;
}
}
