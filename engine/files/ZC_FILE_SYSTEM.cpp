/*
 * Carries the engine's disk access. One static ZC_FILE_SYSTEM, reached through fGetFileSystem,
 * fixes the start folder and data root when it is built and changes into the root. fLoadResource
 * reads an entry's member from a zip package, or its file from a folder package, into new[] bytes.
 * The entry's kind then tells fUnloadBytes and fCloseResourceFile what data holds. Free functions
 * built on the fPlatform* calls check names taken from data, list packages and folders, and read,
 * write, copy and delete files. The tree operations handle sub-folders before files.
 */
#include "engine/files/ZC_FILE_SYSTEM.h"

#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/files/ZC_ZIP_PACKAGE.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace ZOR
{
// Set by the constructor and on each fGetFileSystem call; the destructor clears it only while it
// still points at that object.
ZC_FILE_SYSTEM* zcFILE_SYSTEM = nullptr;

namespace
{
// A null extension or "*" takes every name. The comparison keeps case, unlike fHasExtension:
// "a.PNG" does not match "png".
bool fMatchesExtension(const std::string& name, const char* extension)
{
    if (!extension || std::strcmp(extension, "*") == 0)
        return true;
    const std::string suffix = std::string(".") + extension;
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}

// Built on the first call; each later call returns the same object.
ZC_FILE_SYSTEM* fGetFileSystem()
{
    static ZC_FILE_SYSTEM fileSystem;
    zcFILE_SYSTEM = &fileSystem;
    return &fileSystem;
}

ZC_FILE_SYSTEM::ZC_FILE_SYSTEM()
{
    // The working directory comes from the system with '/' only; on this platform a
    // backslash is an ordinary name character, so it is not turned here.
    const std::string working = fGetCurrentFolder();
    // With a working directory of "/game" this gives "/game/" and "/game/Resources/". The trailing
    // '/' matters because names are appended to dataRoot directly.
    startFolder = working + "/";
    dataRoot = working + "/Resources/";
    // A missing root is made. The error callback runs in either case, and zcLAST_ERROR is set only
    // when making the root failed.
    if (fGetPathKind(dataRoot.c_str()) == 0)
    {
        if (!fCreateFolders(dataRoot.c_str()))
            zcLAST_ERROR = "Cant create \"Resources\"directory";
        fInvoke(zcON_FILE_ERROR);
    }
    // If changing into the root fails, currentFolder stays the start folder.
    currentFolder = startFolder;
    fSetCurrentFolder(dataRoot.c_str());
    zcFILE_SYSTEM = this;
}

ZC_FILE_SYSTEM::~ZC_FILE_SYSTEM()
{
    if (zcFILE_SYSTEM == this)
        zcFILE_SYSTEM = nullptr;
}

// A null path is ignored. No '/' is added, so the path must already end in one for fLoadResource's
// dataRoot + group to form a path.
void ZC_FILE_SYSTEM::fSetDataRoot(const char* path)
{
    if (!path)
        return;
    dataRoot = path;
    fToForwardSlashes(dataRoot);
}

// If the platform query fails, the last known folder is returned.
const char* ZC_FILE_SYSTEM::fGetCurrentFolder()
{
    std::string working;
    if (fPlatformGetCurrentFolder(working))
        currentFolder = working;
    return currentFolder.c_str();
}

// currentFolder changes only when the platform call succeeded.
bool ZC_FILE_SYSTEM::fSetCurrentFolder(const char* path)
{
    if (!fPlatformSetCurrentFolder(path))
        return false;
    currentFolder = path;
    return true;
}

// Path kinds: 0 missing (-1, with a reason), 2 a folder standing in for a package, 1 a zip
// archive.
int ZC_FILE_SYSTEM::fLoadResource(ZS_RESOURCE* entry, std::string* problem)
{
    if (!entry)
        return -1;
    const std::string package = dataRoot + entry->group;
    const int kind = fGetPathKind(package.c_str());
    if (kind == 0)
    {
        if (problem)
            *problem = "its package is missing";
        return -1;
    }
    if (kind == 2)
        return fLoadFromFolder(entry, package, problem);

    // An empty member name counts as read, and the entry is left unchanged.
    if (entry->fileName.empty())
        return 1;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    // Any answer other than 1 from the zip reader is passed on as it is.
    const int result = fZipReadMember(package.c_str(), entry->fileName, entry->password, data, size, problem);
    if (result != 1)
        return result;
    entry->data = data;
    entry->size = size;
    entry->kind = RESOURCE_BYTES_READ;
    return 1;
}

int ZC_FILE_SYSTEM::fLoadFromFolder(ZS_RESOURCE* entry, const std::string& folder, std::string* problem)
{
    const std::string path = folder + "/" + entry->fileName;
    uint8_t* data = nullptr;
    uint64_t length = 0;
    // The limit comes from the file name's extension. When the file is too large, length carries
    // its size for the message.
    const ZE_REGULAR_FILE read = fPlatformReadRegularFile(path.c_str(), fGetFileLimit(entry->fileName), data, length);
    int result = 1;
    std::string why;
    switch (read)
    {
    case REGULAR_FILE_READ:
        break;
    case REGULAR_FILE_MISSING:
        result = -108;
        why = "missing, or it cannot be opened";
        break;
    case REGULAR_FILE_NOT_REGULAR:
        result = FILE_REFUSED_NOT_REGULAR;
        why = "no regular file (a pipe or a device)";
        break;
    case REGULAR_FILE_TOO_LARGE:
        result = FILE_REFUSED_TOO_LARGE;
        why = fDescribeTooLarge(entry->fileName, length);
        break;
    case REGULAR_FILE_FAILED:
        result = -109;
        why = "it cannot be read";
        break;
    }
    if (result != 1)
    {
        if (problem)
            *problem = why;
        return result;
    }
    // Folder files carry a terminating zero, counted in the size, so text readers can use them
    // as they are; the reader leaves a spare byte for it.
    data[length] = 0;
    entry->size = uint32_t(length + 1);
    entry->data = data;
    entry->kind = RESOURCE_BYTES_READ;
    return 1;
}

// Only byte kinds are freed. An open file handle or any other kind is left alone, and size and
// loaded are not reset here.
void ZC_FILE_SYSTEM::fUnloadBytes(ZS_RESOURCE* entry)
{
    if (!entry || (entry->kind != RESOURCE_BYTES_READ && entry->kind != RESOURCE_BYTES))
        return;
    delete[] static_cast<uint8_t*>(entry->data);
    entry->data = nullptr;
    entry->kind = RESOURCE_NONE;
}

int ZC_FILE_SYSTEM::fOpenResourceFile(ZS_RESOURCE* entry)
{
    if (!entry)
        return -1;
    const std::string package = dataRoot + entry->group;
    const int kind = fGetPathKind(package.c_str());
    if (kind == 0)
        return -1;
    // A zip package gives 1 without opening anything, and the entry is left unchanged.
    if (kind == 1)
        return 1;
    const std::string path = package + "/" + entry->fileName;
    uint64_t length = 0;
    ZE_REGULAR_FILE opened = REGULAR_FILE_MISSING;
    FILE* file = fPlatformOpenRegularFile(path.c_str(), &length, &opened);
    if (!file)
        return opened == REGULAR_FILE_NOT_REGULAR ? FILE_REFUSED_NOT_REGULAR : -108;
    entry->data = file;
    // Sizes past 4 GiB are clamped to UINT32_MAX.
    entry->size = uint32_t(std::min<uint64_t>(length, UINT32_MAX));
    // A kind of its own, so that nothing frees the handle as bytes.
    entry->kind = RESOURCE_OPEN_FILE;
    return 1;
}

void ZC_FILE_SYSTEM::fCloseResourceFile(ZS_RESOURCE* entry)
{
    if (!entry || entry->kind != RESOURCE_OPEN_FILE)
        return;
    if (entry->data)
        std::fclose(static_cast<FILE*>(entry->data));
    entry->data = nullptr;
    entry->kind = RESOURCE_NONE;
    entry->loaded = 0;
    entry->size = 0;
    entry->count = 0;
}

// "a.png" passes; "", ".", "..", "a/b" and "a\b" do not.
bool fIsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Each piece between separators is checked. "data/../x" fails on its ".." piece; "a..b" passes.
// For "a/b" the pieces are "a" (start 0, end 1) and "b" (start 2, end 3); then start is 4 and the
// loop ends.
bool fIsPathInside(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// Every call rewrites the same static string.
const char* fGetAppDataFolder()
{
    static std::string folder;
    if (!fPlatformGetAppDataFolder(folder))
        return nullptr;
    return folder.c_str();
}

int fGetPathKind(const char* path)
{
    return fPlatformGetPathKind(path);
}

// A path that already exists returns true at once. Otherwise each growing prefix is made if it is
// missing. A failure is remembered, but later pieces are still tried.
bool fCreateFolders(const char* path)
{
    if (!path || !*path)
        return false;
    if (fGetPathKind(path) != 0)
        return true;
    std::string text = path;
    fToForwardSlashes(text);
    bool ok = true;
    std::string prefix;
    for (const std::string& piece : fSplitString(text, '/', false))
    {
        prefix += piece;
        if (fGetPathKind(prefix.c_str()) == 0 && !fPlatformMakeFolder(prefix.c_str()))
            ok = false;
    }
    return ok;
}

// Fewer than three bytes read gives 0, not -1.
int fGetFileMagic(const char* path)
{
    FILE* file = fPlatformOpenRegularFile(path, nullptr);
    if (!file)
        return -1;
    unsigned char head[3] = {0, 0, 0};
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return got == 3 && head[0] == 'P' && head[1] == 'K' && head[2] == 0x03 ? ZIP_MAGIC : 0;
}

// A file that is not a zip archive, or any listing failure other than too many members, gives 1
// with nothing listed.
int fListPackage(const char* archivePath, std::vector<std::string>& names, uint64_t* members)
{
    if (fGetFileMagic(archivePath) != ZIP_MAGIC)
        return 1;
    const int listed = fZipListMembers(archivePath, names, members);
    return listed == ZIP_REFUSED_TOO_MANY_MEMBERS ? listed : 1;
}

// The limit is checked on everything in the folder, before the extension filter runs. Matches are
// appended to names, not written over it.
int fListFolder(const char* folderPath, std::vector<std::string>& names, bool folders, const char* extension,
                size_t limit, uint64_t* found)
{
    std::vector<std::string> listed;
    if (!fPlatformListFolder(folderPath, folders, listed, limit, found))
        return FILE_REFUSED_TOO_MANY_MEMBERS;
    for (const std::string& name : listed)
        if (fMatchesExtension(name, extension))
            names.push_back(name);
    return 1;
}

// A null password is passed on as empty.
int fTestPackagePassword(const char* archivePath, const char* password)
{
    return fZipTestPassword(archivePath, password ? password : "");
}

// The full length must be read. A shorter file gives -1, though the buffer may already be partly
// filled.
int fReadFile(const char* path, void* buffer, size_t length)
{
    if (!buffer || !path)
        return -1;
    FILE* file = fPlatformOpenRegularFile(path, nullptr);
    if (!file)
        return -1;
    const size_t got = std::fread(buffer, 1, length, file);
    std::fclose(file);
    return got == length ? 1 : -1;
}

int fWriteFile(const char* path, const void* data, size_t length)
{
    if (!data || !path)
        return -1;
    // "wb" truncates an existing file before anything is written.
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return -1;
    // A short write or a failing close (a full disk) is a failure, not a saved file.
    const bool written = std::fwrite(data, 1, length, file) == length;
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 1 : -1;
}

// The new path comes first, the reverse of fPlatformMoveFile's order.
bool fMoveFile(const char* newPath, const char* existingPath)
{
    // Like the move it stands for, it never replaces an existing file.
    if (!newPath || !existingPath || fGetPathKind(newPath) != 0)
        return false;
    return fPlatformMoveFile(existingPath, newPath);
}

// The path needs a '/'. Its parent folders are made first, and the outcome of that step is
// ignored; the truncation's result is returned.
bool fClearFile(const char* path)
{
    if (!path)
        return false;
    std::string text = path;
    fToForwardSlashes(text);
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return false;
    fCreateFolders(text.substr(0, slash).c_str());
    return fPlatformTruncateFile(text.c_str());
}

namespace
{
// Sub-folders first, then files, as the tree operations walk them.
std::vector<std::string> fListTree(const char* folder)
{
    // With the default limit of SIZE_MAX, the listing is never refused, so the return values are
    // ignored.
    std::vector<std::string> names;
    fListFolder(folder, names, true, "*");
    fListFolder(folder, names, false, "*");
    return names;
}
}

// A file is copied by the platform. For a folder, the destination is made and each child is copied
// in turn; the first failure stops the walk and leaves a partial copy.
bool fCopyPath(const char* destination, const char* source)
{
    if (!destination || !source)
        return false;
    const int kind = fGetPathKind(source);
    if (kind == 0)
        return false;
    if (kind == 1)
        return fPlatformCopyFile(source, destination);
    if (fGetPathKind(destination) == 0 && !fCreateFolders(destination))
        return false;
    for (const std::string& name : fListTree(source))
    {
        const std::string from = std::string(source) + "/" + name;
        const std::string to = std::string(destination) + "/" + name;
        if (!fCopyPath(to.c_str(), from.c_str()))
            return false;
    }
    return true;
}

// Children are deleted before their folder. The first failure stops the walk and leaves the rest
// in place.
bool fDeletePath(const char* path)
{
    if (!path)
        return false;
    // A link is removed itself; following it would empty a folder outside the tree.
    if (fPlatformIsLink(path))
        return fPlatformDeleteFile(path);
    const int kind = fGetPathKind(path);
    if (kind == 0)
        return false;
    if (kind == 1)
        return fPlatformDeleteFile(path);
    for (const std::string& name : fListTree(path))
    {
        const std::string child = std::string(path) + "/" + name;
        if (!fDeletePath(child.c_str()))
            return false;
    }
    return fPlatformRemoveFolder(path);
}
}
