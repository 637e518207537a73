#include <gtest/gtest.h>

#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/files/ZC_ZIP_PACKAGE.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "support/ZT_ALLOCATION_COUNT.h"
#include "support/ZT_TEST_ENV.h"

#include <ctime>
#include <functional>
#include <map>

using namespace ZOR;
using namespace ZT_TEST;

namespace
{
const std::string PASSWORD = "abcdefghijklmnopqr";

// Source files of the packages, by their name inside the archives.
const std::map<std::string, std::string>& fSources()
{
    static const std::map<std::string, std::string> sources = [] {
        std::string big;
        for (int i = 0; i < 2000; ++i)
            big += "row " + std::to_string(i % 37) + " of a file that deflates well\n";
        return std::map<std::string, std::string>{
            {"small.txt", "0123456789"}, {"big.txt", big}, {"sub/inner.txt", std::string("in\0ner", 6)}};
    }();
    return sources;
}

struct ZipPackages : ::testing::Test
{
    static void SetUpTestSuite()
    {
        for (const auto& source : fSources())
            fPutFile(fDir() + "/" + source.first, source.second);
        const std::string members = "small.txt big.txt sub/inner.txt";
        ASSERT_EQ(0, fZip(fDir(), "", "plain.zip", members));
        ASSERT_EQ(0, fZip(fDir(), "-0", "stored.zip", members));
        ASSERT_EQ(0, fZip(fDir(), "-P " + PASSWORD, "secret.zip", members));
        ASSERT_EQ(0, fZip(fDir(), "-0 -P " + PASSWORD, "secret_stored.zip", members));
        // Written to a pipe, so Info-ZIP streams it: sizes and CRC follow the data.
        const std::string streamed = "cd '" + fDir() + "' && zip -q -X -P " + PASSWORD + " - " + members +
                                     " > streamed.zip";
        ASSERT_EQ(0, std::system(streamed.c_str()));
    }

    static std::string fDir() { return "zips"; }
    static std::string fPath(const std::string& archive) { return fDir() + "/" + archive; }

    static int fRead(const std::string& archive, const std::string& member, const std::string& password,
                     std::string* bytes = nullptr)
    {
        uint8_t* data = nullptr;
        uint32_t size = 0;
        const int result = fZipReadMember(fPath(archive).c_str(), member, password, data, size);
        if (result == 1 && bytes)
            *bytes = fBytes(data, size);
        delete[] data;
        return result;
    }
};
}

TEST_F(ZipPackages, EveryMemberReadsByteForByteWithTheRightPassword)
{
    struct Case
    {
        const char* archive;
        std::string password;
    };
    const Case cases[] = {
        {"plain.zip", ""},                 // unencrypted, stored and deflated members
        {"stored.zip", ""},
        {"plain.zip", PASSWORD},           // a password does not spoil unencrypted members
        {"secret.zip", PASSWORD},          // encrypted, deflated
        {"secret_stored.zip", PASSWORD},   // encrypted, stored
        {"streamed.zip", PASSWORD},        // check byte from the file time
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> names;
        fListPackage(fPath(c.archive).c_str(), names);
        EXPECT_EQ((std::vector<std::string>{"small.txt", "big.txt", "sub/inner.txt"}), names) << c.archive;
        const std::string archive = fGetFile(fPath(c.archive));
        std::vector<std::string> inMemory;
        fZipListMembersInMemory(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), inMemory);
        EXPECT_EQ(names, inMemory) << c.archive;
        for (const auto& source : fSources())
        {
            std::string bytes;
            ASSERT_EQ(1, fRead(c.archive, source.first, c.password, &bytes)) << c.archive << " " << source.first;
            EXPECT_EQ(source.second, bytes) << c.archive << " " << source.first;

            uint8_t* data = nullptr;
            uint32_t size = 0;
            ASSERT_EQ(1, fZipReadMemberInMemory(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(),
                                                source.first, c.password, data, size));
            EXPECT_EQ(source.second, fBytes(data, size)) << c.archive << " " << source.first << " in memory";
            delete[] data;
        }
    }
}

TEST_F(ZipPackages, AMemberCheckedByItsCrcByteReads)
{
    // Made by make_crc_checked_zip.py: encrypted members without flag bit 3.
    std::string deflated;
    for (int i = 0; i < 64; ++i)
        deflated += "deflated member ";
    const std::pair<const char*, std::string> cases[] = {
        {"stored.txt", "stored member, checked by its CRC\n"}, {"deflated.txt", deflated}};
    const std::string archive = fDataDir() + "/files/crc_checked.zip";
    for (const auto& c : cases)
    {
        uint8_t* data = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(1, fZipReadMember(archive.c_str(), c.first, "pineapple", data, size)) << c.first;
        EXPECT_EQ(c.second, fBytes(data, size));
        delete[] data;
        data = nullptr;
        EXPECT_EQ(-108, fZipReadMember(archive.c_str(), c.first, "pineapplE", data, size)) << c.first;
    }
}

