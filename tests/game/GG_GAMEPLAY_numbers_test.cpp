// The level screen's numbers from its files, in the game object on the shipped data: a level
// whose layout no screen shows is refused with the value named, the settings file's coin
// amounts and hints are refused past their range, and the level's coins are held at the end of
// the int range rather than wrapped round to a debt on the HUD.
#include "game/ZT_SHIPPED_LEVEL.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "game/puzzle/GG_AMBIENT.h"
#include "game/puzzle/GG_EFFECT_BONUS.h"
#include "game/puzzle/GG_ELEMENT.h"
#include "game/puzzle/GG_GAMEPLAY.h"
#include "game/puzzle/GG_PROCESS.h"

#include "support/ZT_TEXT_FILES.h"

using namespace ZT_GAME;

namespace
{

// The first "name=..." of the text given the value.
std::string fWithAttribute(std::string text, const std::string& name, const std::string& value)
{
    const size_t at = text.find(" " + name + "=\"");
    EXPECT_NE(at, std::string::npos) << name;
    const size_t from = at + name.size() + 3;
    return text.replace(from, text.find('"', from) - from, value);
}

class LevelNumbers : public ZT_SHIPPED_LEVEL
{
protected:
    const std::filesystem::path settingsFile = root / "data/share/main/GameProcess settings.xml";
    const std::filesystem::path effectsFile = root / "data/share/main/GameProcess effects.xml";
};

std::string fReplaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}
}

// Each number of the level's "settings" is checked as it is read: a cell smaller than a pixel,
// sizes and places beyond any screen, numbers past the int range or no numbers at all refuse
// the level with the attribute and its value named, and the line the player's report carries
// says the same.
TEST_F(LevelNumbers, ALevelWhoseLayoutNoScreenShowsIsRefusedWithTheValueNamed)
{
    const std::string heart = ZT_TEST::fReadText(root / "data/share/levels/pack0/level00.xml");
    const struct
    {
        const char* attribute;
        const char* value;
        const char* why;
    } cases[] = {
        {"elSize", "1e-30 1e-30", "is not a cell of 1 to 1024 pixels a side"},
        {"elSize", "0.5 0.5", "is not a cell of 1 to 1024 pixels a side"},
        {"elSize", "nan nan", "is not a cell"},
        {"elSize", "48 inf", "is not a cell"},
        {"elSize", "2000 48", "is not a cell"},
        {"grid", "2147483648 5", "is not a grid the screen shows: 1 to 64 columns and 1 to 48 rows"},
        {"grid", "5 0", "is not a grid"},
        // Past what a screen of 1024 x 768 shows in cells of 16 pixels: refused before a cell is
        // read (a grid of 1000 x 1000 took gigabytes and drew a frame in an eighth of a second).
        {"grid", "1000 1000", "is not a grid the screen shows: 1 to 64 columns and 1 to 48 rows (cells of 16 pixels on 1024 x 768)"},
        {"grid", "65 5", "is not a grid the screen shows"},
        {"grid", "5 49", "is not a grid the screen shows"},
        {"block", "5 -2147483649", "is not a block of 1 to 1000 cells a side"},
        {"shiftBlock", "99999 -2", "is not a shift of -1024 to 1024 pixels"},
        {"position", "inf 458", "lies far outside any screen"},
        {"position", "486 1e30", "lies far outside any screen"},
    };
    GG_PLAYER* player = fNewPlayer(L"Numbers");
    ASSERT_NE(nullptr, player);
    int n = 0;
    for (const auto& c : cases)
    {
        // The level of the list the game is in, then a damaged file of it (one name each, as
        // the repository keeps what it read).
        ASSERT_TRUE(game->fStartLevel(0, 0)) << screen->fGetStartError();
        const std::string file = "bad" + std::to_string(n++) + ".xml";
        fPutTestFile(file, fWithAttribute(heart, c.attribute, c.value));
        EXPECT_FALSE(screen->fStartLevel("test " + file)) << c.attribute << " " << c.value;
        EXPECT_FALSE(screen->started);
        const std::string expected =
            "\"test " + file + "\": its \"" + c.attribute + "\" \"" + c.value + "\" " + c.why;
        EXPECT_NE(screen->fGetStartError().find(expected), std::string::npos) << screen->fGetStartError();
        testing::internal::CaptureStderr();
        screen->fReportRefusal(screen->fGetStartError());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[nonogram] This level cannot be played."), std::string::npos) << log;
        EXPECT_NE(log.find(expected), std::string::npos) << log;
    }
    // The same file with a cell of one pixel is a level, however small.
    fPutTestFile("small.xml", fWithAttribute(heart, "elSize", "1 1"));
    EXPECT_TRUE(screen->fStartLevel("test small.xml")) << screen->fGetStartError();
}

