/*
 * A textured quad made of four vertices and six indices drawn as two triangles. It is placed by a
 * transform it either owns or shares, sized in pixels and anchored by one of nine hot spots. The
 * texture is the renderer's default until fLoadTexture fetches the named file from the repository;
 * fIsLoaded tells the two apart, and unloading gives the texture back and returns to the default.
 * Copies duplicate an owned transform, rebuild white vertices and reload the texture when the
 * source had one. fLoadXml reads file, hot spot, place, transform, colour and size, and logs any
 * number that fails the pixel checks.
 */
#include "framework/G_SPRITE.h"

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_INPUT.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/render/ZC_RENDER.h"
#include "framework/G_DATA_NUMBERS.h"

using namespace ZOR;

namespace ZOR_GF
{
// Two triangles over corners 0 top left, 1 top right, 2 bottom right and 3 bottom left, in the
// order fSetTexture places them.
const uint16_t G_SPRITE::kIndices[6] = {0, 1, 2, 0, 2, 3};

namespace
{
// Alpha blending, anisotropic filtering, textured, triangle list.
ZS_RENDER_STATE fSpriteState()
{
    ZS_RENDER_STATE s(ZS_RENDER_STATE::ALPHA_BLEND | ZS_RENDER_STATE::TEXTURED);
    s.fSetFilter(ZS_RENDER_STATE::FILTER_ANISOTROPIC);
    s.fSetPrimitive(ZS_RENDER_STATE::PRIM_TRIANGLES);
    return s;
}
}

ZS_TEXTURE* fGetDefaultTexture()
{
    return zcRENDER ? zcRENDER->fGetDefaultTexture() : nullptr;
}

G_SPRITE::G_SPRITE()
{
    transform = new ZS_TRANSFORM3;
    ownsTransform = true;
    state = fSpriteState();
    // Builds the vertices at once, so every sprite has a quad even before any file is loaded.
    fSetTexture(fGetDefaultTexture());
}

G_SPRITE::G_SPRITE(const std::string& file) : G_SPRITE()
{
    fileName = file;
}

G_SPRITE::G_SPRITE(pugi::xml_node element) : G_SPRITE()
{
    // Virtual calls from a constructor stay in this class, as they should here.
    fLoadXml(element);
}

G_SPRITE::G_SPRITE(const G_SPRITE& source) : ZC_MESH()
{
    fCopyFrom(source);
    // Dispatched to this class's version while constructing: a derived copy adds its own work.
    if (source.fIsLoaded())
        G_SPRITE::fLoadTexture();
}

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& source)
{
    if (this == &source)
        return *this;
    // Gives back the old texture and drops the old transform and vertices first. With vertices
    // freed, fCopyFrom's fSetTexture allocates fresh ones, just as the constructor would.
    if (fIsLoaded())
        fUnloadTexture();
    if (ownsTransform)
        delete transform;
    transform = nullptr;
    fFreeVertices();
    fCopyFrom(source);
    if (source.fIsLoaded())
        fLoadTexture();
    return *this;
}

void G_SPRITE::fCopyFrom(const G_SPRITE& source)
{
    // A shared transform stays shared by the copy, while an owned one is duplicated, so each
    // sprite deletes only its own.
    ownsTransform = source.ownsTransform;
    if (ownsTransform)
        transform = new ZS_TRANSFORM3(*source.transform);
    else
        transform = source.transform;
    state = source.state;
    fileName = source.fileName;
    width = source.width;
    height = source.height;
    hotSpot = source.hotSpot;
    // Fresh white vertices over the whole texture at the copied size.
    fSetTexture(fGetDefaultTexture());
}

G_SPRITE::~G_SPRITE()
{
    if (fIsLoaded())
        G_SPRITE::fUnloadTexture();
    // The mesh part frees the vertices and an owned transform.
}

bool G_SPRITE::fIsLoaded() const
{
    // The default texture counts as not loaded, so it is never released to the repository.
    return texture && texture != fGetDefaultTexture();
}

