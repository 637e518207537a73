// The real program started as a player starts it, on copies of the default data set: failed
// starts and the boxes that tell the player why, the way to the title on a real X server, the
// exit question, full screen on a wide desktop and the same start from password-protected zip
// packages.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/ZT_X11_PROGRAM.h"
#include "game/shell/GG_CONFIG.h"

#include <X11/Xlib.h>

using namespace ZT_X11;

namespace
{
// A folder with a fresh copy of the data set, its own application-data folder and the log.
fs::path fPrepare(const std::string& name)
{
    const fs::path root = gStart / name;
    fCopyDataSet(root);
    return root;
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> fTree(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        tree[fs::relative(entry.path(), folder).string()] = entry.is_directory() ? "(folder)" : fReadText(entry.path());
    return tree;
}

// The program in the background: its pid lands in pid.txt, its exit status in status.txt.
// With boxes its message boxes come on the screen.
std::string fLaunch(const fs::path& root, const std::string& video = "x11", bool boxes = false)
{
    fs::remove(root / "status.txt");
    fs::remove(root / "pid.txt");
    fShell(fLaunchCommand(root, video, false, boxes));
    for (int i = 0; i < 100 && !fs::exists(root / "pid.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fReadText(root / "pid.txt");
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
    return std::atoi(status.c_str());
}

// The game window's id once its title is the game's ("Nonogram" is set when the first scene
// is up), else empty.
std::string fWaitForGameWindow(double seconds)
{
    const auto until = Clock::now() + std::chrono::duration<double>(seconds * ZT_TEST::fTimeScale());
    while (Clock::now() < until)
    {
        const std::string id = fShell("xdotool search --name '^Nonogram$' 2>/dev/null | head -1");
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::string();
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

// Waits until a pixel of the root window has kept its colour for 0.4 s (what slides there has
// come to rest), for at most five seconds.
void fWaitStill(int x, int y)
{
    ZS_PIXEL last = fPixel(x, y);
    int still = 0;
    for (int i = 0; i < 100 && still < 8; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const ZS_PIXEL p = fPixel(x, y);
        still = p.r == last.r && p.g == last.g && p.b == last.b ? still + 1 : 0;
        last = p;
    }
}

// A message box of the program as it lies on the screen, and its picture.
struct ZS_BOX
{
    std::string id;
    int x = 0, y = 0, width = 0, height = 0;
    // Where the OK button lies in the box; the rows that hold text, one pair each.
    int buttonX = -1, buttonY = -1;
    std::vector<std::pair<int, int>> lines;
    int textLeft = 0, textRight = 0;
};

int fField(const std::string& info, const std::string& name)
{
    const size_t at = info.find(name);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
}

// Reads the box's picture: its text lines (rows holding light pixels, above the button) and its
// button (the pixels that are neither the background nor text). False while nothing is drawn.
bool fReadBox(ZT_PROGRAM& shot, ZS_BOX* box)
{
    if (!shot.fGrab() || shot.width != box->width || shot.height != box->height)
        return false;
    // The background is the colour of most pixels.
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const ZS_PIXEL p = shot.fAt(x, y);
            ++counts[{p.r, p.g, p.b}];
        }
    const auto background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                            })->first;
    const int dark = std::get<0>(background) + std::get<1>(background) + std::get<2>(background);
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    std::vector<bool> lightRow(size_t(shot.height), false);
    box->textLeft = shot.width;
    box->textRight = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const ZS_PIXEL p = shot.fAt(x, y);
            const int sum = p.r + p.g + p.b;
            if (sum > dark + 300)
                lightRow[size_t(y)] = true;
            else if (sum > dark + 60)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0)
        return false;
    box->buttonX = (left + right) / 2;
    box->buttonY = (top + bottom) / 2;
    box->lines.clear();
    for (int y = 0; y < top; ++y)
    {
        if (!lightRow[size_t(y)])
            continue;
        if (box->lines.empty() || box->lines.back().second != y - 1)
            box->lines.emplace_back(y, y);
        box->lines.back().second = y;
        for (int x = 0; x < shot.width; ++x)
        {
            const ZS_PIXEL p = shot.fAt(x, y);
            if (p.r + p.g + p.b > dark + 300)
            {
                box->textLeft = std::min(box->textLeft, x);
                box->textRight = std::max(box->textRight, x);
            }
        }
    }
    return !box->lines.empty();
}

std::ostream& operator<<(std::ostream& out, const ZS_BOX& box)
{
    return out << (box.id.empty() ? std::string("no window") : box.id) << " " << box.width << "x" << box.height << "+"
               << box.x << "+" << box.y;
}

// The program's message box titled `title` once it is on the screen and drawn; its picture goes
// to the tests' output folder. xwininfo reads the box's UTF-8 title, which xdotool's name search
// does not. False after the time, or as soon as the program has ended.
bool fWaitForBox(const fs::path& root, const std::string& title, double seconds, ZS_BOX* box)
{
    ZT_PROGRAM shot(root, "startup");
    const auto until = Clock::now() + std::chrono::duration<double>(seconds * ZT_TEST::fTimeScale());
    while (Clock::now() < until && fReadText(root / "status.txt").empty())
    {
        box->id = fShell("xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ \"" + title +
                         "\": ' | awk '{print $1}' | head -1");
        const std::string info = box->id.empty() ? std::string() : fShell("xwininfo -id " + box->id + " 2>/dev/null");
        if (info.find("IsViewable") != std::string::npos)
        {
            box->x = fField(info, "Absolute upper-left X:");
            box->y = fField(info, "Absolute upper-left Y:");
            box->width = fField(info, "Width:");
            box->height = fField(info, "Height:");
            shot.window = box->id;
            if (fReadBox(shot, box))
            {
                shot.fShot(root.filename().string());
                shot.window.clear();
                return true;
            }
        }
        fSleep(50);
    }
    shot.window.clear();
    return false;
}

// What a window manager sends when the player closes a window by its frame.
bool fAskToClose(const std::string& id)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(std::stoul(id, nullptr, 16));
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
    XCloseDisplay(display);
    return sent;
}

// The box reads whole on the smallest screen the game runs on (1024 x 768): every line of its
// text drawn inside it, and a button.
void fExpectReadable(const ZS_BOX& box, const std::string& text)
{
    int expected = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        expected += line.empty() ? 0 : 1;
    EXPECT_GE(int(box.lines.size()), expected) << "text lines drawn";
    EXPECT_LE(box.width, 1024);
    EXPECT_LE(box.height, 768);
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.width, 1920);
    EXPECT_LE(box.y + box.height, 1080);
    EXPECT_GT(box.textLeft, 2) << "text cut at the left edge";
    EXPECT_LT(box.textRight, box.width - 3) << "text cut at the right edge";
    EXPECT_GT(box.buttonY, box.lines.back().second) << "the button below the text";
}