// The coins a cell or a bonus pays are amounts of 0 to a million and the free hints a count of
// 0 to a thousand: a value past that, below 0 or no number is refused with a line naming the
// file and the value, and that value keeps its default; the others are read.
TEST_F(LevelNumbers, SettingsAmountsPastTheirRangeAreRefusedWithALogLine)
{
    const std::string shipped = ZT_TEST::fReadText(settingsFile);
    const struct
    {
        const char* attributes;
        int one, bonus;
        unsigned hints;
        std::vector<std::string> logged;
    } cases[] = {
        {R"(sunime_one="2000000000" sunime_bonus="10" max_hints="3")", 0, 10, 3,
         {"\"sunime_one\" 2000000000 is not an amount of 0 to 1000000 coins: it is left at 0"}},
        {R"(sunime_one="1" sunime_bonus="2147483648" max_hints="4294967295")", 1, 0, 4,
         {"\"sunime_bonus\" 2147483648", "\"max_hints\" 4294967295 is not a count of 0 to 1000 hints: it is left at 4"}},
        {R"(sunime_one="-5" sunime_bonus="-1" max_hints="-1")", 0, 0, 4,
         {"\"sunime_one\" -5", "\"sunime_bonus\" -1", "\"max_hints\" -1"}},
        // "2.5" is no count: no shipped file writes a fraction where a whole number is read.
        {R"(sunime_one="nan" sunime_bonus="1e30" max_hints="2.5")", 0, 0, 4,
         {"\"sunime_one\" nan", "\"sunime_bonus\" 1e30", "\"max_hints\" 2.5"}},
        {R"(sunime_one="1000000" sunime_bonus="0" max_hints="1000")", 1000000, 0, 1000, {}},
    };
    for (const auto& c : cases)
    {
        std::ofstream(settingsFile, std::ios::binary) << "<settings " << c.attributes << "/>";
        repository->fCollect();
        testing::internal::CaptureStderr();
        GG_GAMEPLAY fresh;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fresh.fGetOneCellAmount(), c.one) << c.attributes;
        EXPECT_EQ(fresh.fGetBonusAmount(), c.bonus) << c.attributes;
        EXPECT_EQ(fresh.fGetMaxHints(), c.hints) << c.attributes;
        for (const std::string& line : c.logged)
            EXPECT_NE(log.find("\"data/share/main/GameProcess settings.xml\": " + line), std::string::npos)
                << c.attributes << ": " << log;
        if (c.logged.empty())
        {
            EXPECT_EQ(log.find("GameProcess settings.xml"), std::string::npos) << log;
        }
    }
    std::ofstream(settingsFile, std::ios::binary) << shipped;
    repository->fCollect();
}

// A level whose coins would pass the int range keeps them at its end: the result's score and
// the HUD's counter never wrap round to a negative sum, whatever a cell or a bonus pays.
TEST_F(LevelNumbers, CoinsAreHeldAtTheEndOfTheIntRangeAndNeverShowNegative)
{
    ASSERT_NE(nullptr, fNewPlayer(L"Coins"));
    ASSERT_TRUE(game->fStartLevel(0, 0)) << screen->fGetStartError();
    ASSERT_GT(screen->fGetOneCellAmount(), 0);
    GG_SUNIME_COUNTER& counter = screen->fGetAmbient()->fGetCounter();
    screen->fGetResult().score = INT_MAX - 1;
    screen->fGetAmbient()->fAddCurrency(INT_MAX - 1);
    // The heart's middle row is all picture cells: each pays as it opens.
    GG_PROCESS& process = screen->fGetProcess();
    process.fApplyLine(2, 0, 2, 4, true);
    EXPECT_EQ(screen->fGetResult().score, INT_MAX);
    EXPECT_EQ(counter.fGetValue(), INT_MAX);
    // A bonus arriving on top, and a sum past the other end, stay at the ends too.
    screen->fGetAmbient()->fAddCurrency(INT_MAX);
    EXPECT_EQ(counter.fGetValue(), INT_MAX);
    counter.fSetValue(INT_MIN + 1);
    counter.fAddValue(-5);
    EXPECT_EQ(counter.fGetValue(), INT_MIN);
    counter.fSetValue(INT_MAX);
    fFrames(2);
}

