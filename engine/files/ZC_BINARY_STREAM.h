#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace ZOR
{
// Numbers and strings in a binary file, little-endian, no padding: bool 1 byte; int,
// unsigned, long and float 4; 8-byte values 8; strings a 32-bit byte count and the bytes.
// An existing file opened with fOpen is written over from its start without being cut.
// The stream can also read a file without write access (fOpenRead: through a buffer of its own,
// so that reading is cheap and the file is never held whole), read bytes held in memory, and
// write into memory, so that a save can be built whole before it reaches the disk.
// A read that runs short (end of file, or a string longer than what is left) puts the
// stream in its failed state, leaves the value as it was, and makes every later read do nothing.
//
// The readers of a record check what the bytes claim before they act on it: fCheckCount for a
// count of records, the bounded fReadString for a length, and fNote for a value they refused
// or clamped. The notes wait in the stream, so that whoever tries several layouts of one file
// reports only those of the read it keeps.
class ZC_BINARY_STREAM
{
public:
    ZC_BINARY_STREAM() = default;
    ~ZC_BINARY_STREAM();
    ZC_BINARY_STREAM(const ZC_BINARY_STREAM&) = delete;
    ZC_BINARY_STREAM& operator=(const ZC_BINARY_STREAM&) = delete;

    // Opens an existing file as it is, or creates it empty.
    bool fOpen(const char* path);
    // Opens an existing file for reading only; writes fail.
    bool fOpenRead(const char* path);
    // Reads a copy of these bytes.
    void fOpenBytes(const std::string& bytes);
    // Writes into memory; fGetBytes answers what was written.
    void fOpenBuffer();
    std::string fGetBytes() const;
    void fClose();

    void fWriteBool(const bool* value);
    void fWriteFloat(const float* value);
    void fWriteInt(const int32_t* value);
    void fWriteUInt(const uint32_t* value);
    // Four bytes: the low 32 bits.
    void fWriteLong(const long* value);
    void fWriteDouble(const double* value);
    void fWriteInt64(const int64_t* value);
    void fWriteInt64(const double* value) { fWriteDouble(value); }
    void fWriteString(const std::string& text);
    void fWriteRaw(const void* data, size_t count);
    // The byte 0x0A, then a flush.
    void fWriteEndLine();

    void fReadBool(bool* value);
    void fReadFloat(float* value);
    void fReadInt(int32_t* value);
    void fReadUInt(uint32_t* value);
    // Four bytes, sign-extended.
    void fReadLong(long* value);
    void fReadDouble(double* value);
    void fReadInt64(int64_t* value);
    void fReadInt64(double* value) { fReadDouble(value); }
    void fReadString(std::string& text);
    // As above, and a length above maxLength fails the stream with a reason naming `what`,
    // before anything is taken for it.
    void fReadString(std::string& text, uint32_t maxLength, const char* what);
    void fReadRaw(void* data, size_t count);

    bool fIsEof() const;
    // True once a read ran short, a write failed or a reader gave up on what it read.
    bool fHasFailed() const;
    bool fIsOpen() const { return open != 0; }
    void fEndRecord() {}
    // Bytes between the read position and the end; 0 when the stream is not readable.
    uint64_t fCountBytesLeft();

    // A count the file states, checked before anything is made for it: false, and the stream
    // failed with a reason naming `what`, when it is above `most` or when that many records of
    // at least `bytesEach` bytes cannot fit in the bytes left.
    bool fCheckCount(uint64_t count, uint64_t bytesEach, uint64_t most, const char* what);
    // Fails the stream as a short read does. The first reason given is kept (a short read
    // gives none).
    void fFail(const std::string& reason);
    const std::string& fGetFailure() const { return failure; }

    // What the notes name as the source: the path for a file, empty for bytes in memory
    // until it is set.
    void fSetName(const std::string& value) { name = value; }
    const std::string& fGetName() const { return name; }
    // The record being read (a player's name), put in the notes after the source.
    void fSetSubject(const std::string& value) { subject = value; }
    const std::string& fGetSubject() const { return subject; }
    // One line for a value a reader refused or clamped: "<name>: <subject>: <text>".
    // The first MAX_NOTES lines are kept; the others are only counted.
    void fNote(const std::string& text);
    const std::vector<std::string>& fGetNotes() const { return notes; }
    uint64_t fCountNotes() const { return noteCount; }
    static constexpr size_t MAX_NOTES = 16;

private:
    void fWriteLittle(uint64_t value, size_t bytes);
    // False, value untouched, when fewer bytes are left.
    bool fReadLittle(uint64_t& value, size_t bytes);
    bool fReadable() const;
    // Copies count bytes to `out` from memory or the read buffer; false, and the stream failed,
    // when fewer are left.
    bool fTake(char* out, size_t count);
    bool fRefill();
    void fWriteToMemory(const char* data, size_t count);
    void fReset();

    uint8_t open = 0;
    std::fstream file;
    // Memory: `owned` holds the bytes of fOpenBytes and what fOpenBuffer's writes append, and
    // reads move `position` through it. A file opened with fOpenRead is read through `owned` as
    // a buffer: its first `bufferEnd` bytes hold data, `position` moves through them, and
    // `fileTaken` counts the bytes moved into it from the file, of `fileSize` in all.
    bool inMemory = false;
    bool buffered = false;
    bool writable = false;
    std::string owned;
    size_t bufferEnd = 0;
    size_t position = 0;
    uint64_t fileSize = 0;
    uint64_t fileTaken = 0;
    bool readFailed = false;
    bool readEnd = false;

    std::string failure;
    std::string name;
    std::string subject;
    std::vector<std::string> notes;
    uint64_t noteCount = 0;
};
}
