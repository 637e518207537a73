#pragma once
// The real game run in the test's process on a copy of the default data set (offscreen video,
// silent sound), driven by a script of steps from the update slot with real input events
// (SDL's queue), and its frames read back right after the game has drawn them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZC_SYSTEM_WINDOW.h"
#include "engine/core/ZC_TIMER.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/platform/ZC_PLATFORM_DEVICE.h"
#include "engine/render/ZC_RENDER.h"
#include "engine/gui/ZC_GUI.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gAppCallbacks.h"
#include "game/shell/gGame.h"
#include "game/ZT_GAME_DATA.h"
#include "support/ZT_TEST_ENV.h"

namespace ZT_GAME
{
namespace fs = std::filesystem;
using namespace ZOR;
using namespace ZOR_GF;

using ZT_GAME_DATA::fDataRoot;
using ZT_GAME_DATA::fReadText;
using ZT_GAME_DATA::fReplaceText;
using ZT_GAME_DATA::fSaveFolder;
using ZT_GAME_DATA::fWriteText;

inline fs::path fWindowsFolder()
{
    return fDataRoot() / "data/share/windows";
}

inline fs::path fScenesFile()
{
    return fDataRoot() / "data/share/main/other/scenes.xml";
}

// A fresh copy of the repository's data set with short splashes, and no save folder.
inline void fCopyDefaultData()
{
    // The engine may already live in that folder: copied over what is there, the scenes
    // file first removed so that stand-ins of an earlier test do not stay.
    fs::remove(fScenesFile());
    ZT_GAME_DATA::fCopyResources();
    const fs::path loading = fDataRoot() / "data/share/main/other/screen_loading.xml";
    fReplaceText(loading, "time_per_splash=\"2.0\"", "time_per_splash=\"0.05\"");
    fReplaceText(loading, "time_fade=\"0.4\"", "time_fade=\"0.05\"");
    fs::remove_all(fSaveFolder());
}

// Adds a plain window of that name to the copied scenes when the data set declares none (a
// window of another screen that has not been built yet), so that what shows it can be seen
// to show it. A layer and a picture of the kit make it visible.
inline void fAddStandInWindow(const std::string& name, int layer = 5)
{
    const std::string entry = "data/share/windows " + name + ".xml";
    if (fReadText(fScenesFile()).find(entry) != std::string::npos)
        return;
    fWriteText(fWindowsFolder() / (name + ".xml"), "<window _name=\"" + name + "\" _type=\"G_WINDOW_SIMPLE\" _typeOpen=\"SH_MOVE_DOWN\" "
                    "_typeClose=\"SH_MOVE_UP\" _timeShow=\"0.2\" layer=\"" + std::to_string(layer) + "\"><GUI/></window>");
    fReplaceText(fScenesFile(), "</scenes>",
                 "\t<window file=\"" + entry + "\"/>\n</scenes>");
}

// ---------------------------------------------------------------- frames

// The last frame read back: 0xAARRGGBB pixels of the back buffer, top row first.
struct ZS_FRAME
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    uint32_t fAt(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return pixels[size_t(y) * size_t(width) + size_t(x)];
    }
    // The mean colour of the rectangle (right and bottom excluded), as 0xFFRRGGBB.
    uint32_t fMean(int left, int top, int right, int bottom) const
    {
        uint64_t r = 0, g = 0, b = 0, n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                const uint32_t c = fAt(x, y);
                r += (c >> 16) & 0xFF;
                g += (c >> 8) & 0xFF;
                b += c & 0xFF;
                ++n;
            }
        if (!n)
            return 0;
        return 0xFF000000u | uint32_t(r / n) << 16 | uint32_t(g / n) << 8 | uint32_t(b / n);
    }
    void fSave(const std::string& name) const
    {
        std::vector<uint8_t> rgba(pixels.size() * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            rgba[i * 4 + 0] = uint8_t(pixels[i] >> 16);
            rgba[i * 4 + 1] = uint8_t(pixels[i] >> 8);
            rgba[i * 4 + 2] = uint8_t(pixels[i]);
            rgba[i * 4 + 3] = 255;
        }
        const std::string path = ZT_TEST::fOutputDir() + "/" + name + ".png";
        stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    }
};

