// The real program's message boxes on a real X server, as a player meets them: a start that
// cannot go on, a second copy, a save that fails after another client took the window away.
// The program runs without ZOR_MESSAGE_BOX=log here; each box is found on the screen, its
// picture read, and closed as a player closes it. Each test ends every program it started.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/ZC_NUMBERS.h"
#include "game/ZT_X11_PROGRAM.h"

#include <X11/Xlib.h>

using namespace ZT_X11;

namespace
{
// The program in the background: its pid lands in pid.txt, its exit status in status.txt.
// With boxes its message boxes come on the screen.
void fLaunch(const fs::path& root, bool boxes)
{
    fs::remove(root / "status.txt");
    fs::remove(root / "pid.txt");
    fShell(fLaunchCommand(root, "x11", false, boxes));
    for (int i = 0; i < 250 && !fPid(root); ++i)
        fSleep(20);
}

// The status after SIGTERM, which SDL turns into the player's close request.
int fTerminate(const fs::path& root)
{
    fShell("kill -TERM " + fReadText(root / "pid.txt"));
    return fStatusWithin(root, 10);
}

// Whatever a test asserts, its program does not outlive it: a box left open would wait for ever.
struct ZT_RUNNING
{
    fs::path root;
    ~ZT_RUNNING()
    {
        if (fKillIfRunning(root))
            fStatusWithin(root, 10);
    }
};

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
    int value = -1;
    return at != std::string::npos && ZOR::fParseInt(info.c_str() + at + name.size(), &value) ? value : -1;
}

