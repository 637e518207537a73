/*
 * Implements the transform record's copying, reset, numbered access, text form and world
 * composition. fCompose gathers the parent pointers once into a stack array, then folds them from
 * the farthest ancestor down, each step a call to fApplyParent, which merges one parent's world
 * transform into a copy. The world-to-local point mappers take the world position and rotation z
 * from fCompose.
 */
#include "engine/core/ZS_TRANSFORM3.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"

namespace ZOR
{
ZS_TRANSFORM3& ZS_TRANSFORM3::operator=(const ZS_TRANSFORM3& o)
{
    pivot = o.pivot;
    rotation = o.rotation;
    scale = o.scale;
    position = o.position;
    parent = o.parent;
    return *this;
}

void ZS_TRANSFORM3::fReset()
{
    *this = ZS_TRANSFORM3();
    // The assignment above copies everything but the reserved word, so it is zeroed here to make
    // the reset complete.
    reserved = 0;
}

static float& fComponent(ZS_VECTOR3& v, int i)
{
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

float& ZS_TRANSFORM3::fNumber(int i)
{
    ZS_VECTOR3* parts[] = {&pivot, &rotation, &scale, &position};
    // Three numbers per part: i = 7 gives part 7 / 3 = 2 (scale) and component 7 % 3 = 1 (y); the
    // & 3 keeps the part index within the four parts, so 12 wraps to pivot x.
    return fComponent(*parts[(i / 3) & 3], i % 3);
}

float ZS_TRANSFORM3::fNumber(int i) const
{
    return const_cast<ZS_TRANSFORM3*>(this)->fNumber(i);
}

namespace
{
const size_t kMaxParentDepth = 64;
}

ZS_TRANSFORM3 ZS_TRANSFORM3::fCompose(bool skipPosition, bool skipRotation, bool skipScale) const
{
    ZS_TRANSFORM3 world(*this);
    if (!parent)
        return world;

    // Walk up once, collecting the ancestors; a chain that comes back on itself is cut
    // where it repeats instead of recursing without end. Every drawable composes its
    // transform each frame, so the chain lives on the stack: real chains are a few levels
    // deep, and one deeper than the array is cut there like a loop.
    const ZS_TRANSFORM3* chain[kMaxParentDepth];
    size_t depth = 0;
    for (const ZS_TRANSFORM3* t = parent; t && depth < kMaxParentDepth; t = t->parent)
    {
        // This record itself counts as already seen, so a chain leading back to it stops before
        // it.
        bool seen = t == this;
        for (size_t c = 0; c < depth; ++c)
            seen = seen || chain[c] == t;
        if (seen)
            break;
        chain[depth++] = t;
    }
    // Only when the direct parent is this record itself; the result is then this record unchanged.
    if (depth == 0)
        return world;

    ZS_TRANSFORM3 parentWorld(*chain[depth - 1]);
    // With chain = {parent, grandparent, great-grandparent}, the fold starts from the
    // great-grandparent, then i takes 1 and 0: the grandparent is folded onto it, then the parent
    // onto that; a chain of one runs no iteration.
    for (size_t i = depth - 1; i-- > 0;)
    {
        ZS_TRANSFORM3 next(*chain[i]);
        // Ancestors fold fully; the caller's skip flags apply only to the last fold below.
        next.fApplyParent(parentWorld, false, false, false);
        parentWorld = next;
    }
    world.fApplyParent(parentWorld, skipPosition, skipRotation, skipScale);
    return world;
}

void ZS_TRANSFORM3::fApplyParent(ZS_TRANSFORM3 p, bool skipPosition, bool skipRotation, bool skipScale)
{
    // The child's position is scaled before the parent's position is added, so the parent's own
    // offset is never scaled; position z is neither scaled nor moved. Parent scale 2 at (10, 0),
    // child at (1, 0): scaled to (2, 0), moved to (12, 0), then turned about (10, 0) by the
    // parent's rotation z.
    if (!skipScale)
    {
        scale *= p.scale;
        position.x *= p.scale.x;
        position.y *= p.scale.y;
    }
    if (!skipPosition)
    {
        position.x += p.position.x;
        position.y += p.position.y;
    }
    if (!skipRotation)
    {
        fRotatePointInPlace(p.position.x, p.position.y, &position.x, &position.y, p.rotation.z);
        rotation += p.rotation;
    }
}

bool ZS_TRANSFORM3::fParse(const std::string& text)
{
    // Reset first, and fields are set only after all twelve parse, so any failure leaves the
    // default record with no parent.
    fReset();
    std::vector<std::string> pieces;
    fSplitStringInto(text, ' ', pieces, true);
    if (pieces.size() < 12)
        return false;
    float read[12];
    for (int i = 0; i < 12; ++i)
        if (!fParseFloat(pieces[size_t(i)], &read[i]))
            return false;
    // The text order is position, pivot, rotation, scale; fNumber's is pivot first.
    static const int order[12] = {9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    // read[0..2] (position) go to numbers 9 to 11, read[3..5] (pivot) to 0 to 2; pieces past the
    // twelfth are ignored.
    for (int i = 0; i < 12; ++i)
        fNumber(order[i]) = read[i];
    return true;
}

const char* ZS_TRANSFORM3::fToText() const
{
    static char text[256];
    std::snprintf(text, sizeof text, "%.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f %.*f",
                  3, position.x, 3, position.y, 3, position.z, 3, pivot.x, 3, pivot.y, 3, pivot.z,
                  3, rotation.x, 3, rotation.y, 3, rotation.z, 3, scale.x, 3, scale.y, 3, scale.z);
    return text;
}

void fPointWorldToLocalNoPivot(float* x, float* y, const ZS_TRANSFORM3& transform)
{
    ZS_TRANSFORM3 w = transform.fCompose();
    // World position (10, 5) with rotation z 0 maps the point (12, 5) to (2, 0);
    // fPointWorldToLocal with pivot (1, 1) then gives (3, 1).
    fRotatePointInPlace(w.position.x, w.position.y, x, y, -w.rotation.z);
    *x -= w.position.x;
    *y -= w.position.y;
}

void fPointWorldToLocal(float* x, float* y, const ZS_TRANSFORM3& transform)
{
    fPointWorldToLocalNoPivot(x, y, transform);
    *x += transform.pivot.x;
    *y += transform.pivot.y;
}
}
