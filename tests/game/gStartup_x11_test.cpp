// The real program started as a player starts it, on copies of the default data set: failed
// starts, the way to the title on a real X server, the exit question, full screen on a wide
// desktop and the same start from password-protected zip packages.
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/ZT_X11_PROGRAM.h"
#include "game/shell/GG_CONFIG.h"

using namespace ZT_X11;

namespace
{
// Every file below the folder with its bytes.
std::map<std::string, std::string> fTree(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        tree[fs::relative(entry.path(), folder).string()] = entry.is_directory() ? "(folder)" : fReadText(entry.path());
    return tree;
}

// The program in the background: its pid lands in pid.txt, its exit status in status.txt.
std::string fLaunch(const fs::path& root, const std::string& video = "x11")
{
    fs::remove(root / "status.txt");
    fs::remove(root / "pid.txt");
    fShell(fLaunchCommand(root, video));
    for (int i = 0; i < 250 && !fPid(root); ++i)
        fSleep(20);
    return std::to_string(fPid(root));
}

// Runs the program to its end (or kills it after the timeout); its exit status and seconds.
int fRunToEnd(const fs::path& root, const std::string& video, double* seconds)
{
    const auto t0 = Clock::now();
    const std::string status = fShell("cd '" + root.string() + "' && env -u SDL_NO_SIGNAL_HANDLERS SDL_VIDEODRIVER=" +
                                      video + " XDG_DATA_HOME='" + (root / "xdg").string() +
                                      "' ZOR_MESSAGE_BOX=log ALSOFT_DRIVERS=null timeout -s KILL " +
                                      std::to_string(int(20 * ZT_TEST::fTimeScale())) + " '" +
                                      fProgram().string() + "' 2> log.txt; echo $?");
    *seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    long long code = -1;
    return ZOR::fReadWholeText(status.c_str(), INT_MIN, INT_MAX, &code) ? int(code) : -1;
}

// One pixel of the root window now.
ZS_PIXEL fPixel(int x, int y)
{
    return fImportPixel("root", x, y);
}

// Polls a pixel of the root window until the test holds (true) or the time is over (false).
template <class TEST>
bool fWaitPixel(int x, int y, double seconds, TEST test, ZS_PIXEL* last = nullptr)
{
    return fPollPixel([x, y] { return fPixel(x, y); }, seconds, test, last);
}

// Seconds of the run since the point of it at t0, when the program's loop had slept `sleeps`
// times. In the stall mode, which freezes the program for part of every period, they are the
// program's own (its loop sleeps once per update, 60 a second, and not while frozen); elsewhere
// real ones, which a loaded machine stretches too.
double fSecondsSince(const fs::path& root, Clock::time_point t0, long long sleeps)
{
    int still = 0, period = 0;
    if (ZT_TEST::fStallPattern(&still, &period))
        return double(fLoopSleeps(root) - sleeps) / kLoopRate;
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Holds the program still (SIGSTOP) or lets it go on. In the stall mode the shell that started
// it freezes and continues it from outside too, which would let it go on: that shell's other
// children (the freezer) are held with it.
void fHold(const fs::path& root, bool hold)
{
    // Without a pid "kill 0" would signal the test's own process group.
    if (!fPid(root))
        return;
    const std::string pid = std::to_string(fPid(root));
    const long long parent = fProcStatusField("/proc/" + pid + "/status", "PPid");
    const std::string others =
        parent > 1 ? fShell("pgrep -P " + std::to_string(parent) + " | grep -vx " + pid + " | tr '\\n' ' '") : "";
    // The freezer first when holding, last when letting go: it never finds the program to
    // continue in between.
    fShell(hold ? "kill -STOP " + others + " " + pid : "kill -CONT " + pid + " " + others);
}

// Makes sure the program is gone, so that no window is left for the next test.
void fKill(const fs::path& root)
{
    if (fKillIfRunning(root))
        fStatusWithin(root, 10);
}

// Whatever a test asserts, its program does not outlive it.
struct ZT_RUNNING
{
    fs::path root;
    ~ZT_RUNNING() { fKill(root); }
};

// The status after SIGTERM, which SDL turns into the player's close request.
int fTerminate(const fs::path& root)
{
    fShell("kill -TERM " + fReadText(root / "pid.txt"));
    const int status = fStatusWithin(root, 10);
    fKill(root);
    return status;
}
}

// Every file that start-up cannot do without, taken away or broken in turn: the program ends
// at once with status 1 and its log names the file.
TEST(Startup, EachMissingOrBrokenStartFileEndsTheStartWithStatusOneAndItsName)
{
    const struct
    {
        const char* path;
        bool broken; // else removed
    } kCases[] = {
        {"game.xml", false},
        {"game.xml", true},
        {"data/share/main/other/editions.xml", false},
        {"data/share/main/other/editions.xml", true},
        {"data/data.xml", false},
        {"data/share/main/other/resource_list.xml", true},
        {"data/en", false},
        {"data/en/strings.xml", false},
        {"data/share/font/fonts.xml", false},
        {"data/share/main/other/player.xml", true},
        {"data/share/main/other/tutorial.xml", false},
        {"data/share/main/other/sound.xml", true},
        {"data/share/main/other/store.xml", false},
        {"data/share/main/other/trophies.xml", false},
        {"data/share/main/other/packs_description.xml", false},
        {"data/share/main/other/gCursor.xml", false},
        {"data/share/main/other/scenes.xml", false},
    };
    const fs::path root = fPrepare("failures");
    const fs::path keep = root / "keep";
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::string(c.path) + (c.broken ? " broken" : " removed"));
        const fs::path target = root / "Resources" / c.path;
        ASSERT_TRUE(fs::exists(target));
        fs::remove_all(keep);
        fs::copy(target, keep, fs::copy_options::recursive);
        fs::remove_all(target);
        if (c.broken)
            std::ofstream(target) << "<unfinished><xml";
        double seconds = 0;
        EXPECT_EQ(1, fRunToEnd(root, "offscreen", &seconds));
        EXPECT_LT(seconds, 5.0 * ZT_TEST::fTimeScale());
        const std::string log = fReadText(root / "log.txt");
        EXPECT_NE(std::string::npos, log.find("The game could not start")) << log;
        // Named where it is on the disk, below the data folder.
        EXPECT_NE(std::string::npos, log.find(c.path)) << log;
        fs::remove_all(target);
        fs::copy(keep, target, fs::copy_options::recursive);
    }
    EXPECT_TRUE(fs::is_empty(root / "xdg")) << "a failed start writes nothing, not even the save folder's lock";
}

