// The real game started in this process on a copy of the default data set, driven step by
// step from the update slot with real input events (SDL's queue, offscreen video).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZC_SYSTEM_WINDOW.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/core/ZS_THREAD.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "engine/soundbanks/ZC_SOUND_MANAGER.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/G_LOADER_SCREEN.h"
#include "game/shell/gAppCallbacks.h"
#include "game/shell/gGame.h"
#include "game/ZT_GAME_DATA.h"
#include "game/ZT_GAME_START.h"
#include "platform/ZT_FILE_CONDITIONS.h"
#include "support/ZT_TEST_ENV.h"

using namespace ZOR;
using namespace game;
namespace fs = std::filesystem;

namespace
{
using namespace ZT_GAME_DATA;
using ZT_GAME_START::fRunGame;

// A fresh copy of the repository's data set, with short splashes so that a run is quick.
void fCopyDefaultData()
{
    // Copied over what is there: the engine may already live in that folder.
    fCopyResources();
    fReplaceText(fDataRoot() / "data/share/main/other/screen_loading.xml", "time_per_splash=\"2.0\"",
                 "time_per_splash=\"0.3\"");
}

void fPush(const SDL_Event& event)
{
    SDL_Event copy = event;
    ASSERT_EQ(1, SDL_PushEvent(&copy));
}

void fPushKey(SDL_Keycode key, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    fPush(e);
}

void fPushFocus(bool gained)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(zcGAME_WINDOW->fGetHandle()));
    fPush(e);
}

// A left click at a game pixel: the pointer moves there (the engine reads where it is), then
// the button goes down and up.
void fClick(int x, int y)
{
    SDL_WarpMouseInWindow(static_cast<SDL_Window*>(zcGAME_WINDOW->fGetHandle()), x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    fPush(e);
    e.type = SDL_MOUSEBUTTONUP;
    fPush(e);
}

void fQuit()
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    fPush(e);
}

float fGroupVolume(const char* group)
{
    const ZS_SOUND_GROUP* g = fGetSoundManager() ? fGetSoundManager()->fFindGroup(group) : nullptr;
    return g ? g->volume : -1.0f;
}

bool fOpen(const char* window)
{
    return fGetWindowManager() && fGetWindowManager()->fIsWindowOpen(window);
}

// The title comes within a few seconds of game time; a run that has not reached it after this
// many fails, named, and is stopped.
const double kTitleSeconds = 30;

class GameRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fCopyDefaultData();
        fs::remove_all(fSaveFolder());
        testing::internal::CaptureStderr(); // the sound warning and the game's log
    }
    static void TearDownTestSuite() { testing::internal::GetCapturedStderr(); }
};
}

// The game's main is registered by a static initialiser of the shell, before main runs.
TEST(GameMain, IsRegisteredWithTheDefaultCloseHandler)
{
    ASSERT_NE(nullptr, zcON_MAIN);
    ASSERT_NE(nullptr, zcON_CLOSE);
    EXPECT_EQ(fExitProcess, zcON_CLOSE->function);
}

// Runs before GameRun copies the data set: no game.xml in the data root.
TEST(GameMainAlone, AStartWithoutDataAnswersMinus100500NamesTheFileAndLeavesNothing)
{
    // An earlier run of this program may have left its copy of the data there.
    fs::remove(fDataRoot() / "game.xml");
    fs::remove_all(fSaveFolder());
    testing::internal::CaptureStderr();
    EXPECT_EQ(-100500, fRunGame(nullptr));
    const std::string log = testing::internal::GetCapturedStderr();
    // Named where the game looked for it.
    EXPECT_NE(std::string::npos, log.find("Resources/game.xml\" is missing")) << log;
    EXPECT_NE(std::string::npos, log.find("[message box] Error: The game could not start.")) << log;
    for (ZS_CALLBACK* slot : {zcON_INIT, zcON_DRAW, zcON_END, zcON_CLOSE, zcON_KEY_DOWN, zcON_DEACTIVATE})
        EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(nullptr, zcGAME_WINDOW);
    EXPECT_EQ(nullptr, fGetGameInstance()) << "the singletons are deleted";
    EXPECT_TRUE(fGetThreads().empty());
    EXPECT_FALSE(fs::exists(fSaveFolder() / "game.xml")) << "a failed start saves nothing";
}

