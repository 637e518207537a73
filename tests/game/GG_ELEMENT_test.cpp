// The puzzle cell: judging by either tool, the reveal after its delay, the pointer's hit test,
// and the skin it copies and hands back.
#include "game/puzzle/GG_ELEMENT.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ZT_PUZZLE.h"
#include "engine/core/ZC_INPUT.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "render/ZT_RENDER_FIXTURE.h"

using namespace ZOR;
using namespace game;
using namespace ZT_PUZZLE;

// Each row builds a fresh cell at row 2, column 3, optionally opens it with the tool that is right
// for its kind, then judges it with one tool and checks the result and what it shows. For example,
// 'X' with openFirst is filled first, which is right, so the later cross returns JUDGED_NOTHING
// and the cell still shows CELL_PICTURE.
TEST(PuzzleCell, EveryKindToolAndShownStateIsJudgedAsTheRulesSay)
{
    enum
    {
        FILL,
        CROSS
    };
    const struct
    {
        const char* why;
        char kind;
        bool openFirst; // judged once with the right tool before
        int tool;
        int result;
        int shownAfter;
    } cases[] = {
        {"picture cell filled: right", 'X', false, FILL, JUDGED_RIGHT, CELL_PICTURE},
        {"picture cell crossed: wrong, opens as a picture cell", 'X', false, CROSS, JUDGED_WRONG, CELL_PICTURE},
        {"empty cell filled: wrong, shows its cross", '.', false, FILL, JUDGED_WRONG, CELL_EMPTY},
        {"empty cell crossed: right", '.', false, CROSS, JUDGED_RIGHT, CELL_EMPTY},
        {"open picture cell: no change", 'X', true, CROSS, JUDGED_NOTHING, CELL_PICTURE},
        {"open empty cell: no change", '.', true, FILL, JUDGED_NOTHING, CELL_EMPTY},
        {"fixed cell filled: never judged", '#', false, FILL, JUDGED_NOTHING, CELL_FIXED},
        {"fixed cell crossed: never judged", '#', false, CROSS, JUDGED_NOTHING, CELL_FIXED},
        {"unknown kind filled: wrong", '?', false, FILL, JUDGED_WRONG, 107},
        {"unknown kind crossed: wrong", '?', false, CROSS, JUDGED_WRONG, 107},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        GG_ELEMENT cell(fKind(c.kind), 2, 3);
        EXPECT_EQ(cell.fIsSolved(), c.kind == '#') << "only a fixed cell starts solved";
        EXPECT_EQ(cell.shown, c.kind == '#' ? CELL_FIXED : CELL_CLOSED);
        // Fill for 'X' and cross for '.' are the right tools, so this first judging never counts
        // as an error and leaves the cell solved before the judging under test.
        if (c.openFirst)
            c.kind == 'X' ? cell.fFill(0.0f) : cell.fCross(0.0f);
        EXPECT_EQ(c.tool == FILL ? cell.fFill(0.0f) : cell.fCross(0.0f), c.result);
        EXPECT_EQ(cell.shown, c.shownAfter);
        // Checked for every row: wrongly judged cells, rightly judged ones, and the fixed cell
        // that started solved.
        EXPECT_TRUE(cell.fIsSolved()) << "solved whichever tool opened it";
        // Both tools are tried again after the row's own judging, so a second call returns nothing
        // whichever tool opened the cell.
        EXPECT_EQ(cell.fFill(0.0f), JUDGED_NOTHING) << "a solved cell is judged only once";
        EXPECT_EQ(cell.fCross(0.0f), JUDGED_NOTHING);
    }
}

