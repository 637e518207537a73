/*
 * An image widget: one quad on the widget's transform with a rectangular hit zone of the quad's
 * size. It reports DOWN or CLICK for a key-down or key-up inside, and never anything from fUpdate.
 * The quad is built once, from a given texture or from textureName in fRestoreResources, and takes
 * a size and hot spot asked for before it existed. fSetTexture swaps the picture by handing back
 * the old texture and rebuilding quad and zone under the new name.
 */
#include "engine/gui/ZC_GUI_IMAGE.h"

#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/gui/ZS_HIT_ZONE.h"
#include "engine/render/ZC_QUAD.h"

namespace ZOR
{
ZC_GUI_IMAGE::ZC_GUI_IMAGE(int32_t id, const std::string& name) : ZC_GUI_OBJECT(id), textureName(name)
{
    type = GUI_TYPE_IMAGE;
}

ZC_GUI_IMAGE::ZC_GUI_IMAGE(int32_t id, ZS_TEXTURE* texture) : ZC_GUI_IMAGE(id, std::string())
{
    fCreateSprite(texture);
}

ZC_GUI_IMAGE::~ZC_GUI_IMAGE()
{
    delete hitZone;
    delete sprite;
}

void ZC_GUI_IMAGE::fCreateSprite(ZS_TEXTURE* texture)
{
    if (loaded)
        return;
    loaded = true;
    delete sprite;
    sprite = new ZC_QUAD(texture, transform);
    // A pending size is used once; a later rebuild by fSetTexture keeps the new texture's own
    // size.
    if (hasPendingSize)
    {
        hasPendingSize = false;
        sprite->fSetSize(pendingSize.x, pendingSize.y);
    }
    delete hitZone;
    hitZone = new ZS_HIT_ZONE;
    // Taken after any resize, so the zone matches the picture.
    hitZone->fSet(ZS_HIT_ZONE::KIND_RECT, transform, sprite->fGetWidth(), sprite->fGetHeight(), 0.0f, 0);
    sprite->fSetHotSpot(hotSpotNumber, 0.0f, 0.0f);
}

ZS_GUI_EVENT* ZC_GUI_IMAGE::fUpdate()
{
    // Reporting the held code in every frame would stop the update walk here, frame after
    // frame: a caret after the image would stop blinking, a switch would stop sliding, and a
    // holder reading the walk would act on one click again and again.
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_IMAGE::fReportIfInside(int32_t code)
{
    if (!hitZone)
        return nullptr;
    // Outside the zone fReport still gets NONE; without a zone the result is null and fReport is
    // skipped.
    return fReport(hitZone->fContains(fPointerX(), fPointerY()) ? code : GUI_EVENT_NONE);
}

ZS_GUI_EVENT* ZC_GUI_IMAGE::fOnKeyDown()
{
    return fReportIfInside(GUI_EVENT_DOWN);
}

ZS_GUI_EVENT* ZC_GUI_IMAGE::fOnKeyUp()
{
    return fReportIfInside(GUI_EVENT_CLICK);
}

void ZC_GUI_IMAGE::fDraw()
{
    if (sprite)
        sprite->fDrawInWorld();
}

void ZC_GUI_IMAGE::fSetSize(int32_t width, int32_t height)
{
    // After creation only the picture is resized; the zone keeps the size it was made with.
    if (sprite)
    {
        sprite->fSetSize(width, height);
        return;
    }
    hasPendingSize = true;
    pendingSize = ZS_POINT(width, height);
}

float ZC_GUI_IMAGE::fGetWidth()
{
    return sprite ? sprite->fGetWidth() : 0.0f;
}

float ZC_GUI_IMAGE::fGetHeight()
{
    return sprite ? sprite->fGetHeight() : 0.0f;
}

void ZC_GUI_IMAGE::fRestoreResources()
{
    ZS_TEXTURE* texture = fFetchTexture(textureName);
    if (loaded)
        fPutTexture(sprite, texture);
    else
        fCreateSprite(texture);
}

void ZC_GUI_IMAGE::fReleaseResources()
{
    if (sprite)
        fTakeBackTexture(sprite);
}

void ZC_GUI_IMAGE::fSetTexture(const std::string& name)
{
    // With no sprite only the name changes, and the next fRestoreResources builds with it.
    if (!sprite)
    {
        textureName = name;
        return;
    }
    // Clearing loaded makes fRestoreResources rebuild through fCreateSprite, which deletes the old
    // quad and zone.
    loaded = false;
    fReleaseResources();
    textureName = name;
    fRestoreResources();
}

int ZC_GUI_IMAGE::fInitFromTexture(ZS_TEXTURE* texture)
{
    // Returns -1 with no sprite, otherwise the quad's own result.
    if (!sprite)
        return -1;
    return sprite->fInitFromTexture(texture, transform);
}

ZC_GUI_OBJECT* fCreateGuiImageFromXml(pugi::xml_node element)
{
    if (!fHasAttributes(element, {"ID", "TEXTURE"}))
        return nullptr;
    ZC_GUI_IMAGE* image = new ZC_GUI_IMAGE(fReadWidgetId(element), element.attribute("TEXTURE").value());
    // An absent HOT_SPOT keeps hotSpotNumber as it was; the value reaches the quad when
    // fCreateSprite runs.
    if (pugi::xml_attribute hotSpot = element.attribute("HOT_SPOT"))
        image->fSetHotSpot(fParseHotSpot(hotSpot.value()));
    fReadWidgetCommonAttributes(image, element);
    return image;
}
}
