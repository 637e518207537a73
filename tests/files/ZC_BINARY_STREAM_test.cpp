/*
 * Tests ZC_BINARY_STREAM, which writes primitives and length-prefixed strings as little-endian
 * bytes to a file opened for writing, and reads them from such a file, from a read-only file
 * through a buffer, or from bytes in memory. Once a read fails the stream stays failed, and later
 * reads leave their targets unchanged. The tests compare byte images, cut data at every byte and
 * near buffer refills, watch allocations for oversized lengths, and check the failure text and the
 * notes a stream collects.
 */
#include <gtest/gtest.h>

#include "engine/files/ZC_BINARY_STREAM.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "platform/ZT_FILE_CONDITIONS.h"

#include "support/ZT_ALLOCATION_COUNT.h"

#include <sys/stat.h>

using namespace ZOR;
using namespace ZT_TEST;

namespace
{
// A record of every primitive and its little-endian image.
struct ZS_RECORD
{
    bool flag = false;
    float number = 0;
    int32_t integer = 0;
    uint32_t count = 0;
    // The image below stores this long in four bytes.
    long stamp = 0;
    std::string text;
    double countdown = 0;
    int64_t big = 0;
    // Starts as "untouched", so a read that never reached the last string is visible.
    std::string empty = "untouched";
};

const ZS_RECORD KNOWN = {true, 1.0f, -2, 7, -3, "ab", 1.5, -2, ""};

// 1+4+4+4+4+(4+2)+8+8+4+1 = 44 bytes. The length is given explicitly because the image holds zero
// bytes that would end it early.
const std::string KNOWN_IMAGE = std::string(
    "\x01"                               // bool
    "\x00\x00\x80\x3F"                   // float 1.0
    "\xFE\xFF\xFF\xFF"                   // int -2
    "\x07\x00\x00\x00"                   // unsigned 7
    "\xFD\xFF\xFF\xFF"                   // long -3, four bytes
    "\x02\x00\x00\x00" "ab"              // string
    "\x00\x00\x00\x00\x00\x00\xF8\x3F"   // double 1.5 through fWriteInt64
    "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"   // int64 -2
    "\x00\x00\x00\x00"                   // empty string
    "\x0A",                              // end of line
    44);

// The write order must match fRead, since nothing in the image marks where one field ends and the
// next begins.
void fWrite(ZC_BINARY_STREAM& stream, const ZS_RECORD& r)
{
    stream.fWriteBool(&r.flag);
    stream.fWriteFloat(&r.number);
    stream.fWriteInt(&r.integer);
    stream.fWriteUInt(&r.count);
    stream.fWriteLong(&r.stamp);
    stream.fWriteString(r.text);
    // The double's eight bytes go through fWriteInt64: 1.5 is 0x3FF8000000000000, which gives ..F8
    // 3F in little-endian order.
    stream.fWriteInt64(&r.countdown);
    stream.fWriteInt64(&r.big);
    stream.fWriteString(r.empty);
    stream.fWriteEndLine();
}

void fRead(ZC_BINARY_STREAM& stream, ZS_RECORD& r)
{
    stream.fReadBool(&r.flag);
    stream.fReadFloat(&r.number);
    stream.fReadInt(&r.integer);
    stream.fReadUInt(&r.count);
    stream.fReadLong(&r.stamp);
    stream.fReadString(r.text);
    stream.fReadInt64(&r.countdown);
    stream.fReadInt64(&r.big);
    stream.fReadString(r.empty);
    char endLine = 0;
    stream.fReadRaw(&endLine, 1);
}

// Builds the four-byte little-endian image of a value, for use as a string length prefix.
std::string fLe32(uint32_t value)
{
    std::string bytes(4, '\0');
    fSetLe32(bytes, 0, value);
    return bytes;
}

bool fSame(const ZS_RECORD& a, const ZS_RECORD& b)
{
    return a.flag == b.flag && a.number == b.number && a.integer == b.integer && a.count == b.count &&
           a.stamp == b.stamp && a.text == b.text && a.countdown == b.countdown && a.big == b.big &&
           a.empty == b.empty;
}
}

TEST(BinaryStream, AKnownRecordHasItsLittleEndianImageAndReadsBack)
{
    // fOpen keeps an existing file, so it is removed first; the inner block closes the stream
    // before the file is read back.
    std::remove("record.bin");
    {
        ZC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpen("record.bin"));
        fWrite(stream, KNOWN);
    }
    EXPECT_EQ(KNOWN_IMAGE, fGetFile("record.bin"));

    ZC_BINARY_STREAM stream;
    ASSERT_TRUE(stream.fOpen("record.bin"));
    ZS_RECORD read;
    fRead(stream, read);
    EXPECT_TRUE(fSame(KNOWN, read));
    EXPECT_FALSE(stream.fHasFailed());
}