// Closes the box as a player would: a click on its button, or the window's close.
void fCloseBox(const ZS_BOX& box, bool click)
{
    if (click)
        fShell("xdotool mousemove " + std::to_string(box.x + box.buttonX) + " " + std::to_string(box.y + box.buttonY) +
               " sleep 0.2 click 1");
    else
        EXPECT_TRUE(fAskToClose(box.id));
}

// Makes sure the program is gone, so that no window is left for the next test.
void fKill(const fs::path& root)
{
    if (fKillIfRunning(root))
        fStatusWithin(root, 5);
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
    const int status = fStatusWithin(root, 5);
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
        const char* named;
    } kCases[] = {
        {"game.xml", false, "game.xml"},
        {"game.xml", true, "game.xml"},
        {"data/share/main/other/editions.xml", false, "editions.xml"},
        {"data/share/main/other/editions.xml", true, "editions.xml"},
        {"data/data.xml", false, "data.xml"},
        {"data/share/main/other/resource_list.xml", true, "resource_list.xml"},
        {"data/en", false, "data/en"},
        {"data/en/strings.xml", false, "strings.xml"},
        {"data/share/font/fonts.xml", false, "fonts.xml"},
        {"data/share/main/other/player.xml", true, "player.xml"},
        {"data/share/main/other/tutorial.xml", false, "tutorial.xml"},
        {"data/share/main/other/sound.xml", true, "sound.xml"},
        {"data/share/main/other/store.xml", false, "store.xml"},
        {"data/share/main/other/trophies.xml", false, "trophies.xml"},
        {"data/share/main/other/packs_description.xml", false, "packs_description.xml"},
        {"data/share/main/other/gCursor.xml", false, "gCursor.xml"},
        {"data/share/main/other/scenes.xml", false, "scenes.xml"},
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
        EXPECT_NE(std::string::npos, log.find(c.named)) << log;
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
    EXPECT_FALSE(fWaitForGameWindow(10).empty()) << fReadText(root / "log.txt");
    EXPECT_EQ(0, fTerminate(root));
}

