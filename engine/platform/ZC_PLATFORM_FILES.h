#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The engine's door to the folders and files of the operating system (POSIX).
// Everything above this layer sees '/'-separated narrow paths and these answers only.
namespace ZOR
{
// Path kinds: 0 missing, 1 a file (anything that is not a folder), 2 a folder.
int fPlatformGetPathKind(const char* path);

// The process's working directory, without a trailing '/'.
bool fPlatformGetCurrentFolder(std::string& path);
bool fPlatformSetCurrentFolder(const char* path);

// One folder level; the parent must exist.
bool fPlatformMakeFolder(const char* path);
bool fPlatformRemoveFolder(const char* path);

// Bare names of the plain files (folders false) or of the sub-folders (folders true),
// sorted by byte value so that every run mounts and finds things in the same order;
// never "." or "..". Past `limit` names none is kept (a folder of a million files costs no
// memory): false, and *found (when given) says how many there are. True otherwise.
bool fPlatformListFolder(const char* path, bool folders, std::vector<std::string>& names, size_t limit = SIZE_MAX,
                         uint64_t* found = nullptr);

// Size of a regular file; false for a folder or a missing path.
bool fPlatformGetFileSize(const char* path, uint64_t& size);

// The user's application-data folder: $XDG_DATA_HOME, else $HOME/.local/share.
// False when neither variable gives one.
bool fPlatformGetAppDataFolder(std::string& path);

// True for a symbolic link, whatever it points at.
bool fPlatformIsLink(const char* path);

bool fPlatformMoveFile(const char* from, const char* to);
// Overwrites an existing destination.
bool fPlatformCopyFile(const char* from, const char* to);
// Removes a file or a link, never a folder.
bool fPlatformDeleteFile(const char* path);
// Cuts an existing file to zero length; false when it does not exist.
bool fPlatformTruncateFile(const char* path);

// Moves a file to a name that nothing holds yet: 1 moved; 0 something exists at `to`, and
// both stay as they were; -1 the move failed.
int fPlatformMoveFileNoReplace(const char* from, const char* to);

// Every file is opened for reading only as a regular file: what stands at the path is looked
// at before it is opened (no device is ever opened), the open never waits (a pipe or a device
// in a file's place cannot hang it), and what was opened is checked on its descriptor. Data
// files may be links (their packages are folders a maintainer fills); the save folder's files
// are not followed through one.
enum ZE_REGULAR_FILE
{
    REGULAR_FILE_READ,
    REGULAR_FILE_MISSING,     // no such file (a folder is none either), or it cannot be opened
    REGULAR_FILE_NOT_REGULAR, // a pipe, a device, a socket, or a link that is not followed
    REGULAR_FILE_TOO_LARGE,   // more bytes than asked for at most
    REGULAR_FILE_FAILED,      // a read error, or no memory for the bytes
};

// The whole of a regular file, not through a symbolic link unless followLink. False when it
// cannot be read or holds more than maxSize bytes (bytes then unchanged), and `why` (when
// given) says so in a few words: "it is a named pipe", "it holds 5000 bytes, more than the
// 4096 it may", "it cannot be opened: Permission denied".
bool fPlatformReadFile(const char* path, std::string& bytes, uint64_t maxSize, std::string* why = nullptr,
                       bool followLink = false);

// A data file whole when it holds at most maxSize bytes, into new[] bytes with one spare byte
// after them (not set). Never more than maxSize bytes are read, however large the file is or
// grows while it is read. After REGULAR_FILE_TOO_LARGE, size is the file's size when it was
// known from the open, else 0.
ZE_REGULAR_FILE fPlatformReadRegularFile(const char* path, uint64_t maxSize, uint8_t*& data, uint64_t& size);

// A data file opened for reading ("rb"), and its size at the open; null when it is none
// (*result says why, when given).
std::FILE* fPlatformOpenRegularFile(const char* path, uint64_t* size, ZE_REGULAR_FILE* result = nullptr);

// The first count bytes of a data file (fewer when it is shorter); false when it is none.
bool fPlatformReadFileHead(const char* path, std::string& bytes, size_t count);

// The steps of a durable write, for telling why one failed.
enum ZE_DURABLE_STEP
{
    DURABLE_STEP_NONE,
    DURABLE_STEP_CREATE, // the temporary file cannot be made
    DURABLE_STEP_WRITE,  // the bytes cannot all be written (a full disk)
    DURABLE_STEP_SYNC,   // the flush to the disk reports an error
    DURABLE_STEP_RENAME, // the new file cannot take the old one's place
};

// Why a durable write failed: the step and the system's error number (errno); step
// DURABLE_STEP_NONE after a write that succeeded.
struct ZS_WRITE_FAILURE
{
    ZE_DURABLE_STEP step = DURABLE_STEP_NONE;
    int error = 0;
};

// Replaces (or creates) the file at `path` with exactly these bytes so that a crash or a
// power cut at any moment leaves either the old file or the new one, whole: the bytes go to
// a new file in the same folder, which is flushed to the disk and renamed over the path,
// and then the folder is flushed so that the rename lasts too. Needs write access to the
// folder only, not to the old file; the folder must exist. False on any failure: the old
// file is then left byte for byte and the temporary file is removed, and `failure` (when
// given) says why.
bool fPlatformWriteFileDurably(const char* path, const void* data, size_t size, ZS_WRITE_FAILURE* failure = nullptr);
inline bool fPlatformWriteFileDurably(const std::string& path, const std::string& bytes)
{
    return fPlatformWriteFileDurably(path.c_str(), bytes.data(), bytes.size());
}
// Every durable write also leaves its outcome here, for the calling thread, so that a caller
// above a layer that answers only true or false can still tell the player why.
ZS_WRITE_FAILURE fPlatformGetLastWriteFailure();
// Before a call that may not reach a durable write at all: the step then stays NONE.
void fPlatformClearLastWriteFailure();
// "<what failed>: <the system's text>", e.g. "the new copy could not be written: No space
// left on device"; empty for a write that succeeded.
std::string fPlatformDescribeWriteFailure(const ZS_WRITE_FAILURE& failure);

// Test seam: every durable write from now on fails at that step, as if the system had
// refused it (ENOSPC when writing, EIO when flushing, EACCES otherwise); DURABLE_STEP_NONE
// puts the real behaviour back.
void fPlatformFailDurableWriteForTests(ZE_DURABLE_STEP step);

// An advisory lock on the file at `path` (created when missing, never truncated), held until
// fPlatformUnlockFile or until the process ends in any way, a crash included: the system lets
// it go with the process. 1 taken, *handle set; 0 another process (or another open of the
// file) holds it; -1 the file cannot be opened or locked, *error = errno (a read-only
// folder, a file system without locks; ELOOP for a symbolic link at the path, which is never
// followed nor replaced; EINVAL for anything else that is no regular file, a pipe or a device).
int fPlatformLockFile(const char* path, int* handle, int* error);
void fPlatformUnlockFile(int handle);

// Test seam: fPlatformMoveFileNoReplace answers -1 and moves nothing while set.
void fPlatformFailMovesForTests(bool fail);
}