// Whether two colours are within the distance on each channel.
inline ::testing::AssertionResult fNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift : {16, 8, 0})
    {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// A rectangle of a frame (right and bottom excluded) and the colour it shows on average.
struct ZS_REGION
{
    const char* what;
    int x0, y0, x1, y1;
    uint32_t color;
};

// Each region's mean colour within the tolerance of its own.
inline void fExpectRegions(const ZS_FRAME& frame, std::initializer_list<ZS_REGION> regions, int tolerance)
{
    for (const ZS_REGION& r : regions)
        EXPECT_TRUE(fNear(frame.fMean(r.x0, r.y0, r.x1, r.y1), r.color, tolerance)) << r.what;
}

// ---------------------------------------------------------------- the run

inline ZS_VECTOR2 fWidgetCentre(const std::string& window, int id);

// A script of steps run in the update slot, one at a time: a step runs every update step until
// it answers true, and the next begins in the next update. The game takes input in the pump that
// follows the slot, and runs its logic and animations once a drawn frame, by the game time of
// the update before it (zcFRAME_DELTA); frames are drawn as that time gathers. Steps wait for
// states, bounded in the game's time (its drawn frames), never for a number of update steps: a
// machine that stalls and catches up runs many updates that carry almost no game time and draw
// nothing. A step whose state does not come within its bound fails the test, named, and ends
// the run.
class ZT_SCRIPT
{
public:
    typedef std::function<bool()> ZF_STEP;

    // Game seconds a step may wait for its state before it counts as refused.
    static constexpr double kStepSeconds = 10.0;

    ZT_SCRIPT& fUntil(const std::string& what, ZF_STEP step, double seconds = kStepSeconds)
    {
        steps.push_back({what, std::move(step), seconds});
        return *this;
    }
    // Runs the action once.
    ZT_SCRIPT& fDo(const std::string& what, std::function<void()> action)
    {
        return fUntil(what, [action] {
            action();
            return true;
        });
    }
    ZT_SCRIPT& fDo(std::function<void()> action) { return fDo("the test's own step", std::move(action)); }
    // What the script relies on from here, checked at once: when it does not hold, the test
    // fails at this step and the run ends.
    ZT_SCRIPT& fCheck(const std::string& what, std::function<bool()> holds)
    {
        return fUntil(what, [this, what, holds] {
            if (!holds())
                fRefuse(what, "did not hold");
            return true;
        });
    }
    // Counts the frames the game draws (its logic runs once a drawn frame): only where the
    // count itself is what is tested (frames that run in a state), never for something that
    // takes game time.
    ZT_SCRIPT& fWaitDrawn(int frames, const std::string& what)
    {
        auto until = std::make_shared<long>(-1);
        return fUntil(what, [this, frames, until] {
            if (*until < 0)
                *until = framesDrawn + frames;
            return framesDrawn >= *until;
        });
    }
    // Once the input given so far has reached the game and it has handled it: a step begins
    // only when the queue is empty (the pump hands each event on as it takes it), and one more
    // update follows.
    ZT_SCRIPT& fTaken(const std::string& what = "the game takes the input")
    {
        auto pumped = std::make_shared<bool>(false);
        return fUntil(what, [pumped] {
            const bool handled = *pumped;
            *pumped = true;
            return handled;
        });
    }
    // The window open and at rest: nothing of the manager's moves (see fWaitAtRest).
    ZT_SCRIPT& fWaitForWindow(const std::string& name) { return fAtRest(name + " open and at rest", name); }
    // Nothing of the manager's moves any more, for a few updates and a little game time, that
    // is over drawn frames: a window may begin to move a frame after another ends, and a hide
    // that input began shows as a move until it has ended.
    ZT_SCRIPT& fWaitAtRest() { return fAtRest("the screen at rest", std::string()); }
    // Closed: its hide, if any, has ended.
    ZT_SCRIPT& fWaitUntilClosed(const std::string& name)
    {
        return fUntil(name + " closed", [name] {
            G_WINDOW_MANAGER* windows = game::fGetWindowManager();
            return windows && !windows->fIsWindowOpen(name);
        });
    }
    // The title scene at rest after the splashes.
    ZT_SCRIPT& fWaitForTitle()
    {
        fUntil("the title scene", [] { return game::fGetShellPhase() == 1; }, kTitleSeconds);
        fWaitForWindow("Title");
        fWaitForWindow("Title_Top");
        // The steps begin with the title as a player finds it, the fade gone.
        return fWaitUntilClosed("Fade_Transition");
    }
    // Pointer to a game pixel (two moves, as a hand glides in), a press and a release of the
    // left button, each in a step of its own, and the game takes them.
    ZT_SCRIPT& fClick(int x, int y, const std::string& what = std::string())
    {
        return fClickWhere([x, y] { return ZS_VECTOR2(float(x), float(y)); },
                           what.empty() ? "click at " + std::to_string(x) + "," + std::to_string(y) : what);
    }
    // A click where the function says when the click starts (a widget that is placed by then).
    ZT_SCRIPT& fClickWhere(std::function<ZS_VECTOR2()> where, const std::string& what = "a click")
    {
        auto at = std::make_shared<ZS_VECTOR2>();
        fDo(what + ": the pointer comes", [=] {
            *at = where();
            fMoveTo(int(at->x) - 1, int(at->y));
        });
        fDo(what + ": the pointer there", [at] { fMoveTo(int(at->x), int(at->y)); });
        fDo(what + ": press", [] { fButton(true); });
        fDo(what + ": release", [] { fButton(false); });
        return fTaken(what + ": taken by the game");
    }
    // A click on the middle of a widget of an open window, wherever the window put it.
    ZT_SCRIPT& fClickWidget(const std::string& window, int id)
    {
        return fClickWhere([=] { return fWidgetCentre(window, id); },
                           "click on widget " + std::to_string(id) + " of " + window);
    }
    // Press at one pixel, moves in steps to the other, release there.
    ZT_SCRIPT& fDrag(int x0, int y0, int x1, int y1, int moves = 6)
    {
        const std::string what = "drag from " + std::to_string(x0) + "," + std::to_string(y0);
        fDo(what, [x0, y0] { fMoveTo(x0 - 1, y0); });
        fDo(what, [x0, y0] { fMoveTo(x0, y0); });
        fDo(what + ": press", [] { fButton(true); });
        for (int i = 1; i <= moves; ++i)
            fDo(what + ": move", [=] { fMoveTo(x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves); });
        fDo(what + ": release", [] { fButton(false); });
        return fTaken(what + ": taken by the game");
    }
    // Typed text as key presses with their characters, and the game takes them.
    ZT_SCRIPT& fType(const std::string& text)
    {
        const std::string what = "type \"" + text + "\"";
        for (char ch : text)
        {
            const SDL_Keycode key = SDL_Keycode(std::tolower(static_cast<unsigned char>(ch)));
            fDo(what, [key, ch] { fKey(key, true, std::string(1, ch)); });
            fDo(what, [key] { fKey(key, false, ""); });
        }
        return fTaken(what + ": taken by the game");
    }
    // Reads the next drawn frame back into the given frame (a draw step may be skipped: the
    // step waits for a frame really drawn).
    ZT_SCRIPT& fCapture(ZS_FRAME* frame, const std::string& saveAs = std::string())
    {
        const std::string what = saveAs.empty() ? "a frame drawn" : "a frame drawn (" + saveAs + ")";
        fDo(what + ": asked", [this, frame, saveAs] {
            captureInto = frame;
            captureName = saveAs;
        });
        return fUntil(what, [this] { return captureInto == nullptr; });
    }
    ZT_SCRIPT& fQuit()
    {
        return fDo("quit", [] {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        });
    }

    static void fMoveTo(int x, int y)
    {
        SDL_WarpMouseInWindow(static_cast<SDL_Window*>(zcGAME_WINDOW->fGetHandle()), x, y);
    }
    static void fButton(bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        SDL_GetMouseState(&e.button.x, &e.button.y);
        SDL_PushEvent(&e);
    }
    static void fKey(SDL_Keycode key, bool down, const std::string& text)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
        if (!text.empty())
        {
            SDL_Event t{};
            t.type = SDL_TEXTINPUT;
            std::snprintf(t.text.text, sizeof t.text.text, "%s", text.c_str());
            SDL_PushEvent(&t);
        }
    }

    // Called by the run: before the first update, then in each update step with its game
    // time. False once the run is over (every step done, or one refused, or the run's game
    // seconds spent).
    void fBegin(double seconds)
    {
        next = 0;
        gameSeconds = stepSeconds = updateSeconds = 0;
        limitSeconds = seconds;
        stuckAt.clear();
    }
    bool fStep(double delta)
    {
        if (!stuckAt.empty())
            return false;
        // Updates go on when no frame is drawn: the run's budget counts their time too.
        updateSeconds += delta;
        if (next >= steps.size())
            return false;
        const ZS_STEP& step = steps[next];
        if (std::max(gameSeconds, updateSeconds) > limitSeconds)
        {
            fRefuse(step.what, "was still running when the run's " + fSeconds(limitSeconds) + " were over");
            return false;
        }
        // The game takes one key or button change a frame: a step begins once the input of
        // the steps before it has been taken.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        {
            if (stepSeconds > step.seconds)
                fRefuse(step.what, "waited " + fSeconds(step.seconds) + " for the game to take the input before it");
            return stuckAt.empty();
        }
        if (step.run())
        {
            ++next;
            stepSeconds = 0;
        }
        else if (stepSeconds > step.seconds)
            fRefuse(step.what, "did not come within " + fSeconds(step.seconds));
        return stuckAt.empty();
    }
    void fAfterDraw()
    {
        ++framesDrawn;
        // The game's own time: each drawn frame advances it by the last update's delta.
        gameSeconds += zcFRAME_DELTA;
        stepSeconds += zcFRAME_DELTA;
        if (!captureInto || !zcGAME_RENDER)
            return;
        const ZS_POINT size = zcGAME_RENDER->fGetBackBufferSize();
        std::vector<uint8_t> rgba(size_t(size.x) * size_t(size.y) * 4);
        if (zcGAME_RENDER->fGetDevice()->fReadPixels(0, 0, size.x, size.y, rgba.data()))
        {
            captureInto->width = size.x;
            captureInto->height = size.y;
            captureInto->pixels.resize(size_t(size.x) * size_t(size.y));
            for (size_t i = 0; i < captureInto->pixels.size(); ++i)
                captureInto->pixels[i] = 0xFF000000u | uint32_t(rgba[i * 4]) << 16 | uint32_t(rgba[i * 4 + 1]) << 8 |
                                         rgba[i * 4 + 2];
            if (!captureName.empty())
                captureInto->fSave(captureName);
        }
        captureInto = nullptr;
    }
    // Every step ran and none was refused.
    bool fIsDone() const { return next >= steps.size() && stuckAt.empty(); }
    // The step the run stopped at when it was refused or ran out of time; empty otherwise.
    const std::string& fStuckAt() const { return stuckAt; }