TEST(Startup, SplashesKeySkipTitleExitQuestionAndTheFilesWritten)
{
    const fs::path root = fPrepare("title");
    fLaunch(root);
    ZT_RUNNING running{root};
    // Without a window manager the window sits in the middle of the 1920 x 1080 screen.
    const int x0 = (1920 - 1024) / 2, y0 = (1080 - 768) / 2;
    const std::string window = fFindWindowByClass(100);
    ASSERT_FALSE(window.empty());
    // The first splash: the studio's gold ink drop in the middle of the window.
    ZS_PIXEL seen;
    ASSERT_TRUE(fWaitPixel(x0 + 512, y0 + 330, 10, fIsGold, &seen)) << seen.r << " " << seen.g << " " << seen.b;
    // A key skips it: the drop fades away well before its own 2 s are over.
    const auto pressed = Clock::now();
    fShell("xdotool key --window " + window + " space");
    EXPECT_TRUE(fWaitPixel(x0 + 512, y0 + 330, 3, [](const ZS_PIXEL& p) { return !fIsGold(p) && p.g < 120; }));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - pressed).count(), 1.8 * ZT_TEST::fTimeScale())
        << "the studio splash is gone";

    ASSERT_FALSE(fWaitForGameWindow(12).empty());
    // The second splash's 2 s, its fade and the fade into the game, with room for a loaded
    // machine, whose frames come slower than 30 a second (the game's time then lags).
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - pressed).count(), 6.0 * ZT_TEST::fTimeScale());
    EXPECT_TRUE(fWaitPixel(x0 + 512 - 90, y0 + 384 + 22, 5, fIsCoral, &seen)) << "the coral play button";
    EXPECT_TRUE(fIsTeal(fPixel(x0 + 512 - 90, y0 + 384 + 198))) << "the teal exit button";
    // The greeting slides in on its own schedule, which a loaded machine stretches.
    EXPECT_TRUE(fWaitPixel(x0 + 512 - 200, y0 + 58, 5, fIsCard)) << "the cream greeting plate";
    EXPECT_FALSE(fIsCard(fPixel(x0 + 512 + 200, y0 + 384 + 100))) << "no question yet";

    fShell("xdotool mousemove " + std::to_string(x0 + 512) + " " + std::to_string(y0 + 384 + 206) + " click 1");
    EXPECT_TRUE(fWaitPixel(x0 + 512 + 200, y0 + 384 + 100, 5, fIsCard)) << "the exit question's paper panel";
    // Yes, once the question has come to rest.
    fWaitStill(x0 + 512 - 110, y0 + 384 + 60);
    fShell("xdotool mousemove " + std::to_string(x0 + 512 - 110) + " " + std::to_string(y0 + 384 + 60) +
           " click 1");
    EXPECT_EQ(0, fStatusWithin(root, 5)) << "the program ended after yes";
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
    ASSERT_FALSE(fWaitForGameWindow(10).empty());
    ZS_PIXEL play;
    EXPECT_TRUE(fWaitPixel(960 - int(90 * 1.40625), 540 + int(22 * 1.40625), 6, fIsCoral, &play)) << "the play button in the middle";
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
    EXPECT_FALSE(fWaitForGameWindow(10).empty()) << fReadText(root / "log.txt");
    const int x0 = (1920 - 1024) / 2, y0 = (1080 - 768) / 2;
    EXPECT_TRUE(fWaitPixel(x0 + 512 - 90, y0 + 384 + 22, 6, fIsCoral)) << "the title's play button, from the zips";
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
        const std::string window = fWaitForGameWindow(10);
        ASSERT_FALSE(window.empty()) << fReadText(root / "log.txt");
        ASSERT_FALSE(fs::exists(root / "xdg/QuietInk/Nonogram/game.xml")) << "nothing saved before the close";
        fShell(command + window + " >/dev/null 2>&1");
        EXPECT_EQ(0, fStatusWithin(root, 10)) << fReadText(root / "log.txt");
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
    ASSERT_FALSE(fWaitForGameWindow(10).empty()) << fReadText(root / "log.txt");
    // Held still meanwhile (its lock stays held), so that whatever changes in the folder is
    // the second copy's doing: the first would save when the second's window takes the focus.
    fShell("kill -STOP " + first);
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
    fShell("kill -CONT " + first);
    fSleep(500);
    EXPECT_TRUE(fReadText(root / "status.txt").empty()) << "the first plays on";

    fShell("kill -KILL " + first);
    EXPECT_EQ(128 + 9, fStatusWithin(root, 5));
    fs::remove(saves / "game.xml");
    fLaunch(root);
    EXPECT_FALSE(fWaitForGameWindow(10).empty()) << fReadText(root / "log.txt");
    EXPECT_EQ(0, fTerminate(root));
    EXPECT_EQ(std::string::npos, fReadText(root / "log.txt").find("already running"));
    EXPECT_TRUE(fs::exists(saves / "game.xml")) << "saved by the copy that ran";
}