void G_SPRITE::fLoadTexture()
{
    // Does nothing when a texture is already loaded, so repeated calls fetch it only once.
    if (fIsLoaded() || fileName.empty() || !zcREPOSITORY)
        return;
    fSetTexture(zcREPOSITORY->fGetTexture(fileName.c_str()));
}

void G_SPRITE::fUnloadTexture()
{
    if (!fIsLoaded())
        return;
    if (zcREPOSITORY)
        zcREPOSITORY->fReleaseTexture(texture);
    fSetTexture(fGetDefaultTexture());
}

void G_SPRITE::fSetFile(const std::string& file)
{
    // An unloaded sprite only takes the new name, while a loaded one swaps to the new texture
    // right away.
    if (!fIsLoaded())
    {
        fileName = file;
        return;
    }
    fUnloadTexture();
    fileName = file;
    fLoadTexture();
}

void G_SPRITE::fSetTexture(ZS_TEXTURE* t)
{
    texture = t;
    if (!vertices)
    {
        fAllocVertices(4);
        if (!vertices)
            return;
        // Each row holds x, y, u and v for one corner, covering the whole texture at the current
        // width and height.
        const float corners[4][4] = {{0, 0, 0, 0}, {width, 0, 1, 0}, {width, height, 1, 1}, {0, height, 0, 1}};
        for (int i = 0; i < 4; ++i)
        {
            vertices[i] = ZS_VERTEX();
            vertices[i].fSetPosition(corners[i][0], corners[i][1], 0.0f);
            vertices[i].fSetUV(corners[i][2], corners[i][3]);
            vertices[i].fSetColor(0xFFFFFFFFu);
        }
        fSetIndices(kIndices, 6);
    }
    // Both axes together, so a sprite given one dimension still takes both from the texture.
    if (fIsLoaded() && (width == kUnset || height == kUnset))
        fSetSize(float(t->size.x), float(t->size.y));
    // Re-applied here so the pivot follows a size that may have just changed.
    fApplyHotSpot();
}

void G_SPRITE::fApplyHotSpot()
{
    fSetHotSpot(hotSpot, 0.0f, 0.0f);
}

void G_SPRITE::fSetHotSpot(unsigned n, float dx, float dy)
{
    hotSpot = n;
    if (n > 8 || !transform)
        return;
    // Hot spots 0 to 8 form a 3 by 3 grid read row by row; larger numbers are stored but move no
    // pivot. For example, n 5 with a 40 by 20 extent is column 2, row 1, giving a pivot of 40, 10
    // plus the offsets.
    const float w = fExtentX(), h = fExtentY();
    transform->pivot.x = dx + w * 0.5f * float(n % 3);
    transform->pivot.y = dy + h * 0.5f * float(n / 3);
}

void G_SPRITE::fSetSize(float w, float h)
{
    width = w;
    height = h;
    if (vertices)
    {
        // Only the right and bottom edges move, so the top-left corner stays at the origin and the
        // pivot carries the offset.
        vertices[1].x = vertices[2].x = w;
        vertices[2].y = vertices[3].y = h;
    }
    fApplyHotSpot();
}

void G_SPRITE::fSetWidth(float w)
{
    width = w;
    if (vertices)
        vertices[1].x = vertices[2].x = w;
    fApplyHotSpot();
}

void G_SPRITE::fSetHeight(float h)
{
    height = h;
    if (vertices)
        vertices[2].y = vertices[3].y = h;
    fApplyHotSpot();
}

void G_SPRITE::fSetUV(float leftU, float topV, float rightU, float bottomV)
{
    if (!vertices)
        return;
    vertices[0].fSetUV(leftU, topV);
    vertices[1].fSetUV(rightU, topV);
    vertices[2].fSetUV(rightU, bottomV);
    vertices[3].fSetUV(leftU, bottomV);
}

