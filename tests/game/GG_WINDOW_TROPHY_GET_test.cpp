// The trophy pop-up "Trophy_Get" as the game makes it from the shipped data and shows it for each
// trophy the game object queues: its texts, picture and reward, one pop-up after another, the
// level paused meanwhile, a layout without a title font, and the reward template.
#include "engine/gui/ZC_GUI.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "engine/text/ZC_FONT.h"
#include "engine/text/ZS_FONT_STYLE.h"
#include "framework/G_TROPHIES.h"
#include "game/ZT_SHIPPED_GAME.h"
#include "game/shell/GG_WINDOW_TROPHY_GET.h"

using namespace ZT_GAME;

namespace
{
// The shipped layout (screen pixels; the pop-up rests at the screen's middle).
const int kMedalX = 512, kMedalY = 292, kTitleY = 390, kDescriptionY = 436, kButtonX = 512, kButtonY = 554;

class TrophyPopup : public ZT_SHIPPED_GAME
{
protected:
    G_TROPHY* fTrophy(const char* name) { return fGetTrophies()->fFindTrophy(name); }
    GG_WINDOW_TROPHY_GET* fPopup() { return fWindow<GG_WINDOW_TROPHY_GET>("Trophy_Get"); }
    std::wstring fReward()
    {
        // The reward text is read from widget 3 of the pop-up's GUI, cast to a wide label.
        return dynamic_cast<ZC_GUI_WLABEL*>(fPopup()->fGetGui()->fFindById(3))->fGetText();
    }
    std::string fPicture()
    {
        // The trophy picture is widget 2; a layout without it is logged, as the plain layout
        // further down shows.
        return dynamic_cast<ZC_GUI_IMAGE*>(fPopup()->fGetGui()->fFindById(2))->fGetTextureName();
    }
};
}

TEST_F(TrophyPopup, ANewTrophyIsAnnouncedWithItsTitleDescriptionPictureAndReward)
{
    GG_PLAYER* player = fNewPlayer(L"Wen");
    game->fAwardTrophy(fTrophy("pc_tr_without_hint"));
    // The score is checked before any frame runs, so fAwardTrophy itself pays the reward, not the
    // pop-up.
    EXPECT_EQ(50u, player->statistic.score) << "the reward is paid with the award";
    // One frame is enough for the queued trophy to open the window; the six frames after it let
    // the slide-in finish, so texts and pixels are read at rest.
    fFrames(1);
    ASSERT_TRUE(windows->fIsWindowOpen("Trophy_Get"));
    fFrames(6);
    fSaveFrame("trophy_popup");
    EXPECT_EQ(L"On my own", fPopup()->fGetTitle());
    EXPECT_EQ(L"A win without hints.", fPopup()->fGetDescription());
    EXPECT_EQ(L"+50", fReward());
    EXPECT_EQ("data/share/image/gui trophy_no_hints_open.png", fPicture());

    // Each box is centred on a layout position: here 80 x 80 pixels around the medal, from 472,252
    // to 552,332.
    EXPECT_GT(fCountNear(kMedalX - 40, kMedalY - 40, kMedalX + 40, kMedalY + 40, 0xFF26B0A3, 50), 1500)
        << "the teal medal of the trophy, not the layout's gold one";
    EXPECT_GT(fCountNear(kMedalX - 150, kTitleY - 20, kMedalX + 150, kTitleY + 20, 0xFF2B2D42, 50), 600) << "the title";
    EXPECT_GT(fCountNear(kMedalX - 200, kDescriptionY - 14, kMedalX + 200, kDescriptionY + 14, 0xFF5C5F7D, 50), 300)
        << "the description";
    // The reward's number lies between the description and the button, in rows 470 to 500.
    EXPECT_GT(fCountNear(kMedalX - 20, 470, kMedalX + 60, 500, 0xFFFFF6E5, 40), 80) << "the reward's number";

    // Clicking the button starts the slide-out; the window is still open until eight more frames
    // have run.
    fClickAt(kButtonX, kButtonY);
    EXPECT_TRUE(fPopup()->fIsAnimating()) << "it slides away";
    fFrames(8);
    EXPECT_FALSE(windows->fIsWindowOpen("Trophy_Get"));
}

