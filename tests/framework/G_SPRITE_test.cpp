// Sprites as a player sees them (drawn and read back) and their lazy textures as the repository counts them.
#include "framework/G_SPRITE.h"

#include "ZT_VISUALS.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace
{
// The fixture adds nothing of its own: render, input, fSaveFrame, fShowsBox and fUsers, used by
// the tests below, come from ZT_VISUALS or its bases.
class Sprite : public ZT_TEST::ZT_VISUALS
{
};

// Loads text into the caller's document and returns its first child. A failed load only records a
// test failure and yields an empty node. The next load into the same document replaces the tree,
// so each node must be used before then.
pugi::xml_node fParse(pugi::xml_document& document, const char* text)
{
    EXPECT_TRUE(document.load_string(text));
    return document.first_child();
}
}

TEST_F(Sprite, EachHotSpotPutsItsAnchorOnThePosition)
{
    // The picture is 64 x 32, so the default middle hot spot gives pivot (32, 16).
    G_SPRITE sprite("red64x32.png");
    sprite.fLoadTexture();
    ASSERT_TRUE(sprite.fIsLoaded());
    EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64);
    EXPECT_FLOAT_EQ(sprite.fGetHeight(), 32);
    // The default hot spot is the middle: drawn at (100, 100) it covers (68, 84)-(132, 116).
    EXPECT_FLOAT_EQ(sprite.transform->pivot.x, 32);
    EXPECT_FLOAT_EQ(sprite.transform->pivot.y, 16);

    for (unsigned spot = 0; spot <= 8; ++spot)
    {
        // Each spot is drawn in a frame of its own, which must open (1) and close (0) before
        // fShowsBox reads the pixels back.
        ASSERT_EQ(render->fBeginFrame(), 1);
        sprite.fSetHotSpot(spot, 0, 0);
        sprite.fSetPosition(300, 200, 0);
        sprite.fDraw(0, 0, 0);
        ASSERT_EQ(render->fEndFrame(), 0);
        if (spot == 4)
            fSaveFrame("sprite_hot_spot_mid");
        // Spots 0 to 8 form a 3 x 3 grid with column spot % 3 and row spot / 3, each step moving
        // the anchor by half the size. For spot 5 that is column 2 and row 1, so left is 300 - 64
        // = 236, top is 200 - 16 = 184, and the box is (236, 184)-(300, 216).
        const float left = 300 - 32.0f * float(spot % 3), top = 200 - 16.0f * float(spot / 3);
        EXPECT_TRUE(fShowsBox(left, top, left + 64, top + 32, 0xFFFF0000)) << "hot spot " << spot;
    }
}

TEST_F(Sprite, DrawnUnderItsParentTransform)
{
    G_SPRITE sprite("red64x32.png");
    sprite.fLoadTexture();
    sprite.fSetHotSpot(0, 0, 0);
    ZS_TRANSFORM3 holder;
    holder.fSetPosition(500, 400, 0);
    // holder is a local behind a raw pointer and must outlive the draw. With hot spot 0 the box
    // starts at (500 + 20, 400 + 10) = (520, 410) and reaches 64 x 32 further.
    sprite.transform->parent = &holder;
    sprite.fSetPosition(20, 10, 0);

    ASSERT_EQ(render->fBeginFrame(), 1);
    sprite.fDraw();
    ASSERT_EQ(render->fEndFrame(), 0);
    EXPECT_TRUE(fShowsBox(520, 410, 584, 442, 0xFFFF0000));
}

TEST_F(Sprite, TexturesAreFetchedOnLoadAndHandedBackOnUnload)
{
    G_SPRITE sprite("red64x32.png");
    EXPECT_FALSE(sprite.fIsLoaded());
    EXPECT_FLOAT_EQ(sprite.fGetWidth(), -1);
    EXPECT_EQ(fUsers("red64x32.png"), 0);

    sprite.fLoadTexture();
    sprite.fLoadTexture();
    EXPECT_EQ(fUsers("red64x32.png"), 1) << "a second load does nothing";
    {
        // The copy and the assignment below each take a reference of their own, raising the count
        // to 2 and then 3.
        G_SPRITE copy(sprite);
        EXPECT_TRUE(copy.fIsLoaded());
        EXPECT_EQ(fUsers("red64x32.png"), 2) << "a copy of a loaded sprite holds its own reference";
        G_SPRITE assigned;
        assigned = sprite;
        EXPECT_EQ(fUsers("red64x32.png"), 3);
        assigned = assigned;
        EXPECT_EQ(fUsers("red64x32.png"), 3) << "self-assignment changes nothing";
    }
    EXPECT_EQ(fUsers("red64x32.png"), 1) << "copies hand theirs back when destroyed";

    sprite.fUnloadTexture();
    sprite.fUnloadTexture();
    EXPECT_FALSE(sprite.fIsLoaded());
    EXPECT_EQ(fUsers("red64x32.png"), 0) << "one release per load";
    EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64) << "unloading keeps the size";

    // Renaming a loaded sprite moves its reference to the new picture.
    sprite.fLoadTexture();
    // Unlike FILE read from XML (see SizeFromXmlAndTexture), fSetFile on a loaded sprite moves the
    // reference at once.
    sprite.fSetFile("ul16.png");
    EXPECT_EQ(fUsers("red64x32.png"), 0);
    EXPECT_EQ(fUsers("ul16.png"), 1);
    EXPECT_TRUE(sprite.fIsLoaded());
    EXPECT_FLOAT_EQ(sprite.fGetWidth(), 64) << "a known size is not re-taken from a later texture";

    // A destroyed loaded sprite hands its texture back.
    {
        G_SPRITE other("ur16.png");
        other.fLoadTexture();
        EXPECT_EQ(fUsers("ur16.png"), 1);
    }
    EXPECT_EQ(fUsers("ur16.png"), 0);
}