void G_SPRITE::fSetUVToSize()
{
    if (!texture || texture->size.x <= 0 || texture->size.y <= 0)
        return;
    // Whole pixels of the picture; a size beyond any screen leaves the rectangle as it was.
    int w, h;
    if (!fToPixel(fExtentX(), &w) || !fToPixel(fExtentY(), &h))
        return;
    // For example, a 100 by 50 extent on a 200 by 200 texture maps u from 0 to 0.5 and v from 0 to
    // 0.25, one texel per pixel.
    fSetUV(0.0f, 0.0f, float(w) / float(texture->size.x), float(h) / float(texture->size.y));
}

void G_SPRITE::fSetFrameCell(int cols, int rows, int index)
{
    if (cols <= 0 || rows <= 0)
        return;
    const float cellU = 1.0f / float(cols), cellV = 1.0f / float(rows);
    // Cells are numbered row by row. With 4 columns and 2 rows, index 6 is column 2 of row 1,
    // giving left u 0.5 and top v 0.5.
    const float leftU = float(index % cols) / float(cols);
    const float topV = float(index / cols) / float(rows);
    fSetUV(leftU, topV, leftU + cellU, topV + cellV);
}

void G_SPRITE::fDraw(float, float, float)
{
    // Without a transform or a renderer, the quad is drawn under whatever world transform is
    // already set.
    if (transform && zcRENDER)
        zcRENDER->fSetWorldTransform(transform->fCompose());
    fDrawRaw();
}

bool G_SPRITE::fIsMouseOver() const
{
    if (!zcMOUSE_POSITION || !transform)
        return false;
    const ZS_TRANSFORM3 world = transform->fCompose();
    // Only the composed position and pivot are used here; the box spans width and height in
    // pixels.
    const float left = world.position.x - world.pivot.x;
    const float top = world.position.y - world.pivot.y;
    const float x = float(zcMOUSE_POSITION->x), y = float(zcMOUSE_POSITION->y);
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

void G_SPRITE::fLoadXml(pugi::xml_node element)
{
    if (!element)
        return;
    if (pugi::xml_node file = element.child("FILE"))
        fileName = file.child_value();
    // Places and sizes beyond any screen (or not numbers) are refused where they are read:
    // they would reach whole pixels further on.
    const auto refuse = [&](pugi::xml_node node, const char* kept) {
        fReportData("sprite \"" + fileName + "\" (" + node.path() + ")",
                    std::string("\"") + node.child_value() + "\" lies beyond any screen or is not a number: " + kept);
    };
    // The hot spot is read before SIZE, and fSetSize re-applies it, so the pivot ends up matching
    // the final size.
    if (pugi::xml_node spot = element.child("HOT_SPOT"))
        fSetHotSpot(unsigned(fParseHotSpot(spot.child_value())), 0.0f, 0.0f);
    if (pugi::xml_node pos = element.child("POS"))
    {
        ZS_VECTOR2 p;
        if (fReadPixelPair(pos.child_value(), &p))
            fSetPosition(p.x, p.y, 0.0f);
        else
            refuse(pos, "the place is left as it was");
    }
    if (pugi::xml_node placement = element.child("TRANSFORM"))
    {
        // Read in place: when fReadTransform refuses the text, the transform keeps its own
        // numbers.
        if (transform && !fReadTransform(placement.child_value(), transform))
            refuse(placement, "the transform is left as it was");
    }
    if (pugi::xml_node color = element.child("COLOR"))
    {
        ZS_COLOR c;
        c.fParse(color.child_value());
        fSetColor(c);
    }
    if (pugi::xml_node size = element.child("SIZE"))
    {
        ZS_VECTOR2 s;
        // Applied last, so the vertices and pivot reflect the size that the file gives.
        if (fReadPixelPair(size.child_value(), &s))
            fSetSize(s.x, s.y);
        else
            refuse(size, "the size is left as it was");
    }
}
}
