// The solving process: grids it builds and grids it refuses, dragged lines and their judging
// with rippling reveals and the level screen's hooks, bonus cells, hints, progress and the
// win sweep; and one frame of cells read back.
#include "game/puzzle/GG_PROCESS.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "ZT_PUZZLE.h"
#include "engine/core/ZS_CALLBACK.h"
#include "render/ZT_RENDER_FIXTURE.h"

using namespace ZOR;
using namespace game;
using namespace ZT_PUZZLE;

namespace
{
// Wires a GG_PROCESS to a ZT_LEVEL_SCREEN double that records each hook call, the error count and
// the outcome. process is declared after screen, so the screen it is handed is already built.
class Process : public ::testing::Test
{
protected:
    // A fixed frame delta of 1/64 s keeps frame-driven timings exact. screen.process points back
    // at the process so a hook can act on the grid, as the test that clears it from onRight does.
    void SetUp() override
    {
        zcFRAME_DELTA = 1.0f / 64.0f;
        screen.process = &process;
    }
    // Some tests point the global generator at the fixture's random member, which dies with the
    // fixture, so the pointer is reset after every test.
    void TearDown() override { zcRANDOM = nullptr; }

    // The rows as the level's cell list, 20 x 20 cells in blocks of 5 without gaps, the grid
    // centred on (400, 300).
    bool fStart(const std::vector<std::string>& rows, unsigned bonuses = 0)
    {
        // The grid size is taken from the rows, so rows must not be empty: {"X.X", "..X"} gives 3
        // columns by 2 rows.
        return fStartList(fCellList(rows), ZS_POINT(int(rows[0].size()), int(rows.size())), bonuses);
    }
    bool fStartList(const std::string& list, ZS_POINT grid, unsigned bonuses = 0)
    {
        // Clearing the process and the document first lets a test start several levels in a row,
        // as the bonus tests do in their loops.
        process.fClear();
        level.reset();
        EXPECT_TRUE(level.load_string(list.c_str()));
        fLayout(&settings, grid, ZS_VECTOR2(20, 20), ZS_POINT(5, 5), ZS_POINT(0, 0), ZS_VECTOR2(400, 300), bonuses);
        return process.fStart(level.first_child(), &settings);
    }

    // "row,column row,column ..."
    static std::string fPlaces(const std::vector<GG_ELEMENT*>& cells)
    {
        // The separator goes only between entries, so an empty line yields "" and one cell yields
        // "r,c".
        std::string text;
        for (const GG_ELEMENT* cell : cells)
            text += (text.empty() ? "" : " ") + std::to_string(cell->row) + "," + std::to_string(cell->column);
        return text;
    }

    ZT_DATA_ROOT data;
    // Seeded with 0. Tests that check bonus draws reseed it and set zcRANDOM to it themselves.
    ZC_RANDOM random{0};
    ZT_SOUNDS sounds;
    GG_LEVEL_SETTINGS settings;
    pugi::xml_document level;
    ZT_LEVEL_SCREEN screen;
    GG_PROCESS process{&screen};
};

// 'X' marks a picture cell, '.' an empty one and '#' a fixed one, which counts as no picture cell.
// The rows hold 10+2+6+2+10+0+5+5+6+1 = 47 picture cells.
const std::vector<std::string> kTen = {"XXXXXXXXXX", "X........X", "X.XX..XX.X", "X........X", "XXXXXXXXXX",
                                       "..........", "X.X.X.X.X.", ".X.X.X.X.X", "XX..XX..XX", "#########X"};
}

