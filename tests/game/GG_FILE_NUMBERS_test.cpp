// The numbers of the shipped files that the game once read unchecked, read again through the
// game's own loaders with one value damaged each: "1e30" where a whole number is asked, a
// negative id, a row past the int range, an endless time. Each is refused with a line naming
// the file and the value, and what it was to set keeps its default.
#include "game/ZT_SHIPPED_LEVEL.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/text/ZC_FONT.h"
#include "engine/text/ZC_FONT_MANAGER.h"
#include "framework/G_DATA_NUMBERS.h"
#include "game/puzzle/GG_RESET_SELECTION.h"
#include "game/puzzle/GG_TUTORIAL.h"

#include "support/ZT_TEXT_FILES.h"

using namespace ZT_GAME;

namespace
{

class FileNumbers : public ZT_SHIPPED_LEVEL
{
protected:
    // The tutorial as the game reads it, from the text of its file.
    static std::unique_ptr<GG_TUTORIAL> fTutorial(const std::string& text)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(text.c_str()));
        auto tutorial = std::make_unique<GG_TUTORIAL>();
        const ZS_DATA_SOURCE source("tutorial", "data/share/main/other tutorial.xml");
        tutorial->fLoadXml(document.child("tutorial"));
        return tutorial;
    }
    // "level: r,c r,c" for every step.
    static std::string fSteps(const GG_TUTORIAL& tutorial)
    {
        std::string text;
        for (const GG_TUTORIAL_STEP* step : tutorial.fGetSteps())
        {
            text += std::to_string(step->fGetLevelId()) + ":";
            for (const ZS_POINT& cell : step->fGetCells())
                text += " " + std::to_string(cell.x) + "," + std::to_string(cell.y);
            text += "\n";
        }
        return text;
    }
};
}