TEST_F(GameRun, SplashesThenTitleFocusMutesAndSavesExitAsksAndEnds)
{
    using ZT_GAME_START::gSeconds;
    // What the driver waits for in turn; each wait is bounded in game time.
    enum
    {
        FIRST_SPLASH,
        KEY_TAKEN,
        TITLE,
        FOCUS_LOST_TAKEN,
        FOCUS_BACK_TAKEN,
        TITLE_AT_REST,
        EXIT_ASKED,
        ENDED,
    };
    const char* const waits[] = {"the first splash",
                                 "the key's press taken",
                                 "the title scene (Title and Title_Top)",
                                 "the focus's loss taken",
                                 "the focus's return taken",
                                 "the title at rest",
                                 "the exit question (Confirm_Exit) at rest after the exit button's click",
                                 "the game's end after yes"};
    int state = FIRST_SPLASH;
    double since = 0;
    const auto next = [&](int s) {
        state = s;
        since = gSeconds;
    };
    int splashAfterKey = -1;
    double titleSeconds = -1;
    float mutedMusic = -1, mutedSounds = -1, backMusic = -1, backSounds = -1;
    bool savedOnFocusLoss = false;
    bool askedToExit = false;
    const int result = fRunGame([&](int) {
        if (ZT_GAME_START::fOverTime(10, waits[state], since))
            return;
        // The pump at the end of an update hands the game what is queued: the key and the
        // focus are handled there, before the next update.
        const bool taken = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0;
        G_LOADER_SCREEN* loader = fGetLoaderScreen();
        switch (state)
        {
        case FIRST_SPLASH:
            if (fGetShellPhase() == 0 && loader && loader->fGetSplashCount() >= 2 && loader->fGetSplashIndex() == 0)
            {
                fPushKey(SDLK_SPACE, true);
                next(KEY_TAKEN);
            }
            break;
        case KEY_TAKEN:
            if (taken)
            {
                splashAfterKey = loader ? int(loader->fGetSplashIndex()) : -1;
                fPushKey(SDLK_SPACE, false);
                next(TITLE);
            }
            break;
        case TITLE:
            if (fGetShellPhase() == 1 && fOpen("Title") && fOpen("Title_Top"))
            {
                titleSeconds = gSeconds;
                // A player with volumes of their own, as the name box would make one.
                GG_PLAYER* player = fGetGameInstance()->fCreatePlayer(L"Ada");
                player->fSetMusicVolume(70);
                player->fSetSoundVolume(40);
                fGetGameInstance()->fSetPlayer(player);
                fs::remove_all(fSaveFolder());
                fPushFocus(false);
                next(FOCUS_LOST_TAKEN);
            }
            break;
        case FOCUS_LOST_TAKEN:
            if (taken)
            {
                mutedMusic = fGroupVolume("music");
                mutedSounds = fGroupVolume("sounds");
                savedOnFocusLoss =
                    fs::exists(fSaveFolder() / "players.save") && fs::exists(fSaveFolder() / "game.xml");
                fPushFocus(true);
                next(FOCUS_BACK_TAKEN);
            }
            break;
        case FOCUS_BACK_TAKEN:
            if (taken)
            {
                backMusic = fGroupVolume("music");
                backSounds = fGroupVolume("sounds");
                next(TITLE_AT_REST);
            }
            break;
        case TITLE_AT_REST:
            // The exit button is where the title has slid to.
            if (ZT_GAME_START::fAtRest("Title"))
            {
                fClick(512, 384 + 206);
                next(EXIT_ASKED);
            }
            break;
        case EXIT_ASKED:
            if (ZT_GAME_START::fAtRest("Confirm_Exit"))
            {
                askedToExit = true;
                fClick(512 - 110, 384 + 60); // yes
                next(ENDED);
            }
            break;
        default:
            break;
        }
    });
    EXPECT_EQ(100500, result);
    EXPECT_EQ(1, splashAfterKey) << "a key starts the first splash's fade at once";
    ASSERT_GE(titleSeconds, 0) << "the title scene opened";
    EXPECT_LT(titleSeconds, 3.0) << "two splashes of 0.3 s and the fades stay within ~3 s of game time";
    EXPECT_EQ(0.0f, mutedMusic);
    EXPECT_EQ(0.0f, mutedSounds);
    EXPECT_TRUE(savedOnFocusLoss);
    EXPECT_GT(backMusic, 0.0f);
    EXPECT_GT(backSounds, 0.0f);
    EXPECT_NE(backMusic, backSounds) << "the player's own volumes (70 and 40) come back";
    EXPECT_TRUE(askedToExit);
    EXPECT_EQ(ENDED, state) << "the game ended while waiting for " << waits[state];

    const std::string config = fReadText(fSaveFolder() / "game.xml");
    EXPECT_EQ(0, config.compare(0, 3, "\xEF\xBB\xBF")) << "written with the UTF-8 signature";
    EXPECT_NE(std::string::npos, config.find("<version value=\"65792\""));
    EXPECT_NE(std::string::npos, config.find("<fullscreen value=\"false\""));
    EXPECT_NE(std::string::npos, fReadText(fSaveFolder() / "players.save").find("Ada"));
}