// The expected values follow from whole blocks. 12 columns in blocks of 5 take 3 blocks, and
// 3·5·20 = 300 pixels with no shift; a shift of -2 adds 2 per block edge, 300 + 4·2 = 308. topLeft
// is the centre less half the size, 512 − 308/2 = 358. innerCorner lies -shift further in, 358 + 2
// = 360.
TEST(LevelLayout, BlockCountPixelSizeAndCornersFollowFromTheLevelsSettings)
{
    const struct
    {
        ZS_POINT grid, block, shift;
        ZS_POINT blockCount, pixelSize;
        ZS_VECTOR2 topLeft, inner;
    } cases[] = {
        {{10, 10}, {5, 5}, {-2, -2}, {2, 2}, {206, 206}, {409, 281}, {411, 283}},
        {{12, 7}, {5, 5}, {-2, -2}, {3, 2}, {308, 206}, {358, 281}, {360, 283}},
        {{12, 7}, {5, 5}, {0, 0}, {3, 2}, {300, 200}, {362, 284}, {362, 284}},
    };
    for (const auto& c : cases)
    {
        GG_LEVEL_SETTINGS s;
        fLayout(&s, c.grid, ZS_VECTOR2(20, 20), c.block, c.shift, ZS_VECTOR2(512, 384));
        EXPECT_EQ(s.blockCount, c.blockCount);
        EXPECT_EQ(s.pixelSize, c.pixelSize);
        EXPECT_EQ(s.topLeft, c.topLeft);
        EXPECT_EQ(s.innerCorner, c.inner);
    }
}

// The layout here is centred on (512, 384) with a shift of -2, not the fixture's gapless layout,
// so block gaps show in the positions.
TEST_F(Process, CellsStandRowByRowWithTheBlockGapsOfTheLayout)
{
    level.load_string(fCellList(kTen).c_str());
    fLayout(&settings, ZS_POINT(10, 10), ZS_VECTOR2(20, 20), ZS_POINT(5, 5), ZS_POINT(-2, -2), ZS_VECTOR2(512, 384));
    ASSERT_TRUE(process.fStart(level.first_child(), &settings));
    ASSERT_EQ(process.fGetCells().size(), 100u);
    // Cell centres start at innerCorner plus half a cell: 411 + 10 = 421 and 283 + 10 = 293. Each
    // column adds 20, so column 4 is at 501. Crossing into the next block adds the 2-pixel gap
    // too: column 5 is at 501 + 20 + 2 = 523, and row 7 is at 293 + 140 + 2 = 435.
    const struct
    {
        int row, column;
        float x, y;
    } places[] = {{0, 0, 421, 293}, {0, 4, 501, 293}, {0, 5, 523, 293}, {7, 9, 603, 435}, {9, 9, 603, 475}};
    for (const auto& p : places)
    {
        GG_ELEMENT* cell = process.fGetCell(p.row, p.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->row, p.row);
        EXPECT_EQ(cell->column, p.column);
        EXPECT_EQ(cell->fGetPosition(), ZS_VECTOR2(p.x, p.y)) << p.row << "," << p.column;
    }
    EXPECT_EQ(process.fGetCell(9, 0)->kind, CELL_FIXED);
    // Fixed '#' cells are left out of the picture cells, which number 47 for kTen.
    EXPECT_EQ(process.fGetPictureCells().size(), 47u);
    EXPECT_EQ(process.fGetCell(10, 0), nullptr);
    EXPECT_EQ(process.fGetCell(0, -1), nullptr);
    // Both strips at the grid's top-left corner, bound to the clues.
    EXPECT_EQ(process.fGetRowStrip().origin, ZS_VECTOR2(409, 281));
    EXPECT_EQ(process.fGetRowStrip().lines, process.fGetClues().fGetRowLines());
    EXPECT_EQ(process.fGetColumnStrip().lines, process.fGetClues().fGetColumnLines());
    EXPECT_EQ(process.fGetRowStrip().lineCount, 10);
    EXPECT_EQ(process.fGetRowStrip().blockShift, -2);
    // After the start, the file of strip settings is no longer held.
    EXPECT_EQ(data.fUsers(PROCESS_NUMBERS_FILE), 0) << "the numbers file is handed back";
}