// A start that cannot go on tells the player why in a box on the screen, which waits until it is
// closed; then the program ends as a failed start.
TEST(MessageBoxes, AFailedStartShowsItsReasonInABoxThatEndsTheProgramWhenClosed)
{
    const struct
    {
        const char* name;
        bool resources;       // a copy of the data set, else no Resources at all
        const char* damaged;  // a file of it made unreadable, or null
        const char* reason;
        bool click;           // closed by its button, else by the window's close
    } kCases[] = {
        {"box_no_resources", false, nullptr, "The product configuration \"game.xml\" is missing.", true},
        {"box_damaged_config", true, "game.xml", "The product configuration \"game.xml\" is not readable XML.", false},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const fs::path root = gStart / c.name;
        if (c.resources)
            fCopyDataSet(root);
        else
        {
            fs::remove_all(root);
            fs::create_directories(root / "xdg");
        }
        if (c.damaged)
            std::ofstream(root / "Resources" / c.damaged) << "<unfinished><xml";
        fLaunch(root, "x11", true);
        ZT_RUNNING running{root};
        ZS_BOX box;
        ASSERT_TRUE(fWaitForBox(root, "Error", 10, &box))
            << "no box read whole on the screen (" << box << "); the log: " << fReadText(root / "log.txt");
        fExpectReadable(box, std::string("The game could not start.\n") + c.reason);
        EXPECT_TRUE(fReadText(root / "status.txt").empty()) << "the box waits for the player";
        fCloseBox(box, c.click);
        EXPECT_EQ(1, fStatusWithin(root, 5));
        EXPECT_EQ(std::string::npos, fReadText(root / "log.txt").find("[message box]")) << "shown, not only logged";
    }
}