TEST_F(ZipPackages, AnEncryptedMemberRefusesAWrongOrMissingPassword)
{
    for (const char* archive : {"secret.zip", "secret_stored.zip", "streamed.zip"})
        for (const auto& source : fSources())
        {
            uint8_t* data = nullptr;
            uint32_t size = 0;
            // The check byte refuses a wrong password (-108) but for one header in 256, which zip
            // draws at random each run; the CRC then refuses what decrypts to garbage (-109).
            for (const std::string& wrong : {PASSWORD + "x", std::string()})
            {
                const int result = fZipReadMember(fPath(archive).c_str(), source.first, wrong, data, size);
                EXPECT_TRUE(result == -108 || result == -109) << archive << " " << source.first << ": " << result;
                EXPECT_EQ(nullptr, data);
            }
        }
    EXPECT_EQ(0, fTestPackagePassword(fPath("secret.zip").c_str(), PASSWORD.c_str()));
    EXPECT_NE(0, fTestPackagePassword(fPath("secret.zip").c_str(), "nope"));
}

TEST_F(ZipPackages, MissingArchivesAndMembersAnswerTheirCodes)
{
    EXPECT_EQ(-1, fRead("none.zip", "small.txt", ""));
    EXPECT_EQ(-108, fRead("plain.zip", "absent.txt", ""));
    EXPECT_EQ(-108, fRead("plain.zip", "SMALL.TXT", ""));  // names are case-sensitive
    EXPECT_EQ(-108, fRead("plain.zip", "inner.txt", ""));  // the folder part belongs to the name
}