TEST_F(Process, LevelsTheGridCannotHoldAreRefused)
{
    // A good start first makes the refused cases follow a built grid, so they also prove a refusal
    // leaves nothing behind.
    ASSERT_TRUE(fStart({"X.X", "..X"}));
    EXPECT_TRUE(process.fGetStartError().empty());
    const struct
    {
        const char* why;
        std::string list;
        ZS_POINT grid;
        const char* message;
    } cases[] = {
        {"a cell short", "<g><e type='100'/><e type='101'/><e type='100'/><e type='101'/><e type='101'/></g>", {3, 2},
         "the level's cell list holds 5 cells for a grid of 3 x 2"},
        {"a cell over", fCellList({"X.X", "..X", "X"}), {3, 2}, "the level's cell list holds 7 cells for a grid of 3 x 2"},
        {"no columns", fCellList({"X"}), {0, 1}, "the level's grid 0 x 1 (cells, blocks or cell size) leaves no room"},
        {"rows below 0", fCellList({"X"}), {1, -1}, "the level's grid 1 x -1 (cells, blocks or cell size) leaves no room"},
        {"no picture cell", fCellList({"...", "#.."}), {3, 2}, "the level has no picture cell"},
        {"no cell list", "", {3, 2}, "the level has no cell list \"gElements\""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        process.fClear();
        level.reset();
        level.load_string(c.list.c_str());
        fLayout(&settings, c.grid, ZS_VECTOR2(20, 20), ZS_POINT(5, 5), ZS_POINT(0, 0), ZS_VECTOR2(400, 300));
        // The empty-list case has neither child, so the start gets an empty node and must report
        // the missing list.
        EXPECT_FALSE(process.fStart(level.child("g") ? level.child("g") : level.child("gElements"), &settings));
        EXPECT_EQ(process.fGetStartError(), c.message);
        EXPECT_TRUE(process.fGetCells().empty()) << "nothing is built";
        EXPECT_EQ(process.fGetCell(0, 0), nullptr);
        // With no picture cells the progress stays 0 rather than dividing 0 by 0.
        EXPECT_EQ(process.fGetProgress(), 0.0f) << "no 0 / 0";
    }

    // The grid size is set directly here without fLayout, so only the zero cell width is wrong.
    settings.cellSize = ZS_VECTOR2(0, 20);
    level.load_string(fCellList({"X"}).c_str());
    settings.gridSize = ZS_POINT(1, 1);
    EXPECT_FALSE(process.fStart(level.first_child(), &settings)) << "cells without width";

    // The numbers file: missing, an element missing, an attribute missing, numbers placed
    // beyond any screen (whole pixels would overflow).
    const std::string withoutUp = "<numbers>" + fStripElement("numbersLeft", "10 0") + "</numbers>";
    std::string withoutInterval = fNumbersXml();
    // 13 is the length of interval="12", so the attribute is removed or swapped whole.
    withoutInterval.replace(withoutInterval.find("interval=\"12\""), 13, "");
    std::string farInterval = fNumbersXml();
    farInterval.replace(farInterval.find("interval=\"12\""), 13, "interval=\"2000000000\"");
    // A shift of 1e39 does not fit a float, and an interval of 2000000000 would overflow once
    // turned into whole pixels.
    const std::string farShift = "<numbers>" + fStripElement("numbersLeft", "1e39 0") + fStripElement("numbersUp", "0 10") + "</numbers>";
    // All four faulty files are refused with the same "lacks" message.
    for (const std::string& numbers : {withoutUp, withoutInterval, farInterval, farShift})
    {
        data.fSetNumbers(numbers);
        EXPECT_FALSE(fStart({"X.X", "..X"}));
        EXPECT_NE(process.fGetStartError().find("lacks \"numbersLeft\" or \"numbersUp\""), std::string::npos);
    }
    // The element refused is shown as written: the line names the value it could not take.
    for (const auto& [numbers, value] : {std::make_pair(farInterval, "interval=\"2000000000\""),
                                         std::make_pair(farShift, "1e39 0")})
    {
        data.fSetNumbers(numbers);
        EXPECT_FALSE(fStart({"X.X", "..X"}));
        EXPECT_NE(process.fGetStartError().find(value), std::string::npos) << process.fGetStartError();
    }
    // Unregistering the package and collecting drops the numbers file, and the message then gives
    // its full path.
    data.repository->fUnregister("puzzle.zip");
    data.repository->fCollect();
    EXPECT_FALSE(fStart({"X.X", "..X"}));
    EXPECT_EQ(process.fGetStartError(), "\"data/share/main/GameProcess numbers.xml\" is missing");
}

TEST_F(Process, TheNumbersFileIsFoundInAPackageOrInTheFolderGroupOfTheLevelScreensFiles)
{
    ASSERT_TRUE(fStart({"X.X", "..X"})) << "in a package, under its full name";
    data.repository->fUnregister("puzzle.zip");
    data.repository->fCollect();
    // Writing the file into the folder and registering that folder lets the start find it under
    // its short name.
    data.fWrite("data/share/main/GameProcess numbers.xml", fNumbersXml());
    ASSERT_EQ(1, data.repository->fRegister("data/share/main", ""));
    EXPECT_TRUE(fStart({"X.X", "..X"})) << "in the folder group, under its own name";
    EXPECT_EQ(data.fUsers("GameProcess numbers.xml"), 0) << "handed back";
}

TEST_F(Process, ADragBecomesAStraightLineFromItsStartCell)
{
    ASSERT_TRUE(fStart(kTen));
    // The extreme ends check that clipping the line to the grid does not overflow on int limits.
    const int far = std::numeric_limits<int>::max();
    const struct
    {
        int r0, c0, r1, c1;
        const char* line;
    } cases[] = {
        {2, 3, 4, 5, "2,3 2,4 2,5"},         // as many rows as columns: along the row
        {2, 3, 5, 4, "2,3 3,3 4,3 5,3"},     // more rows: along the start column
        {2, 3, 2, 0, "2,3 2,2 2,1 2,0"},     // toward column 0, start first
        {2, 3, 5, 6, "2,3 2,4 2,5 2,6"},     // a diagonal runs along the row
        {2, 3, 0, 1, "2,3 2,2 2,1"},         // up and left alike
        {2, 3, 2, 3, "2,3"},                 // one cell
        {2, 8, 2, 12, "2,8 2,9"},            // positions past the grid have no cell
        {-1, 3, 4, 3, "0,3 1,3 2,3 3,3 4,3"}, // nor does a start above it
        {2, 3, 2, far, "2,3 2,4 2,5 2,6 2,7 2,8 2,9"},
        {2, 3, -far, 3, "2,3 1,3 0,3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fPlaces(process.fGetLine(c.r0, c.c0, c.r1, c.c1)), c.line)
            << c.r0 << "," << c.c0 << " to " << c.r1 << "," << c.c1;
}

TEST_F(Process, ALineRipplesItsRevealsAndSoundsAndReportsEveryCell)
{
    ASSERT_TRUE(fStart({"XXX.X", "....."}));
    process.revealStep = 0.05f;
    // Opening (0,1) first lets the next line pass over an already open cell.
    process.fApplyLine(0, 1, 0, 1, true);
    screen.calls.clear();
    ZT_SOUNDS::fPlayed().clear();

    // Four cells with the second already open: delays 0, 0.05, 0.10.
    EXPECT_TRUE(process.fApplyLine(0, 0, 0, 3, true));
    // Delays count only the cells the line judges. (0,0) gets 0, (0,1) is skipped and keeps its
    // own 0, (0,2) gets one step and (0,3) gets two.
    const float delays[4] = {0.0f, 0.0f, 0.05f, 0.10f};
    // Cell 1 keeps what its own line stored.
    const char* stored[4] = {"fulltileclick", "fulltileclick", "fulltileclick", "errorclick"};
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_FLOAT_EQ(process.fGetCell(0, c)->revealDelay, delays[c]) << c;
        EXPECT_EQ(process.fGetCell(0, c)->revealSound, stored[c]) << c;
    }
    // Each judged cell reports right or wrong in order, then a single win check follows the whole
    // line.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"right 0 0", "right 0 2", "wrong 0 3", "win?"}));
    // Later cells carry their sound in revealSound and play it when their delay runs out, so only
    // the first plays during the call.
    EXPECT_EQ(ZT_SOUNDS::fPlayed(), std::vector<std::string>{"fulltileclick"}) << "only the first sounds at once";
    EXPECT_TRUE(process.fGetCell(0, 0)->filled.fIsPlaying());
    EXPECT_FALSE(process.fGetCell(0, 2)->filled.fIsPlaying());
    // Row 0 is 3 and 1: the 3 crossed as soon as cell 2 opened.
    EXPECT_TRUE(process.fGetClues().fGetRowClues()[0][0].crossed);
    EXPECT_FALSE(process.fGetClues().fGetRowClues()[0][1].crossed);

    // With a step of 0 every judged cell shows and sounds at once.
    process.revealStep = 0.0f;
    ZT_SOUNDS::fPlayed().clear();
    // Row 1 is all empty, so crossing it judges three right cells, each with the empty-cell sound.
    process.fApplyLine(1, 0, 1, 2, false);
    // This line runs along column 3 through (1,3) and (0,3). (0,3) was judged earlier and is
    // skipped, while filling the empty (1,3) is wrong.
    process.fApplyLine(1, 3, 0, 3, true);
    EXPECT_EQ(ZT_SOUNDS::fPlayed(),
              (std::vector<std::string>{"emptytileclick", "emptytileclick", "emptytileclick", "errorclick"}));
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(process.fGetCell(1, c)->cross.fIsPlaying());
}

// An error limit of 1 makes the first wrong cell decide the level.
TEST_F(Process, AWrongCellReachingTheLimitMidLineLosesButTheLineIsJudgedToItsEnd)
{
    ASSERT_TRUE(fStart({"XX.X", "...."}));
    screen.errorLimit = 1;
    process.fApplyLine(0, 0, 0, 3, true);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"right 0 0", "right 0 1", "wrong 0 2", "right 0 3", "win?"}));
    // (0,3) is still judged after the loss and completes the picture, yet the outcome is not
    // changed to won.
    EXPECT_EQ(screen.outcome, "lost") << "the first decision stands, though the picture is complete";
    EXPECT_FLOAT_EQ(process.fGetProgress(), 1.0f);
    // A wrongly filled empty cell also counts as solved.
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(process.fGetCell(0, c)->fIsSolved());
}

