// Texture rectangles, frames, hot spots and colours of the textured quad.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ZC_QUAD.h"

using namespace ZOR;

namespace
{
// A texture record of a given size; quads only read its size.
ZS_TEXTURE fTexture(int w, int h)
{
    ZS_TEXTURE t;
    t.size = ZS_POINT(w, h);
    return t;
}

struct ZT_UV
{
    float u, v;
};

// Checks vertices 0 to 3 in order. The cases list them as top left, top right, bottom right,
// bottom left, as frame 0 of the 4x2 grid shows.
void fExpectUVs(const ZC_QUAD& q, const ZT_UV (&want)[4], const char* why)
{
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(q.vertices[i].u, want[i].u) << why << " vertex " << i;
        EXPECT_FLOAT_EQ(q.vertices[i].v, want[i].v) << why << " vertex " << i;
    }
}
}

TEST(Quad, SpriteSheetFramesAreRowMajorCells)
{
    ZS_TEXTURE sheet = fTexture(400, 120);
    // Frame indices run along a row first. In a 4x2 grid, frame 5 is column 5 % 4 = 1 and row 5 /
    // 4 = 1, so u spans 0.25 to 0.5 and v spans 0.5 to 1. A 3x1 grid's frame 7 lands on row 2, so
    // v runs from 2 to 3, past the texture, and is neither wrapped nor clamped.
    struct
    {
        int columns, rows, index;
        ZT_UV uv[4];
        const char* why;
    } cases[] = {
        {4, 2, 5, {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}, {0.25f, 1.0f}}, "4x2 frame 5: column 1, row 1"},
        {4, 2, 0, {{0, 0}, {0.25f, 0}, {0.25f, 0.5f}, {0, 0.5f}}, "4x2 frame 0"},
        {3, 1, 7, {{1.0f / 3, 2}, {2.0f / 3, 2}, {2.0f / 3, 3}, {1.0f / 3, 3}}, "3x1 frame 7: row 2, past the texture"},
    };
    for (const auto& c : cases)
    {
        ZC_QUAD q(&sheet);
        q.fSetFrame(c.columns, c.rows, c.index, false);
        fExpectUVs(q, c.uv, c.why);
        // With the last argument false, the frame changes only the coordinates, and the width
        // stays the texture's 400.
        EXPECT_FLOAT_EQ(q.fGetWidth(), 400) << c.why;
    }

    ZC_QUAD q(&sheet);
    q.fSetSize(100, 60);
    // With true, the size becomes one cell of the current size (100 / 2 by 60 / 2), not of the
    // texture. A second call therefore halves it again, to 25 by 15.
    q.fSetFrame(2, 2, 0, true);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 50);
    EXPECT_FLOAT_EQ(q.fGetHeight(), 30);
    q.fSetFrame(2, 2, 0, true);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 25);
    EXPECT_FLOAT_EQ(q.fGetHeight(), 15);

    // A grid without cells changes nothing (and divides by nothing).
    q.fSetFrame(0, 2, 3, true);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 25);

    // A size set from data beyond the int range: the cell's whole pixels are held to it.
    q.fSetSizeF(1e30f, std::nanf(""));
    // The 1e30 width, halved, is still beyond the int range and is held at its largest value. The
    // NaN height gives 0.
    q.fSetFrame(2, 2, 0, true);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 2147483647.0f);
    EXPECT_FLOAT_EQ(q.fGetHeight(), 0);
}

TEST(Quad, AtlasFramesTurnedAndNot)
{
    ZS_TEXTURE atlas = fTexture(256, 256);
    ZS_ATLAS_FRAME frame;
    frame.texture = &atlas;
    frame.width = 64.7f;
    frame.height = 32.2f;
    frame.leftU = 0.5f;
    frame.rightU = 1.0f;
    frame.topV = 0.0f;
    frame.bottomV = 0.5f;

    ZC_QUAD q;
    // Returns 1 and sizes the quad to the frame's whole pixels: 64.7 becomes 64 and 32.2 becomes
    // 32. The quad also gets a white colour and a transform of its own.
    ASSERT_EQ(q.fInitFromFrame(&frame, nullptr), 1);
    fExpectUVs(q, {{0.5f, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}}, "upright");
    EXPECT_FLOAT_EQ(q.fGetWidth(), 64);
    EXPECT_FLOAT_EQ(q.fGetHeight(), 32);
    EXPECT_EQ(q.fGetColor(), 0xFFFFFFFFu);
    ASSERT_NE(q.transform, nullptr);

    // A turned frame moves the corners a quarter turn: vertex 0 takes the frame's left u and
    // bottom v, vertex 1 takes left u and top v, and so on round.
    frame.rotated = true;
    ASSERT_EQ(q.fInitFromFrame(&frame, nullptr), 1);
    fExpectUVs(q, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}, "turned");
    // On the turned frame, the rectangle's x runs along v, upward from bottomV. The left half
    // therefore covers v from 0.5 to 0.25, while the full height spans u from 0.5 to 1.
    q.fSetUVRect(0, 0, 0.5f, 1);
    fExpectUVs(q, {{0.5f, 0.5f}, {0.5f, 0.25f}, {1, 0.25f}, {1, 0.5f}}, "turned, left half");

    ZC_QUAD untouched;
    untouched.fSetSize(10, 10);
    ZS_ATLAS_FRAME empty;
    // A null frame and a default-constructed frame are both refused with -1. The quad keeps its
    // size, its missing transform and its colour 0.
    EXPECT_EQ(untouched.fInitFromFrame(nullptr, nullptr), -1);
    EXPECT_EQ(untouched.fInitFromFrame(&empty, nullptr), -1);
    EXPECT_FLOAT_EQ(untouched.fGetWidth(), 10);
    EXPECT_EQ(untouched.transform, nullptr);
    EXPECT_EQ(untouched.fGetColor(), 0u);
}

