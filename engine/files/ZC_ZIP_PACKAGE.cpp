#include "engine/files/ZC_ZIP_PACKAGE.h"

#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_ZIP_CIPHER.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <unzip.h>
#include <zlib.h>

namespace ZOR
{
namespace
{
// Deflate cannot expand data by more than about 1032 to 1; a directory entry that
// claims more for its compressed bytes is lying.
const uint64_t DEFLATE_MAX_RATIO = 1032;

struct ZS_UNZIP_CLOSER
{
    void operator()(void* zip) const { unzClose(zip); }
};
using tUnzip = std::unique_ptr<void, ZS_UNZIP_CLOSER>;

// Where an archive's bytes come from: a file, or a buffer in memory.
struct ZS_ZIP_SOURCE
{
    const char* path = nullptr;
    const uint8_t* bytes = nullptr;
    uint64_t size = 0;
};

// minizip's file functions over a memory buffer; each open gets its own read position.
struct ZS_MEMORY_CURSOR
{
    const ZS_ZIP_SOURCE* source;
    uint64_t position;
};

voidpf ZCALLBACK fMemoryOpen(voidpf opaque, const void*, int)
{
    return new ZS_MEMORY_CURSOR{static_cast<const ZS_ZIP_SOURCE*>(opaque), 0};
}

uLong ZCALLBACK fMemoryRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* cursor = static_cast<ZS_MEMORY_CURSOR*>(stream);
    const uint64_t total = cursor->source->size;
    const uint64_t count = cursor->position >= total ? 0 : std::min<uint64_t>(size, total - cursor->position);
    if (count)
        std::memcpy(buffer, cursor->source->bytes + cursor->position, size_t(count));
    cursor->position += count;
    return uLong(count);
}

uLong ZCALLBACK fMemoryWrite(voidpf, voidpf, const void*, uLong)
{
    return 0;
}

ZPOS64_T ZCALLBACK fMemoryTell(voidpf, voidpf stream)
{
    return static_cast<ZS_MEMORY_CURSOR*>(stream)->position;
}

long ZCALLBACK fMemorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* cursor = static_cast<ZS_MEMORY_CURSOR*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = cursor->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = cursor->source->size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    cursor->position = base + offset;
    return 0;
}

int ZCALLBACK fMemoryClose(voidpf, voidpf stream)
{
    delete static_cast<ZS_MEMORY_CURSOR*>(stream);
    return 0;
}

int ZCALLBACK fMemoryError(voidpf, voidpf)
{
    return 0;
}

// An archive on disk is opened as data files are: a regular file only, never blocking on a
// pipe or a device in its place.
voidpf ZCALLBACK fFileOpen(voidpf, const void* path, int)
{
    return fPlatformOpenRegularFile(static_cast<const char*>(path), nullptr);
}

unzFile fOpenSource(const ZS_ZIP_SOURCE& source)
{
    if (source.path)
    {
        zlib_filefunc64_def functions;
        fill_fopen64_filefunc(&functions);
        functions.zopen64_file = fFileOpen;
        return unzOpen2_64(source.path, &functions);
    }
    zlib_filefunc64_def functions = {fMemoryOpen, fMemoryRead,  fMemoryWrite, fMemoryTell,
                                     fMemorySeek, fMemoryClose, fMemoryError, const_cast<ZS_ZIP_SOURCE*>(&source)};
    // minizip wants a name to hand to the open function; the memory needs none.
    return unzOpen2_64("memory", &functions);
}

// The archive's size, which no member's compressed bytes can exceed.
bool fSourceSize(const ZS_ZIP_SOURCE& source, uint64_t& size)
{
    if (!source.path)
    {
        size = source.size;
        return source.bytes != nullptr;
    }
    return fPlatformGetFileSize(source.path, size);
}