TEST_F(Process, AHookThatClearsTheGridEndsTheLineThere)
{
    ASSERT_TRUE(fStart({"XXXX", "...."}));
    // The hook clears the grid partway through the line. No later cell is judged and no win check
    // follows, yet the call still returns true.
    screen.onRight = [this](GG_ELEMENT* cell) {
        if (cell->column == 1)
            process.fClear();
    };
    EXPECT_TRUE(process.fApplyLine(0, 0, 0, 3, true));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"right 0 0", "right 0 1"}));
    EXPECT_TRUE(process.fGetCells().empty());
}

// The picture cells are (0,0), (0,1), (0,3) and (1,0), so each one opened adds 0.25.
TEST_F(Process, ProgressCountsPictureCellsOpenedByEitherTool)
{
    ASSERT_TRUE(fStart({"XX.X", "X..."}));
    EXPECT_FLOAT_EQ(process.fGetProgress(), 0.0f);
    process.fApplyLine(0, 0, 0, 0, true);
    EXPECT_FLOAT_EQ(process.fGetProgress(), 0.25f);
    // Crossing the picture cell (0,1) is an error but still opens it for progress. Crossing the
    // empty (0,2) adds nothing.
    process.fApplyLine(0, 1, 0, 2, false); // a picture cell crossed, an empty cell crossed
    EXPECT_FLOAT_EQ(process.fGetProgress(), 0.5f);
    EXPECT_EQ(screen.errors, 1);
    process.fApplyLine(0, 0, 0, 3, true); // the open cells are skipped
    process.fApplyLine(1, 0, 1, 0, true);
    EXPECT_FLOAT_EQ(process.fGetProgress(), 1.0f);
    EXPECT_EQ(screen.outcome, "won");
    EXPECT_EQ(process.fGetOpenedPictureCells().size(), 4u);
}

