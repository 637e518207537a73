// Saving in the real game when the save folder cannot take it: the first level won on a full
// disk and a folder turned read-only. Each failed save is logged with its file and the
// system's reason, the player is told once, the old players.save stays whole and the next
// save tries again.
#include "game/ZT_SCRIPTED_GAME.h"

#include <sys/stat.h>

#include <array>
#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "game/puzzle/GG_ELEMENT.h"
#include "game/puzzle/GG_GAMEPLAY.h"
#include "platform/ZT_FILE_CONDITIONS.h"

using namespace ZT_SCRIPTED;
using namespace ZOR;
using namespace game;

namespace
{
const char* const kLevelZero = "data/share/levels/pack0/level00.xml";

// A level cell's kind as the game reads it; -1 for one that is no whole number.
int fCellType(pugi::xml_node cell)
{
    long long type = -1;
    return ZOR::fReadWholeText(cell.attribute("type").value(), INT_MIN, INT_MAX, &type) ? int(type) : -1;
}

GG_GAMEPLAY* fScreen()
{
    return fGetGameInstance() ? fGetGameInstance()->fGetLevelScreen() : nullptr;
}

ZS_POINT fCentre(int row, int column)
{
    const GG_ELEMENT* cell = fScreen() ? fScreen()->fGetProcess().fGetCell(row, column) : nullptr;
    return cell ? ZS_POINT(int(cell->fGetPositionX()), int(cell->fGetPositionY())) : ZS_POINT(-1, -1);
}

// Every run of picture cells of the level, row by row: (row, first column, last column).
std::vector<std::array<int, 3>> fPictureRuns(const std::string& relative)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((fDataRoot() / relative).c_str()));
    const pugi::xml_node root = document.document_element();
    ZS_POINT grid;
    grid.fParse(root.child("settings").attribute("grid").value());
    std::vector<bool> picture;
    for (pugi::xml_node cell : root.child("gElements").children())
        picture.push_back(fCellType(cell) == CELL_PICTURE);
    std::vector<std::array<int, 3>> runs;
    for (int r = 0; r < grid.y; ++r)
        for (int c = 0; c < grid.x; ++c)
        {
            if (!picture[size_t(r * grid.x + c)])
                continue;
            int end = c;
            while (end + 1 < grid.x && picture[size_t(r * grid.x + end + 1)])
                ++end;
            runs.push_back({r, c, end});
            c = end;
        }
    return runs;
}

// The level won as a player wins it: each picture run dragged with the left button, its cells
// opened as the release is taken.
void fWinByDragging(ZT_SCRIPT& script, const std::string& level)
{
    for (const auto& [r, c0, c1] : fPictureRuns(level))
    {
        script.fDo("to the start", [r = r, c0 = c0]() { ZT_SCRIPT::fPushMove(fCentre(r, c0).x, fCentre(r, c0).y); });
        script.fDo("press", [r = r, c0 = c0]() {
            ZT_SCRIPT::fPushButton(fCentre(r, c0).x, fCentre(r, c0).y, SDL_BUTTON_LEFT, true);
        });
        script.fDo("to the end", [r = r, c1 = c1]() { ZT_SCRIPT::fPushMove(fCentre(r, c1).x, fCentre(r, c1).y); });
        script.fDo("release", [r = r, c1 = c1]() {
            ZT_SCRIPT::fPushButton(fCentre(r, c1).x, fCentre(r, c1).y, SDL_BUTTON_LEFT, false);
        });
        const std::string run = "row " + std::to_string(r) + " opened from column " + std::to_string(c0) + " to " +
                                std::to_string(c1);
        script.fTaken().fCheck(run, [r = r, c0 = c0, c1 = c1]() {
            for (int c = c0; c <= c1; ++c)
            {
                const GG_ELEMENT* cell = fScreen() ? fScreen()->fGetProcess().fGetCell(r, c) : nullptr;
                if (!cell || !cell->fIsSolved())
                    return false;
            }
            return true;
        });
    }
}

// The window loses the focus: the game saves, as when the player switches to another program.
void fPushFocusLost()
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(zcGAME_WINDOW->fGetHandle()));
    SDL_PushEvent(&e);
}

std::vector<std::string> fLinesWith(const std::string& log, const std::string& piece)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(piece) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// Level 0 of pack 0 won with three stars, as the player list in players.save holds it.
bool fSavedWin()
{
    gPlayers players;
    if (!players.fLoad(fSaveFolder().string() + "/"))
        return false;
    const GG_PLAYER* ada = players.fFindPlayer(L"Ada");
    const GG_LEVEL* level = ada ? ada->fGetLevel(0, 0) : nullptr;
    return level && level->fGetStars() == 3;
}