// The current member's directory record; false when it cannot be read.
bool fCurrentInfo(unzFile zip, unz_file_info64& info, std::string* name)
{
    char buffer[ZIP_NAME_BUFFER];
    if (unzGetCurrentFileInfo64(zip, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (name)
    {
        // minizip copies at most the buffer and writes no terminator when the name fills it.
        if (info.size_filename >= sizeof buffer)
            name->clear();
        else
            name->assign(buffer, info.size_filename);
    }
    return true;
}

bool fNameFits(const unz_file_info64& info)
{
    return info.size_filename > 0 && info.size_filename < ZIP_NAME_BUFFER;
}

uint8_t* fAllocate(uint64_t count)
{
    return new (std::nothrow) uint8_t[size_t(count)];
}

// Sizes a damaged or hostile directory may claim; checked before anything is allocated, so
// that no member is given more memory than its bytes in the archive can fill.
bool fSizesPlausible(const unz_file_info64& info, uint64_t archiveSize)
{
    if (info.compressed_size > archiveSize)
        return false;
    // An encrypted member's compressed bytes begin with the cipher's header, which is no data.
    const uint64_t header = (info.flag & 1) ? ZC_ZIP_CIPHER::HEADER_SIZE : 0;
    if (info.compressed_size < header)
        return false;
    const uint64_t body = info.compressed_size - header;
    // A stored member's bytes are the member itself.
    if (info.compression_method == 0)
        return info.uncompressed_size <= body;
    return info.uncompressed_size <= body * DEFLATE_MAX_RATIO + 64;
}

// Plain member: minizip inflates and checks the CRC when the whole member was read.
int fReadPlain(unzFile zip, uint8_t* buffer, uint32_t size)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return -108;
    const int got = unzReadCurrentFile(zip, buffer, size + 1);
    const int closed = unzCloseCurrentFile(zip);
    if (got < 0 || uint32_t(got) != size || closed == UNZ_CRCERROR)
        return -109;
    return 1;
}

// Ends the member's read whichever way the reading ends.
struct ZS_MEMBER_CLOSER
{
    unzFile zip;
    ~ZS_MEMBER_CLOSER() { unzCloseCurrentFile(zip); }
};

// Encrypted member: its raw bytes are decrypted and inflated a piece at a time, so that
// nothing but the member itself is held, and inflating stops when it would pass the size.
int fReadEncrypted(unzFile zip, const unz_file_info64& info, const std::string& password,
                   uint8_t* buffer, uint32_t size)
{
    if (info.compressed_size < ZC_ZIP_CIPHER::HEADER_SIZE)
        return -109;
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK)
        return -108;
    const ZS_MEMBER_CLOSER closer{zip};

    ZC_ZIP_CIPHER cipher(password);
    uint8_t header[ZC_ZIP_CIPHER::HEADER_SIZE];
    if (unzReadCurrentFile(zip, header, sizeof header) != int(sizeof header))
        return -109;
    cipher.fDecrypt(header, sizeof header);
    // The check byte is the CRC's high byte, or the DOS time's high byte when the
    // sizes and CRC follow the data (flag bit 3, as Info-ZIP writes when streaming).
    const uint8_t expected = (info.flag & 8) ? uint8_t(info.dosDate >> 8) : uint8_t(info.crc >> 24);
    if (header[ZC_ZIP_CIPHER::HEADER_SIZE - 1] != expected)
        return -108;

    const bool stored = info.compression_method == 0;
    uint64_t left = info.compressed_size - ZC_ZIP_CIPHER::HEADER_SIZE;
    if (stored && left != size)
        return -109;
    z_stream stream{};
    if (!stored && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return -109;
    struct ZS_INFLATE_END
    {
        z_stream* stream;
        ~ZS_INFLATE_END()
        {
            if (stream)
                inflateEnd(stream);
        }
    } ender{stored ? nullptr : &stream};

    uint64_t produced = 0;
    int inflated = Z_OK;
    uint8_t piece[16384];
    while (left > 0 && inflated != Z_STREAM_END)
    {
        const int got = unzReadCurrentFile(zip, piece, unsigned(std::min<uint64_t>(sizeof piece, left)));
        if (got <= 0)
            return -109;
        left -= uint64_t(got);
        cipher.fDecrypt(piece, size_t(got));
        if (stored)
        {
            std::memcpy(buffer + produced, piece, size_t(got));
            produced += uint64_t(got);
            continue;
        }
        stream.next_in = piece;
        stream.avail_in = uInt(got);
        while (stream.avail_in > 0 && inflated != Z_STREAM_END)
        {
            // One byte of room past the size: a member that reaches it inflates to more than
            // its directory states.
            if (produced > size)
                return -109;
            stream.next_out = buffer + produced;
            stream.avail_out = uInt(uint64_t(size) + 1 - produced);
            inflated = inflate(&stream, Z_NO_FLUSH);
            produced = stream.total_out;
            if (inflated != Z_OK && inflated != Z_STREAM_END && inflated != Z_BUF_ERROR)
                return -109;
        }
    }
    if ((!stored && inflated != Z_STREAM_END) || produced != size)
        return -109;
    if (uint32_t(crc32(0L, buffer, uInt(size))) != uint32_t(info.crc))
        return -109;
    return 1;
}

// Where each member's directory record lies, by name, for the archives on disk read so far:
// finding a member is then one step rather than a walk from the first. A position that no
// longer holds that name (the archive changed) sends the search back to the walk.
struct ZS_ARCHIVE_INDEX
{
    std::map<std::string, unz64_file_pos> positions;
};
std::mutex zcINDEX_LOCK;
std::map<std::string, ZS_ARCHIVE_INDEX> zcINDEXES;
// More archives than the game ever mounts: the indexes start again.
const size_t MAX_INDEXED_ARCHIVES = 64;

bool fIndexedPosition(const std::string& path, const std::string& name, unz64_file_pos& position)
{
    const std::lock_guard<std::mutex> lock(zcINDEX_LOCK);
    const auto archive = zcINDEXES.find(path);
    if (archive == zcINDEXES.end())
        return false;
    const auto found = archive->second.positions.find(name);
    if (found == archive->second.positions.end())
        return false;
    position = found->second;
    return true;
}

void fKeepIndex(const std::string& path, ZS_ARCHIVE_INDEX&& index)
{
    const std::lock_guard<std::mutex> lock(zcINDEX_LOCK);
    if (zcINDEXES.size() >= MAX_INDEXED_ARCHIVES && !zcINDEXES.count(path))
        zcINDEXES.clear();
    zcINDEXES[path] = std::move(index);
}

// Makes the member of that name the current one and reads its record: 1 found; -1 the
// archive has no members; -108 none of that name among the first PACKAGE_MAX_MEMBERS.
int fFindMember(const ZS_ZIP_SOURCE& source, unzFile zip, const std::string& name, unz_file_info64& info)
{
    unz64_file_pos position;
    std::string current;
    if (source.path && fIndexedPosition(source.path, name, position) &&
        unzGoToFilePos64(zip, &position) == UNZ_OK && fCurrentInfo(zip, info, &current) && fNameFits(info) &&
        current == name)
        return 1;

    if (unzGoToFirstFile(zip) != UNZ_OK)
        return -1;
    // The walk of an archive on disk indexes every member on its way, so it is walked once.
    ZS_ARCHIVE_INDEX index;
    bool found = false;
    unz64_file_pos foundAt{};
    size_t walked = 0;
    do
    {
        unz_file_info64 record;
        if (++walked > PACKAGE_MAX_MEMBERS || !fCurrentInfo(zip, record, &current))
            break;
        if (!fNameFits(record))
            continue;
        unz64_file_pos at{};
        if (source.path)
        {
            unzGetFilePos64(zip, &at);
            index.positions.emplace(current, at);
        }
        if (!found && current == name)
        {
            found = true;
            foundAt = at;
            info = record;
            if (!source.path)
                break;
        }
    } while (unzGoToNextFile(zip) == UNZ_OK);
    if (!source.path)
        return found ? 1 : -108;
    fKeepIndex(source.path, std::move(index));
    if (!found)
        return -108;
    return unzGoToFilePos64(zip, &foundAt) == UNZ_OK && fCurrentInfo(zip, info, nullptr) ? 1 : -109;
}

int fListSource(const ZS_ZIP_SOURCE& source, std::vector<std::string>& names, uint64_t* members)
{
    tUnzip zip(fOpenSource(source));
    if (!zip)
        return -1;
    // A directory that states too many members is refused before a single one is read; one
    // that states none is read to its end by minizip, and stops one past the limit.
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip.get(), &global) == UNZ_OK && global.number_entry > PACKAGE_MAX_MEMBERS)
    {
        if (members)
            *members = global.number_entry;
        return ZIP_REFUSED_TOO_MANY_MEMBERS;
    }
    std::vector<std::string> found;
    size_t walked = 0;
    if (unzGoToFirstFile(zip.get()) == UNZ_OK)
        do
        {
            if (++walked > PACKAGE_MAX_MEMBERS)
            {
                if (members)
                    *members = walked;
                return ZIP_REFUSED_TOO_MANY_MEMBERS;
            }
            unz_file_info64 info;
            std::string name;
            if (!fCurrentInfo(zip.get(), info, &name))
                break;
            if (fNameFits(info))
                found.push_back(name);
        } while (unzGoToNextFile(zip.get()) == UNZ_OK);
    names.insert(names.end(), found.begin(), found.end());
    return 1;
}

