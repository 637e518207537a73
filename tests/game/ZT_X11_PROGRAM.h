#pragma once
// The real program started on a real X server (Xvfb) from a folder of its own, and the ways a
// test plays and watches it: the shell, xdotool to find its window and to give input, and
// ImageMagick's import to read pixels back. Every wait polls at a fixed pace and is bounded in
// real time; a wait for rest counts the program's own time (its game loop's sleeps), since a
// program frozen or descheduled mid-slide shows an unchanged picture too.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/ZC_NUMBERS.h"
#include "support/ZT_TEST_ENV.h"
#include "support/ZT_TEXT_FILES.h"

namespace ZT_X11
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The working folder as the test program started: each run has a folder below it.
inline const fs::path gStart = fs::current_path();

inline fs::path fProgram()
{
    return gStart / ".." / ".." / "nonogram";
}

using ZT_TEST::fReadText;

// What the command prints, without its trailing line breaks and blanks.
inline std::string fShell(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

inline void fSleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A wait's bound in real time for that many seconds of the program's running: stretched by
// ZOR_TEST_TIME_SCALE and, in the stall mode, by the share of real time the program is frozen.
inline std::chrono::duration<double> fBound(double seconds)
{
    int still = 0, period = 0;
    const double running = ZT_TEST::fStallPattern(&still, &period) ? double(period - still) / period : 1.0;
    return std::chrono::duration<double>(seconds * ZT_TEST::fTimeScale() / running);
}

struct ZS_PIXEL
{
    int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& out, const ZS_PIXEL& p)
{
    return out << "(" << p.r << "," << p.g << "," << p.b << ")";
}

// Looks of the default data set that several screens share: the coral and teal of buttons, the
// paper of cards and dialogs, the gold of the studio's drop and of the coin.
inline bool fIsCoral(const ZS_PIXEL& p)
{
    return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 150;
}
inline bool fIsTeal(const ZS_PIXEL& p)
{
    return p.r < 120 && p.g > 120 && p.b > 110;
}
inline bool fIsCard(const ZS_PIXEL& p)
{
    return p.r > 220 && p.g > 205 && p.b > 160;
}
inline bool fIsGold(const ZS_PIXEL& p)
{
    return p.r > 200 && p.g > 150 && p.b < 120;
}

// One pixel of an X window ("root" for the whole screen) as the server shows it now.
inline ZS_PIXEL fImportPixel(const std::string& window, int x, int y)
{
    const std::string text = fShell("import -window " + window + " -crop 1x1+" + std::to_string(x) + "+" +
                                    std::to_string(y) + " -depth 8 txt:- 2>/dev/null | tail -1");
    ZS_PIXEL p;
    // "0,0: (255,128,0)  #FF8000  ...": the first three numbers between the brackets.
    const size_t open = text.find('('), close = text.find(')', open);
    if (open == std::string::npos || close == std::string::npos)
        return p;
    std::istringstream channels(text.substr(open + 1, close - open - 1));
    std::string piece;
    long long value = 0;
    for (int* channel : {&p.r, &p.g, &p.b})
        if (std::getline(channels, piece, ',') && ZOR::fReadWholeText(piece.c_str(), 0, 255, &value))
            *channel = int(value);
    return p;
}

// Reads a pixel every 50 ms until the test holds (true) or the time is over (false); *last
// gets the last one read.
template <class READ, class TEST>
bool fPollPixel(READ read, double seconds, TEST test, ZS_PIXEL* last = nullptr)
{
    const auto until = Clock::now() + fBound(seconds);
    ZS_PIXEL p;
    do
    {
        p = read();
        if (last)
            *last = p;
        if (test(p))
            return true;
        fSleep(50);
    } while (Clock::now() < until);
    return false;
}

// A fresh folder for one run: a copy of the data set in Resources/ and an empty xdg/ for the
// program's application data.
inline void fCopyDataSet(const fs::path& root)
{
    fs::remove_all(root);
    fs::create_directories(root / "xdg");
    fs::copy(fs::path(ZT_TEST::fDataDir()) / ".." / ".." / "Resources", root / "Resources", fs::copy_options::recursive);
}

// The folder of a run of that name below the start folder, with a fresh copy of the data set.
inline fs::path fPrepare(const std::string& name)
{
    const fs::path root = gStart / name;
    fCopyDataSet(root);
    return root;
}

// The time each splash of the copied data set stays.
inline void fSetSplashTime(const fs::path& root, const char* seconds)
{
    const fs::path file = root / "Resources/data/share/main/other/screen_loading.xml";
    std::string text = fReadText(file);
    const size_t at = text.find("time_per_splash=\"");
    ASSERT_NE(std::string::npos, at);
    const size_t end = text.find('"', at + 17);
    text.replace(at + 17, end - at - 17, seconds);
    std::ofstream(file, std::ios::binary) << text;
}

// The shell command that starts the program from the folder in the background: its pid lands
// in pid.txt, its exit status in status.txt, what it writes to stderr in log.txt. Its message
// boxes go to stderr unless `boxes` asks for them on the screen, where one waits for a click.
// In the stall mode the program is frozen from outside for part of every period.
inline std::string fLaunchCommand(const fs::path& root, const std::string& video = "x11", bool appendLog = false,
                                  bool boxes = false)
{
    return "cd '" + root.string() + "' && (env -u SDL_NO_SIGNAL_HANDLERS" + (boxes ? " -u ZOR_MESSAGE_BOX" : "") +
           " SDL_VIDEODRIVER=" + video + " XDG_DATA_HOME='" + (root / "xdg").string() + "'" +
           (boxes ? "" : " ZOR_MESSAGE_BOX=log") + " ALSOFT_DRIVERS=null '" +
           fProgram().string() + "' 2" + (appendLog ? ">>" : ">") +
           " log.txt & p=$!; echo $p > pid.txt; " + ZT_TEST::fStallFreezer("$p") +
           "wait $p; echo $? > status.txt) > /dev/null 2>&1 &";
}

// The first window of the program's class, asked for every 50 ms; empty when none came within
// the time.
inline std::string fFindWindowByClass(double seconds)
{
    const auto until = Clock::now() + fBound(seconds);
    std::string window;
    while (window.empty() && Clock::now() < until)
    {
        window = fShell("xdotool search --class nonogram 2>/dev/null | head -1");
        fSleep(50);
    }
    return window;
}

// The game window's id once its title is the game's ("Nonogram" is set when the first scene
// is up), else empty.
inline std::string fWaitForGameWindow(double seconds)
{
    const auto until = Clock::now() + fBound(seconds);
    while (Clock::now() < until)
    {
        const std::string id = fShell("xdotool search --name '^Nonogram$' 2>/dev/null | head -1");
        if (!id.empty())
            return id;
        fSleep(50);
    }
    return std::string();
}

// The pid of the run's program, 0 while pid.txt has none.
inline int fPid(const fs::path& root)
{
    long long pid = 0;
    std::string text = fReadText(root / "pid.txt");
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return ZOR::fReadWholeText(text.c_str(), 1, INT_MAX, &pid) ? int(pid) : 0;
}

// The game loop's pace: it sleeps once per update, 60 a second, while it keeps that pace.
constexpr int kLoopRate = 60;

// A whole-number field of a status file of /proc ("PPid", "voluntary_ctxt_switches"); -1 when
// the file or the field cannot be read.
inline long long fProcStatusField(const std::string& file, const std::string& name)
{
    const std::string status = fReadText(file);
    const std::string field = "\n" + name + ":";
    const size_t at = status.find(field);
    if (at == std::string::npos)
        return -1;
    std::string text = status.substr(at + field.size(), status.find('\n', at + 1) - at - field.size());
    text.erase(0, text.find_first_not_of(" \t"));
    long long value = -1;
    return ZOR::fReadWholeText(text.c_str(), 0, LLONG_MAX, &value) ? value : -1;
}

// How far the program has run in its own time: the sleeps of its main thread so far (its
// voluntary context switches), -1 once it is gone. The loop sleeps once per update while it
// keeps its pace, and not at all while it is frozen, waits for the processor, or runs the
// updates it missed back to back; a stop adds one or two, which a count of dozens shrugs off.
// CPU time would count the work of a frame, which varies, and a stopped state seen at a poll
// would miss the stops between polls and the descheduled time.
inline long long fLoopSleeps(const fs::path& root)
{
    const int pid = fPid(root);
    if (!pid)
        return -1;
    return fProcStatusField("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status",
                            "voluntary_ctxt_switches");
}

// The loop sleeps of that many milliseconds of the program's own time.
inline long long fSleepsFor(int ms)
{
    return (static_cast<long long>(ms) * kLoopRate + 999) / 1000;
}

// The state of the program's main thread: 'S' asleep (waiting for its next update, or for an
// event), 'R' running, 'T' stopped; 0 once it is gone.
inline char fProgramState(const fs::path& root)
{
    const int pid = fPid(root);
    const std::string stat = pid ? fReadText("/proc/" + std::to_string(pid) + "/stat") : std::string();
    // "pid (name) S ...": the name may hold blanks and brackets, the state follows the last ')'.
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : 0;
}

// How the program is, for a failure's message: its state and how far it has run.
inline std::string fProgramNote(const fs::path& root)
{
    const char state = fProgramState(root);
    if (!state)
        return "the program is gone; its log: " + fReadText(root / "log.txt");
    return std::string("the program's state ") + state + " after " + std::to_string(fLoopSleeps(root)) +
           " loop sleeps; its log: " + fReadText(root / "log.txt");
}

// Waits until the program has run that long in its own time (its loop slept as often); false
// when it is gone or does not within the time.
inline bool fRunFor(const fs::path& root, int ms, double seconds = 10)
{
    const auto until = Clock::now() + fBound(seconds);
    const long long start = fLoopSleeps(root);
    while (start >= 0 && Clock::now() < until)
    {
        const long long now = fLoopSleeps(root);
        if (now < 0)
            return false;
        if (now - start >= fSleepsFor(ms))
            return true;
        fSleep(20);
    }
    return false;
}

// Reads `read` (a picture or a few pixels of it, empty when none could be had) every pollMs
// until what it reads has stayed the same while the program ran stillMs of its own time; false
// after the time or once the program is gone, with what was last seen in *seen. The count
// runs from the first read of the unchanged picture to the start of the last, so that only
// sleeps between the two count.
template <class READ>
bool fUnchangedWhileRunning(const fs::path& root, READ read, int stillMs, double seconds, int pollMs,
                            std::string* seen)
{
    const auto until = Clock::now() + fBound(seconds);
    decltype(read()) last;
    long long since = -1, ran = 0, longest = 0;
    do
    {
        const long long before = fLoopSleeps(root);
        const auto now = read();
        const long long after = fLoopSleeps(root);
        if (before < 0 || after < 0)
        {
            *seen = "the program is gone";
            return false;
        }
        if (now.empty() || since < 0 || now != last)
        {
            last = now;
            since = now.empty() ? -1 : after;
            ran = 0;
        }
        else
        {
            ran = before - since;
            longest = std::max(longest, ran);
            if (ran >= fSleepsFor(stillMs))
                return true;
        }
        fSleep(pollMs);
    } while (Clock::now() < until);
    const char state = fProgramState(root);
    *seen = "the longest stretch unchanged held " + std::to_string(longest) + " of the " +
            std::to_string(fSleepsFor(stillMs)) + " loop sleeps needed (" + std::to_string(stillMs) +
            " ms of the program's time), the program's state now " + (state ? std::string(1, state) : "gone");
    return false;
}

// The exit status once the program has ended within the time, else -1.
inline int fStatusWithin(const fs::path& root, double seconds)
{
    const auto until = Clock::now() + fBound(seconds);
    while (Clock::now() < until)
    {
        const std::string status = fReadText(root / "status.txt");
        long long code = -1;
        if (!status.empty() && status.back() == '\n')
            return ZOR::fReadWholeText(status.c_str(), INT_MIN, INT_MAX, &code) ? int(code) : -1;
        fSleep(50);
    }
    return -1;
}

// Kills the program unless it has ended; true when it had to.
inline bool fKillIfRunning(const fs::path& root)
{
    if (!fReadText(root / "status.txt").empty())
        return false;
    fShell("kill -KILL " + fReadText(root / "pid.txt") + " 2>/dev/null");
    return true;
}
}