TEST(Quad, NineHotSpotsPlaceThePivot)
{
    ZS_TEXTURE t = fTexture(100, 60);
    ZC_QUAD q(&t);
    struct
    {
        int anchor;
        float x, y;
    } cases[] = {
        {0, 3, 4}, {1, 53, 4}, {2, 103, 4}, {3, 3, 34}, {4, 53, 34}, {5, 103, 34}, {6, 3, 64}, {7, 53, 64}, {8, 103, 64},
    };
    for (const auto& c : cases)
    {
        // On the 100 x 60 quad, anchor % 3 picks x of 0, 50 or 100 and anchor / 3 picks y of 0, 30
        // or 60; the offset is then added. For example, anchor 5 gives (100 + 3, 30 + 4).
        q.fSetHotSpot(c.anchor, 3, 4);
        EXPECT_FLOAT_EQ(q.transform->pivot.x, c.x) << c.anchor;
        EXPECT_FLOAT_EQ(q.transform->pivot.y, c.y) << c.anchor;
    }
    // Anchor 9 lies outside the grid. The pivot keeps the value anchor 8 left, and the zero
    // offsets are not applied.
    q.fSetHotSpot(9, 0, 0);
    EXPECT_FLOAT_EQ(q.transform->pivot.x, 103);
    EXPECT_FLOAT_EQ(q.transform->pivot.y, 64);
}

TEST(Quad, ColoursTilingAndAlpha)
{
    ZS_TEXTURE t = fTexture(100, 20);
    ZC_QUAD q(&t);
    q.fSetCornerColors(0xFF102030, 0x80405060, 0x40708090, 0x00A0B0C0);
    EXPECT_EQ(q.fGetVertexColor(0), 0xFF102030u);
    EXPECT_EQ(q.fGetVertexColor(3), 0x00A0B0C0u);
    // Index 4 is past the four corners and reads as 0.
    EXPECT_EQ(q.fGetVertexColor(4), 0u);
    q.fSetColor(0xFF336699);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(q.fGetVertexColor(i), 0xFF336699u);
    q.fSetAlpha(0.5f);
    // Alpha replaces only the top byte. 0.5 * 255 truncates to 0x7F, and 3.0 is clamped to 0xFF.
    EXPECT_EQ(q.fGetVertexColor(2), 0x7F336699u);
    q.fSetAlpha(3.0f);
    EXPECT_EQ(q.fGetVertexColor(2), 0xFF336699u);
    // A fade that computed no number makes the quad transparent, not an undefined byte.
    q.fSetAlpha(std::nanf(""));
    EXPECT_EQ(q.fGetVertexColor(2), 0x00336699u);

    q.fSetSize(300, 20);
    // u repeats the size over the texture width, 300 / 100 = 3, and v is 20 / 20 = 1.
    q.fFitUVToSize();
    fExpectUVs(q, {{0, 0}, {3, 0}, {3, 1}, {0, 1}}, "tiled three times across");
}

TEST(Quad, TextureAndStateWord)
{
    ZC_QUAD q;
    // A quad made with no texture still starts textured with anisotropic filtering. Setting a null
    // texture returns 1 and clears the flag.
    EXPECT_TRUE(q.state.fHas(ZS_RENDER_STATE::TEXTURED));
    EXPECT_EQ(q.state.fGetFilter(), ZS_RENDER_STATE::FILTER_ANISOTROPIC);
    EXPECT_EQ(q.fSetTexture(nullptr), 1);
    EXPECT_FALSE(q.state.fHas(ZS_RENDER_STATE::TEXTURED));

    ZC_MESH empty;
    ZS_TEXTURE t = fTexture(4, 4);
    // A default-constructed mesh refuses the texture and keeps neither the texture nor the
    // textured flag.
    EXPECT_EQ(empty.fSetTexture(&t), -1);
    EXPECT_EQ(empty.fGetTexture(), nullptr);
    EXPECT_FALSE(empty.state.fHas(ZS_RENDER_STATE::TEXTURED));
}

TEST(Quad, CopiesOwnTheirTransformWhenTheSourceDid)
{
    ZS_TEXTURE t = fTexture(64, 32);
    ZC_QUAD* source = new ZC_QUAD(&t);
    source->transform->fSetPosition(5, 6, 0);
    source->fSetColor(0xFF00FF00);
    source->fSetFrame(2, 1, 1, true);
    // The copy takes the transform's position, the size and the frame coordinates, but its colour
    // is white rather than the source's green.
    ZC_QUAD copy(*source);
    EXPECT_NE(copy.transform, source->transform);
    EXPECT_FLOAT_EQ(copy.transform->position.x, 5);
    EXPECT_EQ(copy.fGetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(copy.fGetWidth(), 32);
    EXPECT_FLOAT_EQ(copy.vertices[0].u, 0.5f);
    delete source; // the copy's transform stays its own

    ZS_TRANSFORM3 shared;
    // A quad built on an outside transform shares it. Its copy shares the same transform and does
    // not own it.
    ZC_QUAD sharing(&t, &shared);
    ZC_QUAD second(sharing);
    EXPECT_EQ(second.transform, &shared);
    EXPECT_FALSE(second.ownsTransform);
    // The first copy's transform outlived the deletion of its source.
    EXPECT_FLOAT_EQ(copy.transform->position.y, 6);
}