std::string fDescribeRead(int result)
{
    switch (result)
    {
    case -1:
        return "its package cannot be read as a zip archive";
    case -108:
        return "no such member, or it cannot be opened (an unknown compression, or encrypted with another "
               "password)";
    default:
        return "damaged: its bytes disagree with the sizes or the check sum its package states";
    }
}

int fReadSource(const ZS_ZIP_SOURCE& source, const std::string& memberName, const std::string& password,
                uint8_t*& data, uint32_t& size, std::string* problem)
{
    const int result = [&]() {
        uint64_t archiveSize = 0;
        if (!fSourceSize(source, archiveSize))
            return -1;
        tUnzip zip(fOpenSource(source));
        if (!zip)
            return -1;
        unz_file_info64 info;
        const int found = fFindMember(source, zip.get(), memberName, info);
        if (found != 1)
            return found;

        const bool encrypted = (info.flag & 1) != 0;
        if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
            return -108;
        if (encrypted && password.empty())
            return -108;
        if (!fSizesPlausible(info, archiveSize))
            return -109;
        if (info.uncompressed_size > fGetFileLimit(memberName))
        {
            if (problem)
                *problem = "its package states " + fDescribeTooLarge(memberName, info.uncompressed_size);
            return FILE_REFUSED_TOO_LARGE;
        }

        const uint32_t memberSize = uint32_t(info.uncompressed_size);
        std::unique_ptr<uint8_t[]> buffer(fAllocate(uint64_t(memberSize) + 1));
        if (!buffer)
            return -109;
        const int read = encrypted ? fReadEncrypted(zip.get(), info, password, buffer.get(), memberSize)
                                   : fReadPlain(zip.get(), buffer.get(), memberSize);
        if (read != 1)
            return read;
        data = buffer.release();
        size = memberSize;
        return 1;
    }();
    if (result != 1 && result != FILE_REFUSED_TOO_LARGE && problem)
        *problem = fDescribeRead(result);
    return result;
}
}