namespace ZT_X11
{
typedef std::function<bool(const ZS_PIXEL&)> ZF_LOOK;

// How a hand gives a click.
enum ZE_HAND
{
    zeJUMP,      // the pointer jumps onto the target and presses at once
    zeGLIDE,     // glides in over two moves and rests before the press
    zeSAME_SPOT, // presses again where the pointer already is, without moving
    zeTAP,       // moves, rests, then press and release sent together (one frame: a touchpad tap)
};

inline const char* fHandName(ZE_HAND hand)
{
    static const char* const kNames[] = {"jump", "glide", "same spot", "tap"};
    return kNames[hand];
}

// A part of a window left out of a comparison: left, top, right, bottom (inclusive).
struct ZS_AREA
{
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

// One run of the program on its own copy of the data set; everything in game pixels of its
// window, which xdotool finds by its pid and class. Every input helper gives its input once.
class ZT_PROGRAM
{
public:
    // shots: the prefix of the pictures left in the tests' output folder.
    ZT_PROGRAM(const fs::path& aroot, const std::string& ashots) : root(aroot), shots(ashots) {}
    ~ZT_PROGRAM() { fKill(); }

    // Started, its window found; a failure says how the program is (ended, frozen, ...).
    ::testing::AssertionResult fStart()
    {
        fs::remove(root / "status.txt");
        fs::remove(root / "pid.txt");
        fShell(fLaunchCommand(root, "x11", true));
        started = true;
        const auto until = Clock::now() + fBound(20);
        while (window.empty() && Clock::now() < until && fReadText(root / "status.txt").empty())
        {
            // Its own window: another program on the same display may be called the same.
            if (const int pid = fPid(root))
                window = fShell("xdotool search --all --pid " + std::to_string(pid) +
                                " --class nonogram 2>/dev/null | tail -1");
            fSleep(50);
        }
        if (window.empty())
            return ::testing::AssertionFailure() << "no window: " << fProgramNote(root) << " status "
                                                 << fReadText(root / "status.txt");
        return ::testing::AssertionSuccess();
    }
    int fStatusWithin(double seconds) { return ZT_X11::fStatusWithin(root, seconds); }
    // The exit status after SIGTERM (the player's close request), -1 when it did not end.
    int fTerminate()
    {
        fShell("kill -TERM " + fReadText(root / "pid.txt"));
        return fStatusWithin(10);
    }
    // Ends the program that fStart started unless it has ended.
    void fKill()
    {
        if (started && fKillIfRunning(root))
            fStatusWithin(10);
        started = false;
        window.clear();
    }

