#include "engine/files/ZC_BINARY_STREAM.h"

#include <algorithm>
#include <cstring>

namespace ZOR
{
ZC_BINARY_STREAM::~ZC_BINARY_STREAM()
{
    fClose();
}

void ZC_BINARY_STREAM::fReset()
{
    fClose();
    inMemory = false;
    writable = false;
    owned.clear();
    owned.shrink_to_fit();
    view = nullptr;
    viewSize = 0;
    position = 0;
    memoryFailed = false;
    memoryEnd = false;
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
        file.clear();
        file.open(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    }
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
    open = file.is_open() ? 1 : 0;
    name = path;
    return open != 0;
}

void ZC_BINARY_STREAM::fOpenBytes(const std::string& bytes)
{
    fReset();
    inMemory = true;
    owned = bytes;
    open = 1;
}

void ZC_BINARY_STREAM::fOpenView(const char* data, size_t size)
{
    fReset();
    inMemory = true;
    view = data ? data : "";
    viewSize = data ? size : 0;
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
    if (!open || !inMemory)
        return std::string();
    return view ? std::string(view, viewSize) : owned;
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
    return inMemory ? memoryEnd : file.eof();
}

bool ZC_BINARY_STREAM::fHasFailed() const
{
    if (!open)
        return true;
    return inMemory ? memoryFailed : file.fail();
}

bool ZC_BINARY_STREAM::fReadable() const
{
    return open && (inMemory ? !memoryFailed : file.good());
}

void ZC_BINARY_STREAM::fFail(const std::string& reason)
{
    if (failure.empty())
        failure = reason;
    if (!open)
        return;
    if (inMemory)
        memoryFailed = true;
    else
        file.setstate(std::ios::failbit);
}

void ZC_BINARY_STREAM::fNote(const std::string& text)
{
    ++noteCount;
    if (notes.size() >= MAX_NOTES)
        return;
    std::string line = name.empty() ? std::string("(bytes in memory)") : name;
    if (!subject.empty())
        line += ": " + subject;
    notes.push_back(line + ": " + text);
}

const char* ZC_BINARY_STREAM::fTakeFromMemory(size_t count)
{
    const char* data = view ? view : owned.data();
    const size_t size = view ? viewSize : owned.size();
    if (memoryFailed || position > size || count > size - position)
    {
        memoryFailed = true;
        memoryEnd = true;
        position = size;
        return nullptr;
    }
    const char* taken = data + position;
    position += count;
    return taken;
}

void ZC_BINARY_STREAM::fWriteToMemory(const char* data, size_t count)
{
    if (!writable)
    {
        memoryFailed = true;
        return;
    }
    if (position == owned.size())
        owned.append(data, count);
    else
    {
        const size_t over = std::min(count, owned.size() - position);
        owned.replace(position, over, data, over);
        owned.append(data + over, count - over);
    }
    position += count;
}

void ZC_BINARY_STREAM::fWriteLittle(uint64_t value, size_t bytes)
{
    if (!open)
        return;
    char buffer[8];
    for (size_t i = 0; i < bytes; ++i)
        buffer[i] = char(value >> (8 * i));
    if (inMemory)
        fWriteToMemory(buffer, bytes);
    else
        file.write(buffer, std::streamsize(bytes));
}

bool ZC_BINARY_STREAM::fReadLittle(uint64_t& value, size_t bytes)
{
    if (!fReadable())
        return false;
    unsigned char buffer[8];
    if (inMemory)
    {
        const char* taken = fTakeFromMemory(bytes);
        if (!taken)
            return false;
        std::memcpy(buffer, taken, bytes);
    }
    else
    {
        file.read(reinterpret_cast<char*>(buffer), std::streamsize(bytes));
        if (size_t(file.gcount()) != bytes)
            return false;
    }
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
        const size_t size = view ? viewSize : owned.size();
        return position < size ? uint64_t(size - position) : 0;
    }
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
    if (value)
        fWriteLittle(*value ? 1 : 0, 1);
}

void ZC_BINARY_STREAM::fWriteFloat(const float* value)
{
    if (!value)
        return;
    uint32_t bits;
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
    fWriteLittle(uint32_t(text.size()), 4);
    fWriteRaw(text.data(), text.size());
}

void ZC_BINARY_STREAM::fWriteRaw(const void* data, size_t count)
{
    if (!open || !data)
        return;
    if (inMemory)
        fWriteToMemory(static_cast<const char*>(data), count);
    else
        file.write(static_cast<const char*>(data), std::streamsize(count));
}

void ZC_BINARY_STREAM::fWriteEndLine()
{
    if (!open)
        return;
    const char end = '\n';
    fWriteRaw(&end, 1);
    if (!inMemory)
        file.flush();
}

void ZC_BINARY_STREAM::fReadBool(bool* value)
{
    uint64_t bits;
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
    fReadString(text, UINT32_MAX, "bytes in a string");
}

void ZC_BINARY_STREAM::fReadString(std::string& text, uint32_t maxLength, const char* what)
{
    uint64_t length;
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
        fFail(std::string());
        return;
    }
    if (inMemory)
    {
        const char* taken = fTakeFromMemory(size_t(length));
        if (taken)
            text.assign(taken, size_t(length));
        return;
    }
    std::string read(size_t(length), '\0');
    file.read(&read[0], std::streamsize(length));
    if (uint64_t(file.gcount()) != length)
        return;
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
    if (inMemory)
    {
        if (const char* taken = fTakeFromMemory(count))
            std::memcpy(data, taken, count);
        return;
    }
    file.read(static_cast<char*>(data), std::streamsize(count));
}
}
