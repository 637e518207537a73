/*
 * Exercises the engine's file layer against real files: starting in a fresh folder, listing
 * folders, loading entries from folders and zip packages, per-kind size limits, refusing pipes,
 * making folder chains, finding the XDG data folder, copying and deleting trees, and small read,
 * write, clear and move calls. Most tests share the data root reported by the global file system
 * and write their own sub-folders there. fLoad wraps one resource load so that each call leaves
 * nothing loaded behind. The FreshStart fixture changes the working directory and counts
 * file-error callbacks, and its TearDown puts both back.
 */
#include <gtest/gtest.h>

#include "engine/core/ZS_CALLBACK.h"
#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "support/ZT_ALLOCATION_COUNT.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ZOR;
using namespace ZT_TEST;
namespace fs = std::filesystem;

namespace
{
std::string fDataRoot()
{
    return fGetFileSystem()->fGetDataRoot();
}

// The outcome of one load: the code fLoadResource returned, and a copy of the bytes taken before
// they were unloaded.
struct ZS_LOADED
{
    int result = 0;
    std::string bytes;
};

// Loads the file from the group, an empty group meaning the loose files of the data root. On a
// result of 1 it checks the entry kind, copies size bytes, then unloads and checks that the data
// pointer was cleared. On any other result it checks that no data was left attached.
ZS_LOADED fLoad(const std::string& group, const std::string& file)
{
    ZS_RESOURCE entry(file);
    entry.group = group;
    ZS_LOADED loaded;
    loaded.result = fGetFileSystem()->fLoadResource(&entry);
    if (loaded.result == 1)
    {
        EXPECT_EQ(RESOURCE_BYTES_READ, entry.kind);
        loaded.bytes = fBytes(entry.data, entry.size);
        fGetFileSystem()->fUnloadBytes(&entry);
        EXPECT_EQ(nullptr, entry.data);
    }
    else
        EXPECT_EQ(nullptr, entry.data);
    return loaded;
}
}

namespace
{
// Counts the calls to the file-error slot; FreshStart resets it to zero after installing the slot.
int gFileErrors = 0;
int fCountFileError(void*)
{
    ++gFileErrors;
    return 0;
}

// Starts a file system in a fresh folder, as the program does in a new working directory.
struct FreshStart : ::testing::Test
{
    void SetUp() override
    {
        // remove_all gives each test a start folder with no Resources folder left from an earlier
        // run.
        start = fs::path(fGetFileSystem()->fGetStartFolder()) / "fresh_start";
        fs::remove_all(start);
        fs::create_directories(start);
        ASSERT_EQ(0, chdir(start.c_str()));
        zcON_FILE_ERROR = fCreateCallback(fCountFileError);
        gFileErrors = 0;
        // A known text, so a test can tell whether the constructor wrote a last error.
        zcLAST_ERROR = "untouched";
    }
    void TearDown() override
    {
        // Deletes the slot made in SetUp and clears the pointer, so later code finds no slot
        // rather than a freed one.
        delete zcON_FILE_ERROR;
        zcON_FILE_ERROR = nullptr;
        // Returns to the shared data root and asks for the global file system again, after the
        // test's own instance has gone.
        fs::current_path(fDataRoot());
        fGetFileSystem();
    }
    fs::path start;
};
}

TEST_F(FreshStart, AMissingDataRootIsCreatedAndBecomesTheCurrentFolder)
{
    {
        // While this instance lives it is the global zcFILE_SYSTEM. A path kind of 2 is what a
        // folder gives, here and in the later tests.
        ZC_FILE_SYSTEM fileSystem;
        EXPECT_EQ(&fileSystem, zcFILE_SYSTEM);
        EXPECT_EQ(start.string() + "/", fileSystem.fGetStartFolder());
        EXPECT_EQ(start.string() + "/Resources/", fileSystem.fGetDataRoot());
        EXPECT_EQ(2, fGetPathKind((start / "Resources").c_str()));
        EXPECT_EQ((start / "Resources").string(), fs::current_path().string());
        EXPECT_EQ((start / "Resources").string(), fileSystem.fGetCurrentFolder());
    }
    // The slot is fired whether or not the folder could be made.
    EXPECT_EQ(1, gFileErrors);
    // Making the folder leaves the last error as it was.
    EXPECT_EQ("untouched", zcLAST_ERROR);

    // With Resources now present, a second start fires no slot: the count stays at 1.
    ASSERT_EQ(0, chdir(start.c_str()));
    ZC_FILE_SYSTEM again;
    EXPECT_EQ(1, gFileErrors);
}