    // The window's picture now, as a binary PPM read into memory.
    bool fGrab()
    {
        const fs::path file = root / "grab.ppm";
        fShell("import -window " + window + " -depth 8 'ppm:" + file.string() + "' 2>/dev/null");
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int maxValue = 0;
        in >> magic >> width >> height >> maxValue;
        in.get();
        if (magic != "P6" || width <= 0 || height <= 0 || maxValue != 255)
            return false;
        pixels.assign(size_t(width) * size_t(height) * 3, 0);
        in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
        return bool(in);
    }
    ZS_PIXEL fAt(int x, int y) const
    {
        ZS_PIXEL p{-1, -1, -1};
        if (x < 0 || y < 0 || x >= width || y >= height)
            return p;
        const unsigned char* c = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 3];
        p.r = c[0];
        p.g = c[1];
        p.b = c[2];
        return p;
    }
    ZS_PIXEL fPixel(int x, int y) { return fGrab() ? fAt(x, y) : ZS_PIXEL{-1, -1, -1}; }

    // Waits until every probe shows its look; false (with what was seen, and a picture) after
    // the time.
    ::testing::AssertionResult fWaitFor(const std::vector<std::tuple<int, int, ZF_LOOK>>& probes, double seconds = 10)
    {
        const auto until = Clock::now() + fBound(seconds);
        std::ostringstream seen;
        do
        {
            seen.str("");
            bool all = fGrab();
            for (const auto& [x, y, look] : probes)
            {
                const ZS_PIXEL p = fAt(x, y);
                seen << " (" << x << "," << y << ")=" << p;
                all = all && look(p);
            }
            if (all)
                return ::testing::AssertionSuccess();
            fSleep(100);
        } while (Clock::now() < until);
        return fFailure("seen:" + seen.str());
    }
    // Waits until the window's picture stays the same while the program runs stillMs of its
    // own time: nothing slides or fades. The screen then takes the next action as a player's.
    // What changes in `ignore` (a clock that ticks) does not count.
    ::testing::AssertionResult fWaitForRest(double seconds = 10, int stillMs = 400, ZS_AREA ignore = {})
    {
        auto read = [this, ignore] {
            if (!fGrab())
                return std::vector<unsigned char>();
            for (int y = std::max(0, ignore.y0); y <= std::min(height - 1, ignore.y1); ++y)
                for (int x = std::max(0, ignore.x0); x <= std::min(width - 1, ignore.x1); ++x)
                    std::fill_n(&pixels[(size_t(y) * size_t(width) + size_t(x)) * 3], 3, 0);
            return pixels;
        };
        std::string seen;
        if (fUnchangedWhileRunning(root, read, stillMs, seconds, 50, &seen))
            return ::testing::AssertionSuccess();
        return fFailure("the window not at rest: " + seen);
    }
    // The screen of those looks, come to rest: what a player waits for before a click.
    ::testing::AssertionResult fAtRest(const std::vector<std::tuple<int, int, ZF_LOOK>>& probes, double seconds = 10,
                                       ZS_AREA ignore = {})
    {
        if (::testing::AssertionResult shown = fWaitFor(probes, seconds); !shown)
            return shown;
        return fWaitForRest(seconds, 400, ignore);
    }