// The rows hold 8 picture cells; the '#' is fixed. Asking for 100 bonuses places only 8.
TEST_F(Process, BonusesGoToDistinctPictureCells)
{
    const struct
    {
        unsigned bonuses;
        size_t placed;
    } cases[] = {{0, 0}, {3, 3}, {8, 8}, {100, 8}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(fStart({"XX..XX", "#XX.XX"}, c.bonuses));
        size_t placed = 0;
        for (GG_ELEMENT* cell : process.fGetCells())
            if (cell->fIsBonus())
            {
                EXPECT_TRUE(cell->fIsPicture());
                ++placed;
            }
        EXPECT_EQ(placed, c.placed) << c.bonuses << " asked";
    }
}

// Each draw of the generator names the i-th picture cell still without a bonus, as taking it out
// of a list would: the same draws pick the same cells whatever the count asked, and a count far
// past the picture cells (any the file gives) makes every one a bonus cell at once.
TEST_F(Process, EachDrawPicksTheCellTakingItOutOfTheListWould)
{
    // The 34 diagonal cells at r = 0, 3, ..., 99 are empty, leaving 9966 picture cells, more than
    // the 7000 asked.
    std::vector<std::string> big(100, std::string(100, 'X'));
    for (int r = 0; r < 100; r += 3)
        big[size_t(r)][size_t(r)] = '.';
    const struct
    {
        std::vector<std::string> rows;
        unsigned bonuses;
    } cases[] = {{kTen, 1}, {kTen, 5}, {kTen, 46}, {kTen, 47}, {kTen, 4294967295u}, {big, 7000}, {big, 4294967295u}};
    for (const auto& c : cases)
    {
        // Both generators get the same seed, and the process draws through zcRANDOM, so the test
        // can replay its draws.
        random.fSetSeed(12345);
        ZC_RANDOM expectedDraws(12345);
        zcRANDOM = &random;
        ASSERT_TRUE(fStart(c.rows, c.bonuses));
        std::vector<GG_ELEMENT*> left = process.fGetPictureCells(), expected;
        // The loop mirrors draw-and-remove and stops once the list is empty, so it draws the
        // lesser of the count asked and the picture cells.
        for (unsigned placed = 0; placed < c.bonuses && !left.empty(); ++placed)
        {
            const int i = expectedDraws.fRangeInt(0, int(left.size()));
            expected.push_back(left[size_t(i)]);
            left.erase(left.begin() + i);
        }
        std::vector<GG_ELEMENT*> bonus;
        for (GG_ELEMENT* cell : process.fGetPictureCells())
            if (cell->fIsBonus())
                bonus.push_back(cell);
        // Sorting both lists compares them as sets of cells whatever order the bonuses were placed
        // in.
        std::sort(expected.begin(), expected.end());
        std::sort(bonus.begin(), bonus.end());
        EXPECT_EQ(bonus, expected) << c.bonuses << " asked of " << process.fGetPictureCells().size();
        // Equal next values show that the process took exactly as many draws as the replay.
        EXPECT_EQ(random.fNext(), expectedDraws.fNext()) << "as many draws taken";
    }
}