// With a frame step of 0.0625 s, a 0.25 s delay needs four updates. Frames 1 to 3 reach 0.1875 s
// and keep the sprite hidden, and the fourth reaches 0.25 s and starts it.
TEST(PuzzleCell, ADelayedRevealShowsNothingUntilItsTimeThenAnimatesAndSoundsOnce)
{
    // zcFRAME_DELTA is global, so its value is kept here and put back at the end for the tests
    // that follow.
    const float saved = zcFRAME_DELTA;
    zcFRAME_DELTA = 0.0625f;
    ZT_SOUNDS sounds;

    GG_ELEMENT delayed(CELL_EMPTY, 0, 0);
    EXPECT_EQ(delayed.fFill(0.25f), JUDGED_WRONG);
    // The sound is set only after fFill has returned, yet it plays at the reveal, so the cell
    // reads revealSound when the delay runs out rather than when it is judged.
    delayed.revealSound = "errorclick"; // as the process stores it after judging
    EXPECT_EQ(delayed.shown, CELL_EMPTY) << "solved at once";
    EXPECT_FALSE(delayed.cross.fIsPlaying());
    EXPECT_FLOAT_EQ(delayed.cross.transform->position.x, -1000.0f) << "its sprite waits out of sight";
    for (int frame = 1; frame <= 3; ++frame)
    {
        delayed.fUpdate();
        EXPECT_FALSE(delayed.cross.fIsPlaying()) << "frame " << frame;
    }
    EXPECT_TRUE(ZT_SOUNDS::fPlayed().empty());
    delayed.fUpdate(); // 0.25 s of frame time
    EXPECT_TRUE(delayed.cross.fIsPlaying());
    EXPECT_FLOAT_EQ(delayed.cross.transform->position.x, 0.0f) << "on the cell centre";
    EXPECT_EQ(delayed.cross.transform->parent, &delayed.transform);
    EXPECT_EQ(ZT_SOUNDS::fPlayed(), std::vector<std::string>{"errorclick"});
    for (int frame = 0; frame < 5; ++frame)
        delayed.fUpdate();
    EXPECT_EQ(ZT_SOUNDS::fPlayed().size(), 1u) << "the stored sound plays once";
    EXPECT_FALSE(delayed.filled.fIsPlaying()) << "an empty cell never shows the filled sprite";

    // The played list is static and shared by every cell, so it is emptied before the second cell
    // is judged.
    ZT_SOUNDS::fPlayed().clear();
    GG_ELEMENT atOnce(CELL_PICTURE, 0, 1);
    EXPECT_EQ(atOnce.fFill(0.0f), JUDGED_RIGHT);
    atOnce.revealSound = "fulltileclick";
    EXPECT_TRUE(atOnce.filled.fIsPlaying()) << "a delay of 0 reveals inside the judging";
    atOnce.fUpdate();
    // atOnce revealed inside fFill, before its sound was stored, so the update afterwards has
    // nothing left to play.
    EXPECT_TRUE(ZT_SOUNDS::fPlayed().empty()) << "without its stored sound: the process plays that one";
    zcFRAME_DELTA = saved;
}

// The 41 x 30 cell is centred on (100, 50), so its corner is (79, 35) and its far edges are 79 +
// 41 = 120 and 35 + 30 = 65, both counted as hits. That is why x 78 or 121 and y 66 miss. Buttons
// 0, 3 and 4 also answer 0.
TEST(PuzzleCell, HitTestTakesTheRectangleWithItsEdgesForTheTwoButtons)
{
    ZC_INPUT input;
    GG_ELEMENT cell(CELL_PICTURE, 0, 0);
    cell.fSetSize(ZS_VECTOR2(41.0f, 30.0f));
    cell.fSetPosition(ZS_VECTOR2(100.0f, 50.0f));
    EXPECT_EQ(cell.corner, ZS_POINT(79, 35)) << "100 - 20.5 = 79.5, truncated";

    const struct
    {
        int x, y, button;
        bool blocked;
        int answer;
    } cases[] = {
        {100, 50, 1, false, -109}, {100, 50, 2, false, -109}, {79, 35, 1, false, -109},
        {120, 65, 1, false, -109}, // corner + size: the right and bottom edges hit
        {121, 50, 1, false, 0},    {78, 50, 1, false, 0},     {100, 66, 2, false, 0},
        {100, 50, 4, false, 0},    {100, 50, 0, false, 0},    {100, 50, 3, false, 0},
        {100, 50, 1, true, 0}, // blocked: refused with the pointer inside
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " button " << c.button);
        input.position = ZS_POINT(c.x, c.y);
        // blocked is set anew on every row, so only the last case is refused while the pointer is
        // inside.
        cell.blocked = c.blocked;
        EXPECT_EQ(cell.fHitTest(c.button), c.answer);
    }
}