// Every cut from 0 to 43 bytes must fail somewhere in the record.
TEST(BinaryStream, ARecordCutAtAnyByteReadsAsAFailure)
{
    for (size_t cut = 0; cut < KNOWN_IMAGE.size(); ++cut)
    {
        fPutFile("cut.bin", KNOWN_IMAGE.substr(0, cut));
        ZC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpen("cut.bin"));
        ZS_RECORD read;
        read.text = "before";
        fRead(stream, read);
        EXPECT_TRUE(stream.fHasFailed()) << "cut at " << cut;
        // A string is all or nothing.
        EXPECT_TRUE(read.text == "before" || read.text == "ab") << "cut at " << cut;
        // Only the 43-byte cut, which lacks just the end-of-line byte, lets the last string read
        // as "".
        EXPECT_EQ(cut + 1 >= KNOWN_IMAGE.size() ? "" : "untouched", read.empty) << "cut at " << cut;
    }
}

TEST(BinaryStream, AnOversizedStringLengthAllocatesNothing)
{
    // Each length prefix asks for more than is left: about 4 GiB with 3 bytes behind it, 4 with 3,
    // and 1 GiB with none.
    const std::pair<std::string, const char*> cases[] = {
        {std::string("\xF0\xFF\xFF\xFF" "abc", 7), "length near 4 GiB"},
        {std::string("\x04\x00\x00\x00" "abc", 7), "one byte more than is left"},
        {std::string("\x00\x00\x00\x40", 4), "1 GiB and nothing behind it"},
    };
    for (const auto& c : cases)
    {
        fPutFile("oversized.bin", c.first);
        ZC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpen("oversized.bin"));
        std::string text = "kept";
        // The watch is on only around the read, so the largest allocation it records belongs to
        // fReadString alone.
        fLargestAllocation() = 0;
        fAllocationWatch() = true;
        stream.fReadString(text);
        fAllocationWatch() = false;
        // The length is checked against the bytes left before anything is allocated, so no large
        // buffer is ever requested.
        EXPECT_LT(fLargestAllocation().load(), 4096u) << c.second;
        EXPECT_EQ("kept", text) << c.second;
        EXPECT_TRUE(stream.fHasFailed()) << c.second;
        int32_t after = 5;
        stream.fReadInt(&after);
        EXPECT_EQ(5, after) << c.second;
    }
}

TEST(BinaryStream, OpeningCreatesOrKeepsTheFile)
{
    std::remove("fresh.bin");
    {
        ZC_BINARY_STREAM stream;
        // fOpen creates a missing file empty; reading a string from it leaves the target unchanged
        // and reaches end of file.
        EXPECT_TRUE(stream.fOpen("fresh.bin"));
        std::string text = "same";
        stream.fReadString(text);
        EXPECT_EQ("same", text);
        EXPECT_TRUE(stream.fIsEof());
    }
    EXPECT_EQ("", fGetFile("fresh.bin"));

    ZC_BINARY_STREAM nowhere;
    // A path in a missing folder cannot be opened, and the writes and reads on that stream do
    // nothing.
    EXPECT_FALSE(nowhere.fOpen("no/such/folder/x.bin"));
    const int32_t value = 1;
    nowhere.fWriteInt(&value);
    int32_t read = 9;
    nowhere.fReadInt(&read);
    EXPECT_EQ(9, read);

    // Writing less than the file held leaves the old tail behind the end-of-line byte;
    // a reader that follows the counts never reaches it.
    fPutFile("longer.bin", std::string(10, 'z'));
    {
        ZC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpen("longer.bin"));
        stream.fWriteString("");
        stream.fWriteEndLine();
    }
    // Four zero bytes and '\n' overwrite the first five bytes, and the other five 'z's stay.
    EXPECT_EQ(std::string("\0\0\0\0\nzzzzz", 10), fGetFile("longer.bin"));
    ZC_BINARY_STREAM stream;
    ASSERT_TRUE(stream.fOpen("longer.bin"));
    std::string text = "x";
    stream.fReadString(text);
    EXPECT_EQ("", text);
    EXPECT_FALSE(stream.fHasFailed());
}

