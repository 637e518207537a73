// The real program on a real X server, played with xdotool as a player plays it: a new profile
// is named on the title, the hub opens with its hearts, currency and star counters, and a click
// on the hearts shows their note. Screenshots of each screen go to the test output folder.
#include <string>

#include "game/ZT_X11_PROGRAM.h"

using namespace ZT_X11;

namespace
{
bool fIsCream(const ZS_PIXEL& p)
{
    return p.r > 225 && p.g > 215 && p.b > 180;
}

bool fIsDarkPill(const ZS_PIXEL& p)
{
    return p.r < 50 && p.g < 50 && p.b < 90 && p.b > p.r;
}

bool fIsHeartRed(const ZS_PIXEL& p)
{
    return p.r > 180 && p.g < 110 && p.b < 130;
}

bool fNotCream(const ZS_PIXEL& p)
{
    return !fIsCream(p);
}
}

TEST(HubPanels, ANewPlayerReachesTheHubWithItsCountersAndTheHeartsNote)
{
    const fs::path root = gStart / "hub";
    fCopyDataSet(root);
    fSetSplashTime(root, "0.2");
    ZT_PROGRAM game(root, "real");
    ASSERT_TRUE(game.fStart());

    // The title, after short splashes.
    ASSERT_TRUE(game.fAtRest({{512 - 90, 384 + 22, fIsCoral}}, 20)) << fReadText(root / "log.txt");
    game.fShot("title");

    // Play asks for a name; OK takes it and the hub comes.
    game.fClick(512, 384 + 30, zeJUMP);
    ASSERT_TRUE(game.fTypeNewName("Mira"));
    game.fClick(ZT_PROGRAM::kNameOkX, ZT_PROGRAM::kNameOkY, zeJUMP);
    ASSERT_TRUE(game.fAtRest({{266, 44, fIsDarkPill}})) << "the hub's counters";
    game.fShot("hub_counters");
    EXPECT_TRUE(fIsHeartRed(game.fPixel(48, 46))) << "the hearts";
    EXPECT_TRUE(fIsGold(game.fPixel(853, 46))) << "the sunime coin";
    EXPECT_TRUE(fIsGold(game.fPixel(856, 104))) << "the star";
    EXPECT_TRUE(fIsDarkPill(game.fPixel(990, 44)));
    EXPECT_FALSE(fIsCream(game.fPixel(250, 150))) << "no note yet";

    // A click on the hearts shows the note below them, which goes again by itself (after its
    // 2.5 s of the game's time, which the stall mode stretches).
    game.fClick(150, 44, zeJUMP);
    EXPECT_TRUE(game.fWaitFor({{250, 150, fIsCream}})) << "the note on hearts";
    game.fShot("hub_hearts_note");
    EXPECT_TRUE(game.fWaitFor({{250, 150, fNotCream}}, 30)) << "gone after a while";

    EXPECT_EQ(0, game.fTerminate()) << "a close request ends the game normally";
    EXPECT_NE(std::string::npos, fReadText(root / "xdg/QuietInk/Nonogram/players.save").find("Mira"));
}