TEST_F(FreshStart, ADataRootThatCannotBeMadeIsReported)
{
    // A dangling symlink named Resources makes creating the folder fail. The constructor then
    // fires the slot, sets the error text and stays in the start folder.
    fs::create_symlink("nowhere/at/all", start / "Resources");
    ZC_FILE_SYSTEM fileSystem;
    EXPECT_EQ(1, gFileErrors);
    EXPECT_EQ("Cant create \"Resources\"directory", zcLAST_ERROR);
    EXPECT_EQ(start.string(), fs::current_path().string());
}

TEST(FileSystem, AFolderPackageListsOnlyItsTopLevelFilesSorted)
{
    const std::string pack = fDataRoot() + "listed";
    for (const char* name : {"b.txt", "a.txt", "C.txt", "sub/deep.txt", "other/x.xml"})
        fPutFile(pack + "/" + name, "x");
    std::vector<std::string> files;
    // Only top-level files are listed, in byte order, so "C.txt" sorts before "a.txt". Files in
    // sub and other are left out.
    fListFolder(pack.c_str(), files, false, "*");
    EXPECT_EQ((std::vector<std::string>{"C.txt", "a.txt", "b.txt"}), files);
    std::vector<std::string> folders;
    fListFolder(pack.c_str(), folders, true, "*");
    EXPECT_EQ((std::vector<std::string>{"other", "sub"}), folders);
    std::vector<std::string> none;
    // A missing folder gives an empty list.
    fListFolder((pack + "/missing").c_str(), none, false, "*");
    EXPECT_TRUE(none.empty());
}

TEST(FileSystem, ReadingAnEntryFromAFolderOrAZip)
{
    fPutFile(fDataRoot() + "pack/ten.txt", "0123456789");
    // The zip is run inside pack, so "../pack.zip" lands in the data root as its own group. A
    // result of 0 means the zip succeeded.
    ASSERT_EQ(0, fZip(fDataRoot() + "pack", "", "../pack.zip", "ten.txt"));

    const ZS_LOADED fromFolder = fLoad("pack", "ten.txt");
    ASSERT_EQ(1, fromFolder.result);
    EXPECT_EQ(std::string("0123456789\0", 11), fromFolder.bytes);  // a counted terminating zero
    const ZS_LOADED fromZip = fLoad("pack.zip", "ten.txt");
    ASSERT_EQ(1, fromZip.result);
    EXPECT_EQ("0123456789", fromZip.bytes);

    fPutFile(fDataRoot() + "loose.txt", "loose");
    EXPECT_EQ(std::string("loose\0", 6), fLoad("", "loose.txt").bytes);

    // An unknown group gives -1. A missing member in a known folder or zip gives -108, and so does
    // an empty name.
    const std::pair<std::pair<const char*, const char*>, int> failures[] = {
        {{"nopack", "ten.txt"}, -1},
        {{"pack", "absent.txt"}, -108},
        {{"pack", ""}, -108},          // the folder itself is no file
        {{"pack.zip", "absent.txt"}, -108},
    };
    for (const auto& f : failures)
        EXPECT_EQ(f.second, fLoad(f.first.first, f.first.second).result) << f.first.first << " " << f.first.second;
}