TEST_F(ZipPackages, OnlyArchivesStartingWithTheZipMagicArePackages)
{
    fPutFile(fPath("empty.zip"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    fPutFile(fPath("short.zip"), "PK");
    fPutFile(fPath("text.zip"), "not a zip");
    const std::pair<const char*, int> cases[] = {
        {"plain.zip", ZIP_MAGIC}, {"empty.zip", 0}, {"short.zip", 0}, {"text.zip", 0}, {"none.zip", -1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.second, fGetFileMagic(fPath(c.first).c_str())) << c.first;
        std::vector<std::string> names;
        fListPackage(fPath(c.first).c_str(), names);
        EXPECT_EQ(c.second == ZIP_MAGIC, !names.empty()) << c.first;
    }
}

TEST_F(ZipPackages, NamesMustFitTheNameBuffer)
{
    // 259 bytes fit the 260-byte buffer with its terminator; 260 do not.
    const std::string fits = std::string(200, 'd') + "/" + std::string(58, 'f');
    const std::string tooLong = std::string(200, 'd') + "/" + std::string(59, 'g');
    ASSERT_EQ(259u, fits.size());
    fPutFile(fDir() + "/" + fits, "fits");
    fPutFile(fDir() + "/" + tooLong, "too long");
    ASSERT_EQ(0, fZip(fDir(), "", "long.zip", "'" + fits + "' '" + tooLong + "' small.txt"));

    std::vector<std::string> names;
    fListPackage(fPath("long.zip").c_str(), names);
    EXPECT_EQ((std::vector<std::string>{fits, "small.txt"}), names);
    std::string bytes;
    EXPECT_EQ(1, fRead("long.zip", fits, "", &bytes));
    EXPECT_EQ("fits", bytes);
    EXPECT_EQ(-108, fRead("long.zip", tooLong, ""));
    EXPECT_EQ(-108, fRead("long.zip", tooLong.substr(0, 259), ""));
    EXPECT_EQ(1, fRead("long.zip", "small.txt", ""));
}

namespace
{
// Field offsets of a member's CRC, compressed and uncompressed size in its local and central records.
enum Field
{
    CRC,
    PACKED,
    UNPACKED
};

// Rewrites a field of one member in both of its records, as a damaged or hostile writer would.
std::string fPatched(const std::string& archive, const std::string& member, Field field,
                     const std::function<uint32_t(uint32_t)>& change)
{
    std::string bytes = fGetFile(archive);
    const struct
    {
        const char* signature;
        size_t nameAt;
        size_t fieldAt;
    } records[] = {{"PK\x03\x04", 30, 14}, {"PK\x01\x02", 46, 16}};
    for (const auto& record : records)
        for (size_t at : fFindRecords(bytes, record.signature))
            if (bytes.compare(at + record.nameAt, member.size(), member) == 0)
            {
                const size_t offset = at + record.fieldAt + 4 * field;
                // Streamed members keep zeros in the local record; leave those as they are.
                if (record.nameAt == 30 && fGetLe32(bytes, at + 6) & 8)
                    continue;
                fSetLe32(bytes, offset, change(fGetLe32(bytes, offset)));
            }
    return bytes;
}
}

TEST_F(ZipPackages, DamagedSizesFailWithoutHugeAllocations)
{
    struct Case
    {
        const char* archive;
        const char* member;
        Field field;
        std::function<uint32_t(uint32_t)> change;
        const char* why;
    };
    const auto absurd = [](uint32_t) { return 0xFFFFFF00u; };
    const auto shorter = [](uint32_t v) { return v - 1; };
    const auto longer = [](uint32_t v) { return v + 1; };
    const auto flipped = [](uint32_t v) { return v ^ 1u; };
    const Case cases[] = {
        {"plain.zip", "big.txt", UNPACKED, absurd, "absurd size of a deflated member"},
        {"plain.zip", "small.txt", UNPACKED, absurd, "absurd size of a stored member"},
        {"plain.zip", "big.txt", PACKED, absurd, "compressed size beyond the archive"},
        {"plain.zip", "big.txt", UNPACKED, shorter, "inflating gives more than the directory says"},
        {"plain.zip", "big.txt", UNPACKED, longer, "inflating gives less than the directory says"},
        {"plain.zip", "small.txt", UNPACKED, longer, "stored member shorter than its size"},
        {"plain.zip", "big.txt", CRC, flipped, "bytes that do not match their CRC"},
        {"secret.zip", "big.txt", UNPACKED, absurd, "absurd size of an encrypted member"},
        {"secret.zip", "big.txt", UNPACKED, shorter, "encrypted: inflating gives more"},
        {"secret.zip", "big.txt", UNPACKED, longer, "encrypted: inflating gives less"},
        {"secret.zip", "big.txt", CRC, flipped, "encrypted: bytes that do not match their CRC"},
        {"secret_stored.zip", "small.txt", UNPACKED, longer, "encrypted stored member shorter than its size"},
    };
    for (const Case& c : cases)
    {
        fPutFile(fPath("damaged.zip"), fPatched(fPath(c.archive), c.member, c.field, c.change));
        uint8_t* data = nullptr;
        uint32_t size = 0;
        EXPECT_EQ(-109, fZipReadMember(fPath("damaged.zip").c_str(), c.member,
                                       std::string(c.archive) == "plain.zip" ? "" : PASSWORD, data, size))
            << c.why;
        EXPECT_EQ(nullptr, data) << c.why;
    }
}

TEST_F(ZipPackages, AStoredMemberClaimingMoreThanItsBytesTakesNoMemoryForIt)
{
    // A stored member's bytes are the member: a size beyond them (beyond them and the cipher's
    // 12-byte header when encrypted) is refused before its buffer is taken, however far below
    // the member limit it stays.
    struct Case
    {
        const char* archive;
        const char* member;
        std::function<uint32_t(uint32_t)> change;
        const char* why;
    };
    const auto claims = [](uint32_t bytes) { return [bytes](uint32_t) { return bytes; }; };
    const Case cases[] = {
        {"stored.zip", "small.txt", claims(256u << 20), "plain, 256 MiB"},
        {"stored.zip", "big.txt", claims(fGetFileLimit("big.txt")), "plain, its kind's limit itself"},
        {"secret_stored.zip", "small.txt", claims(256u << 20), "encrypted, 256 MiB"},
        {"secret_stored.zip", "small.txt", [](uint32_t v) { return v + 12; }, "encrypted, the header counted as data"},
    };
    for (const Case& c : cases)
    {
        const std::string bytes = fPatched(fPath(c.archive), c.member, UNPACKED, c.change);
        fPutFile(fPath("lying.zip"), bytes);
        const bool encrypted = std::string(c.archive) == "secret_stored.zip";
        for (bool inMemory : {false, true})
        {
            uint8_t* data = nullptr;
            uint32_t size = 0;
            fLargestAllocation() = 0;
            fAllocationWatch() = true;
            const int result =
                inMemory ? fZipReadMemberInMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), c.member,
                                                  encrypted ? PASSWORD : "", data, size)
                         : fZipReadMember(fPath("lying.zip").c_str(), c.member, encrypted ? PASSWORD : "", data, size);
            fAllocationWatch() = false;
            EXPECT_EQ(-109, result) << c.why;
            EXPECT_EQ(nullptr, data) << c.why;
            EXPECT_LT(fLargestAllocation(), bytes.size()) << c.why << (inMemory ? " in memory" : "");
        }
    }
    // The same members as they are still read.
    EXPECT_EQ(1, fRead("stored.zip", "big.txt", ""));
    EXPECT_EQ(1, fRead("secret_stored.zip", "small.txt", PASSWORD));
}