TEST(BinaryStream, AFileWithoutWriteAccessAndBytesInMemoryReadTheSame)
{
    {
        ZC_BINARY_STREAM memory;
        // fOpenBuffer writes into memory, and the bytes match the file image exactly.
        memory.fOpenBuffer();
        fWrite(memory, KNOWN);
        EXPECT_EQ(KNOWN_IMAGE, memory.fGetBytes());
    }
    fPutFile("readonly.bin", KNOWN_IMAGE);
    ASSERT_EQ(0, chmod("readonly.bin", 0444));
    ZT_OBEY_PERMISSIONS obey;
    ASSERT_TRUE(obey.set);
    ZC_BINARY_STREAM writable;
    // chmod has made the file read-only, so fOpen, which needs write access, must refuse it.
    ASSERT_FALSE(writable.fOpen("readonly.bin")); // the condition holds: no write access

    ZC_BINARY_STREAM file;
    ASSERT_TRUE(file.fOpenRead("readonly.bin"));
    ZC_BINARY_STREAM memory;
    memory.fOpenBytes(KNOWN_IMAGE);
    for (ZC_BINARY_STREAM* stream : {&file, &memory})
    {
        // Both sources report all 44 bytes left, read the full record, and end with none.
        EXPECT_EQ(KNOWN_IMAGE.size(), stream->fCountBytesLeft());
        ZS_RECORD read;
        fRead(*stream, read);
        EXPECT_TRUE(fSame(KNOWN, read));
        EXPECT_FALSE(stream->fHasFailed());
        EXPECT_EQ(0u, stream->fCountBytesLeft());
    }
    // A file opened for reading refuses writes, and says so.
    file.fWriteEndLine();
    EXPECT_TRUE(file.fHasFailed());
    // The refused write left the file as it was.
    EXPECT_EQ(KNOWN_IMAGE, fGetFile("readonly.bin"));
    EXPECT_FALSE(file.fOpenRead("no/such/file.bin"));
}

TEST(BinaryStream, CountsAndLengthsAreCheckedBeforeAnythingIsTakenForThem)
{
    // Twenty bytes to read, in memory and in a file read through the stream's buffer.
    const std::string twenty(20, 'x');
    fPutFile("twenty.bin", twenty);
    // fCheckCount passes when count ≤ most and count*bytesEach fits in the bytes left; otherwise
    // it fails and sets a message. For example, 5*4 = 20 fits exactly, while 6*4 = 24 does not,
    // and zero records always fit.
    const struct
    {
        uint64_t count, bytesEach, most;
        // An empty string marks a row whose count is accepted.
        const char* failure; // empty: the count can be
    } cases[] = {
        {5, 4, 10, ""},
        {0, 100, 0, ""},
        {11, 0, 10, "11 records, more than the 10 there can be"},
        {6, 4, 10, "6 records of at least 4 bytes each, in the 20 bytes left"},
        {0xFFFFFFFFu, 8, 0xFFFFFFFFu, "4294967295 records of at least 8 bytes each, in the 20 bytes left"},
    };
    for (const auto& c : cases)
        for (const bool inFile : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.count << " of " << c.bytesEach << (inFile ? ", file" : ", memory"));
            ZC_BINARY_STREAM stream;
            if (inFile)
                ASSERT_TRUE(stream.fOpenRead("twenty.bin"));
            else
                stream.fOpenBytes(twenty);
            EXPECT_EQ(*c.failure == 0, stream.fCheckCount(c.count, c.bytesEach, c.most, "records"));
            EXPECT_EQ(*c.failure != 0, stream.fHasFailed());
            // On success the failure text stays empty, which is the same string as the empty
            // failure entry.
            EXPECT_EQ(c.failure, stream.fGetFailure());
        }

    // A length beyond what the caller allows fails before a byte is taken for it, even when
    // the file holds that many.
    const std::string longName = fLe32(5000) + std::string(5000, 'n');
    ZC_BINARY_STREAM stream;
    stream.fOpenBytes(longName);
    std::string text = "kept";
    fLargestAllocation() = 0;
    fAllocationWatch() = true;
    // The limit of 4096 is checked before the 5000 bytes are taken, even though they are all
    // present.
    stream.fReadString(text, 4096, "bytes in a name");
    fAllocationWatch() = false;
    EXPECT_LT(fLargestAllocation().load(), 4096u);
    EXPECT_EQ("kept", text);
    EXPECT_TRUE(stream.fHasFailed());
    EXPECT_EQ("a string of 5000 bytes in a name, more than the 4096 there can be", stream.fGetFailure());
}