// A second copy on the same save folder says so in a box; closed, the copy ends and the first
// plays on.
TEST(MessageBoxes, ASecondCopyShowsThatTheGameIsAlreadyRunningInABox)
{
    const fs::path first = fPrepare("box_first_copy");
    fSetSplashTime(first, "0.1");
    fLaunch(first);
    ZT_RUNNING runningFirst{first};
    ASSERT_FALSE(fWaitForGameWindow(10).empty()) << fReadText(first / "log.txt");

    const fs::path second = fPrepare("box_second_copy");
    fs::remove_all(second / "xdg");
    fs::create_directory_symlink(first / "xdg", second / "xdg");
    fLaunch(second, "x11", true);
    ZT_RUNNING runningSecond{second};
    ZS_BOX box;
    ASSERT_TRUE(fWaitForBox(second, "Warning", 10, &box))
        << "no box read whole on the screen (" << box << "); the log: " << fReadText(second / "log.txt");
    fExpectReadable(box, "The game is already running.\n\nAnother copy of it uses the save folder " +
                             (second / "xdg/QuietInk/Nonogram/").string() +
                             "; only one can run at a time, so that neither saves over the other's progress.");
    fCloseBox(box, true);
    EXPECT_EQ(1, fStatusWithin(second, 5));
    EXPECT_TRUE(fReadText(first / "status.txt").empty()) << "the first plays on";
    EXPECT_EQ(0, fTerminate(first));
}

// A display without the core font the box needs (the X server's built-in font alone): the box
// cannot be shown, its text goes to stderr and the program ends at once instead of waiting.
TEST(MessageBoxes, WithoutTheBoxFontTheTextGoesToStderrAndTheProgramEnds)
{
    const fs::path root = gStart / "box_no_font";
    fs::remove_all(root);
    fs::create_directories(root / "xdg");
    const auto t0 = Clock::now();
    const std::string status =
        fShell("cd '" + root.string() + "' && xvfb-run -a -s '-screen 0 1024x768x24 -fp built-ins' env -u ZOR_MESSAGE_BOX" +
               " SDL_VIDEODRIVER=x11 XDG_DATA_HOME='" + (root / "xdg").string() + "' timeout -s KILL " +
               std::to_string(int(20 * ZT_TEST::fTimeScale())) + " '" + fProgram().string() + "' 2> log.txt; echo $?");
    EXPECT_EQ("1", status);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 10.0 * ZT_TEST::fTimeScale());
    EXPECT_NE(std::string::npos, fReadText(root / "log.txt").find("[message box] Error: The game could not start.\nThe product configuration"))
        << fReadText(root / "log.txt");
}

// The game's window taken away by another client ends the game, which saves as on any close; a
// save folder that refuses the save says so in a box, which stands on the screen although its
// owner is gone, and the game ends once it is closed.
TEST(MessageBoxes, ABoxAfterTheWindowWasTakenAwayStandsOnTheScreen)
{
    const char* const kCommands[] = {"xdotool windowclose ", "xkill -id "};
    for (const char* command : kCommands)
    {
        SCOPED_TRACE(command);
        const fs::path root = fPrepare(std::string("box_taken_away_") + (command[1] == 'd' ? "close" : "kill"));
        fSetSplashTime(root, "0.1");
        // A folder where game.xml should be: every save of it fails.
        fs::create_directories(root / "xdg/QuietInk/Nonogram/game.xml/in_the_way");
        fLaunch(root, "x11", true);
        ZT_RUNNING running{root};
        const std::string window = fWaitForGameWindow(10);
        ASSERT_FALSE(window.empty()) << fReadText(root / "log.txt");
        fShell(command + window + " >/dev/null 2>&1");
        ZS_BOX box;
        ASSERT_TRUE(fWaitForBox(root, "Warning", 10, &box))
            << "no box read whole on the screen (" << box << "); the log: " << fReadText(root / "log.txt");
        fExpectReadable(box, "Your progress is not being saved.\n\nThe save folder\n\nThe game goes on");
        fCloseBox(box, true);
        EXPECT_EQ(0, fStatusWithin(root, 5)) << fReadText(root / "log.txt");
    }
}