namespace
{
const uint32_t BOMB = 48u << 20;

// Seconds of this thread's work: what a reader costs, whatever else the machine runs.
double fWork()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The most a step may take, stretched where everything runs slower (the sanitizer build).
double fAllowed(double seconds)
{
    return seconds * fTimeScale();
}
}

// A member is read up to the limit of its kind and no further, whatever its directory states
// and whatever it inflates to: one beyond the limit is refused before anything is inflated, and
// one stating less than it holds stops one byte past what it states. Neither takes memory for
// more than it may hold.
TEST_F(ZipPackages, AMemberIsReadUpToItsKindsLimitAndNoFurther)
{
    const uint32_t limit = FILE_LIMIT_XML_BYTES;
    ASSERT_LT(limit, FILE_LIMIT_PICTURE_BYTES);
    const std::string plain = fMakeZip({fZeroBomb("at_limit.xml", limit, limit),
                                        fZeroBomb("past_limit.xml", limit + 1, limit + 1),
                                        fZeroBomb("picture.png", limit + 1, limit + 1),
                                        fZeroBomb("bomb.xml", BOMB, BOMB), fZeroBomb("liar.xml", BOMB, 1000)});
    fPutFile(fPath("bombs.zip"), plain);
    // The same zeros encrypted by Info-ZIP; the liar is its bomb stating 1000 bytes.
    const std::pair<const char*, uint32_t> files[] = {
        {"at_limit.xml", limit}, {"past_limit.xml", limit + 1}, {"bomb.xml", BOMB}};
    for (const auto& file : files)
        fPutFile(fPath(file.first), std::string(file.second, '\0'));
    ASSERT_EQ(0, fZip(fDir(), "-P " + PASSWORD, "secret_bombs.zip", "at_limit.xml past_limit.xml bomb.xml"));
    std::remove(fPath("bomb.xml").c_str());
    fPutFile(fPath("secret_liar.zip"), fPatched(fPath("secret_bombs.zip"), "bomb.xml", UNPACKED,
                                                [](uint32_t) { return 1000u; }));

    struct Case
    {
        const char* archive;
        const char* member;
        int result;
        const char* why;
    };
    const Case cases[] = {
        {"bombs.zip", "at_limit.xml", 1, "at the limit"},
        {"bombs.zip", "past_limit.xml", FILE_REFUSED_TOO_LARGE, "one byte past it"},
        {"bombs.zip", "picture.png", 1, "the same bytes within a picture's limit"},
        {"bombs.zip", "bomb.xml", FILE_REFUSED_TOO_LARGE, "48 MiB from 48 KB, as stated"},
        {"bombs.zip", "liar.xml", -109, "48 MiB stating 1000 bytes"},
        {"secret_bombs.zip", "at_limit.xml", 1, "encrypted, at the limit"},
        {"secret_bombs.zip", "past_limit.xml", FILE_REFUSED_TOO_LARGE, "encrypted, one byte past it"},
        {"secret_bombs.zip", "bomb.xml", FILE_REFUSED_TOO_LARGE, "encrypted, 48 MiB as stated"},
        {"secret_liar.zip", "bomb.xml", -109, "encrypted, 48 MiB stating 1000 bytes"},
    };
    for (const Case& c : cases)
    {
        const std::string archive = fGetFile(fPath(c.archive));
        const std::string password = c.archive[0] == 's' ? PASSWORD : "";
        for (bool inMemory : {false, true})
        {
            const std::string why = std::string(c.why) + (inMemory ? ", in memory" : "");
            uint8_t* data = nullptr;
            uint32_t size = 0;
            const int64_t before = fLiveBytes();
            fPeakBytes() = before;
            const double start = fWork();
            const int result =
                inMemory ? fZipReadMemberInMemory(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(),
                                                  c.member, password, data, size)
                         : fZipReadMember(fPath(c.archive).c_str(), c.member, password, data, size);
            EXPECT_LT(fWork() - start, fAllowed(0.5)) << why;
            EXPECT_EQ(c.result, result) << why;
            // What it may hold, its buffer's spare byte and a little for the reading itself.
            const int64_t allowed = (result == 1 ? int64_t(size) + 1 : 0) + (64 << 10);
            EXPECT_LE(fPeakBytes() - before, allowed) << why;
            EXPECT_EQ(result == 1, data != nullptr) << why;
            if (result == 1)
            {
                EXPECT_EQ(std::string(size, '\0'), fBytes(data, size)) << why;
            }
            delete[] data;
        }
    }
}