TEST_F(Process, HintsPickOnlyClosedUnblockedPictureCells)
{
    // (0,0) and (0,1) are opened and (0,3) is blocked, which leaves (0,2), (0,4), (1,0) and (1,1)
    // as hint candidates.
    ASSERT_TRUE(fStart({"XXXXX", "XX..."}));
    process.fApplyLine(0, 0, 0, 1, true);
    process.fGetCell(0, 3)->blocked = true;
    std::set<std::string> picked;
    // 200 picks must reach all four candidates and nothing else.
    for (int i = 0; i < 200; ++i)
    {
        GG_ELEMENT* cell = process.fPickHintCell();
        ASSERT_NE(cell, nullptr);
        picked.insert(ZT_LEVEL_SCREEN::fPlace(cell));
    }
    EXPECT_EQ(picked, (std::set<std::string>{"0 2", "0 4", "1 0", "1 1"})) << "each candidate in turn";

    process.fSetCellsBlocked(true);
    EXPECT_EQ(process.fPickHintCell(), nullptr) << "every remaining cell blocked";
    // The level screen flies a hint only to a cell; its flight values wait at 0 until read.
    EXPECT_EQ(screen.hintDeflection1, 0);
    EXPECT_EQ(screen.hintDeflection2, 0);
    EXPECT_EQ(screen.hintSpeed, 0.0f);
    process.fSetCellsBlocked(false);
    // After unblocking, the first closed picture cell in row order, (0,2), becomes the bonus, and
    // its place is returned.
    EXPECT_EQ(process.fMakeFirstOpenCellBonus(), ZS_POINT(0, 2));
    EXPECT_TRUE(process.fGetCell(0, 2)->fIsBonus());
    process.fApplyLine(0, 2, 0, 4, true);
    process.fApplyLine(1, 0, 1, 1, true);
    EXPECT_EQ(process.fPickHintCell(), nullptr) << "everything solved";
    // With nothing left to open, (-1, -1) is returned.
    EXPECT_EQ(process.fMakeFirstOpenCellBonus(), ZS_POINT(-1, -1));
}