struct SaveFailure : ZT_SCRIPTED_TEST
{
    void TearDown() override
    {
        fPlatformFailDurableWriteForTests(DURABLE_STEP_NONE);
        chmod(fSaveFolder().c_str(), 0755);
        ZT_SCRIPTED_TEST::TearDown();
    }
};
}

TEST_F(SaveFailure, EachFailedSaveIsLoggedWithItsReasonThePlayerIsToldOnceAndTheNextSaveTriesAgain)
{
    std::string before;
    bool keptAfterWin = false, keptAfterReadOnly = false;
    std::shared_ptr<ZT_TEST::ZT_OBEY_PERMISSIONS> obey;
    ZT_SCRIPT script;
    script.fDo("Ada saved, then the disk is full", [&]() {
        gGame* game = fGetGameInstance();
        GG_PLAYER* player = game->fCreatePlayer(L"Ada");
        ASSERT_NE(nullptr, player);
        player->fSetPassedTutorial(true);
        game->fSetPlayer(player);
        ASSERT_TRUE(game->fSave());
        before = fReadText(fSaveFolder() / "players.save");
        fPlatformFailDurableWriteForTests(DURABLE_STEP_WRITE);
        game->fHideTitleScene();
        ASSERT_TRUE(game->fStartLevel(0, 0));
    });
    script.fUntil("the title gone", []() { return !fOpen("Title") && !fOpen("Title_Top"); });
    script.fCheck("the level running", []() {
        return fScreen() && fScreen()->started && !fScreen()->paused && !fScreen()->fIsBusy();
    });
    fWinByDragging(script, kLevelZero);
    script.fUntil("won", []() { return fScreen()->fIsLevelEnded(); });
    // The game goes on: the result window comes, a trophy pop-up perhaps before it.
    script.fUntil("the result window", []() { return fOpen("GP_Finish") || fOpen("Trophy_Get"); });
    // The game saves as it takes the focus loss.
    script.fDo("the old file whole; another save on the full disk", [&]() {
        keptAfterWin = fReadText(fSaveFolder() / "players.save") == before;
        fPushFocusLost();
    });
    script.fTaken();
    script.fDo("the folder read-only", [&]() {
        fPlatformFailDurableWriteForTests(DURABLE_STEP_NONE);
        chmod(fSaveFolder().c_str(), 0555);
        obey = std::make_shared<ZT_TEST::ZT_OBEY_PERMISSIONS>();
        EXPECT_TRUE(obey->set);
        fPushFocusLost();
    });
    script.fTaken();
    script.fDo("room again", [&]() {
        obey.reset();
        chmod(fSaveFolder().c_str(), 0755);
        keptAfterReadOnly = fReadText(fSaveFolder() / "players.save") == before;
        fPushFocusLost();
    });
    script.fTaken().fCheck("the next save that can be made holds the win", fSavedWin);
    EXPECT_EQ(100500, script.fRun());
    EXPECT_TRUE(script.fFinished()) << "stuck at: " << script.fStuckAt();
    const std::string log = fLog();

    EXPECT_TRUE(keptAfterWin) << "the players.save from before the level";
    EXPECT_TRUE(keptAfterReadOnly);

    const std::string folder = fSaveFolder().string() + "/";
    const std::vector<std::string> failed = fLinesWith(log, "[nonogram] The progress could not be saved: ");
    ASSERT_EQ(3u, failed.size()) << "the win, then one focus loss on the full disk and one read-only\n" << log;
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NE(std::string::npos,
                  failed[i].find(folder + "players.save: the new copy could not be written: No space left on device"))
            << failed[i];
        EXPECT_NE(std::string::npos, failed[i].find(folder + "game.xml: ")) << failed[i];
    }
    EXPECT_NE(std::string::npos,
              failed[2].find(folder + "players.save: the new copy could not be created: Permission denied"))
        << failed[2];

    const std::vector<std::string> boxes = fLinesWith(log, "[message box] Warning: Your progress is not being saved.");
    ASSERT_EQ(1u, boxes.size()) << log;
    EXPECT_NE(std::string::npos, log.find("The save folder " + folder + " cannot take it (players.save: ")) << log;
    EXPECT_TRUE(fSavedWin()) << "and the save at the end";
}