// The loading screen and the splash pictures are not needed to play.
TEST(Startup, WithoutLoadingScreenFileOrSplashesTheTitleStillComes)
{
    const fs::path root = fPrepare("optional");
    fs::remove(root / "Resources/data/share/main/other/screen_loading.xml");
    fs::remove_all(root / "Resources/data/splash");
    fLaunch(root);
    ZT_RUNNING running{root};
    EXPECT_FALSE(fWaitForGameWindow(30).empty()) << fProgramNote(root);
    EXPECT_EQ(0, fTerminate(root));
}

TEST(Startup, SplashesKeySkipTitleExitQuestionAndTheFilesWritten)
{
    const fs::path root = fPrepare("title");
    fLaunch(root);
    ZT_RUNNING running{root};
    // Without a window manager the window sits in the middle of the 1920 x 1080 screen.
    const int x0 = (1920 - 1024) / 2, y0 = (1080 - 768) / 2;
    // Watched by a program object too for the waits that count the program's own time; the
    // pixels checked are read from the screen.
    ZT_PROGRAM game(root, "startup");
    game.window = fFindWindowByClass(20);
    ASSERT_FALSE(game.window.empty());
    // The first splash: the studio's gold ink drop in the middle of the window.
    ZS_PIXEL seen;
    ASSERT_TRUE(fWaitPixel(x0 + 512, y0 + 330, 10, fIsGold, &seen)) << seen.r << " " << seen.g << " " << seen.b;
    // A key skips it: the drop fades away well before its own 2 s are over. They are the
    // game's seconds, counted in the program's own time (its loop's sleeps), which neither a
    // loaded machine nor the stall mode stretches.
    const auto pressed = Clock::now();
    const long long pressedSleeps = fLoopSleeps(root);
    fShell("xdotool key --window " + game.window + " space");
    EXPECT_TRUE(fWaitPixel(x0 + 512, y0 + 330, 10, [](const ZS_PIXEL& p) { return !fIsGold(p) && p.g < 120; }));
    EXPECT_LT(double(fLoopSleeps(root) - pressedSleeps) / kLoopRate, 1.8) << "the studio splash is gone";

    ASSERT_FALSE(fWaitForGameWindow(30).empty());
    // The second splash's 2 s, its fade and the fade into the game, with room for a loaded
    // machine, whose frames come slower than 30 a second (the game's time then lags): the time
    // to the title as a player waits for it, loading included (see fSecondsSince).
    EXPECT_LT(fSecondsSince(root, pressed, pressedSleeps), 6.0 * ZT_TEST::fTimeScale());
    EXPECT_TRUE(fWaitPixel(x0 + 512 - 90, y0 + 384 + 22, 10, fIsCoral, &seen)) << "the coral play button";
    EXPECT_TRUE(fWaitPixel(x0 + 512 - 90, y0 + 384 + 198, 10, fIsTeal)) << "the teal exit button";
    // The greeting slides in on its own schedule, which a loaded machine stretches.
    EXPECT_TRUE(fWaitPixel(x0 + 512 - 200, y0 + 58, 10, fIsCard)) << "the cream greeting plate";
    EXPECT_FALSE(fIsCard(fPixel(x0 + 512 + 200, y0 + 384 + 100))) << "no question yet";

    // Exit once the title is at rest; yes once the question is.
    ASSERT_TRUE(game.fWaitForRest()) << "the title";
    fShell("xdotool mousemove " + std::to_string(x0 + 512) + " " + std::to_string(y0 + 384 + 206) + " click 1");
    ASSERT_TRUE(fWaitPixel(x0 + 512 + 200, y0 + 384 + 100, 10, fIsCard)) << "the exit question's paper panel";
    ASSERT_TRUE(game.fWaitStill(512 - 110, 384 + 60, 400)) << "the exit question";
    fShell("xdotool mousemove " + std::to_string(x0 + 512 - 110) + " " + std::to_string(y0 + 384 + 60) +
           " click 1");
    EXPECT_EQ(0, fStatusWithin(root, 10)) << "the program ended after yes";
    fKill(root);

    const std::string config = fReadText(root / "xdg/QuietInk/Nonogram/game.xml");
    EXPECT_EQ(0, config.compare(0, 3, "\xEF\xBB\xBF"));
    EXPECT_NE(std::string::npos, config.find("<version value=\"65792\""));
    EXPECT_TRUE(fs::exists(root / "xdg/QuietInk/Nonogram/players.save"));
}

