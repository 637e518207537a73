/*
 * Tests the platform file helpers. The durable write replaces a file whole and leaves nothing
 * beside it. Whole-file reads keep to a size limit and accept only a regular file. A move never
 * replaces its destination, and lock files are advisory. Each test gets a fresh folder named after
 * it. TearDown clears any write step set to fail, so later tests write normally. Lock tests fork a
 * child that takes the lock, reports through a pipe, and holds it until killed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "platform/ZT_FILE_CONDITIONS.h"

using namespace ZOR;
using namespace ZT_TEST;

namespace
{
const std::string OLD_BYTES = "the old save, which must survive\n";

struct DurableTest : ::testing::Test
{
    void SetUp() override
    {
        // A folder per test name keeps tests from seeing each other's files. The path is relative,
        // so it lands under the working directory.
        folder = std::string("files/") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        // Clears what an earlier run left, so fNames sees only files made by this run.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        target = folder + "players.save";
    }
    // Runs even when an ASSERT ended the test early. Otherwise an injected failure would carry
    // over into the next test's writes.
    void TearDown() override { fPlatformFailDurableWriteForTests(DURABLE_STEP_NONE); }

    // Lists the folder's entry names. Comparing them with the target's name alone shows that no
    // temporary file was left beside it.
    std::set<std::string> fNames() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string folder;
    std::string target;
};
}

TEST_F(DurableTest, TheFileHoldsExactlyTheNewBytesAndNothingElseIsLeftBeside)
{
    // The first case builds its string with an explicit length of 4, so the embedded NUL is part
    // of the data rather than an end marker.
    const struct
    {
        const char* why;
        bool old;
        std::string bytes;
    } cases[] = {
        {"a new file", false, std::string("a\0b\n", 4)},
        {"a longer file replaced by a shorter one", true, "short"},
        {"a shorter file replaced by a longer one", true, std::string(100000, 'x')},
        {"no bytes at all", true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Each case starts with no target; an old file is put back only where the case asks for
        // one.
        std::filesystem::remove(target);
        if (c.old)
            fPutFile(target, OLD_BYTES);
        ASSERT_TRUE(fPlatformWriteFileDurably(target, c.bytes));
        EXPECT_EQ(c.bytes, fGetFile(target));
        EXPECT_EQ(std::set<std::string>{"players.save"}, fNames());
    }
}

TEST_F(DurableTest, AFileTheUserCannotWriteIsReplacedThroughTheFolder)
{
    fPutFile(target, OLD_BYTES);
    // 0444 leaves the file readable by all and writable by none.
    ASSERT_EQ(0, chmod(target.c_str(), 0444));
    ZT_OBEY_PERMISSIONS obey;
    // The test relies on obey.set being true before expecting permissions to matter.
    ASSERT_TRUE(obey.set);
    std::string read;
    ASSERT_TRUE(fPlatformReadFile(target.c_str(), read, 1000));
    EXPECT_EQ(OLD_BYTES, read);
    // Succeeds although the file itself is read-only, because the test expects the replacement to
    // go through the folder, which stays writable.
    EXPECT_TRUE(fPlatformWriteFileDurably(target, std::string("new")));
    EXPECT_EQ("new", fGetFile(target));
    // The new file keeps the old one's permissions.
    struct stat info;
    ASSERT_EQ(0, stat(target.c_str(), &info));
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits of
    // st_mode.
    EXPECT_EQ(0444u, info.st_mode & 07777u);
}

// Each failure says which step failed and the system's error, both to the caller and in the
// thread's last outcome, so that a caller above a layer that answers only a bool can tell the
// player why.
TEST_F(DurableTest, AFailedWriteAnswersFalseSaysWhyAndLeavesTheOldFileByteForByte)
{
    // 4096 bytes is above the 1000-byte limit of the last case, so that write must hit EFBIG.
    const std::string bytes(4096, 'n');
    const struct
    {
        const char* why;
        ZE_DURABLE_STEP step;
        rlim_t sizeLimit; // 0: none
        ZE_DURABLE_STEP failedStep;
        int error;
    } cases[] = {
        {"the temporary file cannot be made", DURABLE_STEP_CREATE, 0, DURABLE_STEP_CREATE, EACCES},
        {"the disk fills halfway", DURABLE_STEP_WRITE, 0, DURABLE_STEP_WRITE, ENOSPC},
        {"the flush fails", DURABLE_STEP_SYNC, 0, DURABLE_STEP_SYNC, EIO},
        {"the rename fails", DURABLE_STEP_RENAME, 0, DURABLE_STEP_RENAME, EACCES},
        {"a real file-size limit below the new size", DURABLE_STEP_NONE, 1000, DURABLE_STEP_WRITE, EFBIG},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        fPutFile(target, OLD_BYTES);
        // DURABLE_STEP_NONE injects nothing, so only the real size limit can make that case fail.
        fPlatformFailDurableWriteForTests(c.step);
        bool written;
        ZS_WRITE_FAILURE failure;
        {
            // Scoped so the limit is lifted again before the checks below read files. A sizeLimit
            // of 0 maps to RLIM_INFINITY.
            ZT_FILE_SIZE_LIMIT limit(c.sizeLimit ? c.sizeLimit : RLIM_INFINITY);
            written = fPlatformWriteFileDurably(target.c_str(), bytes.data(), bytes.size(), &failure);
        }
        // Reset before fGetFile and fNames run, so their own file access is not failed.
        fPlatformFailDurableWriteForTests(DURABLE_STEP_NONE);
        EXPECT_FALSE(written);
        EXPECT_EQ(c.failedStep, failure.step);
        EXPECT_EQ(c.error, failure.error) << std::strerror(failure.error);
        EXPECT_EQ(c.failedStep, fPlatformGetLastWriteFailure().step);
        EXPECT_EQ(c.error, fPlatformGetLastWriteFailure().error);
        // The description must carry the system's error text, e.g. strerror(ENOSPC) for the
        // disk-full case.
        EXPECT_NE(std::string::npos, fPlatformDescribeWriteFailure(failure).find(std::strerror(c.error)))
            << fPlatformDescribeWriteFailure(failure);
        EXPECT_EQ(OLD_BYTES, fGetFile(target));
        EXPECT_EQ(std::set<std::string>{"players.save"}, fNames());
    }
    // A write that succeeds leaves no failure behind.
    EXPECT_TRUE(fPlatformWriteFileDurably(target, bytes));
    EXPECT_EQ(DURABLE_STEP_NONE, fPlatformGetLastWriteFailure().step);
    EXPECT_EQ("", fPlatformDescribeWriteFailure(fPlatformGetLastWriteFailure()));

    // Real refusals: a folder in the file's place, a folder that does not exist.
    std::filesystem::remove(target);
    // A non-empty folder at the target's path: renaming the temporary file over it fails with
    // EISDIR.
    std::filesystem::create_directories(target + "/inside");
    EXPECT_FALSE(fPlatformWriteFileDurably(target, bytes));
    EXPECT_EQ(DURABLE_STEP_RENAME, fPlatformGetLastWriteFailure().step);
    EXPECT_EQ(EISDIR, fPlatformGetLastWriteFailure().error);
    // The folder and its contents are untouched by the failed write.
    EXPECT_TRUE(std::filesystem::is_directory(target + "/inside"));
    EXPECT_EQ(std::set<std::string>{"players.save"}, fNames());
    // The parent folder does not exist, so the very first step, creating the temporary file, fails
    // with ENOENT.
    EXPECT_FALSE(fPlatformWriteFileDurably(folder + "missing/players.save", bytes));
    EXPECT_EQ(DURABLE_STEP_CREATE, fPlatformGetLastWriteFailure().step);
    EXPECT_EQ(ENOENT, fPlatformGetLastWriteFailure().error);
}

TEST_F(DurableTest, MovingAsideNeverReplacesWhatIsThere)
{
    fPutFile(folder + "a", "first");
    fPutFile(folder + "b", "second");
    // Returns 0 when the destination exists, and both files keep their bytes.
    EXPECT_EQ(0, fPlatformMoveFileNoReplace((folder + "a").c_str(), (folder + "b").c_str()));
    EXPECT_EQ("first", fGetFile(folder + "a"));
    EXPECT_EQ("second", fGetFile(folder + "b"));

    // Returns 1 when moved; the source name is gone afterwards.
    EXPECT_EQ(1, fPlatformMoveFileNoReplace((folder + "a").c_str(), (folder + "c").c_str()));
    EXPECT_EQ("first", fGetFile(folder + "c"));
    EXPECT_FALSE(std::filesystem::exists(folder + "a"));
    // Returns -1 here because "a" was already moved to "c".
    EXPECT_EQ(-1, fPlatformMoveFileNoReplace((folder + "a").c_str(), (folder + "d").c_str()));
}

TEST_F(DurableTest, ReadingAWholeFileKeepsToItsLimit)
{
    fPutFile(target, OLD_BYTES);
    std::string read = "kept";
    // 32 is one below the 33-byte size; the read is refused and the string keeps "kept".
    EXPECT_FALSE(fPlatformReadFile(target.c_str(), read, OLD_BYTES.size() - 1));
    EXPECT_EQ("kept", read);
    EXPECT_FALSE(fPlatformReadFile(folder.c_str(), read, 1000));
    EXPECT_FALSE(fPlatformReadFile((folder + "missing").c_str(), read, 1000));
    // The limit is inclusive: a limit equal to the size is accepted.
    EXPECT_TRUE(fPlatformReadFile(target.c_str(), read, OLD_BYTES.size()));
    EXPECT_EQ(OLD_BYTES, read);
}

// Only a regular file of its own is read: never through a link (unless asked), and nothing that
// could hold the open or the read (a pipe, a device) is waited for. Each refusal says why.
TEST_F(DurableTest, ReadingAWholeFileOpensNothingButARegularFile)
{
    fPutFile(target, OLD_BYTES);
    std::filesystem::create_symlink("players.save", folder + "link");
    std::filesystem::create_symlink("missing", folder + "dangling");
    // No process ever opens this pipe for writing, so a blocking open of it for reading would
    // never return.
    ASSERT_EQ(0, mkfifo((folder + "pipe").c_str(), 0600));
    std::filesystem::create_symlink("pipe", folder + "link-to-pipe");
    const struct
    {
        const char* why;
        std::string path;
        bool followLink;
        const char* said; // empty: read
    } cases[] = {
        {"the file", target, false, ""},
        {"a link to it", folder + "link", false, "it is a symbolic link"},
        {"a link to it, followed when asked", folder + "link", true, ""},
        {"a link to nothing", folder + "dangling", false, "it is a symbolic link"},
        {"a link to nothing, followed", folder + "dangling", true, "it cannot be opened: No such file or directory"},
        {"a named pipe no one writes", folder + "pipe", false, "it is a named pipe"},
        {"a link to it, followed", folder + "link-to-pipe", true, "it is a named pipe"},
        {"a device", "/dev/zero", true, "it is a device"},
        {"a folder", folder, false, "it is a folder"},
        {"nothing", folder + "missing", false, "it cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::string read = "before", why;
        const bool ok = fPlatformReadFile(c.path.c_str(), read, 1000, &why, c.followLink);
        // A case succeeds exactly when its expected refusal text is empty.
        EXPECT_EQ(std::string(c.said).empty(), ok);
        // On refusal the output string is left as it was.
        EXPECT_EQ(ok ? OLD_BYTES : "before", read);
        if (!ok)
        {
            EXPECT_EQ(c.said, why);
        }
    }
    std::string read, why;
    EXPECT_FALSE(fPlatformReadFile(target.c_str(), read, OLD_BYTES.size() - 1, &why));
    EXPECT_EQ("it holds 33 bytes, more than the 32 it may", why);
}

namespace
{
// A lock taken by another process, which stays until the process is killed.
struct ZT_LOCKING_CHILD
{
    // The child writes '0' plus the lock result as one character: '1' taken, '0' held elsewhere,
    // '/' for -1.
    explicit ZT_LOCKING_CHILD(const std::string& path)
    {
        int ready[2];
        // If no pipe can be made, pid stays -1 and answer stays 0, so fKill does nothing.
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0)
        {
            int handle = -1, error = 0;
            const char answer = char('0' + fPlatformLockFile(path.c_str(), &handle, &error));
            (void)!write(ready[1], &answer, 1);
            // The child waits forever, so its lock lasts until SIGKILL.
            for (;;)
                pause();
        }
        // The parent closes its write end. If the child dies without writing, read then returns 0
        // instead of blocking.
        close(ready[1]);
        // Blocks until the child has tried the lock, so answer is settled before the test checks
        // it.
        if (pid > 0 && read(ready[0], &answer, 1) != 1)
            answer = 0;
        close(ready[0]);
    }
    // Killed outright: no chance to let anything go by itself.
    void fKill()
    {
        if (pid > 0)
        {
            // SIGKILL cannot be caught. waitpid reaps the child, and pid -1 makes a second fKill
            // and the destructor do nothing.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    ~ZT_LOCKING_CHILD() { fKill(); }

    pid_t pid = -1;
    char answer = 0;
};
}

TEST_F(DurableTest, ALockFileIsHeldAgainstEveryOtherOpenUntilLetGoOrItsProcessDies)
{
    const std::string path = folder + "game.lock";
    fPutFile(path, "kept");
    int handle = -1, error = 0;
    // 1 means the lock was taken. The file's earlier contents must survive it.
    ASSERT_EQ(1, fPlatformLockFile(path.c_str(), &handle, &error));
    EXPECT_EQ("kept", fGetFile(path)) << "never truncated";
    int other = -1;
    // A second open in the same process gets 0, the same answer as another process.
    EXPECT_EQ(0, fPlatformLockFile(path.c_str(), &other, &error)) << "another open of the file";
    {
        ZT_LOCKING_CHILD child(path);
        EXPECT_EQ('0', child.answer) << "another process";
    }

    // A program started meanwhile (as the game starts a browser) must not keep it.
    pid_t sleeper = -1;
    char sleepArg0[] = "sleep", sleepArg1[] = "30";
    char* const argv[] = {sleepArg0, sleepArg1, nullptr};
    // Spawned while the lock is held. The check below shows the lock ends when the handle is let
    // go, whatever the spawned program inherited.
    ASSERT_EQ(0, posix_spawnp(&sleeper, "sleep", nullptr, nullptr, argv, environ));
    fPlatformUnlockFile(handle);
    EXPECT_EQ(1, fPlatformLockFile(path.c_str(), &other, &error)) << "let go, although a started program lives on";
    fPlatformUnlockFile(other);
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);

    // A holder killed with SIGKILL: the system lets the lock go.
    ZT_LOCKING_CHILD child(path);
    ASSERT_EQ('1', child.answer);
    // 0 while the killed-later child holds it; after fKill the same call gets 1.
    EXPECT_EQ(0, fPlatformLockFile(path.c_str(), &handle, &error));
    child.fKill();
    EXPECT_EQ(1, fPlatformLockFile(path.c_str(), &handle, &error));
    fPlatformUnlockFile(handle);
}

TEST_F(DurableTest, AReadOnlyFolderLocksThroughALockFileAlreadyThereAndElseSaysWhy)
{
    const std::string path = folder + "game.lock";
    ASSERT_EQ(0, chmod(folder.c_str(), 0555));
    int handle = -1, error = 0;
    {
        ZT_OBEY_PERMISSIONS obey;
        ASSERT_TRUE(obey.set);
        EXPECT_EQ(-1, fPlatformLockFile(path.c_str(), &handle, &error));
        EXPECT_EQ(EACCES, error) << std::strerror(error);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    chmod(folder.c_str(), 0755);
    // The lock file is made while the folder is writable, then file and folder are both made
    // read-only; the existing file can still be locked.
    fPutFile(path, "");
    chmod(path.c_str(), 0444);
    chmod(folder.c_str(), 0555);
    {
        ZT_OBEY_PERMISSIONS obey;
        EXPECT_EQ(1, fPlatformLockFile(path.c_str(), &handle, &error));
        int other = -1;
        EXPECT_EQ(0, fPlatformLockFile(path.c_str(), &other, &error));
        fPlatformUnlockFile(handle);
    }
    // Restores write access so the next SetUp's remove_all can delete the folder.
    chmod(folder.c_str(), 0755);
}

// A lock is taken on a file of the folder's own only: a link there is not followed (it could
// create a file anywhere) and is left as it is; a pipe is refused without waiting.
TEST_F(DurableTest, ALockIsNeverTakenThroughALinkNorOnAPipe)
{
    const std::string path = folder + "game.lock";
    const std::string outside = folder + "outside/elsewhere.lock";
    std::filesystem::create_directories(folder + "outside");
    const struct
    {
        const char* why;
        bool outsideExists;
        bool pipe;
        int error;
    } cases[] = {
        {"a link to nothing", false, false, ELOOP},
        {"a link to a file", true, false, ELOOP},
        {"a named pipe", false, true, EINVAL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::filesystem::remove(path);
        std::filesystem::remove(outside);
        if (c.outsideExists)
            fPutFile(outside, "mine");
        if (c.pipe)
        {
            ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
        }
        else
            std::filesystem::create_symlink(std::filesystem::absolute(outside), path);
        int handle = -1, error = 0;
        // Links are refused with ELOOP and the pipe with EINVAL, without waiting on the pipe.
        EXPECT_EQ(-1, fPlatformLockFile(path.c_str(), &handle, &error));
        EXPECT_EQ(c.error, error) << std::strerror(error);
        EXPECT_EQ(c.outsideExists, std::filesystem::exists(outside)) << "nothing made through the link";
        if (c.outsideExists)
        {
            EXPECT_EQ("mine", fGetFile(outside));
            // Not locked through the link either.
            EXPECT_EQ(1, fPlatformLockFile(outside.c_str(), &handle, &error));
            fPlatformUnlockFile(handle);
        }
        // The link or pipe is left in place, not replaced by a lock file.
        EXPECT_EQ(!c.pipe, std::filesystem::is_symlink(path));
    }
}