// The effects file's numbers that are no numbers, endless or past a sheet or a screen are
// refused with a line naming the file (or the sheet) and the value: the reveal delay, the
// hint's flight and the cell skins keep what they had, and a level plays and draws with them.
TEST_F(LevelNumbers, EffectsNumbersPastTheirRangeAreRefusedWithALogLine)
{
    const std::string shipped = ZT_TEST::fReadText(effectsFile);
    std::string damaged = fReplaced(shipped, "anim_delay=\"0.035\"", "anim_delay=\"nan\"");
    damaged = fReplaced(damaged, "<ANIMATION grid=\"6 1\" frames=\"6\" fps=\"24\" loop=\"false\"/>",
                        "<ANIMATION grid=\"6 1\" frames=\"2147483647\" fps=\"24\" loop=\"false\" reverese=\"false\"/>");
    damaged = fReplaced(damaged, "deflection1=\"-160\" deflection2=\"-70\" speed=\"700\"",
                        "deflection1=\"1e30\" deflection2=\"-2147483649\" speed=\"inf\"");
    damaged = fReplaced(damaged, "speed=\"520\" deflection=\"-60\" endpos=\"856 130\"",
                        "speed=\"nan\" deflection=\"-60\" endpos=\"inf 130\"");
    damaged = fReplaced(damaged, "<motion time=\"0.9\"", "<motion time=\"1e30\"");
    std::ofstream(effectsFile, std::ios::binary) << damaged;
    repository->fCollect();
    testing::internal::CaptureStderr();
    auto fresh = std::make_unique<GG_GAMEPLAY>();
    const std::string log = testing::internal::GetCapturedStderr();
    std::ofstream(effectsFile, std::ios::binary) << shipped;
    repository->fCollect();

    const std::string file = "\"data/share/main/GameProcess effects.xml\": ";
    for (const std::string& line :
         {file + "\"anim_delay\" nan is not a delay of 0 to 60 seconds: it is left at 0",
          file + "\"deflection1\" 1e30 lies beyond any screen: it is left at 0", file + "\"deflection2\" -2147483649",
          file + "\"speed\" inf is not a speed of 34.1333 to 1e+06 pixels a second: it is left at 0",
          std::string("animation \"data/share/image/level cell_yes_48.png\""),
          std::string("\"frames\" \"2147483647\" is not a count of frames from 1 to 65536"),
          std::string("The \"bonus_effect\" has the \"speed\" nan, not a speed of 34.1333"),
          std::string("The \"bonus_effect\" has the \"endpos\" inf 130, far beyond any screen"),
          std::string("The \"bonus_effect\" has the motion \"time\" 1e30")})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(fresh->fGetProcess().revealStep, 0.0f);
    EXPECT_EQ(fresh->hintDeflection1, 0);
    EXPECT_EQ(fresh->hintDeflection2, 0);
    EXPECT_EQ(fresh->hintSpeed, 0.0f);
    EXPECT_EQ(fresh->fGetSettings().yes.fGetFrameCount(), 1);
    EXPECT_TRUE(std::isfinite(GG_EFFECT_BONUS::speed) && std::isfinite(GG_EFFECT_BONUS::motionTime));
    EXPECT_TRUE(std::isfinite(GG_EFFECT_BONUS::endPosition.x));

    // A level on these effects starts, takes a line and a hint, and draws.
    game->fSetGameplay(fresh.get());
    ASSERT_NE(nullptr, fNewPlayer(L"Effects"));
    ASSERT_TRUE(game->fStartLevel(0, 0)) << fresh->fGetStartError();
    fresh->fGetProcess().fApplyLine(2, 0, 2, 4, true);
    fresh->fUseHint();
    fFrames(40);
    EXPECT_FALSE(fresh->fIsBusy()) << "the hint landed";
    game->fEndLevel();
    game->fSetGameplay(screen);
    // The class-wide values of the bonus flight come back with the shipped file.
    GG_GAMEPLAY shippedAgain;
}
