// A save file of any bytes read by a schedule of primitive reads; whatever was read is written
// back and must read back as the same values. Read for reading only (through the stream's own
// buffer) and from memory, the same bytes give the same values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZT_FUZZ_FILES.h"
#include "engine/files/ZC_BINARY_STREAM.h"

using namespace ZOR;

namespace
{
// The first eight input bytes are the schedule, and the file holds the bytes after them. Read n
// uses schedule byte n % 8, so longer runs repeat it.
const size_t SCHEDULE = 8;
// A schedule byte picks one of nine read kinds modulo 9: byte 200 gives 200 % 9 = 2, an int32
// read.
const int KINDS = 9;

// Values are kept as raw bits or text, so equality compares bit patterns. A NaN float read back
// with the same bits still matches.
struct ZS_VALUE
{
    int kind = 0;
    uint64_t bits = 0;
    std::string text;
    bool operator==(const ZS_VALUE& o) const { return kind == o.kind && bits == o.bits && text == o.text; }
};

// Three ways of opening the same bytes, which must all read the same values.
enum ZE_OPEN
{
    OPEN_FILE,
    OPEN_READ,
    OPEN_MEMORY,
};

// Reads by the schedule until the stream fails; answers the values read whole.
std::vector<ZS_VALUE> fReadAll(const std::string& path, const uint8_t* schedule, ZE_OPEN how = OPEN_FILE,
                               const std::string& bytes = std::string())
{
    std::vector<ZS_VALUE> values;
    ZC_BINARY_STREAM stream;
    if (how == OPEN_MEMORY)
        stream.fOpenBytes(bytes);
    else if (!(how == OPEN_FILE ? stream.fOpen(path.c_str()) : stream.fOpenRead(path.c_str())))
        return values;
    // Stops at the first failed read, and after 256 reads at most.
    for (size_t step = 0; step < 256 && !stream.fHasFailed(); ++step)
    {
        ZS_VALUE v;
        v.kind = schedule[step % SCHEDULE] % KINDS;
        switch (v.kind)
        {
        case 0: { bool b = false; stream.fReadBool(&b); v.bits = b; break; }
        // The float's bits are copied rather than converted, so every pattern, NaNs included,
        // survives the round trip.
        case 1: { float f = 0; stream.fReadFloat(&f); uint32_t u; std::memcpy(&u, &f, 4); v.bits = u; break; }
        case 2: { int32_t i = 0; stream.fReadInt(&i); v.bits = uint32_t(i); break; }
        case 3: { uint32_t u = 0; stream.fReadUInt(&u); v.bits = u; break; }
        case 4: { long l = 0; stream.fReadLong(&l); v.bits = uint64_t(l); break; }
        case 5: { double d = 0; stream.fReadInt64(&d); std::memcpy(&v.bits, &d, 8); break; }
        case 6: { int64_t i = 0; stream.fReadInt64(&i); v.bits = uint64_t(i); break; }
        case 7: stream.fReadString(v.text); break;
        // Five raw bytes, kept as text of exactly five bytes, zeros included.
        default: { char raw[5] = {}; stream.fReadRaw(raw, sizeof raw); v.text.assign(raw, sizeof raw); break; }
        }
        // A value whose read failed is dropped, so only whole values are written back.
        if (!stream.fHasFailed())
            values.push_back(v);
    }
    return values;
}

void fWriteAll(const std::string& path, const std::vector<ZS_VALUE>& values)
{
    // Removed first, so nothing of an earlier input's output file is there to be read back.
    std::remove(path.c_str());
    ZC_BINARY_STREAM stream;
    if (!stream.fOpen(path.c_str()))
        return;
    for (const ZS_VALUE& v : values)
    {
        switch (v.kind)
        {
        case 0: { bool b = v.bits != 0; stream.fWriteBool(&b); break; }
        case 1: { float f; uint32_t u = uint32_t(v.bits); std::memcpy(&f, &u, 4); stream.fWriteFloat(&f); break; }
        case 2: { int32_t i = int32_t(v.bits); stream.fWriteInt(&i); break; }
        case 3: { uint32_t u = uint32_t(v.bits); stream.fWriteUInt(&u); break; }
        case 4: { long l = long(v.bits); stream.fWriteLong(&l); break; }
        case 5: { double d; std::memcpy(&d, &v.bits, 8); stream.fWriteInt64(&d); break; }
        case 6: { int64_t i = int64_t(v.bits); stream.fWriteInt64(&i); break; }
        case 7: stream.fWriteString(v.text); break;
        // Writes exactly the five bytes read, since the text's size is used rather than its length
        // up to a zero.
        default: stream.fWriteRaw(v.text.data(), v.text.size()); break;
        }
    }
    stream.fWriteEndLine();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < SCHEDULE)
        return 0;
    // Both paths are worked out once and reused for every input.
    static const std::string input = ZT_FUZZ::fScratchPath("in.bin");
    static const std::string output = ZT_FUZZ::fScratchPath("out.bin");
    if (!ZT_FUZZ::fPutScratch(input, data + SCHEDULE, size - SCHEDULE))
        return 0;

    const std::vector<ZS_VALUE> read = fReadAll(input, data);
    const std::string bytes(reinterpret_cast<const char*>(data + SCHEDULE), size - SCHEDULE);
    // The file opened normally, the file opened for reading only, and the same bytes in memory
    // must give identical values.
    if (!(fReadAll(input, data, OPEN_READ) == read) || !(fReadAll(input, data, OPEN_MEMORY, bytes) == read))
        __builtin_trap();
    fWriteAll(output, read);
    std::vector<ZS_VALUE> again = fReadAll(output, data);
    // The end-of-line byte may be read as one more value; everything before it must match.
    if (again.size() < read.size())
        __builtin_trap();
    // Anything read past the written values, such as the end-of-line byte, is cut off before
    // comparing.
    again.resize(read.size());
    if (!(again == read))
        __builtin_trap();
    return 0;
}