TEST_F(Sprite, AMissingOrEmptyNameLeavesItUnloaded)
{
    G_SPRITE missing("no_such_picture.png");
    // A name the repository lacks leaves width -1, and fGetTexture then gives the renderer's
    // default texture.
    missing.fLoadTexture();
    EXPECT_FALSE(missing.fIsLoaded());
    EXPECT_FLOAT_EQ(missing.fGetWidth(), -1);
    EXPECT_EQ(missing.fGetTexture(), render->fGetDefaultTexture());

    G_SPRITE empty;
    empty.fLoadTexture();
    EXPECT_FALSE(empty.fIsLoaded());
    // Unloading what was never loaded touches no count.
    empty.fUnloadTexture();
    EXPECT_EQ(fUsers("red64x32.png"), 0);

    // Drawing an unloaded sprite is harmless (it shows the default texture).
    ASSERT_EQ(render->fBeginFrame(), 1);
    missing.fDraw();
    ASSERT_EQ(render->fEndFrame(), 0);
}

TEST_F(Sprite, XmlChildrenApplyInTheirOrder)
{
    pugi::xml_document document;
    // Each case holds the pivot, position and size the parsed sprite must end with, and a later
    // child in a case overrides an earlier one. With the middle hot spot the pivot is half the
    // size, so the POS case keeps the unknown -1 x -1 and gets (-0.5, -0.5).
    struct
    {
        const char* xml;
        float pivotX, pivotY, posX, posY, width, height;
        const char* why;
    } cases[] = {
        {"<s><HOT_SPOT>HS_DR</HOT_SPOT><SIZE>20 10</SIZE></s>", 20, 10, 0, 0, 20, 10, "HS_DR on 20 x 10"},
        {"<s><HOT_SPOT>bogus</HOT_SPOT><SIZE>20 10</SIZE></s>", 10, 5, 0, 0, 20, 10, "an unknown name is the middle"},
        {"<s><POS>7 9</POS><TRANSFORM>1 2 0 3 4 0 0 0 0 1 1 1</TRANSFORM></s>", 3, 4, 1, 2, -1, -1,
         "TRANSFORM after POS wins"},
        {"<s><TRANSFORM>1 2 0 3 4 0 0 0 0 1 1 1</TRANSFORM><SIZE>20 10</SIZE></s>", 10, 5, 1, 2, 20, 10,
         "SIZE after TRANSFORM replaces the parsed pivot"},
        {"<s><POS>7</POS></s>", -0.5f, -0.5f, 0, 0, -1, -1, "a POS short of a number is the origin"},
        {"<s><SIZE>5</SIZE></s>", 0, 0, 0, 0, 0, 0, "a SIZE short of a number is 0 x 0"},
    };
    for (const auto& c : cases)
    {
        G_SPRITE sprite(fParse(document, c.xml));
        EXPECT_FLOAT_EQ(sprite.transform->pivot.x, c.pivotX) << c.why;
        EXPECT_FLOAT_EQ(sprite.transform->pivot.y, c.pivotY) << c.why;
        EXPECT_FLOAT_EQ(sprite.transform->position.x, c.posX) << c.why;
        EXPECT_FLOAT_EQ(sprite.transform->position.y, c.posY) << c.why;
        EXPECT_FLOAT_EQ(sprite.fGetWidth(), c.width) << c.why;
        EXPECT_FLOAT_EQ(sprite.fGetHeight(), c.height) << c.why;
    }

    // A resize moves the anchor with the rectangle.
    G_SPRITE corner(fParse(document, "<s><HOT_SPOT>HS_DR</HOT_SPOT><SIZE>20 10</SIZE></s>"));
    // HS_DR keeps the pivot on the bottom-right corner, so widening to 40 moves pivot x from 20 to
    // 40.
    corner.fSetSize(40, 10);
    EXPECT_FLOAT_EQ(corner.transform->pivot.x, 40);

    // Hot spot 9 is stored and moves nothing, neither now nor at the next resize.
    corner.fSetHotSpot(9, 5, 5);
    corner.fSetSize(60, 30);
    EXPECT_EQ(corner.fGetHotSpot(), 9u);
    EXPECT_FLOAT_EQ(corner.transform->pivot.x, 40);
    EXPECT_FLOAT_EQ(corner.transform->pivot.y, 10);

    // Offsets last until the next size change.
    corner.fSetHotSpot(0, 5, 6);
    EXPECT_FLOAT_EQ(corner.transform->pivot.x, 5);
    corner.fSetWidth(10);
    EXPECT_FLOAT_EQ(corner.transform->pivot.x, 0);
}

