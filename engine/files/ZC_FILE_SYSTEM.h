#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZOR
{
struct ZS_RESOURCE;

// fGetFileMagic's answer for a zip archive: 'P', 'K', 0x03 read as a little-endian number.
const int ZIP_MAGIC = 0x00034B50;

// The engine's single door to the disk. Made once (fGetFileSystem): it makes the data
// root "Resources" under the working directory when missing and moves into it.
class ZC_FILE_SYSTEM
{
public:
    ZC_FILE_SYSTEM();
    ~ZC_FILE_SYSTEM();

    const char* fGetStartFolder() const { return startFolder.c_str(); }
    const char* fGetDataRoot() const { return dataRoot.c_str(); }
    void fSetDataRoot(const char* path);
    // Reads the working directory anew.
    const char* fGetCurrentFolder();
    bool fSetCurrentFolder(const char* path);

    // Reads the whole member or file of the entry into new[] bytes (kind 1), within the limit
    // of its kind (ZC_FILE_LIMITS.h).
    // 1 read; -1 package missing or unusable; -108 member or file missing or unopenable;
    // -109 its bytes are damaged, shorter than promised, or too large to hold;
    // FILE_REFUSED_TOO_LARGE beyond its kind's limit; FILE_REFUSED_NOT_REGULAR a pipe or
    // a device in a file's place. *problem (when given) gets why it failed, with
    // the figures, for the log.
    int fLoadResource(ZS_RESOURCE* entry, std::string* problem = nullptr);
    // Frees the bytes of a kind 1 or 5 entry.
    void fUnloadBytes(ZS_RESOURCE* entry);
    // Keeps an open FILE* of a folder package's file in the entry (kind RESOURCE_OPEN_FILE);
    // only a regular file is opened (FILE_REFUSED_NOT_REGULAR).
    int fOpenResourceFile(ZS_RESOURCE* entry);
    void fCloseResourceFile(ZS_RESOURCE* entry);

private:
    int fLoadFromFolder(ZS_RESOURCE* entry, const std::string& folder, std::string* problem);

    std::string startFolder;
    std::string dataRoot;
    std::string currentFolder;
};

ZC_FILE_SYSTEM* fGetFileSystem();
extern ZC_FILE_SYSTEM* zcFILE_SYSTEM;

// Names that data files put into paths. '\\' counts as a separator too, as on Windows, where
// the same data is read.
// One folder or file name: not empty, no '/' or '\\', and neither "." nor "..".
bool fIsPlainName(const std::string& name);
// A relative path that stays below the folder it is joined to: not empty, not starting with a
// separator, and no ".." between its separators. Sub-folders ("data/share/main") are fine.
bool fIsPathInside(const std::string& path);

// The user's application-data folder in a static text (overwritten by the next call), or null.
const char* fGetAppDataFolder();
// 0 missing, 1 file, 2 folder.
int fGetPathKind(const char* path);
// Makes every missing folder along the path, outermost first.
bool fCreateFolders(const char* path);
// -1 unreadable or no regular file, ZIP_MAGIC for a zip archive, else 0.
int fGetFileMagic(const char* path);
// Member names of a zip archive, in its own order. 1 listed (or no zip archive: nothing
// listed); ZIP_REFUSED_TOO_MANY_MEMBERS nothing listed, *members says how many it holds
// (fZipListMembers).
int fListPackage(const char* archivePath, std::vector<std::string>& names, uint64_t* members = nullptr);
// Plain files (folders false) or sub-folders (true) whose name matches "*." + extension
// ("*" takes every name), sorted. 1 listed; FILE_REFUSED_TOO_MANY_MEMBERS when the folder
// holds more than `limit` of them, whatever their names: nothing listed, and *found (when
// given) says how many it holds.
int fListFolder(const char* folderPath, std::vector<std::string>& names, bool folders, const char* extension,
                size_t limit = SIZE_MAX, uint64_t* found = nullptr);
int fTestPackagePassword(const char* archivePath, const char* password);
int fReadFile(const char* path, void* buffer, size_t length);
int fWriteFile(const char* path, const void* data, size_t length);
bool fMoveFile(const char* newPath, const char* existingPath);
bool fClearFile(const char* path);
bool fCopyPath(const char* destination, const char* source);
bool fDeletePath(const char* path);
}