// Reads the box's picture: its text lines (rows holding light pixels, above the button) and its
// button (the pixels that are neither the background nor text), from the picture grabbed last.
// False while nothing is drawn.
bool fReadBox(const ZT_PROGRAM& shot, ZS_BOX* box)
{
    if (shot.width != box->width || shot.height != box->height)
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

// The program's message box titled `title` once it is on the screen and drawn. Its picture goes
// to the tests' output folder. xwininfo reads the
// box's UTF-8 title, which xdotool's name search does not. False after the time, or as soon as
// the program has ended.
bool fWaitForBox(const fs::path& root, const std::string& title, double seconds, ZS_BOX* box)
{
    ZT_PROGRAM shot(root, "boxes");
    const auto until = Clock::now() + fBound(seconds);
    // The picture grabbed last, and whether the program was seen asleep (waiting for the
    // player) since: a picture grabbed again the same after that was not taken half way
    // through the drawing, whether the program was frozen or busy at the first grab.
    std::vector<unsigned char> last;
    bool asleepSince = false;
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
            if (shot.fGrab())
            {
                if (asleepSince && shot.pixels == last && fReadBox(shot, box))
                {
                    shot.fShot(root.filename().string());
                    shot.window.clear();
                    return true;
                }
                last = shot.pixels;
                const auto settle = Clock::now() + std::chrono::seconds(1);
                while (fProgramState(root) != 'S' && Clock::now() < settle)
                    fSleep(5);
                asleepSince = fProgramState(root) == 'S';
                continue;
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
    event.xclient.window = Window(ZOR::fParseHex32(id.c_str()));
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
}

// A start that cannot go on tells the player why in a box on the screen, which waits until it is
// closed; then the program ends as a failed start.
TEST(MessageBoxes, AFailedStartShowsItsReasonInABoxThatEndsTheProgramWhenClosed)
{
    const struct
    {
        const char* name;
        bool resources;      // a copy of the data set, else no Resources at all
        const char* damaged; // a file of it made unreadable, or null
        const char* outcome; // of the file, named where the game looked for it
        bool click;          // closed by its button, else by the window's close
    } kCases[] = {
        {"box_no_resources", false, nullptr, "is missing.", true},
        {"box_damaged_config", true, "game.xml", "is not readable XML.", false},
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
        fLaunch(root, true);
        ZT_RUNNING running{root};
        ZS_BOX box;
        ASSERT_TRUE(fWaitForBox(root, "Error", 20, &box))
            << "no box read whole on the screen (" << box << "); the log: " << fReadText(root / "log.txt");
        fExpectReadable(box, "The game could not start.\nThe product configuration \"" +
                                 (fs::absolute(root) / "Resources/game.xml").lexically_normal().string() + "\" " +
                                 c.outcome);
        EXPECT_TRUE(fReadText(root / "status.txt").empty()) << "the box waits for the player";
        fCloseBox(box, c.click);
        EXPECT_EQ(1, fStatusWithin(root, 10));
        EXPECT_EQ(std::string::npos, fReadText(root / "log.txt").find("[message box]")) << "shown, not only logged";
    }
}

// A second copy on the same save folder says so in a box; closed, the copy ends and the first
// plays on.
TEST(MessageBoxes, ASecondCopyShowsThatTheGameIsAlreadyRunningInABox)
{
    const fs::path first = fPrepare("box_first_copy");
    fSetSplashTime(first, "0.1");
    fLaunch(first, false);
    ZT_RUNNING runningFirst{first};
    ASSERT_FALSE(fWaitForGameWindow(30).empty()) << fProgramNote(first);

    const fs::path second = fPrepare("box_second_copy");
    fs::remove_all(second / "xdg");
    fs::create_directory_symlink(first / "xdg", second / "xdg");
    fLaunch(second, true);
    ZT_RUNNING runningSecond{second};
    ZS_BOX box;
    ASSERT_TRUE(fWaitForBox(second, "Warning", 20, &box))
        << "no box read whole on the screen (" << box << "); the log: " << fReadText(second / "log.txt");
    fExpectReadable(box, "The game is already running.\n\nAnother copy of it uses the save folder " +
                             (second / "xdg/QuietInk/Nonogram/").string() +
                             "; only one can run at a time, so that neither saves over the other's progress.");
    fCloseBox(box, true);
    EXPECT_EQ(1, fStatusWithin(second, 10));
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
    // -noreset: a server that resets when the program leaves signals xvfb-run during its cleanup,
    // and dash then takes the program's status 1 for its rm's and ends with 5.
    const std::string status =
        fShell("cd '" + root.string() + "' && xvfb-run -a -s '-screen 0 1024x768x24 -fp built-ins -noreset'" +
               " env -u ZOR_MESSAGE_BOX SDL_VIDEODRIVER=x11 XDG_DATA_HOME='" + (root / "xdg").string() +
               "' timeout -s KILL " +
               std::to_string(int(20 * ZT_TEST::fTimeScale())) + " '" + fProgram().string() + "' 2> log.txt; echo $?");
    const std::string log = fReadText(root / "log.txt");
    EXPECT_EQ("1", status) << log;
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - t0).count(), 10.0 * ZT_TEST::fTimeScale());
    EXPECT_NE(std::string::npos, log.find("[message box] Error: The game could not start.\nThe product configuration"))
        << log;
}

// The game's window taken away by another client ends the game, which saves as on any close; a
// save folder that refuses the save says so in a box, which stands on the screen although its
// owner is gone, and the game ends once it is closed.
TEST(MessageBoxes, ABoxAfterTheWindowWasTakenAwayStandsOnTheScreen)
{
    const struct
    {
        const char* command;
        const char* name;
    } kCases[] = {{"xdotool windowclose ", "box_window_closed"}, {"xkill -id ", "box_client_killed"}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.command);
        const fs::path root = fPrepare(c.name);
        fSetSplashTime(root, "0.1");
        // A folder where game.xml should be: every save of it fails.
        fs::create_directories(root / "xdg/QuietInk/Nonogram/game.xml/in_the_way");
        fLaunch(root, true);
        ZT_RUNNING running{root};
        const std::string window = fWaitForGameWindow(30);
        ASSERT_FALSE(window.empty()) << fProgramNote(root);
        fShell(c.command + window + " >/dev/null 2>&1");
        ZS_BOX box;
        ASSERT_TRUE(fWaitForBox(root, "Warning", 20, &box))
            << "no box read whole on the screen (" << box << "); the log: " << fReadText(root / "log.txt");
        fExpectReadable(box, "Your progress is not being saved.\n\nThe save folder\n\nThe game goes on");
        fCloseBox(box, true);
        EXPECT_EQ(0, fStatusWithin(root, 10)) << fReadText(root / "log.txt");
    }
}