    // Waits until the pixels around (x, y) have stayed the same while the program ran stillMs
    // of its own time: what slides or fades there has come to rest (elsewhere a caret may blink).
    ::testing::AssertionResult fWaitStill(int x, int y, int stillMs = 200, double seconds = 10)
    {
        auto read = [this, x, y] {
            std::vector<int> around;
            if (fGrab())
                for (int dy = -4; dy <= 4; dy += 4)
                    for (int dx = -4; dx <= 4; dx += 4)
                    {
                        const ZS_PIXEL p = fAt(x + dx, y + dy);
                        around.insert(around.end(), {p.r, p.g, p.b});
                    }
            return around;
        };
        std::string seen;
        if (fUnchangedWhileRunning(root, read, stillMs, seconds, 30, &seen))
            return ::testing::AssertionSuccess();
        return fFailure("(" + std::to_string(x) + "," + std::to_string(y) + ") not at rest: " + seen);
    }

    // Waits until the band between the corners holds dark ink in `columns` columns or more:
    // typed text, which a lone caret is not.
    ::testing::AssertionResult fWaitForText(int x0, int y0, int x1, int y1, int columns = 10, double seconds = 10)
    {
        const auto until = Clock::now() + fBound(seconds);
        int inked = 0;
        do
        {
            inked = 0;
            if (fGrab())
                for (int x = x0; x <= x1; ++x)
                    for (int y = y0; y <= y1; ++y)
                        if (const ZS_PIXEL p = fAt(x, y); p.r >= 0 && p.r + p.g + p.b < 300)
                        {
                            ++inked;
                            break;
                        }
            if (inked >= columns)
                return ::testing::AssertionSuccess();
            fSleep(100);
        } while (Clock::now() < until);
        return fFailure("ink in " + std::to_string(inked) + " columns");
    }
    // The new player's name box, come after Play: the name typed once the box has come to rest
    // (its field takes keys only then; a caret blinks in it, so its OK is watched) and checked
    // to show. Its OK is the caller's to click, at kNameOkX, kNameOkY.
    static constexpr int kNameOkX = 402, kNameOkY = 456;
    ::testing::AssertionResult fTypeNewName(const std::string& name)
    {
        if (::testing::AssertionResult box = fWaitFor({{700, 300, fIsCard}}); !box)
            return box << " (the name box)";
        if (::testing::AssertionResult still = fWaitStill(kNameOkX, kNameOkY); !still)
            return still << " (the name box)";
        fType(name);
        if (::testing::AssertionResult typed = fWaitForText(370, 374, 654, 392); !typed)
            return typed << " (the typed name " << name << ")";
        return ::testing::AssertionSuccess();
    }
    void fMove(int x, int y) { fShell("xdotool mousemove --window " + window + " " + fXY(x, y)); }
    // One click of the left button (or another) at (x, y), given by the hand.
    void fClick(int x, int y, ZE_HAND hand = zeGLIDE, int button = 1)
    {
        const std::string b = std::to_string(button);
        switch (hand)
        {
        case zeJUMP:
            fShell("xdotool mousemove --window " + window + " " + fXY(x, y) + " mousedown " + b);
            fSleep(100);
            fShell("xdotool mouseup " + b);
            break;
        case zeGLIDE:
            fShell("xdotool mousemove --window " + window + " " + fXY(x - 40, y + 10));
            fSleep(60);
            fShell("xdotool mousemove --window " + window + " " + fXY(x, y));
            fSleep(400);
            fShell("xdotool mousedown " + b);
            fSleep(100);
            fShell("xdotool mouseup " + b);
            break;
        case zeSAME_SPOT:
            fShell("xdotool mousedown " + b);
            fSleep(100);
            fShell("xdotool mouseup " + b);
            break;
        case zeTAP:
            fShell("xdotool mousemove --window " + window + " " + fXY(x, y));
            fSleep(300);
            fShell("xdotool mousedown " + b + " mouseup " + b);
            break;
        }
    }
    // A press at the start, moves along the line, the release at the end; the press given by
    // the hand (a tap's press and first move go together).
    void fDrag(int x0, int y0, int x1, int y1, ZE_HAND hand = zeGLIDE, int button = 1, int steps = 6)
    {
        const std::string b = std::to_string(button);
        auto at = [&](int i) { return fXY(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps); };
        switch (hand)
        {
        case zeJUMP:
            fShell("xdotool mousemove --window " + window + " " + at(0) + " mousedown " + b);
            break;
        case zeGLIDE:
            fShell("xdotool mousemove --window " + window + " " + fXY(x0 - 40, y0 + 10));
            fSleep(60);
            fShell("xdotool mousemove --window " + window + " " + at(0));
            fSleep(400);
            fShell("xdotool mousedown " + b);
            break;
        case zeSAME_SPOT:
            fShell("xdotool mousedown " + b);
            break;
        case zeTAP:
            fShell("xdotool mousemove --window " + window + " " + at(0));
            fSleep(300);
            fShell("xdotool mousedown " + b + " mousemove --window " + window + " " + at(1));
            break;
        }
        for (int i = hand == zeTAP ? 2 : 1; i <= steps; ++i)
        {
            fSleep(40);
            fShell("xdotool mousemove --window " + window + " " + at(i));
        }
        fSleep(60);
        fShell("xdotool mouseup " + b);
    }
    void fType(const std::string& text) { fShell("xdotool type --delay 80 '" + text + "'"); }
    void fKey(const std::string& key) { fShell("xdotool key --window " + window + " " + key); }
    // The window as a picture in the tests' output folder (build/test-output).
    void fShot(const std::string& name)
    {
        fShell("import -window " + window + " '" + ZT_TEST::fOutputDir() + "/" + shots + "_" + name + ".png' 2>/dev/null");
    }

