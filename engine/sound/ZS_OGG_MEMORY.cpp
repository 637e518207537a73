/*
 * Serves Ogg bytes that lie in memory to vorbisfile as if they were a file. The read, seek, close
 * and tell callbacks share one ZS_OGG_MEMORY, and only read and seek move its position, which seek
 * keeps inside the data. A separate scan of the pages counts the logical streams that begin in the
 * bytes, so a chained file can be refused before the decoder reads the headers of every link.
 */
#include "engine/sound/ZS_OGG_MEMORY.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ZOR
{
std::size_t fOggMemoryRead(void* destination, std::size_t size, std::size_t count, void* source)
{
    ZS_OGG_MEMORY* memory = static_cast<ZS_OGG_MEMORY*>(source);
    if (!memory || !destination || size == 0 || count == 0 || memory->position >= memory->size)
        return 0;
    // size * count is capped at SIZE_MAX instead of wrapping, then cut to what is left: asked for
    // 3 items of 4 bytes with 5 bytes left, it copies 5 and answers 5, a byte count.
    std::size_t wanted = count > SIZE_MAX / size ? SIZE_MAX : size * count;
    std::uint64_t left = static_cast<std::uint64_t>(memory->size - memory->position);
    std::size_t copied = wanted < left ? wanted : static_cast<std::size_t>(left);
    std::memcpy(destination, memory->data + memory->position, copied);
    memory->position += static_cast<std::int64_t>(copied);
    return copied;
}

int fOggMemorySeek(void* source, std::int64_t offset, int origin)
{
    ZS_OGG_MEMORY* memory = static_cast<ZS_OGG_MEMORY*>(source);
    if (!memory)
        return -1;
    std::int64_t base;
    switch (origin)
    {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = memory->position; break;
    case SEEK_END: base = memory->size; break;
    default: return -1;
    }
    // Compared without forming base + offset, which could overflow for a wild offset.
    if (offset < -base || offset > memory->size - base)
        return -1;
    memory->position = base + offset;
    return 0;
}

int fOggMemoryClose(void*)
{
    return 0;
}

long fOggMemoryTell(void* source)
{
    ZS_OGG_MEMORY* memory = static_cast<ZS_OGG_MEMORY*>(source);
    return memory ? static_cast<long>(memory->position) : -1;
}

int fCountOggStreams(const unsigned char* data, std::size_t size, int stopAfter)
{
    // A page: "OggS", version 0, flags (2: a stream's first page), granule, serial, sequence,
    // checksum, then the segment count and table at byte 26; the body follows the table.
    const std::size_t kHeader = 27;
    int streams = 0;
    std::size_t at = 0;
    while (data && size - at >= kHeader && streams <= stopAfter)
    {
        // Only an 'O' that leaves room for a whole 27-byte header is looked for: with size 30 and
        // at 0, memchr searches just the first 4 bytes.
        const void* found = std::memchr(data + at, 'O', size - at - kHeader + 1);
        if (!found)
            break;
        at = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data);
        const unsigned char* page = data + at;
        // A false match, a version other than 0 or a segment table running past the end moves the
        // scan on by one byte, so the search resumes inside the damaged bytes.
        if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0 || size - at < kHeader + page[26])
        {
            ++at;
            continue;
        }
        std::size_t length = kHeader + page[26];
        // The body length is the sum of the lacing values; a page whose body would run past the
        // end is not counted, and the scan moves on by one byte.
        for (unsigned i = 0; i < page[26]; ++i)
            length += page[kHeader + i];
        if (length > size - at)
        {
            ++at;
            continue;
        }
        // Flag 2 marks a stream's first page. Each page that is accepted sends the scan past its
        // whole body, so bytes inside a body are never taken for a page.
        if (page[5] & 0x02)
            ++streams;
        at += length;
    }
    return streams;
}
}