// Each kind of data file is read whole up to its kind's limit and refused one byte past it,
// from a folder and from a zip package alike; a refused file takes no memory for its bytes.
TEST(FileSystem, EachKindIsReadUpToItsLimitAndRefusedPastIt)
{
    // Each name's extension picks its limit. The upper-case PNG is still held to the picture
    // limit, which the refusal text below must quote.
    const std::pair<const char*, uint32_t> kinds[] = {{"window.xml", FILE_LIMIT_XML_BYTES},
                                                      {"picture.PNG", FILE_LIMIT_PICTURE_BYTES},
                                                      {"music.ogg", FILE_LIMIT_SOUND_BYTES},
                                                      {"notes.txt", FILE_LIMIT_OTHER_BYTES}};
    std::vector<ZT_ZIP_MEMBER> members;
    for (const auto& kind : kinds)
        for (uint32_t extra : {0u, 1u})
        {
            // at_ files hold exactly the limit and past_ files one byte more, e.g. limit + 1 for
            // each past_ name. Each is written both into the folder and as a zip member of the
            // same size.
            const std::string name = (extra ? "past_" : "at_") + std::string(kind.first);
            fPutFile(fDataRoot() + "limits/" + name, std::string(kind.second + extra, '\0'));
            members.push_back(fZeroBomb(name, kind.second + extra, kind.second + extra));
        }
    fPutFile(fDataRoot() + "limits.zip", fMakeZip(members));
    for (const auto& kind : kinds)
        for (uint32_t extra : {0u, 1u})
            for (const std::string group : {"limits", "limits.zip"})
            {
                const std::string name = (extra ? "past_" : "at_") + std::string(kind.first);
                ZS_RESOURCE entry(name);
                entry.group = group;
                std::string problem;
                const int64_t before = fLiveBytes();
                // Resetting the peak to the live count makes peak minus before the most memory
                // this one load held at any moment.
                fPeakBytes() = before;
                const int result = fGetFileSystem()->fLoadResource(&entry, &problem);
                const int64_t taken = fPeakBytes() - before;
                const std::string why = group + "/" + name;
                if (extra)
                {
                    EXPECT_EQ(FILE_REFUSED_TOO_LARGE, result) << why;
                    EXPECT_EQ(nullptr, entry.data) << why;
                    // A refused file may take under 65536 bytes (64 << 10), far below any limit,
                    // so its bytes were never allocated.
                    EXPECT_LT(taken, 64 << 10) << why;
                    EXPECT_NE(std::string::npos, problem.find("more than the " + std::to_string(kind.second) + " bytes"))
                        << why << ": " << problem;
                    continue;
                }
                EXPECT_EQ(1, result) << why;
                // The folder's copy carries its counted terminating zero.
                EXPECT_EQ(kind.second + (group == "limits" ? 1 : 0), entry.size) << why;
                // An accepted file may take its own size plus the same 64 KiB allowance.
                EXPECT_LT(taken, int64_t(kind.second) + (64 << 10)) << why;
                fGetFileSystem()->fUnloadBytes(&entry);
            }
}

// A pipe where a data file or a package should be is refused at once: no reader waits for a
// writer that never comes. (After a while a watchdog opens the pipes for writing, which frees a
// reader that waits: the test then fails rather than hangs.)
TEST(FileSystem, APipeInAFilesPlaceIsRefusedAtOnce)
{
    const std::string folder = fDataRoot() + "piped";
    fPutFile(folder + "/real.xml", "<a/>");
    const std::string pipes[] = {folder + "/window.xml", folder + "/music.ogg", fDataRoot() + "piped.zip"};
    for (const std::string& pipe : pipes)
    {
        // Removing first lets mkfifo succeed when the test is run again.
        fs::remove(pipe);
        ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600)) << pipe;
    }
    std::atomic<bool> done{false};
    std::atomic<int> freed{0};
    std::thread watchdog([&] {
        // The watchdog checks every 50 ms. After 60 checks, about three seconds, it starts trying
        // to open the pipes for writing on every later check.
        for (int waited = 0; !done; ++waited)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (waited < 60)
                continue;
            // Opening for writing without blocking works only while a reader has the pipe open.
            for (const std::string& pipe : pipes)
            {
                const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                {
                    ++freed;
                    close(fd);
                }
            }
        }
    });
    // The same pipe check covers every path: loading whole, opening for streaming, reading the
    // magic of a package and registering it as a group.
    EXPECT_EQ(FILE_REFUSED_NOT_REGULAR, fLoad("piped", "window.xml").result);
    ZS_RESOURCE streamed("music.ogg");
    streamed.group = "piped";
    EXPECT_EQ(FILE_REFUSED_NOT_REGULAR, fGetFileSystem()->fOpenResourceFile(&streamed));
    EXPECT_EQ(nullptr, streamed.data);
    EXPECT_EQ(-1, fGetFileMagic(pipes[2].c_str()));
    ZC_REPOSITORY repository;
    EXPECT_EQ(-1, repository.fRegister("piped.zip", ""));
    // The folder's real file still reads.
    EXPECT_EQ(1, fLoad("piped", "real.xml").result);
    done = true;
    watchdog.join();
    // freed counts writer opens that succeeded, so any nonzero count means a reader sat blocked on
    // a pipe.
    EXPECT_EQ(0, freed) << "a reader waited on a pipe";
}

TEST(FileSystem, CreatingAFolderChain)
{
    const std::string base = fDataRoot() + "chain";
    fs::remove_all(base);
    fs::create_directories(base + "/a");
    // Only a and the folders below it are missing, so the call must make b and c.
    EXPECT_TRUE(fCreateFolders((base + "/a/b/c").c_str()));
    EXPECT_EQ(2, fGetPathKind((base + "/a/b/c").c_str()));
    EXPECT_TRUE(fCreateFolders((base + "/a/b").c_str()));
    // Backslashes count as separators and a trailing slash is accepted.
    EXPECT_TRUE(fCreateFolders((base + "\\x\\y/").c_str()));
    EXPECT_EQ(2, fGetPathKind((base + "/x/y").c_str()));
    fPutFile(base + "/file", "");
    // A regular file in the middle of the chain makes the call return false.
    EXPECT_FALSE(fCreateFolders((base + "/file/under").c_str()));
}

