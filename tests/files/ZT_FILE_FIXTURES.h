#pragma once
// Small helpers for the file tests: whole files in and out, folders, zip packages made with
// Info-ZIP at test time, and PNG pictures of any size made row by row.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ZT_TEST
{
inline void fPutFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string fGetFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string fBytes(const void* data, size_t size)
{
    return std::string(static_cast<const char*>(data), size);
}

// Runs Info-ZIP's zip in a folder: zip -q -X <options> <archive> <members...>.
inline int fZip(const std::string& folder, const std::string& options, const std::string& archive,
                const std::string& members)
{
    const std::string command = "cd '" + folder + "' && rm -f '" + archive + "' && zip -q -X " + options + " '" +
                                archive + "' " + members + " >/dev/null";
    return std::system(command.c_str());
}

inline uint32_t fGetLe32(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

inline void fSetLe32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

// Offsets of every record with the signature in a zip archive's bytes.
inline std::vector<size_t> fFindRecords(const std::string& bytes, const std::string& signature)
{
    std::vector<size_t> found;
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1))
        found.push_back(at);
    return found;
}

inline void fAppendBe32(std::string& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(value >> shift);
}

inline void fAppendPngChunk(std::string& png, const char* type, const std::string& body)
{
    fAppendBe32(png, uint32_t(body.size()));
    const std::string typed = std::string(type, 4) + body;
    png += typed;
    fAppendBe32(png, uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// A PNG of one grey value whose header states width x height; its pixel rows stop after
// `rows` of them (all by default), so that a picture can claim an area it does not hold. The
// rows are deflated one at a time: a picture of gigabytes takes no more than a row of memory.
inline std::string fGreyPng(uint32_t width, uint32_t height, uint8_t grey = 0x80, uint32_t rows = UINT32_MAX)
{
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    fAppendBe32(header, width);
    fAppendBe32(header, height);
    header += std::string("\x08\x00\x00\x00\x00", 5); // 8-bit grey, no interlace
    fAppendPngChunk(png, "IHDR", header);

    std::string row(size_t(width) + 1, char(grey));
    row[0] = 0; // no filter
    std::string packed;
    std::vector<Bytef> out(65536);
    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    const uint32_t written = rows < height ? rows : height;
    for (uint32_t r = 0; r <= written; ++r)
    {
        const bool last = r == written;
        stream.next_in = reinterpret_cast<Bytef*>(last ? nullptr : &row[0]);
        stream.avail_in = last ? 0 : uInt(row.size());
        do
        {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    fAppendPngChunk(png, "IDAT", packed);
    fAppendPngChunk(png, "IEND", "");
    return png;
}

inline void fAppendLe16(std::string& bytes, uint32_t value)
{
    bytes += char(value & 0xFF);
    bytes += char((value >> 8) & 0xFF);
}

inline void fAppendLe32(std::string& bytes, uint32_t value)
{
    fAppendLe16(bytes, value & 0xFFFF);
    fAppendLe16(bytes, value >> 16);
}

// One member of a zip archive written by hand: its bytes as stored, the method (0 stored, 8
// deflated) and what its directory states, which need not be the truth.
struct ZT_ZIP_MEMBER
{
    std::string name;
    std::string packed;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t statedSize = 0;
};

// An archive of those members; `statedCount` (when not negative) is the member count its end
// record states in place of the real one.
inline std::string fMakeZip(const std::vector<ZT_ZIP_MEMBER>& members, long statedCount = -1)
{
    std::string archive;
    std::string directory;
    for (const ZT_ZIP_MEMBER& m : members)
    {
        const uint32_t offset = uint32_t(archive.size());
        for (std::string* record : {&archive, &directory})
        {
            const bool central = record == &directory;
            fAppendLe32(*record, central ? 0x02014b50 : 0x04034b50);
            if (central)
                fAppendLe16(*record, 20); // made by
            fAppendLe16(*record, 20);     // needed
            fAppendLe16(*record, 0);      // flags
            fAppendLe16(*record, m.method);
            fAppendLe32(*record, 0); // time and date
            fAppendLe32(*record, m.crc);
            fAppendLe32(*record, uint32_t(m.packed.size()));
            fAppendLe32(*record, m.statedSize);
            fAppendLe16(*record, uint32_t(m.name.size()));
            fAppendLe16(*record, 0); // extra
            if (central)
            {
                fAppendLe16(*record, 0); // comment
                fAppendLe16(*record, 0); // disk
                fAppendLe16(*record, 0); // internal attributes
                fAppendLe32(*record, 0); // external attributes
                fAppendLe32(*record, offset);
            }
            *record += m.name;
        }
        archive += m.packed;
    }
    const uint32_t count = statedCount < 0 ? uint32_t(members.size()) : uint32_t(statedCount);
    const uint32_t directoryAt = uint32_t(archive.size());
    archive += directory;
    fAppendLe32(archive, 0x06054b50);
    fAppendLe32(archive, 0); // disks
    fAppendLe16(archive, count & 0xFFFF);
    fAppendLe16(archive, count & 0xFFFF);
    fAppendLe32(archive, uint32_t(directory.size()));
    fAppendLe32(archive, directoryAt);
    fAppendLe16(archive, 0); // comment
    return archive;
}

// A deflated member of `size` zero bytes (about a thousandth of that packed), stating
// `statedSize` as its size.
inline ZT_ZIP_MEMBER fZeroBomb(const std::string& name, uint32_t size, uint32_t statedSize)
{
    ZT_ZIP_MEMBER member{name, "", 8, 0, statedSize};
    std::vector<Bytef> zeros(1 << 16, 0);
    std::vector<Bytef> out(1 << 16);
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    uLong crc = crc32(0L, Z_NULL, 0);
    for (uint32_t left = size;;)
    {
        const uint32_t piece = left < zeros.size() ? left : uint32_t(zeros.size());
        crc = crc32(crc, zeros.data(), piece);
        left -= piece;
        stream.next_in = zeros.data();
        stream.avail_in = piece;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do
        {
            stream.next_out = out.data();
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            member.packed.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        if (left == 0)
            break;
    }
    deflateEnd(&stream);
    member.crc = uint32_t(crc);
    return member;
}

// `count` empty stored members named m0000000, m0000001, ...
inline std::vector<ZT_ZIP_MEMBER> fEmptyMembers(size_t count)
{
    std::vector<ZT_ZIP_MEMBER> members(count);
    char name[16];
    for (size_t i = 0; i < count; ++i)
    {
        std::snprintf(name, sizeof name, "m%07zu", i);
        members[i].name = name;
    }
    return members;
}
}