    fs::path root;
    std::string shots;
    std::string window;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

private:
    // A failure with a picture of the window as it is.
    ::testing::AssertionResult fFailure(const std::string& what)
    {
        const std::string picture = "failed_" + std::to_string(++failures);
        fShot(picture);
        return ::testing::AssertionFailure() << what << " (picture: " << shots << "_" << picture << ".png)";
    }
    static std::string fXY(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    int failures = 0;
    bool started = false;
};

// A shipped level as the player sees it: where each cell's middle lies and which cells are
// picture cells, read from the level file itself.
struct ZS_LEVEL_SHEET
{
    int columns = 0, rows = 0;
    std::vector<int> cells;
    double left = 0, top = 0, cell = 0, gap = 0;
    int blockColumns = 1, blockRows = 1;

    bool fRead(const fs::path& file)
    {
        pugi::xml_document doc;
        if (!doc.load_file(file.string().c_str()))
            return false;
        const pugi::xml_node settings = doc.child("level").child("settings");
        std::istringstream grid(settings.attribute("grid").value()), size(settings.attribute("elSize").value()),
            block(settings.attribute("block").value()), position(settings.attribute("position").value()),
            blockSize(settings.child("block").child_value("SIZE"));
        double px = 0, py = 0, blockWidth = 0;
        grid >> columns >> rows;
        size >> cell;
        block >> blockColumns >> blockRows;
        position >> px >> py;
        blockSize >> blockWidth;
        // A block picture spans its cells and a gap on each side; blocks stand one gap apart.
        gap = (blockWidth - blockColumns * cell) / 2;
        const int across = columns / blockColumns, down = rows / blockRows;
        left = px - (across * blockColumns * cell + (across + 1) * gap) / 2;
        top = py - (down * blockRows * cell + (down + 1) * gap) / 2;
        long long type = 0;
        for (pugi::xml_node c : doc.child("level").child("gElements").children("cell"))
            cells.push_back(ZOR::fReadWholeText(c.attribute("type").value(), INT_MIN, INT_MAX, &type) ? int(type) : -1);
        return columns > 0 && rows > 0 && cell > 0 && int(cells.size()) == columns * rows;
    }
    int fX(int column) const { return int(left + gap * (1 + column / blockColumns) + cell * (column + 0.5)); }
    int fY(int row) const { return int(top + gap * (1 + row / blockRows) + cell * (row + 0.5)); }
    bool fPicture(int row, int column) const { return cells[size_t(row * columns + column)] == 100; }

    struct ZS_RUN
    {
        int row, first, last; // columns first to last of the row
    };
    // The runs of picture cells (or of the other cells) along each row, each as long as it goes.
    std::vector<ZS_RUN> fRowRuns(bool picture) const
    {
        std::vector<ZS_RUN> runs;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
            {
                if (fPicture(row, column) != picture)
                    continue;
                int last = column;
                while (last + 1 < columns && fPicture(row, last + 1) == picture)
                    ++last;
                runs.push_back({row, column, last});
                column = last;
            }
        return runs;
    }
};
}