TEST_F(Sprite, SizeFromXmlAndTexture)
{
    pugi::xml_document document;
    // One unknown dimension: both come from the texture.
    G_SPRITE half(fParse(document, "<s><FILE>red64x32.png</FILE><SIZE>10 -1</SIZE></s>"));
    EXPECT_FALSE(half.fIsLoaded()) << "reading FILE fetches nothing";
    // SIZE 10 -1 has one unknown side, so the load takes both sides from the texture: 64 x 32, not
    // 10 x 32.
    half.fLoadTexture();
    EXPECT_FLOAT_EQ(half.fGetWidth(), 64);
    EXPECT_FLOAT_EQ(half.fGetHeight(), 32);
    // Without this unload, the red picture's counts checked below would each be one higher.
    half.fUnloadTexture();

    // A SIZE outlives unloading and reloading.
    G_SPRITE sized(fParse(document, "<s><FILE>red64x32.png</FILE><SIZE>20 30</SIZE></s>"));
    sized.fLoadTexture();
    sized.fUnloadTexture();
    sized.fLoadTexture();
    EXPECT_FLOAT_EQ(sized.fGetWidth(), 20);
    EXPECT_FLOAT_EQ(sized.fGetHeight(), 30);

    // FILE on a loaded sprite keeps the old texture until the next unload and load.
    sized.fLoadXml(fParse(document, "<s><FILE>ul16.png</FILE></s>"));
    // FILE on a loaded sprite only records the new name. The red reference stays until the unload
    // and load below.
    EXPECT_EQ(fUsers("red64x32.png"), 1);
    EXPECT_EQ(fUsers("ul16.png"), 0);
    sized.fUnloadTexture();
    sized.fLoadTexture();
    EXPECT_EQ(fUsers("red64x32.png"), 0);
    EXPECT_EQ(fUsers("ul16.png"), 1);
}