// The user's full-screen choice on a 1920 x 1080 desktop: the 4:3 picture in the middle, the
// decorations on both side margins.
TEST(Startup, FullScreenLetterboxesWithDecoratedMargins)
{
    const fs::path root = fPrepare("fullscreen");
    fSetSplashTime(root, "0.1");
    fs::create_directories(root / "xdg/QuietInk/Nonogram");
    std::ofstream(root / "xdg/QuietInk/Nonogram/game.xml")
        << "<game><fullscreen value=\"true\"/><version value=\"65792\"/></game>";
    fLaunch(root);
    ZT_RUNNING running{root};
    ZT_PROGRAM game(root, "fullscreen");
    game.window = fWaitForGameWindow(20);
    ASSERT_FALSE(game.window.empty());
    ZS_PIXEL play;
    EXPECT_TRUE(fWaitPixel(960 - int(90 * 1.40625), 540 + int(22 * 1.40625), 10, fIsCoral, &play)) << "the play button in the middle";
    // Read once the title has come in whole.
    ASSERT_TRUE(game.fWaitForRest()) << "the title";
    const ZS_PIXEL margin = fPixel(100, 540);
    EXPECT_GT(margin.b, margin.r) << "navy decoration, not black";
    EXPECT_GT(margin.b, 20);
    EXPECT_NE(0x44, margin.r) << "not the clear colour";
    const ZS_PIXEL line = fPixel(235, 540);
    EXPECT_GT(line.r, 120) << "the gold thread beside the picture";
    EXPECT_GT(line.r, line.b);
    EXPECT_EQ(0, fTerminate(root));
}

// The same start from the packages as a product ships them: password-protected zip archives
// in place of the folders ("data/share/main" stays a folder: "other" lies below it).
TEST(Startup, StartsFromPasswordZippedData)
{
    const fs::path root = fPrepare("zipped");
    fSetSplashTime(root, "0.1");
    const char* const kGroups[] = {"data/share/main/other", "data/share/image/screens", "data/share/windows",
                                   "data/share/font", "data/share/sound", "data/share/image/gui",
                                   "data/share/levels/pack0", "data/share/levels/pack1", "data/share/levels/pack2",
                                   "data/share/levels/pack3", "data/en"};
    for (const char* group : kGroups)
    {
        const fs::path folder = root / "Resources" / group;
        if (!fs::exists(folder))
            continue;
        const std::string zip = folder.string() + ".zip";
        fShell("cd '" + folder.string() + "' && zip -q -X -P " + game::ARCHIVE_PASSWORD + " '" + zip +
               "' $(find . -maxdepth 1 -type f -printf '%f ')");
        fs::remove_all(folder);
        fs::rename(zip, folder);
        ASSERT_TRUE(fs::is_regular_file(folder)) << group;
    }
    fLaunch(root);
    ZT_RUNNING running{root};
    EXPECT_FALSE(fWaitForGameWindow(30).empty()) << fProgramNote(root);
    const int x0 = (1920 - 1024) / 2, y0 = (1080 - 768) / 2;
    EXPECT_TRUE(fWaitPixel(x0 + 512 - 90, y0 + 384 + 22, 10, fIsCoral)) << "the title's play button, from the zips";
    EXPECT_EQ(0, fTerminate(root));
}

