/*
 * Implements a stream with three back ends chosen at open time: a file read and written directly
 * through the fstream (fOpen), a read-only file read through `owned` as a refilled window
 * (fOpenRead), and bytes held in `owned` (fOpenBytes, fOpenBuffer). Every open starts with fReset,
 * which closes the previous stream and clears all state. Reads go through fReadLittle and fTake;
 * the failed state lives in readFailed for the buffered and memory back ends and in the fstream's
 * own state for a direct file. Lengths and counts are checked against fCountBytesLeft before
 * memory is taken or bytes copied.
 */
#include "engine/files/ZC_BINARY_STREAM.h"

#include <algorithm>
#include <cstring>

namespace ZOR
{
namespace
{
// What a file opened for reading is read through at a time.
const size_t READ_BUFFER = 64 * 1024;
}

ZC_BINARY_STREAM::~ZC_BINARY_STREAM()
{
    fClose();
}

void ZC_BINARY_STREAM::fReset()
{
    fClose();
    inMemory = false;
    buffered = false;
    writable = false;
    owned.clear();
    // Releases the memory a previous stream's buffer or bytes held, not only their contents.
    owned.shrink_to_fit();
    bufferEnd = 0;
    position = 0;
    fileSize = 0;
    fileTaken = 0;
    readFailed = false;
    readEnd = false;
    failure.clear();
    name.clear();
    subject.clear();
    notes.clear();
    noteCount = 0;
}

bool ZC_BINARY_STREAM::fOpen(const char* path)
{
    fReset();
    if (!path)
        return false;
    file.clear();
    file.open(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file.is_open())
    {
        // The first open, without trunc, keeps an existing file's content but fails when there is
        // none; that failure leaves the fstream's fail bits set, so they are cleared before this
        // open creates the file.
        file.clear();
        file.open(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    }
    // Neither inMemory nor buffered is set, so reads and writes go straight to the fstream.
    open = file.is_open() ? 1 : 0;
    name = path;
    return open != 0;
}

bool ZC_BINARY_STREAM::fOpenRead(const char* path)
{
    fReset();
    if (!path)
        return false;
    file.clear();
    file.open(path, std::ios::in | std::ios::binary);
    if (!file.is_open())
        return false;
    // The size is taken once here; fCountBytesLeft and fRefill rely on it, and `owned` stays empty
    // until the first read fills it.
    file.seekg(0, std::ios::end);
    const std::streampos end = file.tellg();
    file.seekg(0, std::ios::beg);
    if (end < 0 || !file.good())
    {
        file.close();
        return false;
    }
    fileSize = uint64_t(end);
    buffered = true;
    open = 1;
    name = path;
    return true;
}

void ZC_BINARY_STREAM::fOpenBytes(const std::string& bytes)
{
    fReset();
    inMemory = true;
    // A copy: later changes to the caller's string do not reach the stream.
    owned = bytes;
    open = 1;
}

void ZC_BINARY_STREAM::fOpenBuffer()
{
    fReset();
    inMemory = true;
    writable = true;
    open = 1;
}

std::string ZC_BINARY_STREAM::fGetBytes() const
{
    // A closed stream answers empty even though `owned` keeps its bytes until the next open.
    if (!open || !inMemory)
        return std::string();
    return owned;
}

void ZC_BINARY_STREAM::fClose()
{
    if (!open)
        return;
    if (!inMemory)
        file.close();
    open = 0;
}

bool ZC_BINARY_STREAM::fIsEof() const
{
    // readEnd is set only when fTake runs short, so reading exactly up to the end leaves it false.
    return inMemory || buffered ? readEnd : file.eof();
}

bool ZC_BINARY_STREAM::fHasFailed() const
{
    if (!open)
        return true;
    return inMemory || buffered ? readFailed : file.fail();
}

bool ZC_BINARY_STREAM::fReadable() const
{
    return open && (inMemory || buffered ? !readFailed : file.good());
}

void ZC_BINARY_STREAM::fFail(const std::string& reason)
{
    // An empty reason leaves the slot open: fFail("") then fFail("bad count") keeps "bad count".
    if (failure.empty())
        failure = reason;
    if (!open)
        return;
    if (inMemory || buffered)
        readFailed = true;
    else
        file.setstate(std::ios::failbit);
}

void ZC_BINARY_STREAM::fNote(const std::string& text)
{
    // With 20 notes, 16 lines are kept and fCountNotes answers 20.
    ++noteCount;
    if (notes.size() >= MAX_NOTES)
        return;
    std::string line = name.empty() ? std::string("(bytes in memory)") : name;
    if (!subject.empty())
        line += ": " + subject;
    notes.push_back(line + ": " + text);
}

bool ZC_BINARY_STREAM::fRefill()
{
    // Only once everything buffered is taken: the buffer then starts over. No larger than the
    // file: a save of a few kilobytes takes no more.
    if (owned.empty())
        owned.resize(size_t(std::max<uint64_t>(1, std::min<uint64_t>(READ_BUFFER, fileSize))));
    // A file of 3000 bytes gets a 3000-byte buffer, one of a megabyte 65536 bytes; each refill
    // overwrites the buffer from its start.
    file.read(&owned[0], std::streamsize(owned.size()));
    const size_t got = size_t(std::max<std::streamsize>(file.gcount(), 0));
    // The end of the file sets the stream's fail state too; the count of bytes tells.
    file.clear();
    bufferEnd = got;
    position = 0;
    fileTaken += got;
    return got > 0;
}

bool ZC_BINARY_STREAM::fTake(char* out, size_t count)
{
    if (readFailed)
        return false;
    if (!buffered)
    {
        const size_t size = owned.size();
        // count is compared with size - position only once position <= size is known, so the
        // subtraction cannot wrap.
        if (position > size || count > size - position)
        {
            readFailed = true;
            readEnd = true;
            position = size;
            return false;
        }
        std::memcpy(out, owned.data() + position, count);
        position += count;
        return true;
    }
    if (count <= bufferEnd - position)
    {
        std::memcpy(out, owned.data() + position, count);
        position += count;
        return true;
    }
    // Checked first, so that a value cut short by the end is not half taken.
    if (count > fCountBytesLeft())
    {
        readFailed = true;
        readEnd = true;
        return false;
    }
    // With bufferEnd 65536, position 65534 and count 4, two bytes come from this buffer, a refill
    // follows, then the other two.
    while (count > 0)
    {
        // A refill that brings nothing despite the check above means the file shrank after it was
        // opened.
        if (position == bufferEnd && !fRefill())
        {
            readFailed = true;
            readEnd = true;
            return false;
        }
        const size_t part = std::min(count, bufferEnd - position);
        std::memcpy(out, owned.data() + position, part);
        position += part;
        out += part;
        count -= part;
    }
    return true;
}

void ZC_BINARY_STREAM::fWriteToMemory(const char* data, size_t count)
{
    // A stream from fOpenBytes is not writable, so a write marks it failed.
    if (!writable)
    {
        readFailed = true;
        return;
    }
    if (position == owned.size())
        owned.append(data, count);
    else
    {
        // Writing at position overwrites what is there and appends the rest: 10 bytes held,
        // position 8, 4 written gives 2 replaced, 2 appended, size 12.
        const size_t over = std::min(count, owned.size() - position);
        owned.replace(position, over, data, over);
        owned.append(data + over, count - over);
    }
    position += count;
}

void ZC_BINARY_STREAM::fWriteLittle(uint64_t value, size_t bytes)
{
    char buffer[8];
    // Low byte first: 0x01020304 in four bytes is 04 03 02 01; at most 8 bytes fit the buffer.
    for (size_t i = 0; i < bytes; ++i)
        buffer[i] = char(value >> (8 * i));
    fWriteRaw(buffer, bytes);
}

bool ZC_BINARY_STREAM::fReadLittle(uint64_t& value, size_t bytes)
{
    if (!fReadable())
        return false;
    unsigned char buffer[8];
    if (inMemory || buffered)
    {
        if (!fTake(reinterpret_cast<char*>(buffer), bytes))
            return false;
    }
    else
    {
        // For a direct file, a short read sets the fstream's fail bits itself, which fHasFailed
        // reports.
        file.read(reinterpret_cast<char*>(buffer), std::streamsize(bytes));
        if (size_t(file.gcount()) != bytes)
            return false;
    }
    // value is written only after all bytes arrived, and unsigned bytes keep 0x80 and above from
    // sign-extending into the high bits.
    value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value |= uint64_t(buffer[i]) << (8 * i);
    return true;
}

uint64_t ZC_BINARY_STREAM::fCountBytesLeft()
{
    if (!fReadable())
        return 0;
    if (inMemory)
    {
        const size_t size = owned.size();
        return position < size ? uint64_t(size - position) : 0;
    }
    if (buffered)
    {
        // What the file held when it was opened: a file that shrinks meanwhile ends the reads
        // early, one that grows is read only that far.
        const uint64_t read = fileTaken - uint64_t(bufferEnd - position);
        return read < fileSize ? fileSize - read : 0;
    }
    // Measuring by seeking to the end and back is why this method is not const.
    const std::streampos here = file.tellg();
    file.seekg(0, std::ios::end);
    const std::streampos end = file.tellg();
    file.seekg(here);
    if (here < 0 || end < here)
        return 0;
    return uint64_t(end - here);
}

bool ZC_BINARY_STREAM::fCheckCount(uint64_t count, uint64_t bytesEach, uint64_t most, const char* what)
{
    if (fHasFailed())
        return false;
    if (count > most)
    {
        fFail(std::to_string(count) + " " + what + ", more than the " + std::to_string(most) + " there can be");
        return false;
    }
    const uint64_t left = fCountBytesLeft();
    // Division avoids overflowing count times bytesEach: 100 bytes left at 8 each allow 12
    // records, so 13 fails; bytesEach 0 checks only against most.
    if (bytesEach > 0 && count > left / bytesEach)
    {
        fFail(std::to_string(count) + " " + what + " of at least " + std::to_string(bytesEach) +
              " bytes each, in the " + std::to_string(left) + " bytes left");
        return false;
    }
    return true;
}

void ZC_BINARY_STREAM::fWriteBool(const bool* value)
{
    // A null pointer writes nothing, as in each writer below.
    if (value)
        fWriteLittle(*value ? 1 : 0, 1);
}

void ZC_BINARY_STREAM::fWriteFloat(const float* value)
{
    if (!value)
        return;
    uint32_t bits;
    // The float's bit pattern, copied with memcpy, as fReadFloat copies it back.
    std::memcpy(&bits, value, 4);
    fWriteLittle(bits, 4);
}

void ZC_BINARY_STREAM::fWriteInt(const int32_t* value)
{
    if (value)
        fWriteLittle(uint32_t(*value), 4);
}

void ZC_BINARY_STREAM::fWriteUInt(const uint32_t* value)
{
    if (value)
        fWriteLittle(*value, 4);
}

void ZC_BINARY_STREAM::fWriteLong(const long* value)
{
    // Only the low 32 bits; fReadLong sign-extends them back.
    if (value)
        fWriteLittle(uint32_t(*value), 4);
}

void ZC_BINARY_STREAM::fWriteDouble(const double* value)
{
    if (!value)
        return;
    uint64_t bits;
    std::memcpy(&bits, value, 8);
    fWriteLittle(bits, 8);
}

void ZC_BINARY_STREAM::fWriteInt64(const int64_t* value)
{
    if (value)
        fWriteLittle(uint64_t(*value), 8);
}

void ZC_BINARY_STREAM::fWriteString(const std::string& text)
{
    if (!open)
        return;
    // The count first, then the bytes: the layout fReadString reads.
    fWriteLittle(uint32_t(text.size()), 4);
    fWriteRaw(text.data(), text.size());
}

void ZC_BINARY_STREAM::fWriteRaw(const void* data, size_t count)
{
    if (!open || !data)
        return;
    if (inMemory)
        fWriteToMemory(static_cast<const char*>(data), count);
    else if (buffered)
        readFailed = true; // opened for reading only
    else
        file.write(static_cast<const char*>(data), std::streamsize(count));
}

void ZC_BINARY_STREAM::fWriteEndLine()
{
    if (!open)
        return;
    const char end = '\n';
    fWriteRaw(&end, 1);
    // Only a direct file is flushed.
    if (!inMemory && !buffered)
        file.flush();
}

void ZC_BINARY_STREAM::fReadBool(bool* value)
{
    uint64_t bits;
    // On a failed read the value keeps what it held; any nonzero byte reads as true.
    if (value && fReadLittle(bits, 1))
        *value = bits != 0;
}

void ZC_BINARY_STREAM::fReadFloat(float* value)
{
    uint64_t bits;
    if (!value || !fReadLittle(bits, 4))
        return;
    const uint32_t narrow = uint32_t(bits);
    std::memcpy(value, &narrow, 4);
}

void ZC_BINARY_STREAM::fReadInt(int32_t* value)
{
    uint64_t bits;
    if (value && fReadLittle(bits, 4))
        *value = int32_t(uint32_t(bits));
}

void ZC_BINARY_STREAM::fReadUInt(uint32_t* value)
{
    uint64_t bits;
    if (value && fReadLittle(bits, 4))
        *value = uint32_t(bits);
}

void ZC_BINARY_STREAM::fReadLong(long* value)
{
    uint64_t bits;
    // Sign-extended: the bytes FF FF FF FF give -1.
    if (value && fReadLittle(bits, 4))
        *value = long(int32_t(uint32_t(bits)));
}

void ZC_BINARY_STREAM::fReadDouble(double* value)
{
    uint64_t bits;
    if (value && fReadLittle(bits, 8))
        std::memcpy(value, &bits, 8);
}

void ZC_BINARY_STREAM::fReadInt64(int64_t* value)
{
    uint64_t bits;
    if (value && fReadLittle(bits, 8))
        *value = int64_t(bits);
}

void ZC_BINARY_STREAM::fReadString(std::string& text)
{
    // Bounded only by what the 32-bit count can state and by the bytes left.
    fReadString(text, UINT32_MAX, "bytes in a string");
}

void ZC_BINARY_STREAM::fReadString(std::string& text, uint32_t maxLength, const char* what)
{
    uint64_t length;
    // Four bytes read into a 64-bit value, so the comparisons below cannot overflow.
    if (!fReadLittle(length, 4))
        return;
    if (length > maxLength)
    {
        fFail("a string of " + std::to_string(length) + " " + what + ", more than the " + std::to_string(maxLength) +
              " there can be");
        return;
    }
    // A damaged count must not make us take more memory than the file could hold.
    if (length > fCountBytesLeft())
    {
        // No reason given, so a reader's later, clearer reason is still recorded.
        fFail(std::string());
        return;
    }
    // Filled in a temporary and swapped in only on success, so text stays as it was on any
    // failure.
    std::string read(size_t(length), '\0');
    if (inMemory || buffered)
    {
        // A zero length takes nothing and yields empty text.
        if (length > 0 && !fTake(&read[0], size_t(length)))
            return;
    }
    else
    {
        file.read(&read[0], std::streamsize(length));
        if (uint64_t(file.gcount()) != length)
            return;
    }
    text.swap(read);
}

void ZC_BINARY_STREAM::fReadRaw(void* data, size_t count)
{
    if (!data || !fReadable())
        return;
    // Checked first so that a short block leaves the caller's bytes untouched.
    if (count > fCountBytesLeft())
    {
        fFail(std::string());
        return;
    }
    // For a direct file, the fstream's own state records a short read.
    if (inMemory || buffered)
        fTake(static_cast<char*>(data), count);
    else
        file.read(static_cast<char*>(data), std::streamsize(count));
}
}