TEST(FileSystem, AppDataFolderFollowsTheXdgRules)
{
    // The two variables are saved and put back after the cases, and one that was unset is unset
    // again.
    const auto fKeep = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto fSet = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto xdg = fKeep("XDG_DATA_HOME");
    const auto home = fKeep("HOME");
    struct Case
    {
        std::optional<std::string> xdg, home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME is used as it is. An unset, empty or relative one falls back to
    // HOME plus .local/share. With neither set the result is null.
    const Case cases[] = {
        {std::string("/data/x"), std::string("/home/u"), "/data/x"},
        {std::nullopt, std::string("/home/u"), "/home/u/.local/share"},
        {std::string(""), std::string("/home/u"), "/home/u/.local/share"},
        {std::string("relative"), std::string("/home/u"), "/home/u/.local/share"},
        {std::nullopt, std::nullopt, nullptr},
    };
    for (const Case& c : cases)
    {
        fSet("XDG_DATA_HOME", c.xdg);
        fSet("HOME", c.home);
        const char* folder = fGetAppDataFolder();
        if (c.expected)
            EXPECT_STREQ(c.expected, folder);
        else
            EXPECT_EQ(nullptr, folder);
    }
    fSet("XDG_DATA_HOME", xdg);
    fSet("HOME", home);
}

TEST(FileSystem, TreeCopyAndDeleteStayInsideTheTree)
{
    const std::string base = fDataRoot() + "trees";
    fs::remove_all(base);
    fPutFile(base + "/source/a.txt", "a");
    fPutFile(base + "/source/sub/b.txt", "b");
    fPutFile(base + "/outside/keep.txt", "keep");
    // The link inside source points at outside, so delete must remove the link without following
    // it; keep.txt survives.
    fs::create_directory_symlink(fs::absolute(base + "/outside"), base + "/source/link");

    EXPECT_TRUE(fCopyPath((base + "/copy").c_str(), (base + "/source").c_str()));
    EXPECT_EQ("b", fGetFile(base + "/copy/sub/b.txt"));
    EXPECT_TRUE(fDeletePath((base + "/source").c_str()));
    EXPECT_EQ(0, fGetPathKind((base + "/source").c_str()));
    EXPECT_EQ("keep", fGetFile(base + "/outside/keep.txt"));
    // A second delete and a copy from the deleted tree both return false.
    EXPECT_FALSE(fDeletePath((base + "/source").c_str()));
    EXPECT_FALSE(fCopyPath((base + "/x").c_str(), (base + "/source").c_str()));
}

TEST(FileSystem, SmallFileOperationsReportFailures)
{
    const std::string base = fDataRoot() + "small";
    fs::remove_all(base);
    const std::string text = "saved";
    // base + ".txt" is a file next to the small folder, not inside it.
    EXPECT_EQ(1, fWriteFile((base + ".txt").c_str(), text.data(), text.size()));
    char read[5];
    EXPECT_EQ(1, fReadFile((base + ".txt").c_str(), read, 5));
    // Asking for 6 bytes from a 5-byte file returns -1 rather than a short read.
    EXPECT_EQ(-1, fReadFile((base + ".txt").c_str(), read, 6));
    // A write the disk refuses is no saved file.
    EXPECT_EQ(-1, fWriteFile("/dev/full", text.data(), text.size()));

    EXPECT_TRUE(fClearFile((base + ".txt").c_str()));
    EXPECT_EQ("", fGetFile(base + ".txt"));
    EXPECT_FALSE(fClearFile((base + "/missing.txt").c_str()));
    // A bare name with no folder part returns false as well.
    EXPECT_FALSE(fClearFile("no_slash.txt"));

    fPutFile(base + "/from.txt", "from");
    fPutFile(base + "/taken.txt", "taken");
    // The destination comes first. A move onto an existing file returns false; a move to a free
    // name succeeds and carries the content.
    EXPECT_FALSE(fMoveFile((base + "/taken.txt").c_str(), (base + "/from.txt").c_str()));
    EXPECT_TRUE(fMoveFile((base + "/to.txt").c_str(), (base + "/from.txt").c_str()));
    EXPECT_EQ("from", fGetFile(base + "/to.txt"));
}