TEST(BinaryStream, AFileReadThroughItsBufferReadsLikeMemoryAcrossEveryBoundary)
{
    // Records of every size up to a string longer than the buffer, so that values and
    // strings straddle its refills.
    std::string image;
    {
        ZC_BINARY_STREAM memory;
        memory.fOpenBuffer();
        // Each record is an int, a string of i % 97 characters and a double, so values and strings
        // start at many different offsets.
        for (int32_t i = 0; i < 20000; ++i)
        {
            memory.fWriteInt(&i);
            memory.fWriteString(std::string(size_t(i % 97), char('a' + i % 26)));
            const double half = i + 0.5;
            memory.fWriteInt64(&half);
        }
        memory.fWriteString(std::string(200000, 'z'));
        memory.fWriteEndLine();
        image = memory.fGetBytes();
    }
    // The image spans several refills of the file stream's buffer.
    ASSERT_GT(image.size(), 3u * 65536u);
    fPutFile("buffered.bin", image);

    // The loop stops once a read fails, but the tail string and end byte are still attempted.
    // Everything read is joined as text, so one comparison checks every value.
    const auto fReadAll = [](ZC_BINARY_STREAM& stream) {
        std::string values;
        for (int32_t i = 0; i < 20000 && !stream.fHasFailed(); ++i)
        {
            int32_t number = -1;
            std::string text;
            double half = 0;
            stream.fReadInt(&number);
            stream.fReadString(text);
            stream.fReadInt64(&half);
            values += std::to_string(number) + text + std::to_string(half);
        }
        std::string tail;
        stream.fReadString(tail);
        char end = 0;
        stream.fReadRaw(&end, 1);
        return values + tail + end;
    };
    ZC_BINARY_STREAM memory;
    memory.fOpenBytes(image);
    // The in-memory read serves as the reference that the buffered file must match.
    const std::string expected = fReadAll(memory);
    ASSERT_FALSE(memory.fHasFailed());

    ZC_BINARY_STREAM file;
    ASSERT_TRUE(file.fOpenRead("buffered.bin"));
    EXPECT_EQ(image.size(), file.fCountBytesLeft());
    EXPECT_EQ(expected, fReadAll(file));
    EXPECT_FALSE(file.fHasFailed());
    EXPECT_EQ(0u, file.fCountBytesLeft());

    // Cut anywhere, the file fails where memory fails, and keeps the value it was reading.
    for (const size_t cut : {size_t(65535), size_t(65536), size_t(65537), image.size() - 200005, image.size() - 1})
    {
        SCOPED_TRACE(cut);
        fPutFile("buffered_cut.bin", image.substr(0, cut));
        ZC_BINARY_STREAM cutFile;
        ASSERT_TRUE(cutFile.fOpenRead("buffered_cut.bin"));
        ZC_BINARY_STREAM cutMemory;
        cutMemory.fOpenBytes(image.substr(0, cut));
        EXPECT_EQ(fReadAll(cutMemory), fReadAll(cutFile));
        EXPECT_TRUE(cutFile.fHasFailed());
        int32_t after = 7;
        // A failed stream leaves later targets untouched.
        cutFile.fReadInt(&after);
        EXPECT_EQ(7, after);
    }
}

TEST(BinaryStream, NotesNameTheSourceAndTheRecordAndStopAtTheirLimit)
{
    fPutFile("noted.bin", "x");
    ZC_BINARY_STREAM stream;
    ASSERT_TRUE(stream.fOpenRead("noted.bin"));
    // Each note starts with the stream's name, here the file name, and also with the subject once
    // one has been set.
    stream.fNote("before any record");
    stream.fSetSubject("player \"Ann\"");
    for (int i = 0; i < 40; ++i)
        stream.fNote("value " + std::to_string(i));
    // The stored notes stop at MAX_NOTES, while fCountNotes still counts all 41.
    ASSERT_EQ(ZC_BINARY_STREAM::MAX_NOTES, stream.fGetNotes().size());
    EXPECT_EQ(41u, stream.fCountNotes());
    EXPECT_EQ("noted.bin: before any record", stream.fGetNotes()[0]);
    EXPECT_EQ("noted.bin: player \"Ann\": value 0", stream.fGetNotes()[1]);

    // Opened again, the stream starts without them.
    stream.fOpenBytes("x");
    EXPECT_TRUE(stream.fGetNotes().empty());
    EXPECT_EQ(0u, stream.fCountNotes());
    stream.fSetName("players.save");
    stream.fNote("value");
    EXPECT_EQ("players.save: value", stream.fGetNotes()[0]);
}