int fZipListMembers(const char* archivePath, std::vector<std::string>& names, uint64_t* members)
{
    return archivePath ? fListSource(ZS_ZIP_SOURCE{archivePath, nullptr, 0}, names, members) : -1;
}

int fZipListMembersInMemory(const uint8_t* archive, size_t archiveSize, std::vector<std::string>& names,
                            uint64_t* members)
{
    return archive ? fListSource(ZS_ZIP_SOURCE{nullptr, archive, archiveSize}, names, members) : -1;
}

int fZipReadMember(const char* archivePath, const std::string& memberName, const std::string& password,
                   uint8_t*& data, uint32_t& size, std::string* problem)
{
    if (!archivePath)
        return -1;
    return fReadSource(ZS_ZIP_SOURCE{archivePath, nullptr, 0}, memberName, password, data, size, problem);
}

int fZipReadMemberInMemory(const uint8_t* archive, size_t archiveSize, const std::string& memberName,
                           const std::string& password, uint8_t*& data, uint32_t& size, std::string* problem)
{
    return fReadSource(ZS_ZIP_SOURCE{nullptr, archive, archiveSize}, memberName, password, data, size, problem);
}

int fZipTestPassword(const char* archivePath, const std::string& password)
{
    if (!archivePath)
        return -1000;
    const ZS_ZIP_SOURCE source{archivePath, nullptr, 0};
    tUnzip zip(fOpenSource(source));
    if (!zip)
        return -1000;
    if (unzGoToFirstFile(zip.get()) != UNZ_OK)
        return -49;
    unz_file_info64 info;
    std::string name;
    if (!fCurrentInfo(zip.get(), info, &name))
        return UNZ_BADZIPFILE;
    // minizip forgets the current member when there is no next one, so read the second only when it exists.
    if (unzGoToNextFile(zip.get()) == UNZ_OK && !fCurrentInfo(zip.get(), info, &name))
        return UNZ_BADZIPFILE;
    uint8_t* data = nullptr;
    uint32_t size = 0;
    // Reading the member whole is the only way to know the password opens it.
    const int result = fZipReadMember(archivePath, name, password, data, size);
    delete[] data;
    return result == 1 ? 0 : UNZ_PARAMERROR;
}
}
