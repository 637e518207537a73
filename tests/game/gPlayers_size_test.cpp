// players.save files near the size limit, built in the shapes a damaged or hostile file takes:
// each is read (or refused and set aside) within a few times its size in memory. The heap's
// peak is measured by the allocation counter's operator new; the time is reported, not judged
// (the machine is shared).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

#include "engine/files/ZC_BINARY_STREAM.h"
#include "support/ZT_ALLOCATION_COUNT.h"
#include "game/ZT_SAVE_BYTES.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "game/puzzle/gPlayers.h"

using namespace game;
using namespace ZT_TEST;


namespace
{
const double MIB = 1024.0 * 1024.0;

// Milliseconds of processor time so far: in the program's own code, and in the system's (where
// a machine that is slow to hand out fresh pages of memory spends its time).
void fCpu(double& user, double& system)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    user = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3;
    system = usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

// A player record (the current layout, no in-app records) up to its packs: no items, full
// hearts, zero statistics. The caller appends the pack count and the packs.
void fPlayerHead(ZT_SAVE_BYTES& b, const std::string& name, uint32_t items = 0)
{
    b.fStr(name).fF32(50).fF32(50).fByte(0).fByte(1).fU32(items);
    // Distinct names of three bytes each: 11 bytes an item.
    for (uint32_t i = 0; i < items; ++i)
        b.fStr(std::string{char(i), char(i >> 8), char(i >> 16)}).fI32(1);
}

void fPlayerMiddle(ZT_SAVE_BYTES& b, uint32_t stamps = 0)
{
    b.fByte(0).fI32(5).fF64(0).fI32(600).fU32(stamps);
    for (uint32_t i = 0; i < stamps; ++i)
        b.fI32(int32_t(i));
    b.fI32(0);
    for (int i = 0; i < 9; ++i)
        b.fU32(0);
    b.fF32(0);
}

void fLevels(ZT_SAVE_BYTES& b, uint32_t levels)
{
    b.fU32(levels);
    for (uint32_t i = 0; i < levels; ++i)
        b.fI32(int32_t(i % 4096)).fByte(1).fI32(int32_t(i)).fI32(0).fF32(0).fStr("");
}

struct ZS_SHAPE
{
    const char* what;
    bool reads; // whether the list is expected to read
    std::function<std::string()> build;
};

std::string fHeader(uint32_t players)
{
    ZT_SAVE_BYTES b;
    b.fByte(0).fU32(players);
    return b.bytes;
}

struct SizeTest : ZT_SAVE_FOLDER
{
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        ZT_SAVE_FOLDER::TearDown();
    }
};
}