TEST_F(TrophyPopup, TrophiesEarnedTogetherShowOneAfterAnotherEachWithItsReward)
{
    fNewPlayer(L"Xia");
    // Both trophies are awarded before any frame, so they are queued together and shown in award
    // order.
    game->fAwardTrophy(fTrophy("pc_tr_without_hint"));
    game->fAwardTrophy(fTrophy("tr_without_error"));
    fFrames(7);
    EXPECT_EQ(L"On my own", fPopup()->fGetTitle()) << "the first earned comes first";
    EXPECT_EQ(L"+50", fReward());
    EXPECT_EQ(1u, game->fGetTrophyQueueSize()) << "the second waits";
    // Twenty frames without a click still show the first trophy: a pop-up is only replaced once it
    // is closed.
    fFrames(20);
    EXPECT_EQ(L"On my own", fPopup()->fGetTitle()) << "one at a time, until it is closed";

    fClickAt(kButtonX, kButtonY);
    // Twelve frames cover the first pop-up's slide-out and the second one's slide-in.
    fFrames(12);
    ASSERT_TRUE(windows->fIsWindowOpen("Trophy_Get"));
    EXPECT_EQ(L"Steady hand", fPopup()->fGetTitle());
    EXPECT_EQ(L"3 wins in a row without errors.", fPopup()->fGetDescription());
    // The second reward "+100" comes from the same template as "+50", so filling in the first did
    // not overwrite the template.
    EXPECT_EQ(L"+100", fReward()) << "the layout's template, used again";
    EXPECT_EQ("data/share/image/gui trophy_no_errors_open.png", fPicture());
    EXPECT_EQ(0u, game->fGetTrophyQueueSize());
}

TEST_F(TrophyPopup, ARunningLevelIsPausedWhileThePopupShows)
{
    fNewPlayer(L"Yul");
    // The level is set running by hand, so that only the pop-up can pause it.
    level->started = true;
    level->paused = false;
    game->fAwardTrophy(fTrophy("tr_bronze_coin"));
    fFrames(1);
    EXPECT_TRUE(level->paused);
    fFrames(6);
    fClickAt(kButtonX, kButtonY);
    // Two frames after the click the pop-up is still sliding out, and the level must stay paused
    // until it has gone.
    fFrames(2);
    EXPECT_TRUE(level->paused) << "until the pop-up has gone";
    fFrames(8);
    EXPECT_FALSE(windows->fIsWindowOpen("Trophy_Get"));
    EXPECT_FALSE(level->paused);
}

TEST_F(TrophyPopup, APopupNeverResumesALevelThatAnotherWindowHoldsPaused)
{
    // The result window and the pause menu resume the level themselves; a pop-up that comes
    // or goes meanwhile leaves it paused.
    struct ROW
    {
        const char* what;
        const char* holder;
        bool popupBefore; // an earlier pop-up over the running level, closed before
        bool holderFirst; // the holder is open before the pop-up shows, else it comes under it
    };
    const ROW rows[] = {
        {"a second pop-up over the result window", "GP_Finish", true, true},
        {"the result window arriving under a pop-up", "GP_Finish", false, false},
        {"a pop-up over the pause menu", "GP_Menu", true, true},
        {"the pause menu opened under a pop-up (the focus lost)", "GP_Menu", false, false},
    };
    // This hides the pop-up, then waits up to 20 frames for it to close; the assertion fails the
    // row if it is still open by then.
    auto closePopup = [this]() {
        windows->fHideWindow("Trophy_Get", false);
        for (int i = 0; i < 20 && windows->fIsWindowOpen("Trophy_Get"); ++i)
            fFrames(1);
        ASSERT_FALSE(windows->fIsWindowOpen("Trophy_Get"));
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Each row starts with a new player and a running level, independent of the rows before
        // it.
        fNewPlayer(L"Zoe");
        level->started = true;
        level->paused = false;
        if (row.popupBefore)
        {
            game->fAwardTrophy(fTrophy("pc_tr_hint_use"));
            fFrames(1);
            EXPECT_TRUE(level->paused);
            closePopup();
            EXPECT_FALSE(level->paused) << "the pop-up resumes the level it paused";
        }
        // This pauses through the game and then opens the holder window, the way the holder itself
        // would pause the level.
        auto holdLevel = [&]() {
            game->fPauseGameplay();
            windows->fShowWindow(row.holder, false);
            fFrames(4);
        };
        // The holder comes first or second depending on holderFirst: here before the pop-up shows,
        // and further down only after it is open.
        if (row.holderFirst)
            holdLevel();
        game->fAwardTrophy(fTrophy("tr_bronze_coin"));
        fFrames(1);
        ASSERT_TRUE(windows->fIsWindowOpen("Trophy_Get"));
        if (!row.holderFirst)
            holdLevel();
        fFrames(4);
        closePopup();
        fFrames(2);
        EXPECT_TRUE(windows->fIsWindowOpen(row.holder));
        EXPECT_TRUE(level->paused) << "the level waits under " << row.holder;
        // Every window is hidden at the end of a row, and twelve frames pass so that the next row
        // starts with none open.
        for (G_WINDOW* w : windows->fGetAllWindows())
            w->fHide(true);
        fFrames(12);
    }
}