// Another X client taking the window away (a window list's close, xkill) is the player's close:
// the game ends, saves as on any close, and reports a normal end.
TEST(Startup, AWindowTakenAwayByAnotherClientEndsTheGameAsAnyClose)
{
    const char* const kCommands[] = {"xdotool windowclose ", "xkill -id "};
    for (const char* command : kCommands)
    {
        SCOPED_TRACE(command);
        const fs::path root = fPrepare("taken_away");
        fSetSplashTime(root, "0.1");
        fLaunch(root);
        ZT_RUNNING running{root};
        const std::string window = fWaitForGameWindow(30);
        ASSERT_FALSE(window.empty()) << fProgramNote(root);
        ASSERT_FALSE(fs::exists(root / "xdg/QuietInk/Nonogram/game.xml")) << "nothing saved before the close";
        fShell(command + window + " >/dev/null 2>&1");
        EXPECT_EQ(0, fStatusWithin(root, 20)) << fReadText(root / "log.txt");
        EXPECT_NE(std::string::npos,
                  fReadText(root / "xdg/QuietInk/Nonogram/game.xml").find("<version value=\"65792\""));
        EXPECT_TRUE(fs::exists(root / "xdg/QuietInk/Nonogram/players.save"));
        EXPECT_EQ(std::string::npos, fReadText(root / "log.txt").find("X Error"));
    }
}

// A launcher clicked twice: the second copy finds the save folder taken by the first, which
// plays on; it says so, writes nothing and ends as a start that could not go on. The first
// killed outright lets the folder go with its process.
TEST(Startup, ASecondCopyOnATakenSaveFolderEndsWritingNothingAndAKilledFirstLetsItGo)
{
    const fs::path root = fPrepare("two_copies");
    fSetSplashTime(root, "0.1");
    const fs::path saves = root / "xdg/QuietInk/Nonogram";
    fs::create_directories(saves);
    fs::copy(fs::path(ZT_TEST::fDataDir()) / "game/saved_player", saves, fs::copy_options::recursive);
    const std::string first = fLaunch(root);
    ZT_RUNNING running{root};
    ASSERT_FALSE(fWaitForGameWindow(30).empty()) << fProgramNote(root);
    // Held still meanwhile (its lock stays held), so that whatever changes in the folder is
    // the second copy's doing: the first would save when the second's window takes the focus.
    fHold(root, true);
    const auto before = fTree(root / "xdg");

    const auto t0 = Clock::now();
    const std::string status =
        fShell("cd '" + root.string() + "' && env -u SDL_NO_SIGNAL_HANDLERS SDL_VIDEODRIVER=x11 XDG_DATA_HOME='" +
               (root / "xdg").string() + "' ZOR_MESSAGE_BOX=log ALSOFT_DRIVERS=null timeout -s KILL " +
               std::to_string(int(20 * ZT_TEST::fTimeScale())) + " '" + fProgram().string() +
               "' 2> second.txt; echo $?");
    EXPECT_EQ("1", status);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 5.0 * ZT_TEST::fTimeScale());
    const std::string log = fReadText(root / "second.txt");
    EXPECT_NE(std::string::npos, log.find("[message box] Warning: The game is already running.")) << log;
    EXPECT_EQ(before, fTree(root / "xdg")) << "the second copy wrote nothing";
    fHold(root, false);
    // Half a second of its own time: a first copy that the second had broken would have ended.
    EXPECT_TRUE(fRunFor(root, 500)) << "the first plays on";
    EXPECT_TRUE(fReadText(root / "status.txt").empty()) << "the first plays on";

    fShell("kill -KILL " + first);
    EXPECT_EQ(128 + 9, fStatusWithin(root, 10));
    fs::remove(saves / "game.xml");
    fLaunch(root);
    EXPECT_FALSE(fWaitForGameWindow(30).empty()) << fProgramNote(root);
    EXPECT_EQ(0, fTerminate(root));
    EXPECT_EQ(std::string::npos, fReadText(root / "log.txt").find("already running"));
    EXPECT_TRUE(fs::exists(saves / "game.xml")) << "saved by the copy that ran";
}