private:
    struct ZS_STEP
    {
        std::string what;
        ZF_STEP run;
        double seconds;
    };
    // Loading comes first, frame by frame: more room than for a step.
    static constexpr double kTitleSeconds = 30.0;
    // The game time a screen must stay still to count as at rest.
    static constexpr double kRestSeconds = 0.05;

    ZT_SCRIPT& fAtRest(const std::string& what, const std::string& window)
    {
        auto calm = std::make_shared<int>(0);
        auto since = std::make_shared<double>(0.0);
        return fUntil(what, [this, window, calm, since] {
            G_WINDOW_MANAGER* windows = game::fGetWindowManager();
            bool moving = !windows || (!window.empty() && !windows->fFindOpenWindow(window));
            if (windows)
                for (const G_WINDOW* w : windows->fGetOpenWindows())
                    moving = moving || w->fIsAnimating();
            if (moving || *calm == 0)
                *since = gameSeconds;
            *calm = moving ? 0 : *calm + 1;
            return *calm >= 3 && gameSeconds - *since >= kRestSeconds;
        });
    }
    static std::string fSeconds(double seconds)
    {
        std::ostringstream text;
        text << std::setprecision(3) << seconds << " s of game time";
        return text.str();
    }
    // Fails the test at the step; the run ends at the next update.
    void fRefuse(const std::string& what, const std::string& why)
    {
        ADD_FAILURE() << "the script's step \"" << what << "\" " << why << " (step " << next + 1 << " of "
                      << steps.size() << ", " << std::setprecision(3) << gameSeconds << " s into the run)";
        if (stuckAt.empty())
            stuckAt = what;
    }

    std::vector<ZS_STEP> steps;
    size_t next = 0;
    long framesDrawn = 0;
    double gameSeconds = 0;   // since the run began, as the game's frames count it
    double stepSeconds = 0;   // since the current step began, likewise
    double updateSeconds = 0; // the updates' time since the run began
    double limitSeconds = 0;
    std::string stuckAt;
    ZS_FRAME* captureInto = nullptr;
    std::string captureName;
};

