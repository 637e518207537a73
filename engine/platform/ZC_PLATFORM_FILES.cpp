#include "engine/platform/ZC_PLATFORM_FILES.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZOR
{
int fPlatformGetPathKind(const char* path)
{
    struct stat info;
    if (!path || stat(path, &info) != 0)
        return 0;
    return S_ISDIR(info.st_mode) ? 2 : 1;
}

bool fPlatformGetCurrentFolder(std::string& path)
{
    // getcwd fails with ERANGE when the buffer is short; grow until it fits.
    std::vector<char> buffer(1024);
    while (!getcwd(buffer.data(), buffer.size()))
    {
        if (errno != ERANGE || buffer.size() >= (1u << 20))
            return false;
        buffer.resize(buffer.size() * 2);
    }
    path = buffer.data();
    return true;
}

bool fPlatformSetCurrentFolder(const char* path)
{
    return path && chdir(path) == 0;
}

bool fPlatformMakeFolder(const char* path)
{
    return path && mkdir(path, 0755) == 0;
}

bool fPlatformRemoveFolder(const char* path)
{
    return path && rmdir(path) == 0;
}

bool fPlatformListFolder(const char* path, bool folders, std::vector<std::string>& names, size_t limit,
                         uint64_t* found)
{
    if (found)
        *found = 0;
    if (!path)
        return true;
    DIR* dir = opendir(path);
    if (!dir)
        return true;
    std::vector<std::string> kept;
    uint64_t count = 0;
    const std::string prefix = std::string(path) + "/";
    while (dirent* item = readdir(dir))
    {
        const char* name = item->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // d_type is not filled on every file system; stat settles the unknown ones
        // and follows links the way the file readers will.
        bool isFolder = item->d_type == DT_DIR;
        if (item->d_type == DT_UNKNOWN || item->d_type == DT_LNK)
            isFolder = fPlatformGetPathKind((prefix + name).c_str()) == 2;
        if (isFolder != folders)
            continue;
        // Past the limit the names are only counted.
        if (++count <= limit)
            kept.emplace_back(name);
        else if (!kept.empty())
            std::vector<std::string>().swap(kept);
    }
    closedir(dir);
    if (found)
        *found = count;
    if (count > limit)
        return false;
    std::sort(kept.begin(), kept.end());
    names.insert(names.end(), kept.begin(), kept.end());
    return true;
}

bool fPlatformGetFileSize(const char* path, uint64_t& size)
{
    struct stat info;
    if (!path || stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = uint64_t(info.st_size);
    return true;
}

bool fPlatformGetAppDataFolder(std::string& path)
{
    // A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
    {
        path = xdg;
        return true;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0])
    {
        path = std::string(home) + "/.local/share";
        return true;
    }
    return false;
}

bool fPlatformIsLink(const char* path)
{
    struct stat info;
    return path && lstat(path, &info) == 0 && S_ISLNK(info.st_mode);
}

bool fPlatformMoveFile(const char* from, const char* to)
{
    return from && to && std::rename(from, to) == 0;
}

bool fPlatformCopyFile(const char* from, const char* to)
{
    if (!from || !to || fPlatformGetPathKind(from) != 1)
        return false;
    FILE* in = std::fopen(from, "rb");
    if (!in)
        return false;
    FILE* out = std::fopen(to, "wb");
    if (!out)
    {
        std::fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    {
        if (std::fwrite(buffer, 1, count, out) != count)
        {
            ok = false;
            break;
        }
    }
    if (std::ferror(in))
        ok = false;
    std::fclose(in);
    if (std::fclose(out) != 0)
        ok = false;
    return ok;
}

bool fPlatformDeleteFile(const char* path)
{
    return path && unlink(path) == 0;
}

bool fPlatformTruncateFile(const char* path)
{
    if (!path)
        return false;
    const int fd = open(path, O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

namespace
{
ZE_DURABLE_STEP zcFAILING_STEP = DURABLE_STEP_NONE;
bool zcMOVES_FAIL = false;
thread_local ZS_WRITE_FAILURE zcLAST_WRITE_FAILURE;

// The folder part of a path, for flushing the folder after a rename.
std::string fFolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return ".";
    if (slash == path)
        return "/";
    return std::string(path, size_t(slash - path));
}

bool fWriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const ssize_t written = write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Nothing written and no error: no room, and asking again would never end.
        if (written == 0)
        {
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

void fSyncFolder(const char* path)
{
    const int fd = open(fFolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}
}

int fPlatformMoveFileNoReplace(const char* from, const char* to)
{
    if (!from || !to || zcMOVES_FAIL)
        return -1;
    bool moved = renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0;
    if (!moved)
    {
        if (errno == EEXIST)
            return 0;
        if (errno != EINVAL && errno != ENOSYS)
            return -1;
        // File systems without the flag: a hard link cannot replace anything either.
        if (link(from, to) == 0)
            moved = unlink(from) == 0;
        else if (errno == EEXIST)
            return 0;
        // Neither (FAT, some network shares): look first, then rename.
        else if (fPlatformGetPathKind(to) != 0 || fPlatformIsLink(to))
            return 0;
        else
            moved = std::rename(from, to) == 0;
    }
    if (!moved)
        return -1;
    fSyncFolder(to);
    return 1;
}

namespace
{
// What stands at a path that is no regular file, for the reader's refusal.
const char* fKindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return "it is a symbolic link";
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    if (S_ISSOCK(mode))
        return "it is a socket";
    return "it is no regular file";
}

struct ZS_OPENED
{
    int fd = -1;
    uint64_t size = 0;
    ZE_REGULAR_FILE result = REGULAR_FILE_MISSING;
    std::string why;
};

// The one way a file is opened for reading. What stands at the path is looked at first, so that
// no device is ever opened (opening one can act); the open itself never waits for a pipe's
// writer nor follows a link unless asked, and fstat on the descriptor settles what was opened,
// so nothing put in the file's place between the look and the open is read either.
ZS_OPENED fOpenRegular(const char* path, bool followLink)
{
    ZS_OPENED opened;
    auto refuse = [&](ZE_REGULAR_FILE result, std::string why) {
        if (opened.fd >= 0)
            close(opened.fd);
        opened.fd = -1;
        opened.result = result;
        opened.why = std::move(why);
        return opened;
    };
    auto refuseKind = [&](mode_t mode) {
        // A folder where a file was named is a file that is not there.
        return refuse(S_ISDIR(mode) ? REGULAR_FILE_MISSING : REGULAR_FILE_NOT_REGULAR, fKindOf(mode));
    };
    if (!path)
        return refuse(REGULAR_FILE_MISSING, "no path");
    struct stat info;
    if ((followLink ? stat(path, &info) : lstat(path, &info)) != 0)
        return refuse(REGULAR_FILE_MISSING, std::string("it cannot be opened: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return refuseKind(info.st_mode);
    do
        opened.fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW));
    while (opened.fd < 0 && errno == EINTR);
    if (opened.fd < 0)
    {
        if (errno == ELOOP && !followLink)
            return refuseKind(S_IFLNK);
        if (errno == ENXIO)
            return refuseKind(S_IFSOCK);
        return refuse(REGULAR_FILE_MISSING, std::string("it cannot be opened: ") + std::strerror(errno));
    }
    if (fstat(opened.fd, &info) != 0)
        return refuse(REGULAR_FILE_FAILED, std::string("it cannot be opened: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return refuseKind(info.st_mode);
    opened.size = uint64_t(info.st_size);
    opened.result = REGULAR_FILE_READ;
    return opened;
}

// Reads the opened file to its end into the room `grow` gives (grow(n): the buffer, holding
// what was read so far and now n bytes long; null when there is no memory), never more than
// maxSize bytes however much the file holds or grows to while it is read; closes it. The room
// starts at the size seen at the open, so a file that does not grow is read without a copy.
template <class GROW>
ZE_REGULAR_FILE fReadOpened(ZS_OPENED& opened, uint64_t maxSize, uint64_t& got, GROW grow, std::string* why)
{
    auto done = [&](ZE_REGULAR_FILE result, std::string text) {
        close(opened.fd);
        opened.fd = -1;
        if (why && result != REGULAR_FILE_READ)
            *why = std::move(text);
        return result;
    };
    got = 0;
    if (opened.size > maxSize)
        return done(REGULAR_FILE_TOO_LARGE, "it holds " + std::to_string(opened.size) + " bytes, more than the " +
                                                std::to_string(maxSize) + " it may");
    // One byte more than it holds, to see that it has ended (or grown).
    uint64_t capacity = opened.size + 1;
    char* buffer = grow(capacity);
    if (!buffer)
        return done(REGULAR_FILE_FAILED, "there is no memory for it");
    for (;;)
    {
        if (got == capacity)
        {
            if (capacity > maxSize)
                return done(REGULAR_FILE_TOO_LARGE,
                            "it grew past the " + std::to_string(maxSize) + " bytes it may while it was read");
            capacity = std::min<uint64_t>(maxSize + 1, capacity * 2 + 65536);
            if (!(buffer = grow(capacity)))
                return done(REGULAR_FILE_FAILED, "there is no memory for it");
        }
        const ssize_t count = ::read(opened.fd, buffer + got, size_t(capacity - got));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return done(REGULAR_FILE_FAILED, std::string("it could not be read: ") + std::strerror(errno));
        if (count == 0)
            break;
        got += uint64_t(count);
    }
    return done(REGULAR_FILE_READ, std::string());
}
}

bool fPlatformReadFile(const char* path, std::string& bytes, uint64_t maxSize, std::string* why, bool followLink)
{
    ZS_OPENED opened = fOpenRegular(path, followLink);
    if (opened.fd < 0)
    {
        if (why)
            *why = opened.why;
        return false;
    }
    std::string read;
    uint64_t got = 0;
    auto grow = [&read](uint64_t size) {
        read.resize(size_t(size));
        return &read[0];
    };
    if (fReadOpened(opened, maxSize, got, grow, why) != REGULAR_FILE_READ)
        return false;
    read.resize(size_t(got));
    bytes.swap(read);
    return true;
}

ZE_REGULAR_FILE fPlatformReadRegularFile(const char* path, uint64_t maxSize, uint8_t*& data, uint64_t& size)
{
    data = nullptr;
    size = 0;
    ZS_OPENED opened = fOpenRegular(path, true);
    if (opened.fd < 0)
        return opened.result;
    // With one spare byte, for the terminating zero that text readers want.
    std::unique_ptr<uint8_t[]> buffer;
    uint64_t held = 0, got = 0;
    auto grow = [&](uint64_t capacity) -> char* {
        std::unique_ptr<uint8_t[]> larger(new (std::nothrow) uint8_t[size_t(capacity) + 1]);
        if (!larger)
            return nullptr;
        if (held)
            std::memcpy(larger.get(), buffer.get(), size_t(held));
        buffer.swap(larger);
        held = capacity;
        return reinterpret_cast<char*>(buffer.get());
    };
    const ZE_REGULAR_FILE read = fReadOpened(opened, maxSize, got, grow, nullptr);
    if (read == REGULAR_FILE_TOO_LARGE)
        size = opened.size > maxSize ? opened.size : 0;
    if (read != REGULAR_FILE_READ)
        return read;
    data = buffer.release();
    size = got;
    return REGULAR_FILE_READ;
}

std::FILE* fPlatformOpenRegularFile(const char* path, uint64_t* size, ZE_REGULAR_FILE* result)
{
    ZS_OPENED opened = fOpenRegular(path, true);
    std::FILE* file = opened.fd >= 0 ? fdopen(opened.fd, "rb") : nullptr;
    if (opened.fd >= 0 && !file)
    {
        close(opened.fd);
        opened.result = REGULAR_FILE_FAILED;
    }
    if (size)
        *size = file ? opened.size : 0;
    if (result)
        *result = opened.result;
    return file;
}

bool fPlatformReadFileHead(const char* path, std::string& bytes, size_t count)
{
    ZS_OPENED opened = fOpenRegular(path, true);
    if (opened.fd < 0)
        return false;
    std::string read(count, '\0');
    size_t have = 0;
    bool ok = true;
    while (have < count)
    {
        const ssize_t got = ::read(opened.fd, &read[have], count - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
        {
            ok = got == 0;
            break;
        }
        have += size_t(got);
    }
    close(opened.fd);
    if (!ok)
        return false;
    read.resize(have);
    bytes.swap(read);
    return true;
}

namespace
{
// The error the seam stands in for at each step.
int fSeamError(ZE_DURABLE_STEP step)
{
    return step == DURABLE_STEP_WRITE ? ENOSPC : step == DURABLE_STEP_SYNC ? EIO : EACCES;
}

bool fWriteDurably(const char* path, const void* data, size_t size, ZS_WRITE_FAILURE& failure)
{
    auto fail = [&failure](ZE_DURABLE_STEP step, int error) {
        failure.step = step;
        failure.error = error;
        return false;
    };
    if (!path || (!data && size > 0))
        return fail(DURABLE_STEP_CREATE, EINVAL);
    // A name of its own for each write, so that two writers never share a temporary file.
    static std::atomic<unsigned> serial{0};
    if (zcFAILING_STEP == DURABLE_STEP_CREATE)
        return fail(DURABLE_STEP_CREATE, fSeamError(DURABLE_STEP_CREATE));
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        temporary = std::string(path) + ".new-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(DURABLE_STEP_CREATE, errno);
    }
    if (fd < 0)
        return fail(DURABLE_STEP_CREATE, EEXIST);
    // The new file keeps the old one's permissions: a save the user keeps private stays so.
    struct stat old;
    if (stat(path, &old) == 0 && S_ISREG(old.st_mode))
        fchmod(fd, old.st_mode & 07777);

    const char* bytes = static_cast<const char*>(data);
    if (zcFAILING_STEP == DURABLE_STEP_WRITE)
    {
        fWriteAll(fd, bytes, size / 2);
        fail(DURABLE_STEP_WRITE, fSeamError(DURABLE_STEP_WRITE));
    }
    else if (!fWriteAll(fd, bytes, size))
        fail(DURABLE_STEP_WRITE, errno);
    // The bytes must be on the disk before the name points at them; otherwise a power cut
    // after the rename can leave an empty or partial file under the old name.
    if (failure.step == DURABLE_STEP_NONE)
    {
        if (zcFAILING_STEP == DURABLE_STEP_SYNC)
            fail(DURABLE_STEP_SYNC, fSeamError(DURABLE_STEP_SYNC));
        else if (fsync(fd) != 0)
            fail(DURABLE_STEP_SYNC, errno);
    }
    // Some file systems (network ones) report a failed write only when the file is closed.
    if (close(fd) != 0 && failure.step == DURABLE_STEP_NONE)
        fail(DURABLE_STEP_WRITE, errno);
    if (failure.step == DURABLE_STEP_NONE)
    {
        if (zcFAILING_STEP == DURABLE_STEP_RENAME)
            fail(DURABLE_STEP_RENAME, fSeamError(DURABLE_STEP_RENAME));
        else if (std::rename(temporary.c_str(), path) != 0)
            fail(DURABLE_STEP_RENAME, errno);
    }
    if (failure.step != DURABLE_STEP_NONE)
    {
        unlink(temporary.c_str());
        return false;
    }
    // The new file is in place whatever this answers (some file systems cannot flush a
    // folder); flushing makes the rename itself survive a power cut.
    fSyncFolder(path);
    return true;
}
}

bool fPlatformWriteFileDurably(const char* path, const void* data, size_t size, ZS_WRITE_FAILURE* failure)
{
    ZS_WRITE_FAILURE outcome;
    const bool written = fWriteDurably(path, data, size, outcome);
    zcLAST_WRITE_FAILURE = outcome;
    if (failure)
        *failure = outcome;
    return written;
}

ZS_WRITE_FAILURE fPlatformGetLastWriteFailure()
{
    return zcLAST_WRITE_FAILURE;
}

void fPlatformClearLastWriteFailure()
{
    zcLAST_WRITE_FAILURE = ZS_WRITE_FAILURE();
}

std::string fPlatformDescribeWriteFailure(const ZS_WRITE_FAILURE& failure)
{
    const char* what = nullptr;
    switch (failure.step)
    {
    case DURABLE_STEP_NONE:
        return std::string();
    case DURABLE_STEP_CREATE:
        what = "the new copy could not be created";
        break;
    case DURABLE_STEP_WRITE:
        what = "the new copy could not be written";
        break;
    case DURABLE_STEP_SYNC:
        what = "the new copy could not be flushed to the disk";
        break;
    case DURABLE_STEP_RENAME:
        what = "the new copy could not take the old file's place";
        break;
    }
    return std::string(what) + ": " + std::strerror(failure.error);
}

void fPlatformFailDurableWriteForTests(ZE_DURABLE_STEP step)
{
    zcFAILING_STEP = step;
}

void fPlatformFailMovesForTests(bool fail)
{
    zcMOVES_FAIL = fail;
}

int fPlatformLockFile(const char* path, int* handle, int* error)
{
    if (!path || !handle)
    {
        if (error)
            *error = EINVAL;
        return -1;
    }
    // Never truncated: another copy may hold it this very moment. Closed on exec, so that a
    // program started from the game (a browser) does not keep the lock after the game ends.
    // Never through a link (which could make a file anywhere), and non-blocking, so that a
    // pipe in its place cannot hang the start.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    int fd = open(path, O_RDWR | O_CREAT | flags, 0644);
    int openError = errno;
    // A lock file already there in a folder that is read-only now still serves: a lock needs
    // no write access.
    if (fd < 0 && openError != ELOOP)
        fd = open(path, O_RDONLY | flags);
    if (fd < 0)
    {
        if (error)
            *error = openError;
        return -1;
    }
    // Only a file of its own: a pipe or a device there is no lock two copies would share.
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(fd);
        if (error)
            *error = EINVAL;
        return -1;
    }
    // flock rather than fcntl: its lock belongs to this open file, so closing another
    // descriptor of the same file elsewhere in the process cannot drop it.
    int locked;
    do
        locked = flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0)
    {
        const int lockError = errno;
        close(fd);
        if (lockError == EWOULDBLOCK)
            return 0;
        if (error)
            *error = lockError;
        return -1;
    }
    *handle = fd;
    return 1;
}

void fPlatformUnlockFile(int handle)
{
    // Closing the only descriptor of that open file lets the lock go.
    if (handle >= 0)
        close(handle);
}
}