namespace
{
// A renderer on the null device makes the textures; the skin fetches its pictures.
class CellSkin : public ZT_RENDER::ZT_NULL_RENDER
{
protected:
    // Only yes and locked get hot spots; no keeps its own. The skin's textures load here, so every
    // copy the cell makes adds to the counts that data reports.
    void SetUp() override
    {
        ZT_NULL_RENDER::SetUp();
        data = std::make_unique<ZT_DATA_ROOT>();
        skin.yes.fSetFile("yes.png");
        skin.no.fSetFile("no.png");
        skin.locked.fSetFile("locked.png");
        skin.yes.fSetHotSpot(HS_DR, 0, 0);
        skin.locked.fSetHotSpot(HS_UL, 0, 0);
        skin.yes.fLoadTexture();
        skin.no.fLoadTexture();
        skin.locked.fLoadTexture();
        win.fSetFile("open.png");
    }
    // The teardown runs in the reverse of SetUp's order: the textures are released before data
    // goes and before the renderer is torn down.
    void TearDown() override
    {
        skin.yes.fUnloadTexture();
        skin.no.fUnloadTexture();
        skin.locked.fUnloadTexture();
        data.reset();
        ZT_NULL_RENDER::TearDown();
    }
    std::unique_ptr<ZT_DATA_ROOT> data;
    GG_LEVEL_SETTINGS skin;
    ZOR_GF::G_ANIMATION win;
};
}

// yes.png counts 1 for the skin and 2 once the cell holds a copy. open.png counts only the cell's
// copy, because win was given a file but never loaded. The inner block ends the cell while it is
// still loaded, so the counts after it check that the destructor hands its references back too.
TEST_F(CellSkin, CopiesOfTheSkinAreSizedAndPlacedAndEveryReferenceIsHandedBack)
{
    {
        GG_ELEMENT cell(CELL_PICTURE, 1, 1);
        cell.fSetOpenAnimation(win);
        EXPECT_EQ(cell.openAnimation.transform->parent, &cell.transform);
        cell.fLoadResources(skin);
        EXPECT_EQ(data->fUsers("yes.png"), 2) << "the cell's copy holds its own reference";
        EXPECT_EQ(data->fUsers("no.png"), 2);
        EXPECT_EQ(data->fUsers("open.png"), 1);
        EXPECT_EQ(cell.lock.texture, skin.locked.texture);
        EXPECT_FLOAT_EQ(cell.lock.fGetWidth(), 20.0f);
        EXPECT_FLOAT_EQ(cell.filled.fGetWidth(), 20.0f);
        EXPECT_EQ(cell.filled.fGetHotSpot(), unsigned(HS_DR));
        // With the HS_DR hot spot, the pivot's x lies at the copy's full width of 20.
        EXPECT_FLOAT_EQ(cell.filled.transform->pivot.x, 20.0f);
        EXPECT_EQ(cell.filled.transform->parent, &cell.transform);

        cell.fUnloadResources();
        EXPECT_EQ(data->fUsers("yes.png"), 1) << "unloading hands the copies' references back";
        EXPECT_EQ(data->fUsers("no.png"), 1);
        EXPECT_EQ(data->fUsers("open.png"), 0);
        EXPECT_EQ(cell.lock.texture, render->fGetDefaultTexture());

        cell.fLoadResources(skin);
        EXPECT_EQ(data->fUsers("yes.png"), 2);
    }
    EXPECT_EQ(data->fUsers("yes.png"), 1) << "and so does a cell deleted while loaded";
    EXPECT_EQ(data->fUsers("open.png"), 0);
}

// The "locked" picture whose texture never came keeps the size its element gave; one far beyond
// any screen leaves the lock overlay as it was rather than be cut to whole pixels.
TEST_F(CellSkin, ALockedPictureSizedBeyondAnyScreenLeavesTheOverlayAsItWas)
{
    // Each size is either not finite or past the int range (3e9 is above 2147483647), so none of
    // them can be cut to whole pixels.
    const ZS_VECTOR2 sizes[] = {{1e30f, 1e30f}, {3e9f, 20.0f}, {20.0f, INFINITY}, {NAN, 20.0f}};
    for (const ZS_VECTOR2& size : sizes)
    {
        // A fresh settings object and a fresh cell for each size, unloaded at the end of the pass,
        // so no size carries into the next one.
        GG_LEVEL_SETTINGS unloaded;
        unloaded.yes.fSetFile("yes.png");
        unloaded.no.fSetFile("no.png");
        unloaded.locked.fSetFile("no such picture.png");
        unloaded.locked.fSetSize(size.x, size.y);
        GG_ELEMENT cell(CELL_FIXED, 0, 0);
        const float before = cell.lock.fGetWidth();
        cell.fLoadResources(unloaded);
        EXPECT_EQ(cell.lock.fGetWidth(), before) << size.x << " x " << size.y;
        cell.fUnloadResources();
    }
}
