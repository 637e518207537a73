/*
 * Provides two widgets, a button and a toggle, each drawing its states from a strip of five equal
 * frames across one texture. Each fUpdate tests the mouse position against the widget's hit zone
 * and reads left- and right-button edges from the global input. It then steps a state machine
 * whose state is also the frame shown. Callbacks fire on enter, leave and press, and on a release
 * that ends a press. fUpdate answers SIMPLE_BUTTON_RELEASED on the frame a held button goes up.
 * fInit must run before fUpdate and frees any earlier parts first.
 */
#include "engine/gui/ZC_SIMPLE_BUTTON.h"

#include "engine/core/ZC_INPUT.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/gui/ZS_HIT_ZONE.h"
#include "engine/render/ZC_QUAD.h"

namespace ZOR
{
namespace
{
const int kLeft = 1;
const int kRight = 2;
const int kFrames = 5;
const int kCentre = 4;

bool fPointerIn(const ZS_HIT_ZONE* zone)
{
    // False without a zone or a mouse position.
    return zone && zcMOUSE_POSITION && zone->fContains(float(zcMOUSE_POSITION->x), float(zcMOUSE_POSITION->y));
}

bool fWentDown(int key)
{
    return zcINPUT && zcINPUT->fIsKeyPressed(key);
}

bool fWentUp(int key)
{
    return zcINPUT && zcINPUT->fIsKeyReleased(key);
}

void fFire(ZS_CALLBACK* record)
{
    if (record)
        fInvoke(record);
}
}

// fFree deletes the transform only if it was made here, so a caller's transform outlives
// re-initialisation.
void ZC_SIMPLE_BUTTON::fInit(ZS_TEXTURE* texture, ZS_TRANSFORM3* atransform, int32_t kind, float width, float height)
{
    fFree();
    ownsTransform = false;
    fInitParts(texture, atransform, kind, width, height);
}

void ZC_SIMPLE_BUTTON::fInitParts(ZS_TEXTURE* texture, ZS_TRANSFORM3* atransform, int32_t kind, float width,
                                  float height)
{
    state = 0;
    transform = atransform;
    if (!transform)
    {
        transform = new ZS_TRANSFORM3;
        ownsTransform = true;
    }
    picture = new ZC_QUAD(texture, transform);
    // A circle given only a width is as tall as it is wide.
    if (kind == ZS_HIT_ZONE::KIND_CIRCLE && height == 0.0f)
        height = width;
    // A width of 0 takes one frame of the strip: a texture 320 wide gives 64.
    const float w = width != 0.0f ? width : picture->fGetWidth() / float(kFrames);
    const float h = height != 0.0f ? height : picture->fGetHeight();
    zone = new ZS_HIT_ZONE;
    zone->fSet(kind, transform, w, h, 0.0f, 0);
    // A circle's width is its diameter.
    if (kind == ZS_HIT_ZONE::KIND_CIRCLE)
        zone->fSetRadius(w / 2.0f);
    // Every init clears the callbacks, so they must be set after fInit.
    onEnter = onLeave = onDown = onLeftClick = onRightClick = nullptr;
    picture->fSetSize(fClampToInt(w), fClampToInt(h));
    picture->fSetHotSpot(kCentre, 0.0f, 0.0f);
    fShowFrame(state);
    leftHeld = rightHeld = false;
}

void ZC_SIMPLE_BUTTON::fShowFrame(int32_t frame)
{
    if (picture)
        picture->fSetFrame(kFrames, 1, frame, false);
}

// States 0, 1 and 2 are out, over and pressed. Entering and pressing in the same frame goes
// straight to pressed and answers 2.
int ZC_SIMPLE_BUTTON::fUpdate()
{
    const bool inside = fPointerIn(zone);
    switch (state)
    {
    case 0:
        if (inside)
        {
            state = 1;
            fFire(onEnter);
            if (fWentDown(kLeft))
            {
                state = 2;
                leftHeld = true;
                fFire(onDown);
                return 2;
            }
        }
        return state;
    case 1:
        if (!inside)
        {
            state = 0;
            leftHeld = rightHeld = false;
            fFire(onLeave);
        }
        else
        {
            if (fWentDown(kLeft))
            {
                leftHeld = true;
                state = 2;
                fFire(onDown);
            }
            if (fWentDown(kRight))
            {
                rightHeld = true;
                state = 2;
                fFire(onDown);
            }
        }
        fShowFrame(state);
        return 0;
    case 2:
        // Leaving while pressed drops both held buttons, so the checks below fail and no click
        // fires for a later release.
        if (!inside)
        {
            state = 0;
            leftHeld = rightHeld = false;
            fFire(onLeave);
        }
        // A click is counted when the last held button goes up.
        if (leftHeld && fWentUp(kLeft))
        {
            leftHeld = false;
            state = 1;
            fShowFrame(1);
            // A release while the other button is still held answers released but fires no click.
            if (!rightHeld)
                fFire(onLeftClick);
            return SIMPLE_BUTTON_RELEASED;
        }
        if (rightHeld && fWentUp(kRight))
        {
            rightHeld = false;
            state = 1;
            fShowFrame(1);
            if (!leftHeld)
                fFire(onRightClick);
            return SIMPLE_BUTTON_RELEASED;
        }
        fShowFrame(state);
        return 0;
    case 3:
    // These states ignore input and keep their frame until fReset.
    case 4:
        return 0;
    default:
        fShowFrame(state);
        return 0;
    }
}

void ZC_SIMPLE_BUTTON::fReset()
{
    state = 0;
    fShowFrame(0);
}

ZS_TEXTURE* ZC_SIMPLE_BUTTON::fGetTexture() const
{
    return picture ? picture->fGetTexture() : nullptr;
}

// Leaves every pointer null, so a repeated call deletes nothing twice.
void ZC_SIMPLE_BUTTON::fFree()
{
    delete picture;
    picture = nullptr;
    delete zone;
    zone = nullptr;
    if (ownsTransform)
        delete transform;
    transform = nullptr;
    ownsTransform = false;
}

// The toggle always makes its own transform, which fFree deletes.
void ZC_SIMPLE_TOGGLE::fInit(ZS_TEXTURE* texture)
{
    fFree();
    state = STATE_NORMAL;
    transform = new ZS_TRANSFORM3;
    picture = new ZC_QUAD(texture, transform);
    const float w = picture->fGetWidth() / float(kFrames), h = picture->fGetHeight();
    zone = new ZS_HIT_ZONE;
    zone->fSet(ZS_HIT_ZONE::KIND_RECT, transform, w, h, 0.0f, 0);
    onEnter = onLeave = onDown = onLeftClick = onRightClick = nullptr;
    picture->fSetSize(fClampToInt(w), fClampToInt(h));
    picture->fSetHotSpot(kCentre, 0.0f, 0.0f);
    fShowFrame(0);
    pointerOverChecked = leftHeld = rightHeld = false;
}

void ZC_SIMPLE_TOGGLE::fFree()
{
    delete picture;
    picture = nullptr;
    delete zone;
    zone = nullptr;
    delete transform;
    transform = nullptr;
}

void ZC_SIMPLE_TOGGLE::fShowFrame(int32_t frame)
{
    if (picture)
        picture->fSetFrame(kFrames, 1, frame, false);
}

// Shared by the over and pressed states. Leaving returns to normal and drops both held buttons, so
// leaving during a press cancels it without a click.
int ZC_SIMPLE_TOGGLE::fHover(bool inside)
{
    if (!inside)
    {
        state = STATE_NORMAL;
        leftHeld = rightHeld = false;
        fFire(onLeave);
    }
    else
    {
        if (fWentDown(kLeft))
        {
            leftHeld = true;
            state = STATE_PRESSED;
            fFire(onDown);
        }
        if (fWentDown(kRight))
        {
            rightHeld = true;
            state = STATE_PRESSED;
            fFire(onDown);
        }
    }
    fShowFrame(state);
    return 0;
}

int ZC_SIMPLE_TOGGLE::fUpdate()
{
    const bool inside = fPointerIn(zone);
    switch (state)
    {
    case STATE_NORMAL:
        if (inside)
        {
            state = STATE_OVER;
            fFire(onEnter);
            fShowFrame(STATE_OVER);
        }
        return 0;
    case STATE_OVER:
        return fHover(inside);
    // A release of a button held since the press checks the toggle.
    case STATE_PRESSED:
        if (leftHeld && fWentUp(kLeft))
        {
            leftHeld = false;
            state = STATE_CHECKED;
            fShowFrame(STATE_CHECKED);
            if (!rightHeld)
                fFire(onLeftClick);
            return SIMPLE_BUTTON_RELEASED;
        }
        if (rightHeld && fWentUp(kRight))
        {
            rightHeld = false;
            state = STATE_CHECKED;
            fShowFrame(STATE_CHECKED);
            if (!leftHeld)
                fFire(onRightClick);
            return SIMPLE_BUTTON_RELEASED;
        }
        return fHover(inside);
    // Releasing a button pressed while checked unchecks the toggle back to over and fires its
    // click. Leaving keeps the check but drops held buttons, so a release outside does nothing.
    case STATE_CHECKED:
        if (leftHeld && fWentUp(kLeft))
        {
            leftHeld = false;
            if (rightHeld)
                return SIMPLE_BUTTON_RELEASED;
            state = STATE_OVER;
            fShowFrame(STATE_OVER);
            fFire(onLeftClick);
            return SIMPLE_BUTTON_RELEASED;
        }
        if (rightHeld && fWentUp(kRight))
        {
            rightHeld = false;
            if (leftHeld)
                return SIMPLE_BUTTON_RELEASED;
            state = STATE_OVER;
            fShowFrame(STATE_OVER);
            fFire(onRightClick);
            return SIMPLE_BUTTON_RELEASED;
        }
        if (inside)
        {
            pointerOverChecked = true;
            if (fWentDown(kLeft))
            {
                leftHeld = true;
                fFire(onDown);
            }
            if (fWentDown(kRight))
            {
                rightHeld = true;
                fFire(onDown);
            }
        }
        else
            pointerOverChecked = leftHeld = rightHeld = false;
        return 0;
    case STATE_FROZEN:
        return 0;
    default:
        fShowFrame(state);
        return 0;
    }
}

void ZC_SIMPLE_TOGGLE::fDraw()
{
    if (!picture)
        return;
    if (state == STATE_CHECKED)
    {
        // The hover look underneath, the check mark on top.
        const int32_t under = !pointerOverChecked ? 0 : (leftHeld || rightHeld) ? 2 : 1;
        fShowFrame(under);
        picture->fDraw();
        // Restored, so the second draw below puts the check frame over the hover frame.
        fShowFrame(STATE_CHECKED);
    }
    picture->fDraw();
}
}
