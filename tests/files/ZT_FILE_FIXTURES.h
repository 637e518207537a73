#pragma once
// Small helpers for the file tests: whole files in and out, folders, zip packages made with
// Info-ZIP at test time, and PNG pictures of any size made row by row.
#include <zlib.h>

#include <cstdint>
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
}