TEST_F(Sprite, ColourIsNotCopied)
{
    pugi::xml_document document;
    // The four COLOR numbers are packed with the first in the top byte: 128, 255, 0, 0 gives
    // 0x80FF0000.
    G_SPRITE tinted(fParse(document, "<s><COLOR>128 255 0 0</COLOR></s>"));
    EXPECT_EQ(tinted.fGetColor(), 0x80FF0000u);
    tinted.fSetUV(0.5f, 0.5f, 1, 1);
    // The copy starts white with left u 0, not with the colour and rectangle set here, and gets a
    // transform of its own.
    G_SPRITE copy(tinted);
    EXPECT_EQ(copy.fGetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(copy.vertices[0].u, 0);
    EXPECT_NE(copy.transform, tinted.transform) << "an owned transform is copied, not shared";

    G_SPRITE shortColour(fParse(document, "<s><COLOR>128 255</COLOR></s>"));
    EXPECT_EQ(shortColour.fGetColor(), 0xFFFFFFFFu) << "fewer than four numbers give white";
}

TEST_F(Sprite, TextureRectangles)
{
    G_SPRITE sprite("red64x32.png");
    sprite.fLoadTexture();
    // vertices[0] holds the top-left u, v and vertices[2] the bottom-right. With 4 x 2 cells,
    // index 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so u runs from 0.25 to 0.5 and v from 0.5 to
    // 1.
    struct
    {
        int cols, rows, index;
        float leftU, topV, rightU, bottomV;
    } cells[] = {
        {4, 2, 5, 0.25f, 0.5f, 0.5f, 1.0f},
        {4, 2, 0, 0.0f, 0.0f, 0.25f, 0.5f},
        {0, 2, 3, 0.0f, 0.0f, 0.25f, 0.5f}, // no cells: the previous rectangle stays
    };
    for (const auto& c : cells)
    {
        sprite.fSetFrameCell(c.cols, c.rows, c.index);
        EXPECT_FLOAT_EQ(sprite.vertices[0].u, c.leftU) << c.cols << "x" << c.rows << " #" << c.index;
        EXPECT_FLOAT_EQ(sprite.vertices[0].v, c.topV);
        EXPECT_FLOAT_EQ(sprite.vertices[2].u, c.rightU);
        EXPECT_FLOAT_EQ(sprite.vertices[2].v, c.bottomV);
    }

    // A 150.7 x 40 rectangle over the 64 x 32 picture repeats it at its own scale.
    sprite.fSetSize(150.7f, 40);
    // The width counts as 150, not 150.7. Right u is 150 / 64 and bottom v is 40 / 32 = 1.25, so
    // the picture repeats across the rectangle.
    sprite.fSetUVToSize();
    EXPECT_FLOAT_EQ(sprite.vertices[2].u, 150.0f / 64.0f);
    EXPECT_FLOAT_EQ(sprite.vertices[2].v, 40.0f / 32.0f);
    // A size beyond any screen repeats nothing new: the last rectangle stays.
    sprite.fSetSize(2147483647.0f, 40);
    sprite.fSetUVToSize();
    EXPECT_FLOAT_EQ(sprite.vertices[2].u, 150.0f / 64.0f);
    EXPECT_FLOAT_EQ(sprite.vertices[2].v, 40.0f / 32.0f);
}

TEST_F(Sprite, PointerOverTheBoxIncludesItsEdges)
{
    G_SPRITE sprite("red64x32.png");
    sprite.fLoadTexture();
    sprite.fSetPosition(100, 100, 0); // covers (68, 84)-(132, 116)
    sprite.fSetRotationZ(1.0f);       // rotation and scale play no part
    // Edges count as inside: x 68 and 132 are in while 67 and 133 are out, and y 116 is in while
    // 117 is out.
    struct
    {
        int x, y;
        bool over;
    } cases[] = {
        {68, 84, true}, {132, 116, true}, {100, 100, true}, {67, 100, false}, {133, 100, false}, {100, 117, false},
    };
    for (const auto& c : cases)
    {
        input.position = ZS_POINT(c.x, c.y);
        EXPECT_EQ(sprite.fIsMouseOver(), c.over) << c.x << "," << c.y;
    }

    // A parent moves the box.
    ZS_TRANSFORM3 holder;
    holder.fSetPosition(10, 0, 0);
    // The parent's x of 10 shifts the box to (78, 84)-(142, 116), so x 142 now lies on its right
    // edge.
    sprite.transform->parent = &holder;
    input.position = ZS_POINT(142, 100);
    EXPECT_TRUE(sprite.fIsMouseOver());
}

// A place, size or transform that is no number or lies beyond any screen is refused where it is
// read, with a line naming the sprite's file and the value; the sprite keeps what it had.
TEST_F(Sprite, NumbersOffAnyScreenAreRefusedWithALogLine)
{
    const char* const bad[] = {
        "<POS>nan 0</POS>",
        "<POS>1e30 5</POS>",
        "<SIZE>inf 10</SIZE>",
        "<SIZE>2147483648 2147483648</SIZE>",
        "<TRANSFORM>nan 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM>",
        "<TRANSFORM>0 0 0 0 0 0 0 0 0 1e30 1 1</TRANSFORM>",
    };
    pugi::xml_document document;
    for (const char* child : bad)
    {
        // A fresh sprite per case holds position (10, 20) and size 30 x 40, so a refused child
        // shows up as those values left unchanged.
        G_SPRITE s(fParse(document, "<s><FILE>red64x32.png</FILE><POS>10 20</POS><SIZE>30 40</SIZE></s>"));
        testing::internal::CaptureStderr();
        s.fLoadXml(fParse(document, (std::string("<s>") + child + "</s>").c_str()));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.transform->position.x, 10.0f) << child;
        EXPECT_EQ(s.transform->position.y, 20.0f) << child;
        EXPECT_EQ(s.fGetWidth(), 30.0f) << child;
        EXPECT_EQ(s.fGetHeight(), 40.0f) << child;
        // Scale x still reads 1, so the TRANSFORM whose tenth number is 1e30 was refused as a
        // whole.
        EXPECT_EQ(s.transform->scale.x, 1.0f) << child;
        // For "<POS>nan 0</POS>", the text after the first '>' up to the next '<' is "nan 0", and
        // the log must quote it in full.
        const std::string text = std::string(child).substr(std::string(child).find('>') + 1);
        EXPECT_NE(log.find("sprite \"red64x32.png\""), std::string::npos) << child << ": " << log;
        EXPECT_NE(log.find("\"" + text.substr(0, text.find('<')) + "\" lies beyond any screen"), std::string::npos)
            << child << ": " << log;
    }
}
