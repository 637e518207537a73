/*
 * Two kinds of image button. ZC_GUI_BUTTON5 shows one frame of a five-frame strip, picked by its
 * state, and reacts to separate mouse-move, key-down and key-up calls. ZC_GUI_BUTTON2 shows a
 * two-frame strip and is polled through fUpdate. Each builds its quad and a rectangular hit zone
 * on the widget's transform just once, guarded by loaded. That happens either from a texture given
 * to the constructor or later in fRestoreResources from the stored texture name. Handlers fire the
 * matching callback before passing the event code to fReport, and two builders make either button
 * from an XML element carrying ID and TEXTURE.
 */
#include "engine/gui/ZC_GUI_BUTTON.h"

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/gui/ZS_HIT_ZONE.h"
#include "engine/render/ZC_QUAD.h"
#include "engine/render/ZS_TEXTURE.h"

namespace ZOR
{
namespace
{
// Key index handed to fIsKeyPressed and fIsKeyReleased for the key that presses buttons and boxes
// here.
const int kLeftButton = 1;
}

ZC_GUI_BUTTON5::ZC_GUI_BUTTON5(int32_t id, const std::string& name) : ZC_GUI_OBJECT(id), textureName(name)
{
    type = GUI_TYPE_BUTTON;
    (void)reserved;
}

ZC_GUI_BUTTON5::ZC_GUI_BUTTON5(int32_t id) : ZC_GUI_BUTTON5(id, std::string()) {}

ZC_GUI_BUTTON5::ZC_GUI_BUTTON5(int32_t id, ZS_TEXTURE* texture) : ZC_GUI_BUTTON5(id, std::string())
{
    fCreateSprite(texture);
}

ZC_GUI_BUTTON5::~ZC_GUI_BUTTON5()
{
    delete sprite;
    delete hitZone;
}

void ZC_GUI_BUTTON5::fCreateSprite(ZS_TEXTURE* texture)
{
    // One-shot: a second call keeps the first quad and zone, so a new texture only reaches the
    // sprite through fPutTexture.
    if (loaded)
        return;
    loaded = true;
    sprite = new ZC_QUAD(texture, transform);
    // The quad starts at the texture's size and a fifth of it is one strip frame, e.g. a
    // 400-pixel-wide texture gives an 80-pixel frame at full height.
    const float frameWidth = sprite->fGetWidth() * 0.2f;
    const float frameHeight = sprite->fGetHeight();
    delete hitZone;
    hitZone = new ZS_HIT_ZONE;
    // The zone keeps the untruncated frame width.
    hitZone->fSet(ZS_HIT_ZONE::KIND_RECT, transform, frameWidth, frameHeight, 0.0f, 0);
    sprite->fSetSize(fClampToInt(frameWidth), fClampToInt(frameHeight));
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fShowFrame();
}

void ZC_GUI_BUTTON5::fShowFrame()
{
    // The state doubles as the frame index in the five-column, one-row strip; before a sprite
    // exists nothing is shown.
    if (sprite)
        sprite->fSetFrame(5, 1, state, false);
}

bool ZC_GUI_BUTTON5::fPointerInside() const
{
    // Without a zone the pointer is never inside, so the button never enters hover.
    return hitZone && hitZone->fContains(fPointerX(), fPointerY());
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::fOnMouseMove()
{
    event.code = GUI_EVENT_NONE;
    if (fPointerInside())
    {
        // Only a NORMAL button enters hover; a moving pointer inside changes nothing in any other
        // state.
        if (state == STATE_NORMAL)
        {
            state = STATE_HOVER;
            fFireCallback(CB_ENTER);
            event.code = GUI_EVENT_ENTER;
            active = true;
        }
    }
    else if (state == STATE_HOVER || state == STATE_PRESSED)
    {
        // Leaving disarms a press, so a key-up outside never clicks; a DISABLED or EXTRA button
        // keeps its state when the pointer leaves.
        state = STATE_NORMAL;
        pressed = false;
        fFireCallback(CB_LEAVE);
        event.code = GUI_EVENT_LEAVE;
        active = false;
    }
    fShowFrame();
    return fReport(event.code);
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::fOnKeyDown()
{
    event.code = GUI_EVENT_NONE;
    // A press arms only after a move brought the button to hover and while the left key reads
    // pressed.
    if (active && state == STATE_HOVER && fIsKeyPressed(kLeftButton))
    {
        pressed = true;
        state = STATE_PRESSED;
        fFireCallback(CB_DOWN);
        event.code = GUI_EVENT_DOWN;
    }
    fShowFrame();
    return fReport(event.code);
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::fOnKeyUp()
{
    event.code = GUI_EVENT_NONE;
    // An unarmed button returns null straight away, without calling fReport.
    if (!active || state != STATE_PRESSED || !pressed)
        return nullptr;
    // Another key going up leaves the press armed.
    if (!fIsKeyReleased(kLeftButton))
        return nullptr;
    pressed = false;
    state = STATE_NORMAL;
    fShowFrame();
    // Still over the button: hovering again, though frame 0 shows until the next input.
    if (fPointerInside())
        state = STATE_HOVER;
    fFireCallback(CB_UP);
    // The click is reported even if the pointer has left since; leaving through fOnMouseMove would
    // already have disarmed it.
    return fReport(GUI_EVENT_CLICK);
}

void ZC_GUI_BUTTON5::fDraw()
{
    if (sprite)
        sprite->fDrawInWorld();
}

float ZC_GUI_BUTTON5::fGetWidth()
{
    return sprite ? sprite->fGetWidth() : 0.0f;
}

float ZC_GUI_BUTTON5::fGetHeight()
{
    return sprite ? sprite->fGetHeight() : 0.0f;
}

void ZC_GUI_BUTTON5::fRestoreResources()
{
    // The first call builds the sprite from the fetched texture; later calls only put the texture
    // back into the existing quad.
    ZS_TEXTURE* texture = fFetchTexture(textureName);
    if (!loaded)
        fCreateSprite(texture);
    else
        fPutTexture(sprite, texture);
}

void ZC_GUI_BUTTON5::fReleaseResources()
{
    // A sprite on the default texture keeps it.
    if (sprite && sprite->texture != fDefaultTexture())
        fTakeBackTexture(sprite);
}

void ZC_GUI_BUTTON5::fEnableButton()
{
    // Only the state and frame change; active and pressed keep their values.
    state = STATE_NORMAL;
    fShowFrame();
}

void ZC_GUI_BUTTON5::fDisableButton()
{
    state = STATE_DISABLED;
    fShowFrame();
}

void ZC_GUI_BUTTON5::fSetExtraLook()
{
    state = STATE_EXTRA;
    fShowFrame();
}

ZC_GUI_BUTTON2::ZC_GUI_BUTTON2(int32_t id, const std::string& name) : ZC_GUI_OBJECT(id), textureName(name)
{
    type = GUI_TYPE_BUTTON;
}

ZC_GUI_BUTTON2::ZC_GUI_BUTTON2(int32_t id, ZS_TEXTURE* texture) : ZC_GUI_BUTTON2(id, std::string())
{
    fCreateSprite(texture);
}

ZC_GUI_BUTTON2::~ZC_GUI_BUTTON2()
{
    delete sprite;
    delete hitZone;
}

void ZC_GUI_BUTTON2::fCreateSprite(ZS_TEXTURE* texture)
{
    if (loaded)
        return;
    loaded = true;
    sprite = new ZC_QUAD(texture, transform);
    // Without a texture the quad keeps the size it was made with; otherwise it shows half the
    // width, one of the two frames.
    if (texture)
        sprite->fSetSize(texture->size.x / 2, texture->size.y);
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    // Frame 0 is the idle picture, frame 1 the pressed one set in fUpdate.
    sprite->fSetFrame(2, 1, 0, false);
    delete hitZone;
    hitZone = new ZS_HIT_ZONE;
    // Taken after resizing, so the zone covers one frame.
    hitZone->fSet(ZS_HIT_ZONE::KIND_RECT, transform, sprite->fGetWidth(), sprite->fGetHeight(), 0.0f, 0);
}

ZS_GUI_EVENT* ZC_GUI_BUTTON2::fUpdate()
{
    event.code = GUI_EVENT_NONE;
    if (!hitZone)
        return nullptr;
    const bool inside = hitZone->fContains(fPointerX(), fPointerY());
    // State 0 is idle and 2 pressed; a press needs the pointer inside and the key pressed in the
    // same update.
    if (state == 0)
    {
        if (inside && fIsKeyPressed(kLeftButton))
        {
            state = 2;
            fFireCallback(CB_DOWN);
            sprite->fSetFrame(2, 1, 1, false);
            return fReport(GUI_EVENT_DOWN);
        }
    }
    else if (state == 2 && (!inside || fIsKeyReleased(kLeftButton)))
    {
        // Leaving the pressed button counts as a click at once.
        state = 0;
        fFireCallback(CB_UP);
        sprite->fSetFrame(2, 1, 0, false);
        return fReport(GUI_EVENT_CLICK);
    }
    return nullptr;
}

void ZC_GUI_BUTTON2::fDraw()
{
    if (sprite)
        sprite->fDrawInWorld();
}

float ZC_GUI_BUTTON2::fGetWidth()
{
    return sprite ? sprite->fGetWidth() : 0.0f;
}

float ZC_GUI_BUTTON2::fGetHeight()
{
    return sprite ? sprite->fGetHeight() : 0.0f;
}

void ZC_GUI_BUTTON2::fRestoreResources()
{
    ZS_TEXTURE* texture = fFetchTexture(textureName);
    if (!loaded)
        fCreateSprite(texture);
    else
        fPutTexture(sprite, texture);
}

void ZC_GUI_BUTTON2::fReleaseResources()
{
    // The default texture is handed back too, unlike in ZC_GUI_BUTTON5.
    if (sprite)
        fTakeBackTexture(sprite);
}

ZC_GUI_OBJECT* fCreateGuiButton5FromXml(pugi::xml_node element)
{
    // A missing ID or TEXTURE makes the builder return null and create nothing.
    if (!fHasAttributes(element, {"ID", "TEXTURE"}))
        return nullptr;
    ZC_GUI_BUTTON5* button = new ZC_GUI_BUTTON5(fReadWidgetId(element), element.attribute("TEXTURE").value());
    fReadWidgetCommonAttributes(button, element);
    // ENABLE false also clears the widget flag in the common part, so the walks skip the button
    // until something sets that flag again; enabling the button alone does not.
    pugi::xml_attribute enable = element.attribute("ENABLE");
    if (enable && !enable.as_bool())
        button->fDisableButton();
    return button;
}

ZC_GUI_OBJECT* fCreateGuiButton2FromXml(pugi::xml_node element)
{
    if (!fHasAttributes(element, {"ID", "TEXTURE"}))
        return nullptr;
    ZC_GUI_BUTTON2* button = new ZC_GUI_BUTTON2(fReadWidgetId(element), element.attribute("TEXTURE").value());
    fReadWidgetCommonAttributes(button, element);
    return button;
}
}