// An archive of more members than any package holds is refused when it is listed, and at once:
// by the count its directory states, or one past the limit when it states none and minizip
// would walk on to its end. Finding a member never walks past the limit either.
TEST_F(ZipPackages, AFloodOfMembersIsRefusedAtOnce)
{
    std::vector<ZT_ZIP_MEMBER> flood = fEmptyMembers(300000);
    struct Case
    {
        size_t members;
        long stated;
        int result;
        uint64_t counted;
        const char* why;
    };
    const Case cases[] = {
        {PACKAGE_MAX_MEMBERS, -1, 1, 0, "the most a package may hold"},
        {PACKAGE_MAX_MEMBERS + 1, -1, ZIP_REFUSED_TOO_MANY_MEMBERS, PACKAGE_MAX_MEMBERS + 1, "one more"},
        {300000, 0xFFFF, ZIP_REFUSED_TOO_MANY_MEMBERS, 0xFFFF, "300000 stating the 16-bit sentinel"},
        {300000, 0, ZIP_REFUSED_TOO_MANY_MEMBERS, PACKAGE_MAX_MEMBERS + 1, "300000 stating none"},
    };
    for (const Case& c : cases)
    {
        const std::vector<ZT_ZIP_MEMBER> members(flood.begin(), flood.begin() + long(c.members));
        const std::string archive = fMakeZip(members, c.stated);
        fPutFile(fPath("flood.zip"), archive);
        for (bool inMemory : {false, true})
        {
            const std::string why = std::string(c.why) + (inMemory ? ", in memory" : "");
            std::vector<std::string> names;
            uint64_t counted = 0;
            const double start = fWork();
            const int result =
                inMemory ? fZipListMembersInMemory(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(),
                                                   names, &counted)
                         : fListPackage(fPath("flood.zip").c_str(), names, &counted);
            EXPECT_LT(fWork() - start, fAllowed(0.25)) << why;
            EXPECT_EQ(c.result, result) << why;
            EXPECT_EQ(c.result == 1 ? c.members : 0, names.size()) << why;
            EXPECT_EQ(c.counted, counted) << why;
        }
        // The last member lies past the limit: not found, and found out quickly.
        const double start = fWork();
        EXPECT_EQ(c.result == 1 ? 1 : -108, fRead("flood.zip", members.back().name, "")) << c.why;
        EXPECT_LT(fWork() - start, fAllowed(0.25)) << c.why;
    }
}

// Mounting a package of the most members and reading every one of them stays quick: a member is
// found from where the directory said it lies, not by walking from the first each time.
TEST_F(ZipPackages, EveryMemberOfTheLargestPackageIsReadQuickly)
{
    std::vector<ZT_ZIP_MEMBER> members = fEmptyMembers(PACKAGE_MAX_MEMBERS);
    for (size_t i = 0; i < members.size(); i += 7)
    {
        members[i].packed = members[i].name;
        members[i].statedSize = uint32_t(members[i].name.size());
        members[i].crc = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(members[i].name.data()), uInt(members[i].name.size())));
    }
    fPutFile(fPath("full.zip"), fMakeZip(members));
    const double start = fWork();
    std::vector<std::string> names;
    ASSERT_EQ(1, fListPackage(fPath("full.zip").c_str(), names));
    ASSERT_EQ(members.size(), names.size());
    for (const ZT_ZIP_MEMBER& m : members)
    {
        std::string bytes;
        ASSERT_EQ(1, fRead("full.zip", m.name, "", &bytes)) << m.name;
        EXPECT_EQ(m.packed, bytes) << m.name;
    }
    EXPECT_LT(fWork() - start, fAllowed(3.0));
    // A changed archive at the same path is read as it is now.
    std::swap(members.front(), members.back());
    fPutFile(fPath("full.zip"), fMakeZip(members));
    std::string bytes;
    EXPECT_EQ(1, fRead("full.zip", members.front().name, "", &bytes));
    EXPECT_EQ(members.front().packed, bytes);
}