TEST_F(GameRun, ASecondRunRestoresThePlayerAndTheUsersScreenMode)
{
    // The user's game.xml as another tool might write it: signature, no declaration.
    fs::create_directories(fSaveFolder());
    std::ofstream(fSaveFolder() / "game.xml", std::ios::binary)
        << "\xEF\xBB\xBF<game><fullscreen value=\"true\"/><version value=\"65792\"/></game>";
    std::wstring current;
    bool fullScreen = false;
    int32_t version = 0;
    const int result = fRunGame([&](int) {
        if (fGetShellPhase() == 1 && current.empty())
        {
            const GG_PLAYER* player = fGetPlayers()->fGetCurrentPlayer();
            current = player ? player->fGetName() : L"(none)";
            fullScreen = fIsFullScreen() && zcGAME->fullScreen;
            version = fGetSaveVersion();
            fQuit();
        }
        ZT_GAME_START::fOverTime(kTitleSeconds, current.empty() ? "the title scene" : "the game's end after a quit");
    });
    EXPECT_EQ(100500, result);
    EXPECT_EQ(L"Ada", current);
    EXPECT_TRUE(fullScreen);
    EXPECT_EQ(65792, version);
}

namespace
{
// Every file below the folder with its bytes: what a run wrote there, or did not.
std::map<std::string, std::string> fTree(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    if (fs::exists(folder))
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            tree[fs::relative(entry.path(), folder).string()] = entry.is_directory() ? "(folder)" : fReadText(entry.path());
    return tree;
}

size_t fCount(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// Runs the game until the title is up, then quits; the game's answer and its log.
int fRunToTitle(std::string& log)
{
    testing::internal::CaptureStderr();
    const int result = fRunGame([](int) {
        if (fGetShellPhase() == 1 && fOpen("Title"))
            zcGAME->running = false;
        else
            ZT_GAME_START::fOverTime(kTitleSeconds, "the title");
    });
    log = testing::internal::GetCapturedStderr();
    return result;
}
}

// Another copy of the game holds the save folder (the test holds its lock the same way): this
// one tells the player, ends as a start that could not go on, and writes nothing there.
TEST(SaveFolderLock, ACopyStartedOnAHeldSaveFolderEndsAndWritesNothing)
{
    fCopyDefaultData();
    fs::remove_all(fSaveFolder());
    fs::create_directories(fSaveFolder());
    std::ofstream(fSaveFolder() / "players.save", std::ios::binary) << std::string("\1\3\0\0\0Ada", 8);
    const std::string lockFile = (fSaveFolder() / "game.lock").string();
    int held = -1, error = 0;
    ASSERT_EQ(1, fPlatformLockFile(lockFile.c_str(), &held, &error));
    const auto before = fTree(fSaveFolder());

    std::string log;
    EXPECT_EQ(-100500, fRunToTitle(log));
    EXPECT_NE(std::string::npos, log.find("[message box] Warning: The game is already running.")) << log;
    EXPECT_NE(std::string::npos, log.find(fSaveFolder().string())) << "the folder it found taken";
    EXPECT_EQ(std::string::npos, log.find("could not start")) << log;
    EXPECT_EQ(before, fTree(fSaveFolder())) << "nothing written, moved or made";
    EXPECT_EQ(nullptr, fGetGameInstance());

    // Once the other copy has gone, the game starts on the same folder.
    fPlatformUnlockFile(held);
    EXPECT_EQ(100500, fRunToTitle(log)) << log;
    EXPECT_TRUE(fs::exists(fSaveFolder() / "game.xml"));
}

// The lock is the game's for its whole run, and let go at its end; a start that fails after
// taking it leaves no trace of it either.
TEST(SaveFolderLock, HeldFromStartToEndAndAFailedStartLeavesNoFolderBehind)
{
    fCopyDefaultData();
    fs::remove_all(fSaveFolder().parent_path());
    const std::string lockFile = (fSaveFolder() / "game.lock").string();
    int heldDuringRun = -2;
    testing::internal::CaptureStderr();
    const int result = fRunGame([&](int) {
        if (fGetShellPhase() == 1 && fOpen("Title") && heldDuringRun == -2)
        {
            int other = -1, error = 0;
            heldDuringRun = fPlatformLockFile(lockFile.c_str(), &other, &error);
            if (heldDuringRun == 1)
                fPlatformUnlockFile(other);
            zcGAME->running = false;
        }
        else
        {
            ZT_GAME_START::fOverTime(kTitleSeconds, "the title");
        }
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(100500, result);
    EXPECT_EQ(0, heldDuringRun) << "taken by the running game";
    int after = -1, error = 0;
    EXPECT_EQ(1, fPlatformLockFile(lockFile.c_str(), &after, &error)) << "let go at the end";
    fPlatformUnlockFile(after);

    // Strings missing: the start fails once the lock was taken.
    fs::remove_all(fSaveFolder().parent_path());
    fs::rename(fDataRoot() / "data/en/strings.xml", fDataRoot() / "data/en/strings.kept");
    std::string log;
    EXPECT_EQ(-100500, fRunToTitle(log));
    fs::rename(fDataRoot() / "data/en/strings.kept", fDataRoot() / "data/en/strings.xml");
    EXPECT_NE(std::string::npos, log.find("strings.xml")) << log;
    EXPECT_FALSE(fs::exists(fSaveFolder().parent_path())) << "the folders made for the lock are taken away";
}

// A save folder that cannot take a lock file (read-only) does not keep the player from the
// game: it runs, says so, and each save that fails there is said too.
TEST(SaveFolderLock, AReadOnlySaveFolderPlaysOnLoggedAndTheFailedSaveIsTold)
{
    fCopyDefaultData();
    fs::remove_all(fSaveFolder());
    fs::create_directories(fSaveFolder());
    ASSERT_EQ(0, chmod(fSaveFolder().c_str(), 0555));
    std::string log;
    int result = 0;
    {
        ZT_TEST::ZT_OBEY_PERMISSIONS obey;
        ASSERT_TRUE(obey.set);
        result = fRunToTitle(log);
    }
    chmod(fSaveFolder().c_str(), 0755);
    EXPECT_EQ(100500, result) << log;
    EXPECT_NE(std::string::npos, log.find("could not be locked (Permission denied)")) << log;
    EXPECT_NE(std::string::npos, log.find("The progress could not be saved: " + fSaveFolder().string() + "/players.save"))
        << log;
    EXPECT_EQ(1u, fCount(log, "[message box] Warning: Your progress is not being saved.")) << log;
    EXPECT_TRUE(fTree(fSaveFolder()).empty());
}

// Without an application-data folder nothing is saved, so there is nothing to lock either.
TEST(SaveFolderLock, WithoutASaveFolderTheGameRunsWithNothingToLock)
{
    fCopyDefaultData();
    const std::string xdg = std::getenv("XDG_DATA_HOME"), home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    std::string log;
    const int result = fRunToTitle(log);
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (!home.empty())
        setenv("HOME", home.c_str(), 1);
    EXPECT_EQ(100500, result) << log;
    EXPECT_NE(std::string::npos, log.find("the game runs without saving")) << log;
    EXPECT_EQ(std::string::npos, log.find("locked")) << log;
    EXPECT_EQ(std::string::npos, log.find("could not be saved")) << log;
    EXPECT_EQ(std::string::npos, log.find("Your progress is not being saved")) << log;
}

// Something other than a file of its own in game.lock's place is not followed and makes nothing
// anywhere: the game plays on as in a folder where no lock can be had, and says so.
TEST(SaveFolderLock, ALinkOrPipeInPlaceOfTheLockIsNeitherFollowedNorReplaced)
{
    fCopyDefaultData();
    const fs::path outside = fs::current_path() / "outside.lock";
    const struct
    {
        const char* why;
        bool targetExists; // a link to a file outside the save folder; else to nothing there
        bool pipe;
        const char* said;
    } cases[] = {
        {"a link to nothing outside the folder", false, false, "(game.lock there is a symbolic link)"},
        {"a link to a file outside the folder", true, false, "(game.lock there is a symbolic link)"},
        {"a named pipe", false, true, "(game.lock there is no regular file)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        fs::remove_all(fSaveFolder());
        fs::remove(outside);
        fs::create_directories(fSaveFolder());
        const fs::path lock = fSaveFolder() / "game.lock";
        if (c.pipe)
        {
            ASSERT_EQ(0, mkfifo(lock.c_str(), 0600));
        }
        else
        {
            if (c.targetExists)
                std::ofstream(outside) << "mine";
            fs::create_symlink(outside, lock);
        }
        int outsideHeld = -2;
        testing::internal::CaptureStderr();
        const int result = fRunGame([&](int) {
            if (fGetShellPhase() == 1 && fOpen("Title") && outsideHeld == -2)
            {
                // The file the link leads to is not locked by the game.
                int other = -1, error = 0;
                outsideHeld = c.targetExists ? fPlatformLockFile(outside.c_str(), &other, &error) : 1;
                if (outsideHeld == 1 && c.targetExists)
                    fPlatformUnlockFile(other);
                zcGAME->running = false;
            }
            else
            {
                ZT_GAME_START::fOverTime(kTitleSeconds, "the title");
            }
        });
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(100500, result) << log;
        EXPECT_EQ(1, outsideHeld);
        EXPECT_NE(std::string::npos, log.find("could not be locked " + std::string(c.said) +
                                              ": the game goes on, but a second copy started now would not be stopped."))
            << log;
        EXPECT_EQ(c.targetExists, fs::exists(outside)) << "nothing made outside the folder";
        if (c.targetExists)
        {
            EXPECT_EQ("mine", fReadText(outside));
        }
        EXPECT_EQ(!c.pipe, fs::is_symlink(lock));
        EXPECT_EQ(c.pipe, fs::is_fifo(fs::symlink_status(lock)));
        EXPECT_TRUE(fs::exists(fSaveFolder() / "players.save")) << "and the game saved";
    }
    fs::remove(outside);
    fs::remove_all(fSaveFolder());
}

// A crash during a save leaves its new copy behind; the next copy of the game to hold the lock
// removes such files, and a copy that finds the folder held removes nothing (they may be the
// running one's saves on their way).
TEST(SaveFolderLock, LeftoversOfSavesCutShortAreRemovedOnlyOnceTheLockIsHeld)
{
    fCopyDefaultData();
    fs::remove_all(fSaveFolder());
    fs::create_directories(fSaveFolder());
    const std::vector<std::string> leftovers = {"players.save.new-4242-0", "players.save.new-17-12",
                                                "game.xml.new-4242-1", "players.save.keeping",
                                                "players.save.keeping.new-4242-2"};
    const std::vector<std::string> others = {"players.save.damaged-1700000000", "players.save.new-", "players.save.new-1-",
                                             "players.save.new-x-1", "players.save.new-1-2.bak", "notes.new-1-2"};
    for (const std::string& name : leftovers)
        std::ofstream(fSaveFolder() / name) << "unfinished";
    for (const std::string& name : others)
        std::ofstream(fSaveFolder() / name) << "kept";
    const std::string lockFile = (fSaveFolder() / "game.lock").string();
    int held = -1, error = 0;
    ASSERT_EQ(1, fPlatformLockFile(lockFile.c_str(), &held, &error));
    const auto before = fTree(fSaveFolder());

    std::string log;
    EXPECT_EQ(-100500, fRunToTitle(log));
    EXPECT_EQ(before, fTree(fSaveFolder())) << "another copy holds the folder: nothing is removed";

    fPlatformUnlockFile(held);
    EXPECT_EQ(100500, fRunToTitle(log)) << log;
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(fSaveFolder() / name)) << name;
    for (const std::string& name : others)
        EXPECT_EQ("kept", fReadText(fSaveFolder() / name)) << name;
    EXPECT_EQ(1u, fCount(log, "[nonogram] The save folder " + fSaveFolder().string() +
                                  "/ held 5 unfinished file(s) of saves cut short: they are removed."))
        << log;
    fs::remove_all(fSaveFolder());
}
