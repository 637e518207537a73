// Names in the product's data that become parts of paths: game.xml's company and product (the
// save folder below the application-data folder), its language (a data folder) and the
// locations of resource_list.xml. The real game is started in this process on a copy of the
// default data set, each time with one name changed, and the test's own application-data
// folder (XDG_DATA_HOME) and working folder are looked at afterwards.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "game/ZT_GAME_DATA.h"
#include "game/ZT_GAME_START.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gAppCallbacks.h"

using namespace ZOR;
using namespace game;
namespace fs = std::filesystem;

namespace
{
using namespace ZT_GAME_DATA;

struct ZS_RUN
{
    int result = 0;
    std::string log;
};

// A game that starts ends at once, in its third update: its end saves, which is what is looked
// for. Nothing here waits on game time; the driver's work is done within its first update.
ZS_RUN fStartGame(std::function<void()> driver = nullptr)
{
    testing::internal::CaptureStderr();
    ZS_RUN run;
    run.result = ZT_GAME_START::fRunGame([&](int step) {
        if (driver)
            driver();
        if (step >= 2 && zcGAME)
            zcGAME->running = false;
    });
    run.log = testing::internal::GetCapturedStderr();
    return run;
}

fs::path fAppData()
{
    return fs::path(std::getenv("XDG_DATA_HOME"));
}

// Every path below the folder, relative to it, sorted.
std::vector<std::string> fTree(const fs::path& folder)
{
    std::vector<std::string> found;
    std::error_code failure;
    for (auto it = fs::recursive_directory_iterator(folder, failure); it != fs::recursive_directory_iterator(); ++it)
        found.push_back(fs::relative(it->path(), folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

class PathNames : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        fCopyResources();
        fReplaceText(fDataRoot() / "data/share/main/other/screen_loading.xml", "time_per_splash=\"2.0\"",
                     "time_per_splash=\"0.3\"");
        gameXml = fReadText(fDataRoot() / "game.xml");
        resourceList = fReadText(fListFile());
    }
    void SetUp() override { fReset(); }
    void TearDown() override { fReset(); }

    // The shipped files as they were, and no folder the game made.
    static void fReset()
    {
        fWriteText(fDataRoot() / "game.xml", gameXml);
        fWriteText(fListFile(), resourceList);
        fs::remove_all(fAppData());
        fs::create_directories(fAppData());
        fs::remove_all(fEscaped());
    }

    static fs::path fListFile() { return fDataRoot() / "data/share/main/other/resource_list.xml"; }
    // Where the names below would lead: out of the application-data folder, into the test's own.
    static fs::path fEscaped() { return fStartFolder() / "escaped"; }

    static std::string gameXml;
    static std::string resourceList;
};
std::string PathNames::gameXml;
std::string PathNames::resourceList;
}

// game.xml's company, product and language have no default worth saving under: a value that is
// no plain folder name stops the start with a message that names it, and nothing is created,
// in the application-data folder or anywhere else.
TEST_F(PathNames, ACompanyProductOrLanguageThatIsNoPlainNameStopsTheStartAndCreatesNothing)
{
    struct Case
    {
        const char* element;
        const char* value;
        const char* why;
    };
    const Case cases[] = {
        {"company", "../escaped", "out of the application-data folder"},
        {"product", "../../escaped", "out of it through the company's folder"},
        {"company", "Quiet/Ink", "a separator, even one that stays inside"},
        {"product", "Nonogram\\..\\..\\..\\escaped", "backslashes, as separators where the data is made"},
        {"product", "..", "the company's own folder's parent"},
        {"company", ".", "the application-data folder itself"},
        {"company", "", "nothing"},
        {"lang", "../data/en", "a language folder reached through \"..\""},
        {"lang", "en/../en", "a language with a separator"},
    };
    const std::string shipped[] = {"QuietInk", "Nonogram", "en"};
    for (const Case& c : cases)
    {
        fReset();
        const std::string element = c.element;
        const std::string from = element == "company" ? shipped[0] : element == "product" ? shipped[1] : shipped[2];
        fReplaceText(fDataRoot() / "game.xml", "<" + element + " value=\"" + from + "\"",
                     "<" + element + " value=\"" + c.value + "\"");
        const ZS_RUN run = fStartGame();
        EXPECT_EQ(-100500, run.result) << c.why;
        const std::string named = "\"" + element + "\" value \"" + c.value + "\" is no plain folder name";
        EXPECT_NE(std::string::npos, run.log.find("[message box] Error: The game could not start.")) << c.why;
        EXPECT_NE(std::string::npos, run.log.find(named)) << c.why << "\n" << run.log;
        EXPECT_EQ(std::vector<std::string>(), fTree(fAppData())) << c.why;
        EXPECT_FALSE(fs::exists(fEscaped())) << c.why;
    }
    // The shipped names still start the game and save where they always did.
    fReset();
    EXPECT_EQ(100500, fStartGame().result);
    EXPECT_TRUE(fs::exists(fAppData() / "QuietInk/Nonogram/players.save"));
    EXPECT_TRUE(fs::exists(fAppData() / "QuietInk/Nonogram/game.xml"));
}

// A data folder of more files than a package holds is left out as such a package is: the start
// stops, with the log counting the files (game.xml and 4096 more) and the message naming
// game.xml, which is there.
TEST_F(PathNames, ADataFolderOfMoreFilesThanAPackageHoldsStopsTheStartSayingSo)
{
    for (int i = 0; i < 4096; ++i)
        fWriteText(fDataRoot() / ("flood" + std::to_string(i)), "");
    const ZS_RUN run = fStartGame();
    for (int i = 0; i < 4096; ++i)
        fs::remove(fDataRoot() / ("flood" + std::to_string(i)));
    EXPECT_EQ(-100500, run.result);
    EXPECT_NE(std::string::npos, run.log.find("/\": 4097 files, more than the 4096 files a package may hold; not mounted"))
        << run.log;
    EXPECT_NE(std::string::npos,
              run.log.find("game.xml\" is there, but its folder was left out (the log says why).")) << run.log;
    EXPECT_EQ(std::vector<std::string>(), fTree(fAppData()));
}

// resource_list.xml names sub-folders of the data folder; a location out of it is logged and
// left unmounted like one that is missing, and the game starts with the others.
TEST_F(PathNames, AResourceLocationOutOfTheDataFolderIsLoggedAndNotMounted)
{
    fWriteText(fStartFolder() / "outside/readme.xml", "<doc/>");
    const std::string absolute = (fStartFolder() / "outside").string();
    const std::string refused[] = {"../outside", "data/../../outside", absolute, ""};
    std::string entries;
    for (const std::string& location : refused)
        entries += "\t<location value=\"" + location + "\"/>\n";
    fReplaceText(fListFile(), "</resources>", entries + "</resources>");

    std::vector<std::string> mounted;
    bool outsideFound = true;
    const ZS_RUN run = fStartGame([&] {
        if (!mounted.empty() || !zcREPOSITORY)
            return;
        for (const std::string& location : refused)
            if (zcREPOSITORY->fFindGroup(location))
                mounted.push_back(location);
        outsideFound = zcREPOSITORY->fFind("readme.xml") != nullptr;
        if (zcREPOSITORY->fFindGroup("data/share/main"))
            mounted.push_back("data/share/main");
    });
    EXPECT_EQ(100500, run.result) << run.log;
    EXPECT_EQ(std::vector<std::string>{"data/share/main"}, mounted) << "the shipped sub-folders mount, no other";
    EXPECT_FALSE(outsideFound);
    for (const std::string& location : refused)
        EXPECT_NE(std::string::npos, run.log.find("resource_list.xml: the location \"" + location +
                                                  "\" leads out of the data folder"))
            << location << "\n" << run.log;
    fs::remove_all(fStartFolder() / "outside");
}

namespace
{
// Milliseconds since the clock was started.
double fMillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The process's peak memory so far, MiB.
double fPeakMib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
}

// The user's game.xml is a file of two settings in the save folder: read only as a regular file
// of its own of a few KiB, at once whatever stands there. Anything else is one line in the log
// and reads as a file without values (windowed, the save version kept).
TEST_F(PathNames, TheUsersGameXmlIsReadOnlyAsASmallRegularFileAtOnce)
{
    struct Case
    {
        const char* why;
        std::function<void(const fs::path&)> make; // what stands at the path
        bool fullScreen;                           // as read
        int32_t version;                           // as read, from 123 before
        const char* said;                          // in the log line, or none
    };
    const std::string good = "\xEF\xBB\xBF<game><fullscreen value=\"true\"/><version value=\"65792\"/></game>";
    const Case cases[] = {
        {"the file the game writes", [&](const fs::path& p) { fWriteText(p, good); }, true, 65792, nullptr},
        {"a named pipe, which no one writes",
         [](const fs::path& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0600)); }, false, 123, "(it is a named pipe)"},
        {"64 MiB of tiny elements",
         [](const fs::path& p) {
             std::string bytes = "<game><fullscreen value=\"true\"/>";
             const std::string tiny = "<a/>";
             bytes.reserve(64u << 20);
             while (bytes.size() + tiny.size() <= (64u << 20) - 7)
                 bytes += tiny;
             bytes.resize((64u << 20) - 7, ' ');
             fWriteText(p, bytes + "</game>");
         },
         false, 123, "(it holds 67108864 bytes, more than the 4096 it may)"},
        {"a symbolic link to the file the game writes",
         [&](const fs::path& p) {
             fWriteText(fs::path(p).replace_filename("elsewhere.xml"), good);
             fs::create_symlink("elsewhere.xml", p);
         },
         false, 123, "(it is a symbolic link)"},
        {"a version beyond the int range",
         [](const fs::path& p) { fWriteText(p, "<game><version value=\"4294967296\"/></game>"); }, false, 123,
         "\"version\" 4294967296: outside -2147483648..2147483647: the version 123 is kept"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        fReset();
        const fs::path path = fAppData() / "QuietInk/Nonogram/game.xml";
        std::atomic<bool> done{false};
        std::thread writer;
        bool read = false, fullScreen = false;
        int32_t version = 0;
        double ms = -1, grewMib = -1;
        std::string log;
        const ZS_RUN run = fStartGame([&] {
            if (ms >= 0)
                return;
            // Windowed or not, and the version 123, as a file read before left them.
            fSetFullScreen(!c.fullScreen);
            fWriteText(path, "<game><version value=\"123\"/></game>");
            fReadUserConfig("game.xml");
            fs::remove(path);
            c.make(path);
            // A reader that opens the pipe waits for a writer: one comes after 2 s, so that a
            // reader that waits shows in the time rather than hanging the test.
            if (fs::is_fifo(path))
                writer = std::thread([&] {
                    for (int waited = 0; waited < 2000 && !done; waited += 10)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    while (!done)
                    {
                        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                        if (fd >= 0)
                        {
                            close(fd);
                            break;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                });
            testing::internal::GetCapturedStderr();
            testing::internal::CaptureStderr();
            const double peak = fPeakMib();
            const auto start = std::chrono::steady_clock::now();
            read = fReadUserConfig("game.xml");
            ms = fMillisecondsSince(start);
            grewMib = fPeakMib() - peak;
            log = testing::internal::GetCapturedStderr();
            testing::internal::CaptureStderr();
            fullScreen = fIsFullScreen();
            version = fGetSaveVersion();
            done = true;
        });
        done = true;
        if (writer.joinable())
            writer.join();
        EXPECT_EQ(100500, run.result) << run.log;
        std::printf("game.xml, %s: %.3f ms, peak memory +%.1f MiB\n", c.why, ms, grewMib);
        EXPECT_TRUE(read);
        EXPECT_LT(ms, 500.0) << "at once";
        EXPECT_LT(grewMib, 16.0);
        EXPECT_EQ(c.fullScreen, fullScreen);
        EXPECT_EQ(c.version, version);
        if (c.said)
        {
            EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
            EXPECT_NE(std::string::npos, log.find(path.string())) << log;
            EXPECT_NE(std::string::npos, log.find(c.said)) << log;
        }
        else
        {
            EXPECT_EQ("", log);
        }
    }
}