TEST_F(TrophyPopup, TheTitleFollowsTheWindowAndAMissingFontLeavesItsTextUndrawn)
{
    fNewPlayer(L"Zed");
    game->fAwardTrophy(fTrophy("tr_gold_coin"));
    fFrames(1);
    // This is taken one frame in, while the window is still sliding, to compare against the
    // resting place.
    const ZS_VECTOR2 moving = fPopup()->fGetTitlePosition();
    fFrames(6);
    const ZS_VECTOR2 resting = fPopup()->fGetTitlePosition();
    EXPECT_EQ(512.0f, resting.x);
    // The window rests at the screen's middle, y 384; with the 6-pixel shift this gives 390, which
    // is kTitleY.
    EXPECT_EQ(384.0f + 6.0f, resting.y) << "the window's place plus the shift";
    EXPECT_LT(moving.y, resting.y - 50.0f) << "drawn where the window is while it slides in";

    // A pop-up whose settings name no title font: the description is drawn, the title not.
    std::string log;
    // The settings name only a description font, whose shift 0 60 puts the description at 384 + 60
    // = 444; the GUI is empty, and messages go to log.
    std::unique_ptr<G_WINDOW> window = fMakeFromText(
        "<window _name=\"Plain_Trophy\" _type=\"GG_WINDOW_TROPHY_GET\" layer=\"150\"><GUI/><settings>"
        "<fontDescription fntName=\"text\" fntColor=\"0xFFFFFFFF\" fntHotSpot=\"HS_MID\" shift=\"0 60\"/>"
        "</settings></window>", &log);
    EXPECT_NE(std::string::npos, log.find("\"Plain_Trophy\" has no trophy picture (widget 2)")) << log;
    GG_WINDOW_TROPHY_GET* plain = dynamic_cast<GG_WINDOW_TROPHY_GET*>(window.get());
    ASSERT_NE(nullptr, plain);
    plain->fShow(true);
    plain->fUpdate();
    plain->fSetTrophy(fTrophy("tr_stars_1"));
    // A null trophy after a real one keeps the earlier trophy's texts.
    plain->fSetTrophy(nullptr);
    EXPECT_EQ(L"Rising star", plain->fGetTitle()) << "none changes nothing";
    // The shipped pop-up is hidden so that only the plain one is drawn in the frame below.
    windows->fHideWindow("Trophy_Get", true);
    fFrames(2);
    ASSERT_EQ(1, render->fBeginFrame());
    plain->fDraw();
    ASSERT_EQ(0, render->fEndFrame());
    // The title band runs from 364 to 416 around y 390, and the description band from 424 to 464
    // around y 444.
    EXPECT_EQ(0, fCountNear(300, 364, 724, 416, 0xFFFFFFFF, 60)) << "no title";
    EXPECT_GT(fCountNear(300, 424, 724, 464, 0xFFFFFFFF, 60), 200) << "the description";
}

TEST_F(TrophyPopup, TextsFromTheTableAreDrawnAsWrittenNeverReadAsFormats)
{
    // The table text carries printf-style specifiers that must show literally.
    fAddText("test_trophy_percent", "100% %s%d%n");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<trophy name=\"test_trophy_percent\" desc=\"test_trophy_percent\" bonus=\"7\" "
                                     "image_open=\"data/share/image/gui trophy_no_hints_open.png\"/>"));
    // The trophy is built straight from an XML element with bonus 7, and it is not awarded.
    G_TROPHY trophy(document.document_element());
    fNewPlayer(L"Ann");
    // The window is shown directly and given the trophy, bypassing the award queue.
    windows->fShowWindow("Trophy_Get", true);
    fPopup()->fSetTrophy(&trophy);
    fFrames(2);
    EXPECT_EQ(L"100% %s%d%n", fPopup()->fGetTitle());
    EXPECT_EQ(L"+7", fReward());
    // The title as drawn is as wide as the text itself (a format would have eaten "%s%d%n").
    int left = 1024, right = 0;
    // This scans the band kTitleY ± 16 across x 300 to 724 for the title's ink colour, keeping the
    // leftmost and rightmost columns found.
    for (int x = 300; x < 724; ++x)
        for (int y = kTitleY - 16; y < kTitleY + 16; ++y)
            if (ZT_RENDER::fColorDistance(fPixel(x, y), 0xFF2B2D42) < 40)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // The "header" font is loaded to measure the same string; the drawn width must match within 16
    // pixels.
    ZS_FONT_STYLE style;
    pugi::xml_document font;
    font.load_string("<f fntName=\"header\"/>");
    ASSERT_TRUE(style.fLoad(font.document_element(), fGetFonts()));
    EXPECT_NEAR(style.font->fMeasureLine(L"100% %s%d%n"), right - left, 16);
}

TEST(TrophyRewardText, OneNumberGoesIntoTheTemplateAndNothingElseIsReadAsAFormat)
{
    const struct
    {
        const wchar_t* text;
        int number;
        const wchar_t* shown;
    } rows[] = {
        {L"+%i", 50, L"+50"},
        {L"Reward: %i sunime", 1000, L"Reward: 1000 sunime"},
        {L"%i%% more, %i twice", 7, L"7% more, %i twice"},
        {L"%s %d %n %", 3, L"%s %d %n %"},
        {L"no number", 9, L"no number"},
        {L"-%i", -5, L"--5"},
    };
    // Only the first %i takes the number, and %% becomes %. For example, "%i%% more, %i twice"
    // with 7 gives "7% more, %i twice", and "-%i" with -5 gives "--5".
    for (const auto& row : rows)
        EXPECT_EQ(row.shown, game::fFillNumberTemplate(row.text, row.number)) << row.text;
}