namespace
{
// The end callback counts its calls through the int the pointer gives.
int fCountCall(void* calls)
{
    ++*static_cast<int*>(calls);
    return 0;
}
}

// A single empty cell at (3,4) checks that the sweep passes over cells outside the picture.
TEST_F(Process, TheWinSweepCrossesThePictureInTheTimeItAnswers)
{
    // 15 x 10 cells of 20: 300 x 200 pixels.
    std::vector<std::string> rows(10, std::string(15, 'X'));
    rows[3][4] = '.';
    ASSERT_TRUE(fStart(rows));
    ASSERT_EQ(settings.pixelSize, ZS_POINT(300, 200));
    int ended = 0;
    std::unique_ptr<ZS_CALLBACK> onEnd(fCreateCallback(fCountCall, nullptr, &ended));
    // The frame delta is set to 1/60 s; the sweep's clock advances with each fUpdate.
    zcFRAME_DELTA = 1.0f / 60.0f;
    const float duration = process.fStartWinSweep(600.0f, onEnd.get());
    // The expected value uses the wider side twice: √2·300 / 600 ≈ 0.7071 s.
    EXPECT_NEAR(duration, 0.7071f, 0.0001f) << "sqrt(300^2 + 300^2) / 600";
    EXPECT_TRUE(process.fIsSweepRunning());

    // The frame in which each picture cell starts opening.
    std::map<GG_ELEMENT*, int> startedAt;
    for (int frame = 1; frame <= 60; ++frame)
    {
        process.fUpdate();
        for (GG_ELEMENT* cell : process.fGetPictureCells())
            if (cell->openStarted && !startedAt.count(cell))
                startedAt[cell] = frame;
        // At 1/60 s a frame, 42 frames reach 0.70 s, short of 0.7071, while frame 43 reaches
        // 0.7167 and passes it.
        if (frame == 42)
        {
            EXPECT_EQ(ended, 0) << "still sweeping at 0.70 s";
        }
    }
    EXPECT_EQ(ended, 1) << "the end record fired once, at 0.71 s";
    EXPECT_EQ(startedAt.size(), process.fGetPictureCells().size()) << "every picture cell was passed";
    EXPECT_FALSE(process.fGetCell(3, 4)->openStarted) << "an empty cell does not open";
    EXPECT_LE(startedAt[process.fGetCell(0, 0)], 2);
    EXPECT_LT(startedAt[process.fGetCell(0, 5)], startedAt[process.fGetCell(5, 5)]);
    EXPECT_LT(startedAt[process.fGetCell(5, 5)], startedAt[process.fGetCell(9, 14)]) << "the far corner late";
    // (2,7) and (7,2) both sum to 9, so the sweep front reaches them in the same frame.
    EXPECT_EQ(startedAt[process.fGetCell(2, 7)], startedAt[process.fGetCell(7, 2)]) << "a line across the diagonal";
}

TEST_F(Process, ASweepSpeedNotAboveZeroSweepsInOneSecond)
{
    zcFRAME_DELTA = 1.0f / 64.0f;
    // A speed of zero, a negative speed and NaN all fall back to a 1-second sweep.
    for (float speed : {0.0f, -600.0f, std::nanf("")})
    {
        ASSERT_TRUE(fStart({"XXXX", "XXXX"}));
        int ended = 0;
        std::unique_ptr<ZS_CALLBACK> onEnd(fCreateCallback(fCountCall, nullptr, &ended));
        EXPECT_FLOAT_EQ(process.fStartWinSweep(speed, onEnd.get()), 1.0f) << speed;
        // 64 updates at 1/64 s reach exactly 1 s without firing the end callback; the 65th fires
        // it.
        for (int frame = 0; frame < 64; ++frame)
            process.fUpdate();
        EXPECT_EQ(ended, 0);
        process.fUpdate();
        EXPECT_EQ(ended, 1) << speed;
        for (GG_ELEMENT* cell : process.fGetPictureCells())
            EXPECT_TRUE(cell->openStarted);
    }
}