namespace detail
{
inline ZT_SCRIPT*& fScript()
{
    static ZT_SCRIPT* script = nullptr;
    return script;
}
inline ZS_CALLBACK*& fGameUpdate()
{
    static ZS_CALLBACK* record = nullptr;
    return record;
}
inline ZS_CALLBACK*& fGameDraw()
{
    static ZS_CALLBACK* record = nullptr;
    return record;
}
inline ZS_CALLBACK& fUpdateRecord()
{
    static ZS_CALLBACK record(
        [](void*) {
            // The script's end, a refused step or the spent budget stop the game.
            ZT_SCRIPT* script = fScript();
            if (script && !script->fStep(zcFRAME_DELTA) && zcGAME)
                zcGAME->running = false;
            return fInvoke(fGameUpdate());
        },
        nullptr, nullptr);
    return record;
}
inline ZS_CALLBACK& fDrawRecord()
{
    static ZS_CALLBACK record(
        [](void*) {
            const int result = fInvoke(fGameDraw());
            if (fScript())
                fScript()->fAfterDraw();
            return result;
        },
        nullptr, nullptr);
    return record;
}
inline ZS_CALLBACK& fStartRecord()
{
    static ZS_CALLBACK record(
        [](void*) {
            fGameUpdate() = zcON_UPDATE;
            zcON_UPDATE = &fUpdateRecord();
            fGameDraw() = zcON_DRAW;
            zcON_DRAW = &fDrawRecord();
            return 1;
        },
        nullptr, nullptr);
    return record;
}
}