TEST_F(FileNumbers, EachNumberOnceReadUncheckedIsRefusedWithALineAndItsDefaultKept)
{
    ASSERT_TRUE(loaded);
    const std::filesystem::path main = root / "data/share/main";
    const std::string tutorialFile = ZT_TEST::fReadText(main / "other/tutorial.xml");
    // What the tutorial holds when the first level's steps, or its first step's first cell, are
    // left out.
    std::string withoutLevel0, withoutCell;
    {
        const std::string shipped = fSteps(*fTutorial(tutorialFile));
        std::istringstream lines(shipped);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("0:", 0) != 0)
                withoutLevel0 += line + "\n";
        withoutCell = shipped;
        withoutCell.replace(withoutCell.find("0: 1,0 "), 7, "0: ");
    }

    const auto startLevel = [this]() -> std::string {
        if (!fNewPlayer(L"Numbers") || !game->fStartLevel(0, 0))
        {
            screen->fReportRefusal(screen->fGetStartError());
            return "the level is refused";
        }
        game->fEndLevel();
        return "the level plays";
    };
    const auto resetArea = []() {
        GG_RESET_SELECTION area(nullptr, nullptr);
        area.fLoadXml();
        // Drag after drag: each colour change takes the place of the one under way.
        for (int i = 0; i < 10; ++i)
        {
            area.fStartHighlight();
            area.fEndHighlight();
        }
        return "time " + fNumberText(area.fGetTime()) + ", " + std::to_string(area.fGetRunningChanges()) +
               " colour change running";
    };
    const struct
    {
        std::filesystem::path file;
        const char* from;
        const char* to;
        std::function<std::string()> load; // what the damaged value left
        std::string kept;
        const char* line; // in the log
    } sites[] = {
        // A clue strip's gap: once a gap of 1 pixel, now the numbers file is refused as one
        // with a gap far beyond any screen always was.
        {main / "GameProcess numbers.xml", "interval=\"20\"", "interval=\"1e30\"", startLevel,
         "the level is refused", "interval=\"1e30\""},
        // The ear's depth: once 1 pixel.
        {main / "GameProcess ambient.xml", "<left_ear size=\"160\"", "<left_ear size=\"1e30\"", startLevel,
         "the level is refused", "<left_ear size=\"1e30\""},
        // A clue font's line height: once 1.
        {root / "data/share/font/clue.xml", "lineHeight=\"24\"", "lineHeight=\"1e30\"",
         [] {
             ZC_FONT_MANAGER fonts;
             fonts.fLoad("data/share/font fonts.xml");
             return "line height " + std::to_string(fonts.fGetFont("clue")->fGetLineHeight());
         },
         "line height 0",
         "font \"data/share/font clue.xml\": \"lineHeight\" 1e30: not a line height any screen shows: taken as 0"},
        // A tutorial level's id: once level 1, which then took the first level's steps.
        {main / "other/tutorial.xml", "<level id=\"0\">", "<level id=\"1e30\">",
         [&] { return fSteps(*fTutorial(ZT_TEST::fReadText(main / "other/tutorial.xml"))); }, withoutLevel0,
         "A tutorial level has the \"id\" 1e30, no level id: its steps are left out."},
        // A tutorial cell past the int range: once cell (1, 0).
        {main / "other/tutorial.xml", "<cell>1 0</cell>", "<cell>4294967297 0</cell>",
         [&] { return fSteps(*fTutorial(ZT_TEST::fReadText(main / "other/tutorial.xml"))); }, withoutCell,
         "tutorial \"data/share/main/other tutorial.xml\": \"cell\" 4294967297 0: no row and column within the int "
         "range: the cell is left out of the step (level 0)"},
        // A cell skin's size: once 1 pixel.
        {main / "GameProcess effects.xml", "<skin size=\"24\">", "<skin size=\"1e30\">",
         [&] {
             GG_GAMEPLAY fresh;
             return std::to_string(fresh.fGetSkinCount()) + " skins";
         },
         std::to_string(screen->fGetSkinCount() - 1) + " skins",
         "\"data/share/main/GameProcess effects.xml\": \"size\" 1e30 is not a cell size of 1 to 1e+06 pixels"},
        // A negative level id in the template player: once id 0, so that level 1 had no record.
        {main / "other/player.xml", "<level id=\"1\" ", "<level id=\"-1\" ",
         [] {
             pugi::xml_document document;
             document.load_file((root / "data/share/main/other/player.xml").c_str());
             GG_PLAYER player;
             player.fLoadXml(document.document_element(), "data/share/main/other player.xml");
             return std::string(player.fGetPack(0) ? "pack 0 loads" : "pack 0 does not load");
         },
         "pack 0 does not load",
         "player file \"data/share/main/other player.xml\", player \"\": pack 0: the level id \"-1\" is no whole "
         "number from 0 to 1000000: the level does not load"},
        // The reset area's fade: once endless, and each drag added another.
        {main / "GameProcess reset_selection.xml", "time=\"0.2\"", "time=\"inf\"", resetArea,
         "time 0, 1 colour change running", "has the \"time\" inf, not a time of 0 to 60 seconds: it is left at 0"},
        {main / "GameProcess reset_selection.xml", "time=\"0.2\"", "time=\"1e30\"", resetArea,
         "time 0, 1 colour change running", "has the \"time\" 1e30, not a time of 0 to 60 seconds"},
        {main / "GameProcess reset_selection.xml", "time=\"0.2\"", "time=\"0.2\"", resetArea,
         "time 0.2, 1 colour change running", nullptr},
    };
    for (const auto& site : sites)
    {
        const std::string shipped = ZT_TEST::fReadText(site.file);
        std::string damaged = shipped;
        const size_t at = damaged.find(site.from);
        ASSERT_NE(at, std::string::npos) << site.file << ": " << site.from;
        damaged.replace(at, std::strlen(site.from), site.to);
        std::ofstream(site.file, std::ios::binary) << damaged;
        repository->fCollect();
        testing::internal::CaptureStderr();
        const std::string kept = site.load();
        const std::string log = testing::internal::GetCapturedStderr();
        std::ofstream(site.file, std::ios::binary) << shipped;
        repository->fCollect();

        EXPECT_EQ(kept, site.kept) << site.to;
        if (site.line)
        {
            EXPECT_NE(log.find(site.line), std::string::npos) << site.to << "\n" << log;
        }
        else
        {
            EXPECT_EQ(log, "") << site.to;
        }
    }
}
