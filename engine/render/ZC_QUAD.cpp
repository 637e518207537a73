/*
 * Draws a textured rectangle through the mesh base: four corner vertices, indexed as two
 * triangles, that the quad owns and hands to fSetArrays. A base UV rect picks an atlas frame
 * inside the texture, and fSetUVRect places the corners' UVs as fractions of that rect, turning
 * them when the frame is stored rotated. Sizes and pivots are measured from corner 0, whose
 * position stays fixed. The transform is either borrowed from the caller or owned, and
 * ownsTransform decides whether it is deleted when it is replaced.
 */
#include "engine/render/ZC_QUAD.h"

#include <cmath>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/render/ZC_RENDER.h"

namespace ZOR
{
// Corners 0-1-2 and 0-2-3 run clockwise around the rect: top-left, top-right, bottom-right,
// bottom-left.
const uint16_t ZC_QUAD::kIndices[6] = {0, 1, 2, 0, 2, 3};

void ZC_QUAD::fUseOwnArrays()
{
    for (ZS_VERTEX& v : corners)
    {
        v = ZS_VERTEX();
        // Corners start with packed colour 0; fInitFromFrame later makes them opaque white.
        v.color = ZS_COLOR(0u);
    }
    fSetArrays(corners, 4, kIndices, 6);
}

ZC_QUAD::ZC_QUAD()
{
    fUseOwnArrays();
    fSetDefaultState();
}

ZC_QUAD::ZC_QUAD(ZS_TEXTURE* atexture, ZS_TRANSFORM3* t)
{
    fUseOwnArrays();
    fSetDefaultState();
    // A quad without a picture still gets its placement, so that it can be positioned and drawn.
    if (fInitFromTexture(atexture, t) != 1)
        fSetTransform(t);
}

// Rebuilds the frame in pixels from the source's base rect, so that fInitFromFrame sets the same
// texture and rotation. An owned transform is copied, and a borrowed one is shared.
ZC_QUAD::ZC_QUAD(const ZC_QUAD& source) : ZC_MESH()
{
    fUseOwnArrays();
    state = source.state;
    ZS_ATLAS_FRAME frame;
    frame.texture = source.texture;
    frame.rotated = source.rotated;
    frame.leftU = source.baseUVMin.x;
    frame.topV = source.baseUVMin.y;
    frame.rightU = source.baseUVMax.x;
    frame.bottomV = source.baseUVMax.y;
    if (source.texture)
    {
        frame.width = std::fabs(frame.rightU - frame.leftU) * float(source.texture->size.x);
        frame.height = std::fabs(frame.bottomV - frame.topV) * float(source.texture->size.y);
        if (source.rotated)
            std::swap(frame.width, frame.height);
    }
    ZS_TRANSFORM3* t = source.transform;
    bool owned = source.ownsTransform && t;
    if (owned)
        t = new ZS_TRANSFORM3(*source.transform);
    if (fInitFromFrame(&frame, t) != 1)
        fSetTransform(t);
    // A source without a transform leaves fSetTransform(nullptr) to allocate one, which this quad
    // then owns.
    ownsTransform = owned || !source.transform;
    // Size comes last, because fInitFromFrame has just set it from the frame.
    fSetUVRect(source.corners[0].u, source.corners[0].v, source.corners[2].u, source.corners[2].v);
    fSetSizeF(source.fGetWidth(), source.fGetHeight());
}

void ZC_QUAD::fSetDefaultState()
{
    state.fSet(ZS_RENDER_STATE::ALPHA_BLEND | ZS_RENDER_STATE::TEXTURED, true);
    state.fSetFilter(ZS_RENDER_STATE::FILTER_ANISOTROPIC);
    state.fSetPrimitive(ZS_RENDER_STATE::PRIM_TRIANGLES);
}

void ZC_QUAD::fSetTransform(ZS_TRANSFORM3* t)
{
    // Deleting only when t differs keeps a transform that is set again from being freed while it
    // is still in use.
    if (ownsTransform && transform != t)
        delete transform;
    if (t)
    {
        transform = t;
        ownsTransform = false;
    }
    else
    {
        transform = new ZS_TRANSFORM3;
        ownsTransform = true;
    }
}

// Returns -1 and changes nothing without a texture, and 1 on success. UVs are reset to the whole
// frame and the colour to opaque white.
int ZC_QUAD::fInitFromFrame(const ZS_ATLAS_FRAME* frame, ZS_TRANSFORM3* t)
{
    if (!frame || !frame->texture)
        return -1;
    texture = frame->texture;
    rotated = frame->rotated;
    fSetTransform(t);
    baseUVMin.fSet(frame->leftU, frame->topV);
    baseUVMax.fSet(frame->rightU, frame->bottomV);
    fSetSize(fClampToInt(frame->width), fClampToInt(frame->height));
    fSetUVRect(0, 0, 1, 1);
    fSetColor(0xFFFFFFFFu);
    return 1;
}

int ZC_QUAD::fInitFromTexture(ZS_TEXTURE* atexture, ZS_TRANSFORM3* t)
{
    if (!atexture)
        return -1;
    ZS_ATLAS_FRAME frame;
    frame.texture = atexture;
    frame.width = float(atexture->size.x);
    frame.height = float(atexture->size.y);
    return fInitFromFrame(&frame, t);
}

// a, c are horizontal fractions and b, d vertical fractions of the base rect. For example, with
// base u from 0.5 to 0.75, a = 0.5 gives u = 0.5 + 0.5 * 0.25 = 0.625.
void ZC_QUAD::fSetUVRect(float a, float b, float c, float d)
{
    float lu = baseUVMin.x, tv = baseUVMin.y;
    float du = baseUVMax.x - lu, dv = baseUVMax.y - tv;
    auto U = [&](float t) { return lu + t * du; };
    auto V = [&](float t) { return tv + t * dv; };
    if (!rotated)
    {
        corners[0].fSetUV(U(a), V(b));
        corners[1].fSetUV(U(c), V(b));
        corners[2].fSetUV(U(c), V(d));
        corners[3].fSetUV(U(a), V(d));
    }
    else
    {
        // The picture is stored turned: its left edge runs along the texture's bottom-to-top.
        corners[0].fSetUV(U(b), V(1 - a));
        corners[1].fSetUV(U(b), V(1 - c));
        corners[2].fSetUV(U(d), V(1 - c));
        corners[3].fSetUV(U(d), V(1 - a));
    }
}

void ZC_QUAD::fSetFrame(int columns, int rows, int index, bool resize)
{
    // A grid without cells has no frame to show (and would divide by zero).
    if (columns <= 0 || rows <= 0)
        return;
    float cw = 1.0f / float(columns), ch = 1.0f / float(rows);
    // Cells count row by row: with 4 columns, index 5 is column 1, row 1, which gives u from 0.25
    // to 0.5.
    int column = index % columns, row = index / columns;
    fSetUVRect(cw * float(column), ch * float(row), cw * float(column) + cw, ch * float(row) + ch);
    if (resize)
        fSetSize(fClampToInt(fGetWidth() / float(columns)), fClampToInt(fGetHeight() / float(rows)));
}

void ZC_QUAD::fFitUVToSize()
{
    if (!texture || texture->size.x <= 0 || texture->size.y <= 0)
        return;
    // Tiles the texture at one texel per whole pixel. A 200-wide quad on a 64-wide texture spans
    // 3.125 of the base rect's width.
    float w = std::trunc(fGetWidth()), h = std::trunc(fGetHeight());
    fSetUVRect(0, 0, w / float(texture->size.x), h / float(texture->size.y));
}

void ZC_QUAD::fSetSize(int width, int height)
{
    fSetSizeF(float(width), float(height));
}

void ZC_QUAD::fSetSizeF(float width, float height)
{
    // Only corner 0 anchors the size: corners 1 and 2 take the width, and corners 2 and 3 take the
    // height.
    corners[1].x = corners[2].x = corners[0].x + width;
    corners[2].y = corners[3].y = corners[0].y + height;
}

void ZC_QUAD::fSetWidth(float width)
{
    corners[1].x = corners[2].x = corners[0].x + width;
}

void ZC_QUAD::fSetHeight(float height)
{
    corners[2].y = corners[3].y = corners[0].y + height;
}

void ZC_QUAD::fSetPivot(int anchor, float dx, float dy, float height)
{
    // Anchors outside 0..8, or a quad with no transform, leave the pivot unchanged.
    if (!transform || anchor < 0 || anchor > 8)
        return;
    float w = corners[1].x - corners[0].x;
    // Anchors run row by row: top, middle, bottom; left, middle, right within a row.
    float fx[3] = {0.0f, w / 2, w};
    float fy[3] = {0.0f, height / 2, height};
    // For example, anchor 5 is row 1, column 2, so the pivot is at the full width and half the
    // height, plus dx, dy.
    transform->pivot.x = dx + fx[anchor % 3];
    transform->pivot.y = dy + fy[anchor / 3];
}

void ZC_QUAD::fSetHotSpot(int anchor, float dx, float dy)
{
    fSetPivot(anchor, dx, dy, corners[3].y - corners[0].y);
}

void ZC_QUAD::fSetHotSpotGlyph(int anchor, float dx, float dy)
{
    // Measures the height at corner 2 rather than corner 3; the two differ only once the corners
    // were placed one by one, as fDrawVertices does.
    fSetPivot(anchor, dx, dy, corners[2].y - corners[0].y);
}

uint32_t ZC_QUAD::fGetVertexColor(int index) const
{
    return index >= 0 && index < 4 ? corners[index].color.fToPacked() : 0;
}

void ZC_QUAD::fDrawRegion(float x, float y, float lu, float tv, float ru, float bv, int width, int height)
{
    // Drawing needs a placement, so a quad without one gets an owned transform first.
    if (!transform)
        fSetTransform(nullptr);
    transform->position.x = x;
    transform->position.y = y;
    fSetUVRect(lu, tv, ru, bv);
    fSetSize(width, height);
    fSetHotSpot(0, 0, 0);
    fDrawInWorld();
}

void ZC_QUAD::fSetBaseUV(float lu, float tv, float ru, float bv)
{
    baseUVMin.fSet(lu, tv);
    baseUVMax.fSet(ru, bv);
}

// Writes absolute texture coordinates, bypassing the base rect and rotation; the first two
// arguments are ignored.
void ZC_QUAD::fSetUVCorners(float, float, float lu, float tv, float ru, float bv)
{
    corners[0].fSetUV(lu, tv);
    corners[1].fSetUV(ru, tv);
    corners[2].fSetUV(ru, bv);
    corners[3].fSetUV(lu, bv);
}

void ZC_QUAD::fSetUVCornersTurned(float, float, float lu, float tv, float ru, float bv)
{
    // The same rect with every UV moved one corner on, which turns the picture a quarter.
    corners[1].fSetUV(lu, tv);
    corners[2].fSetUV(ru, tv);
    corners[3].fSetUV(ru, bv);
    corners[0].fSetUV(lu, bv);
}

void ZC_QUAD::fSetUVRectPixels(float x0, float y0, float x1, float y1)
{
    if (!texture || texture->size.x <= 0 || texture->size.y <= 0)
        return;
    float w = float(texture->size.x), h = float(texture->size.y);
    // Pixel coordinates become fractions of the texture and are then mapped through the base rect.
    fSetUVRect(x0 / w, y0 / h, x1 / w, y1 / h);
}

void ZC_QUAD::fFitUVToFrame()
{
    if (!texture)
        return;
    float fw = fGetBaseUVWidth() * float(texture->size.x);
    float fh = (baseUVMax.y - baseUVMin.y) * float(texture->size.y);
    // A frame of zero size would divide by zero. A quad larger than its frame gets UVs past the
    // frame's edge.
    if (fw == 0.0f || fh == 0.0f)
        return;
    fSetUVRect(0, 0, fGetWidth() / fw, fGetHeight() / fh);
}

void ZC_QUAD::fSetSizeFromFrame(float sx, float sy)
{
    if (!texture)
        return;
    fSetSizeF(fGetBaseUVWidth() * float(texture->size.x) * sx, (baseUVMax.y - baseUVMin.y) * float(texture->size.y) * sy);
}

// Unlike fInitFromFrame, this leaves the transform, colour and corner UVs alone: the new base rect
// takes effect at the next fSetUVRect.
void ZC_QUAD::fSetFrameRecord(const ZS_ATLAS_FRAME* frame)
{
    if (!frame)
        return;
    fSetTexture(frame->texture);
    rotated = frame->rotated;
    fSetBaseUV(frame->leftU, frame->topV, frame->rightU, frame->bottomV);
    fSetSizeF(frame->width, frame->height);
}

bool ZC_QUAD::fUpdateFilter()
{
    ZS_TRANSFORM3 world = transform ? transform->fCompose() : ZS_TRANSFORM3();
    // With no rotation and no scale, texels fall one to one on pixels and point filtering keeps
    // them sharp; the return value tells whether smoothing was chosen.
    if (world.rotation.z == 0.0f && world.scale.x == 1.0f && world.scale.y == 1.0f)
    {
        state.fSetFilter(ZS_RENDER_STATE::FILTER_POINT);
        return false;
    }
    state.fSetFilter(ZS_RENDER_STATE::FILTER_ANISOTROPIC);
    return true;
}

void ZC_QUAD::fSetCornerColors(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3)
{
    corners[0].fSetColor(c0);
    corners[1].fSetColor(c1);
    corners[2].fSetColor(c2);
    corners[3].fSetColor(c3);
}

void ZC_QUAD::fSetAlpha(float alpha)
{
    if (alpha > 1.0f)
        alpha = 1.0f;
    // Written as "not above" so that NaN is transparent rather than an undefined byte.
    if (!(alpha > 0.0f))
        alpha = 0.0f;
    // Every corner takes corner 0's colour with the new alpha, so separate corner colours are
    // lost. The alpha truncates: 0.5 gives 127.
    ZS_COLOR c = corners[0].color;
    c.a = uint8_t(int(alpha * 255.0f));
    for (ZS_VERTEX& v : corners)
        v.color = c;
}

void ZC_QUAD::fInsetUV(float e)
{
    // A zero inset becomes 0.01, so this call always shrinks the UVs.
    if (e == 0.0f)
        e = 0.01f;
    // Assumes the unturned corner order, with u growing from corner 0 to 1 and v from 1 to 2.
    corners[0].fSetUV(corners[0].u + e, corners[0].v + e);
    corners[1].fSetUV(corners[1].u - e, corners[1].v + e);
    corners[2].fSetUV(corners[2].u - e, corners[2].v - e);
    corners[3].fSetUV(corners[3].u + e, corners[3].v - e);
}

void ZC_QUAD::fDrawVertices(const float corner[4][4], const uint32_t colors[4])
{
    for (int i = 0; i < 4; ++i)
    {
        // Overwrites the quad's own corners, so sizes and UVs set earlier are gone after this
        // draw.
        corners[i].fSetPosition(corner[i][0], corner[i][1], 0.0f);
        corners[i].fSetUV(corner[i][2], corner[i][3]);
        corners[i].fSetColor(colors[i]);
    }
    fDraw();
}

void ZC_QUAD::fShareTransform(ZS_TRANSFORM3* t)
{
    bool owned = ownsTransform;
    ZS_TRANSFORM3* previous = fReplaceTransform(t);
    // Nobody else holds an owned transform that is replaced: it goes now rather than leak.
    if (owned && t && previous != t)
        delete previous;
}
}