// Runs the game with the script; the game's result (100500 after a normal end). The game stops
// when the script ends, at a refused step, or once the run has taken more game seconds than
// given; *finished says whether every step ran.
inline int fRunGame(ZT_SCRIPT& script, bool* finished = nullptr, double gameSeconds = 90)
{
    detail::fScript() = &script;
    script.fBegin(gameSeconds);
    zcON_START = &detail::fStartRecord();
    ZC_GAME::fGetGame();
    ZT_TEST::ZT_STALL_CLOCK stall;
    const int result = ZOR::fProgramMain();
    zcON_START = nullptr;
    zcON_UPDATE = nullptr;
    zcON_DRAW = nullptr;
    detail::fScript() = nullptr;
    if (finished)
        *finished = script.fIsDone();
    return result;
}

inline bool fIsOpen(const std::string& window)
{
    return game::fGetWindowManager() && game::fGetWindowManager()->fIsWindowOpen(window);
}

template <class W>
W* fWindow(const std::string& name)
{
    return game::fGetWindowManager() ? dynamic_cast<W*>(game::fGetWindowManager()->fFindWindow(name)) : nullptr;
}

// A game pixel of a widget of an open window: where the window's widget sits on the screen.
inline ZS_VECTOR2 fWidgetCentre(const std::string& window, int id)
{
    G_WINDOW* w = fWindow<G_WINDOW>(window);
    ZC_GUI_OBJECT* widget = w && w->fGetGui() ? w->fGetGui()->fFindById(id) : nullptr;
    if (!widget)
        return ZS_VECTOR2(-100.0f, -100.0f);
    const ZS_TRANSFORM3 world = widget->fGetTransform()->fCompose();
    return ZS_VECTOR2(world.position.x, world.position.y);
}
}