namespace
{
// One drawn frame of a small grid on the offscreen device.
class ProcessFrame : public ZT_RENDER::ZT_GL_RENDER
{
protected:
    // The textures are loaded only if the render device came up; after a fatal failure the setup
    // stops early.
    void SetUp() override
    {
        ZT_GL_RENDER::SetUp();
        if (HasFatalFailure())
            return;
        data = std::make_unique<ZT_DATA_ROOT>();
        settings.yes.fSetFile("yes.png");
        settings.no.fSetFile("no.png");
        settings.locked.fSetFile("locked.png");
        settings.yes.fLoadTexture();
        settings.no.fLoadTexture();
        settings.locked.fLoadTexture();
    }
    // The process goes before the textures it draws with are unloaded, and the data root goes
    // last, before the device.
    void TearDown() override
    {
        process.reset();
        settings.yes.fUnloadTexture();
        settings.no.fUnloadTexture();
        settings.locked.fUnloadTexture();
        data.reset();
        ZT_GL_RENDER::TearDown();
    }
    // Maps game coordinates to frame pixels by the factor 1024/1025, truncating toward zero.
    uint32_t fGamePixel(float x, float y) { return fPixel(int(x * 1024.0f / 1025.0f), int(y * 1024.0f / 1025.0f)); }

    std::unique_ptr<ZT_DATA_ROOT> data;
    GG_LEVEL_SETTINGS settings;
    // Built with no level screen, so no hooks run while the cells are judged here.
    std::unique_ptr<GG_PROCESS> process = std::make_unique<GG_PROCESS>(nullptr);
};
}

TEST_F(ProcessFrame, OpenCellsShowTheirSpritesAndFixedOrBlockedCellsTheLock)
{
    pugi::xml_document level;
    level.load_string(fCellList({"X.#.", "X.X."}).c_str());
    // 20 x 20 cells with a 4 pixel gap between blocks of 2 columns, centred on (200, 200).
    fLayout(&settings, ZS_POINT(4, 2), ZS_VECTOR2(20, 20), ZS_POINT(2, 2), ZS_POINT(-4, -4), ZS_VECTOR2(200, 200));
    ASSERT_TRUE(process->fStart(level.first_child(), &settings));
    process->fLoadResources();
    // (0,0) is a picture cell and opens right, while (0,1) is empty and is filled wrongly, which
    // shows the cross sprite.
    process->fApplyLine(0, 0, 0, 1, true); // a right picture cell and a wrong empty cell
    process->fApplyLine(1, 1, 1, 1, false);
    // A blocked cell shows the same lock as the fixed cell at (0,2).
    process->fGetCell(1, 2)->blocked = true;

    ASSERT_EQ(render->fBeginFrame(), 1);
    process->fDraw();
    ASSERT_EQ(render->fEndFrame(), 0);
    fSaveFrame("puzzle_cells");

    const struct
    {
        int row, column;
        uint32_t color;
        const char* what;
    } cells[] = {
        {0, 0, 0xFF0000FF, "filled"}, {0, 1, 0xFFFF0000, "the cross of a wrongly filled cell"},
        {0, 2, 0xFF808080, "fixed"},  {0, 3, 0xFF444444, "closed"},
        {1, 0, 0xFF444444, "closed"}, {1, 1, 0xFFFF0000, "crossed"},
        {1, 2, 0xFF808080, "blocked"},
    };
    for (const auto& c : cells)
    {
        const ZS_VECTOR2 centre = process->fGetCell(c.row, c.column)->fGetPosition();
        EXPECT_EQ(fGamePixel(centre.x, centre.y), c.color) << c.what << " at " << c.row << "," << c.column;
    }
    // The block gap between columns 1 and 2 stays clear.
    const ZS_VECTOR2 left = process->fGetCell(0, 1)->fGetPosition();
    // From the centre of (0,1), 10 pixels reach the cell's edge and 12 fall inside the 4-pixel
    // gap. The gap shows the same value as a closed cell.
    EXPECT_EQ(fGamePixel(left.x + 12.0f, left.y), 0xFF444444u);
    process->fUnloadResources();
    // After the process unloads its resources, only the fixture's own load of yes.png is still
    // counted.
    EXPECT_EQ(data->fUsers("yes.png"), 1);
}
