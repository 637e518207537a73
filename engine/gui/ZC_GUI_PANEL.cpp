/*
 * Panels that can be hovered, pressed, clicked and dragged. ZC_GUI_PANEL_BASE keeps hover, active,
 * dragging and the grab offset, and its event handlers depend on their order. A mouse move sets
 * hover; a left press over the panel starts a drag; later moves place the panel under the pointer;
 * any left release ends the drag. ZC_GUI_PANEL draws one textured quad. ZC_GUI_PANEL9 lays nine
 * quads around a stretched centre, held to a minimum size set by its corners. Both create their
 * quads once, on the first fRestoreResources or texture-taking constructor, and later restores
 * only swap textures.
 */
#include "engine/gui/ZC_GUI_PANEL.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/render/ZC_QUAD.h"
#include "engine/render/ZS_RENDER_STATE.h"

namespace ZOR
{
namespace
{
// The only key code whose press and release the panels react to.
const int kLeftButton = 1;
}

// ---------------------------------------------------------------- ZC_GUI_PANEL_BASE

ZC_GUI_PANEL_BASE::ZC_GUI_PANEL_BASE(int32_t id, bool amovable) : ZC_GUI_OBJECT(id), movable(amovable)
{
}

// The base owns its hit zone and its grab callback record.
ZC_GUI_PANEL_BASE::~ZC_GUI_PANEL_BASE()
{
    delete hitZone;
    delete grab;
}

// Takes ownership of record. The old record is freed unless it is the same pointer, so passing the
// current one again keeps it alive; null clears the callback.
void ZC_GUI_PANEL_BASE::fSetGrabCallback(ZS_CALLBACK* record)
{
    if (grab != record)
        delete grab;
    grab = record;
}

// ENTER and LEAVE fire only when hover changes, not on every move inside. A dragging move reports
// DRAG even if it also entered or left. Without a hit zone the panel never hovers, so it can never
// be pressed. The panel is placed at the pointer minus the grab offset: grabbed at (30, 10) from
// its position, with the pointer moving to (200, 90), the panel goes to (170, 80).
ZS_GUI_EVENT* ZC_GUI_PANEL_BASE::fOnMouseMove()
{
    int32_t code = GUI_EVENT_NONE;
    const float x = fPointerX(), y = fPointerY();
    const bool inside = hitZone && hitZone->fContains(x, y);
    if (inside && !hover)
    {
        fFireCallback(CB_ENTER);
        code = GUI_EVENT_ENTER;
        hover = true;
    }
    else if (!inside && hover)
    {
        fFireCallback(CB_LEAVE);
        code = GUI_EVENT_LEAVE;
        hover = false;
    }
    if (dragging && movable)
    {
        fSetPosition(x - float(grabX), y - float(grabY), 0.0f);
        if (grab)
            fInvoke(grab, this);
        code = GUI_EVENT_DRAG;
    }
    return fReport(code);
}

// A press away from the panel clears active, so a release over it later is not taken as a click.
ZS_GUI_EVENT* ZC_GUI_PANEL_BASE::fOnKeyDown()
{
    if (!fIsKeyPressed(kLeftButton))
        return fReport(GUI_EVENT_NONE);
    if (!hover)
    {
        active = false;
        return fReport(GUI_EVENT_NONE);
    }
    // Set on non-movable panels too: it only decides whether moves drag.
    dragging = true;
    active = true;
    const ZS_VECTOR2 at = transform->fGetPositionXY();
    // A panel placed beyond any screen is grabbed at its centre.
    grabX = grabY = 0;
    fToPixel(fPointerX() - at.x, &grabX);
    fToPixel(fPointerY() - at.y, &grabY);
    fFireCallback(CB_DOWN);
    return fReport(GUI_EVENT_DOWN);
}

// A click needs a press and a release both over the panel; active is left as it was.
ZS_GUI_EVENT* ZC_GUI_PANEL_BASE::fOnKeyUp()
{
    if (!fIsKeyReleased(kLeftButton))
        return fReport(GUI_EVENT_NONE);
    // A release anywhere ends the drag: a panel that slipped from under a fast pointer must not
    // go on following it with the button up. Only a release over the panel is a click.
    dragging = false;
    if (!hover || !active)
        return fReport(GUI_EVENT_NONE);
    fFireCallback(CB_UP);
    return fReport(GUI_EVENT_CLICK);
}

// ---------------------------------------------------------------- ZC_GUI_PANEL

ZC_GUI_PANEL::ZC_GUI_PANEL(int32_t id, const char* atextureName)
    : ZC_GUI_PANEL_BASE(id, true), textureName(atextureName ? atextureName : "")
{
    type = GUI_TYPE_PANEL;
}

// No sprite and no hit zone exist until fCreateSprite runs, so until then the panel draws nothing
// and cannot be hovered.
ZC_GUI_PANEL::ZC_GUI_PANEL(int32_t id) : ZC_GUI_PANEL(id, "")
{
}

ZC_GUI_PANEL::ZC_GUI_PANEL(int32_t id, ZS_TEXTURE* texture) : ZC_GUI_PANEL(id, "")
{
    fCreateSprite(texture);
}

ZC_GUI_PANEL::~ZC_GUI_PANEL()
{
    delete sprite;
}

// Runs once, guarded by loaded. The panel takes the sprite's size, so a width or height set
// earlier is overwritten here. The hit zone is a rectangle of that size on the panel's own
// transform.
void ZC_GUI_PANEL::fCreateSprite(ZS_TEXTURE* texture)
{
    if (loaded)
        return;
    loaded = true;
    sprite = new ZC_QUAD(texture, transform);
    sprite->fSetHotSpot(4, 0.0f, 0.0f);
    width = fClampToInt(sprite->fGetWidth());
    height = fClampToInt(sprite->fGetHeight());
    hitZone = new ZS_HIT_ZONE;
    hitZone->fSet(ZS_HIT_ZONE::KIND_RECT, transform, float(width), float(height), 0.0f, 0);
}

void ZC_GUI_PANEL::fDraw()
{
    if (sprite)
        sprite->fDrawInWorld();
}

// Keeps width, the sprite and the hit zone in step. The hot spot is set again after resizing, as
// fCreateSprite does after sizing.
void ZC_GUI_PANEL::fSetSize(int32_t w, int32_t h)
{
    width = w;
    height = h;
    if (sprite)
    {
        sprite->fSetSize(w, h);
        sprite->fSetHotSpot(4, 0.0f, 0.0f);
    }
    if (hitZone)
    {
        hitZone->fSetWidth(float(w));
        hitZone->fSetHeight(float(h));
    }
}

// Reports the sprite's size, not the width and height fields, and 0 without a sprite.
float ZC_GUI_PANEL::fGetWidth()
{
    return sprite ? sprite->fGetWidth() : 0.0f;
}

float ZC_GUI_PANEL::fGetHeight()
{
    return sprite ? sprite->fGetHeight() : 0.0f;
}

// The first call builds the sprite and hit zone from the fetched texture. Later calls put the
// texture into the existing sprite and keep its size and hit zone.
void ZC_GUI_PANEL::fRestoreResources()
{
    ZS_TEXTURE* texture = fFetchTexture(textureName);
    if (!sprite)
        fCreateSprite(texture);
    else
        fPutTexture(sprite, texture);
}

void ZC_GUI_PANEL::fReleaseResources()
{
    fTakeBackTexture(sprite);
}

// Resizes the panel, sprite and hit zone to the new texture's size; nothing changes without a
// sprite or texture.
void ZC_GUI_PANEL::fSetTexture(ZS_TEXTURE* texture)
{
    if (!sprite || !texture)
        return;
    sprite->fSetTexture(texture);
    fSetSize(texture->size.x, texture->size.y);
}

// ---------------------------------------------------------------- ZC_GUI_PANEL9

ZC_GUI_PANEL9::ZC_GUI_PANEL9(int32_t id, const char* const anames[PIECES]) : ZC_GUI_PANEL_BASE(id, false)
{
    // A null array or a null entry gives an empty name.
    type = GUI_TYPE_PANEL9;
    for (int i = 0; i < PIECES; ++i)
        names[i] = anames && anames[i] ? anames[i] : "";
}

ZC_GUI_PANEL9::ZC_GUI_PANEL9(int32_t id) : ZC_GUI_PANEL9(id, static_cast<const char* const*>(nullptr))
{
    ZS_TEXTURE* textures[PIECES];
    std::fill(textures, textures + PIECES, fDefaultTexture());
    fCreatePieces(textures);
}

ZC_GUI_PANEL9::ZC_GUI_PANEL9(int32_t id, ZS_TEXTURE* const textures[PIECES])
    : ZC_GUI_PANEL9(id, static_cast<const char* const*>(nullptr))
{
    fCreatePieces(textures);
}

// Pieces are set to null after deletion, and fDraw skips null pieces.
ZC_GUI_PANEL9::~ZC_GUI_PANEL9()
{
    for (ZC_QUAD*& piece : pieces)
    {
        delete piece;
        piece = nullptr;
    }
}

// Pieces are numbered row by row, from top-left 0 through centre 4 to bottom-right 8. The minimum
// width is the two top corners side by side and the minimum height the left corners stacked: with
// 16-pixel corners it is 32 by 32. A width of 0 becomes 32, and a width of 20 set earlier is
// raised to 32.
void ZC_GUI_PANEL9::fCreatePieces(ZS_TEXTURE* const textures[PIECES])
{
    if (loaded)
        return;
    loaded = true;
    // Corners clamp; the top and bottom edges repeat across, the side edges down, the centre both.
    static const uint32_t kAddress[PIECES] = {
        ZS_RENDER_STATE::ADDRESS_CLAMP,  ZS_RENDER_STATE::ADDRESS_WRAP_U, ZS_RENDER_STATE::ADDRESS_CLAMP,
        ZS_RENDER_STATE::ADDRESS_WRAP_V, ZS_RENDER_STATE::ADDRESS_WRAP,   ZS_RENDER_STATE::ADDRESS_WRAP_V,
        ZS_RENDER_STATE::ADDRESS_CLAMP,  ZS_RENDER_STATE::ADDRESS_WRAP_U, ZS_RENDER_STATE::ADDRESS_CLAMP};
    for (int i = 0; i < PIECES; ++i)
    {
        pieces[i] = new ZC_QUAD(textures[i]);
        pieces[i]->fSetAddressMode(kAddress[i]);
    }
    minWidth = fClampToInt(pieces[0]->fGetWidth() + pieces[2]->fGetWidth());
    minHeight = fClampToInt(pieces[0]->fGetHeight() + pieces[6]->fGetHeight());
    if (width == 0)
        width = minWidth;
    if (height == 0)
        height = minHeight;
    // A size given before the corners were known is held to them like any later size.
    width = std::max(width, minWidth);
    height = std::max(height, minHeight);
    hitZone = new ZS_HIT_ZONE;
    hitZone->fSet(ZS_HIT_ZONE::KIND_RECT, transform, float(width), float(height), 0.0f, 0);
    fParentPieces();
    fLayoutPieces();
}

// Hanging every piece from the panel's transform makes them move with the panel.
void ZC_GUI_PANEL9::fParentPieces()
{
    for (ZC_QUAD* piece : pieces)
        piece->fGetTransform()->parent = transform;
}

// Inner size is the panel size less the corners: a width of 100 with 16-pixel corners leaves 68.
// The centre takes both inner sizes, top and bottom take the inner width, and the sides take the
// inner height. The five stretched pieces have their texture coordinates fitted to their new size.
// Until the pieces exist this does nothing.
void ZC_GUI_PANEL9::fLayoutPieces()
{
    if (!loaded)
        return;
    const int32_t innerWidth = fClampToInt(float(width) - pieces[0]->fGetWidth() - pieces[2]->fGetWidth());
    const int32_t innerHeight = fClampToInt(float(height) - pieces[0]->fGetHeight() - pieces[6]->fGetHeight());
    pieces[4]->fSetSize(innerWidth, innerHeight);
    for (int i : {1, 7})
        pieces[i]->fSetSizeF(float(innerWidth), pieces[i]->fGetHeight());
    for (int i : {3, 5})
        pieces[i]->fSetSizeF(pieces[i]->fGetWidth(), float(innerHeight));
    for (int i : {1, 3, 4, 5, 7})
        pieces[i]->fFitUVToSize();
    fPlacePieces();
}

// column and row run from -1 to 1, and piece i anchors at hot spot 8 - i, which is the opposite
// index. With a 68 by 40 centre, piece 0 is offset (34, 20), the centre (0, 0), and piece 8 (-34,
// -20). The pivot x is half the centre plus the top-left corner's width, so 34 + 16 = 50 for a
// width of 100.
void ZC_GUI_PANEL9::fPlacePieces()
{
    const float cw = pieces[4]->fGetWidth(), ch = pieces[4]->fGetHeight();
    // Each piece touches the centre with the point facing it: the top-left corner with its
    // bottom-right corner at the centre's top-left corner, and so on.
    for (int i = 0; i < PIECES; ++i)
    {
        const float column = float(i % 3 - 1), row = float(i / 3 - 1);
        pieces[i]->fSetHotSpot(8 - i, -column * cw / 2, -row * ch / 2);
    }
    // The hit zone is tested about the widget's pivot, which nothing else here uses (the pieces
    // hang from the transform's position): put it at the panel's top-left corner, so that the
    // zone covers the panel where it is drawn rather than a box beside it.
    transform->fSetPivot(cw / 2 + pieces[0]->fGetWidth(), ch / 2 + pieces[0]->fGetHeight(), transform->pivot.z);
}

void ZC_GUI_PANEL9::fDraw()
{
    for (ZC_QUAD* piece : pieces)
        if (piece)
            piece->fDrawInWorld();
}

// Before the pieces exist the size is only stored, and fCreatePieces later holds it to the
// corners.
void ZC_GUI_PANEL9::fSetSize(int32_t w, int32_t h)
{
    width = std::max(w, minWidth);
    height = std::max(h, minHeight);
    fLayoutPieces();
    if (hitZone)
    {
        hitZone->fSetWidth(float(width));
        hitZone->fSetHeight(float(height));
    }
}

// Later restores swap textures without laying the pieces out again, so the minimum size stays the
// one set by the first corners.
void ZC_GUI_PANEL9::fRestoreResources()
{
    ZS_TEXTURE* textures[PIECES];
    for (int i = 0; i < PIECES; ++i)
        textures[i] = fFetchTexture(names[i]);
    if (!loaded)
    {
        fCreatePieces(textures);
        return;
    }
    for (int i = 0; i < PIECES; ++i)
        fPutTexture(pieces[i], textures[i]);
}

void ZC_GUI_PANEL9::fReleaseResources()
{
    if (!loaded)
        return;
    for (ZC_QUAD* piece : pieces)
        fTakeBackTexture(piece);
}

// ---------------------------------------------------------------- builders

namespace
{
// GRAB is matched without regard to case.
void fReadGrabScript(ZC_GUI_PANEL_BASE* panel, pugi::xml_node element)
{
    std::string name;
    if (fFindScript(element, "GRAB", false, &name))
        panel->fSetGrabCallback(fCreateCallback(nullptr, name.c_str(), panel));
}
}

// TEXTURE is only stored as a name, and the quad is made on the first fRestoreResources. MOVABLE
// defaults to true here.
ZC_GUI_OBJECT* fCreateGuiPanelFromXml(pugi::xml_node element)
{
    if (!fHasAttributes(element, {"ID", "TEXTURE"}))
        return nullptr;
    ZC_GUI_PANEL* panel = new ZC_GUI_PANEL(fReadWidgetId(element), element.attribute("TEXTURE").value());
    panel->fSetMovable(element.attribute("MOVABLE").as_bool(true));
    fReadWidgetCommonAttributes(panel, element);
    fReadGrabScript(panel, element);
    return panel;
}

// Only ID is required. Each TX_row_column attribute names the texture of the piece in the same
// row-by-row order, and a missing one gives an empty name. MOVABLE defaults to false. The textures
// are fetched on the first fRestoreResources, when a SIZE read here is held to the corners.
ZC_GUI_OBJECT* fCreateGuiPanel9FromXml(pugi::xml_node element)
{
    if (!fHasAttributes(element, {"ID"}))
        return nullptr;
    static const char* const kNames[ZC_GUI_PANEL9::PIECES] = {"TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2",
                                                               "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    const char* names[ZC_GUI_PANEL9::PIECES];
    for (int i = 0; i < ZC_GUI_PANEL9::PIECES; ++i)
        names[i] = element.attribute(kNames[i]).value();
    ZC_GUI_PANEL9* panel = new ZC_GUI_PANEL9(fReadWidgetId(element), names);
    panel->fSetMovable(element.attribute("MOVABLE").as_bool(false));
    fReadWidgetCommonAttributes(panel, element);
    // DOWN, UP, ENTER and LEAVE are read a second time here with the common part's result.
    fReadGrabScript(panel, element);
    return panel;
}
}