TEST_F(SizeTest, ASaveNearTheSizeLimitIsReadOrRefusedWithinAFewTimesItsSize)
{
    const ZS_SHAPE shapes[] = {
        // The shapes of the reports, cut to the size limit: millions of records where a real
        // save has a handful.
        {"one player, 1.4 million distinct items", false,
         [] {
             ZT_SAVE_BYTES b;
             b.bytes = fHeader(1);
             fPlayerHead(b, "Ann", 1400000);
             fPlayerMiddle(b);
             b.fU32(0).fByte('\n');
             return b.bytes;
         }},
        {"one pack of 700000 levels", false,
         [] {
             ZT_SAVE_BYTES b;
             b.bytes = fHeader(1);
             fPlayerHead(b, "Ann");
             fPlayerMiddle(b);
             b.fU32(1).fI32(0);
             fLevels(b, 700000);
             b.fByte('\n');
             return b.bytes;
         }},
        {"one player, 3.5 million heart stamps", false,
         [] {
             ZT_SAVE_BYTES b;
             b.bytes = fHeader(1);
             fPlayerHead(b, "Ann");
             fPlayerMiddle(b, 3500000);
             b.fU32(0).fByte('\n');
             return b.bytes;
         }},
        // Within every limit: read whole.
        {"1000 players of 2 packs of 370 levels", true,
         [] {
             ZT_SAVE_BYTES b;
             b.bytes = fHeader(1000);
             for (int p = 0; p < 1000; ++p)
             {
                 fPlayerHead(b, "P" + std::to_string(p));
                 fPlayerMiddle(b);
                 b.fU32(2);
                 for (int k = 0; k < 2; ++k)
                 {
                     b.fI32(k);
                     fLevels(b, 370);
                 }
             }
             b.fByte('\n');
             return b.bytes;
         }},
        {"1000 players of 3500 heart stamps", true,
         [] {
             ZT_SAVE_BYTES b;
             b.bytes = fHeader(1000);
             for (int p = 0; p < 1000; ++p)
             {
                 fPlayerHead(b, "P" + std::to_string(p));
                 fPlayerMiddle(b, 3500);
                 b.fU32(0);
             }
             b.fByte('\n');
             return b.bytes;
         }},
        {"1000 players of 256 items and 256 empty packs", true,
         [] {
             ZT_SAVE_BYTES b;
             b.bytes = fHeader(1000);
             for (int p = 0; p < 1000; ++p)
             {
                 fPlayerHead(b, "P" + std::to_string(p), 256);
                 fPlayerMiddle(b);
                 b.fU32(256);
                 for (int k = 0; k < 256; ++k)
                     b.fI32(k).fU32(0);
             }
             b.fByte('\n');
             return b.bytes;
         }},
    };
    std::printf("%-48s %7s %8s %8s %8s %8s %9s %6s\n", "players.save", "MiB", "result", "wall ms", "user ms",
                "sys ms", "peak MiB", "ratio");
    for (const ZS_SHAPE& shape : shapes)
    {
        SCOPED_TRACE(shape.what);
        const uint64_t size = [&] {
            const std::string bytes = shape.build();
            fPutFile(folder + "players.save", bytes);
            return uint64_t(bytes.size());
        }();
        ASSERT_LE(size, gPlayers::MAX_SAVE_SIZE);

        gPlayers list;
        testing::internal::CaptureStderr();
        const int64_t before = fLiveBytes().load();
        fPeakBytes() = before;
        double user0, system0, user1, system1;
        fCpu(user0, system0);
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = list.fLoad(folder);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        fCpu(user1, system1);
        const double peak = double(fPeakBytes().load() - before);
        const std::string log = testing::internal::GetCapturedStderr();

        std::printf("%-48s %7.1f %8s %8.0f %8.0f %8.0f %9.1f %6.2f\n", shape.what, double(size) / MIB,
                    loaded ? "read" : "refused", ms, user1 - user0, system1 - system0, peak / MIB, peak / double(size));
        EXPECT_EQ(shape.reads, loaded) << log;
        if (!shape.reads)
        {
            // Refused as an unreadable file is: set aside, one line.
            EXPECT_FALSE(std::filesystem::exists(folder + "players.save"));
            EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
            EXPECT_NE(std::string::npos, log.find("could not be read")) << log;
        }
        else
            EXPECT_EQ(1000, list.fGetCount());
        // Memory follows the bytes, not what they claim: the file read whole, and what it
        // holds a few times over. A file of many small records (items, packs) costs more per
        // byte, but the limits per player hold it far below the size limit's figure.
        EXPECT_LT(peak, 5.0 * double(size) + 64.0 * MIB);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(SizeTest, AFileBeyondTheSizeLimitIsSetAsideUnread)
{
    // A list of no players, then bytes up to one past the limit.
    std::string bytes = fHeader(0) + "\n";
    bytes.resize(size_t(gPlayers::MAX_SAVE_SIZE) + 1, '\0');
    fPutFile(folder + "players.save", bytes);
    gPlayers list;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(list.fLoad(folder));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("more than the " + std::to_string(gPlayers::MAX_SAVE_SIZE))) << log;
    EXPECT_FALSE(std::filesystem::exists(folder + "players.save")) << "set aside, as an unreadable file is";
}
