#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>

#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "game/puzzle/gPlayers.h"
#include "game/ZT_SAVE_BYTES.h"
#include "platform/ZT_FILE_CONDITIONS.h"

using namespace game;
using namespace ZT_TEST;

namespace
{
const std::wstring ZOE = L"Zo\u00EB";
const std::string ZOE_UTF8 = "Zo\xC3\xAB";

// Ann: items, a pack of one won level and statistics; Zoë: a heart refilling, nothing else.
std::unique_ptr<GG_PLAYER> fAnn()
{
    auto player = std::make_unique<GG_PLAYER>();
    player->fSetName(L"Ann");
    player->fSetItemCount(ITEM_HEALTH, 3);
    player->fGetHealth().count = 3;
    player->fGetHealth().refillPeriod = 600;
    player->statistic.score = 5;
    player->statistic.maxScore = 9;
    player->statistic.minLevelTime = 12.5f;
    pugi::xml_document document;
    document.load_string("<pack id='0'><level id='0' stars='3' lock='false' best_time='12.5' file='a.xml'/></pack>");
    auto pack = std::make_unique<GG_PACK>();
    pack->fLoadXml(document.first_child());
    player->fAddPack(std::move(pack));
    return player;
}

std::unique_ptr<GG_PLAYER> fZoe()
{
    auto player = std::make_unique<GG_PLAYER>();
    player->fSetName(ZOE);
    GG_HEALTH& health = player->fGetHealth();
    health.refilling = true;
    health.count = 1;
    health.countdown = 30.5;
    health.refillPeriod = 100;
    health.stamps = {1000};
    return player;
}

// The record of each, field by field.
std::string fAnnBytes()
{
    ZT_SAVE_BYTES b;
    b.fStr("Ann").fF32(50).fF32(50).fByte(0).fByte(1).fU32(1).fStr("health").fI32(3);
    b.fByte(0).fI32(3).fF64(0).fI32(600).fU32(0);
    b.fI32(0).fU32(5);
    for (int i = 0; i < 7; ++i)
        b.fU32(0);
    b.fF32(12.5f).fU32(9);
    b.fU32(1).fI32(0).fU32(1);
    b.fI32(0).fByte(0).fI32(0).fI32(3).fF32(12.5f).fStr("a.xml");
    return b.bytes;
}

std::string fZoeBytes()
{
    ZT_SAVE_BYTES b;
    b.fStr(ZOE_UTF8).fF32(50).fF32(50).fByte(0).fByte(1).fU32(0);
    b.fByte(1).fI32(1).fF64(30.5).fI32(100).fU32(1).fI32(1000);
    b.fI32(0);
    for (int i = 0; i < 8; ++i)
        b.fU32(0);
    b.fF32(0).fU32(0);
    b.fU32(0);
    return b.bytes;
}

std::string fHeader(const std::string& currentUtf8, uint32_t count)
{
    ZT_SAVE_BYTES b;
    if (currentUtf8.empty())
        b.fByte(0);
    else
        b.fByte(1).fStr(currentUtf8);
    return b.fU32(count).bytes;
}

struct PlayersTest : ZT_SAVE_FOLDER
{
    void TearDown() override
    {
        ZT_SAVE_FOLDER::TearDown();
        ZOR::fPlatformFailDurableWriteForTests(ZOR::DURABLE_STEP_NONE);
        ZOR::fPlatformFailMovesForTests(false);
    }

    std::string fSaveFile() const { return fGetFile(folder + "players.save"); }
    void fPutSave(const std::string& bytes) const { fPutFile(folder + "players.save", bytes); }
    // The bytes of every file in the folder whose name begins with the prefix, by name.
    std::map<std::string, std::string> fFiles(const std::string& prefix = "") const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) == 0 && entry.is_regular_file())
                files[name] = fGetFile(entry.path().string());
        }
        return files;
    }
};
}

TEST_F(PlayersTest, TheListKeepsNamesUniqueAndTheCurrentPlayerListed)
{
    gPlayers list;
    EXPECT_EQ(nullptr, list.fGetCurrentPlayer());
    GG_PLAYER* ann = fAnn().release();
    ASSERT_TRUE(list.fAddPlayer(ann));
    EXPECT_EQ(ann, list.fGetCurrentPlayer()); // the only player becomes current

    auto again = fAnn();
    EXPECT_FALSE(list.fAddPlayer(again.get())); // refused: the caller keeps it
    EXPECT_FALSE(list.fAddPlayer(nullptr));
    auto lower = std::make_unique<GG_PLAYER>();
    lower->fSetName(L"ann"); // names differ by case: two players
    ASSERT_TRUE(list.fAddPlayer(lower.release()));
    ASSERT_TRUE(list.fAddPlayer(fZoe().release()));
    EXPECT_EQ((std::vector<std::wstring>{L"Ann", L"ann", ZOE}), list.fGetNames());
    EXPECT_EQ(ann, list.fGetCurrentPlayer());

    EXPECT_FALSE(list.fSelectPlayerByName(L"ANN"));
    EXPECT_EQ(ann, list.fGetCurrentPlayer());
    EXPECT_FALSE(list.fSelectPlayer(nullptr));
    EXPECT_TRUE(list.fSelectPlayer(again.get())); // by name: the listed one
    EXPECT_EQ(ann, list.fGetCurrentPlayer());
    EXPECT_TRUE(list.fSelectPlayerByName(ZOE));
    EXPECT_EQ(ZOE, list.fGetCurrentPlayer()->fGetName());

    EXPECT_TRUE(list.fRemovePlayer(ZOE));
    EXPECT_EQ(nullptr, list.fGetCurrentPlayer());
    EXPECT_FALSE(list.fRemovePlayer(ZOE));
    EXPECT_EQ(2, list.fGetCount());
    EXPECT_EQ(nullptr, list.fFindPlayer(ZOE));
}

TEST_F(PlayersTest, TwoPlayersAreWrittenInTheFileLayoutAndReadBackWithTheCurrentOne)
{
    gPlayers list;
    list.fAddPlayer(fAnn().release());
    list.fAddPlayer(fZoe().release());
    list.fSelectPlayerByName(ZOE);
    ASSERT_TRUE(list.fSave(folder));
    const std::string expected = fHeader(ZOE_UTF8, 2) + fAnnBytes() + fZoeBytes() + "\n";
    ASSERT_EQ(expected, fSaveFile());

    gPlayers read;
    ASSERT_TRUE(read.fLoad(folder));
    EXPECT_EQ((std::vector<std::wstring>{L"Ann", ZOE}), read.fGetNames());
    ASSERT_NE(nullptr, read.fGetCurrentPlayer());
    EXPECT_EQ(ZOE, read.fGetCurrentPlayer()->fGetName());
    EXPECT_EQ(3, read.fFindPlayer(L"Ann")->fGetLevel(0, 0)->fGetStars());
    EXPECT_EQ(1u, fFiles().size()); // nothing was set aside or left beside it

    // Written again, the file is the same to the byte.
    ASSERT_TRUE(read.fSave(folder));
    EXPECT_EQ(expected, fSaveFile());
}

TEST_F(PlayersTest, EveryLayoutLoadsWhateverTheSaveVersionAndTheEditionSay)
{
    // Ann has a pack with a purchase lock and a product, and a best score above her score, so
    // that the four layouts differ.
    fGetPlayerShell().inApp = true;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<pack id='1' lock='true' InAppKey='sea.pack'><level id='10' file='s.xml'/></pack>"));
    auto pack = std::make_unique<GG_PACK>();
    ASSERT_TRUE(pack->fLoadXml(document.first_child()));
    auto ann = fAnn();
    ann->fAddPack(std::move(pack));
    gPlayers saved;
    saved.fAddPlayer(ann.release());
    saved.fAddPlayer(fZoe().release());
    saved.fSelectPlayerByName(ZOE);

    const GG_SAVE_LAYOUT layouts[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const int32_t version : {SAVE_VERSION_OLD, SAVE_VERSION_CURRENT})
        for (const bool inApp : {false, true})
            for (const GG_SAVE_LAYOUT& written : layouts)
            {
                SCOPED_TRACE(testing::Message() << "version " << std::hex << version << ", in-app " << inApp
                                                << "; file with best score " << written.maxScore << ", in-app "
                                                << written.inApp);
                fPutSave(saved.fGetSaveBytes(written));
                fGetPlayerShell().saveVersion = version;
                fGetPlayerShell().inApp = inApp;
                gPlayers read;
                ASSERT_TRUE(read.fLoad(folder));
                // Field for field: written again in its own layout, the same bytes.
                EXPECT_EQ(saved.fGetSaveBytes(written), read.fGetSaveBytes(written));
                EXPECT_EQ(ZOE, read.fGetCurrentPlayer()->fGetName());
                // The old layout holds no best score: it takes the score.
                EXPECT_EQ(written.maxScore ? 9u : 5u, read.fFindPlayer(L"Ann")->statistic.maxScore);
                EXPECT_EQ(1u, fFiles().size());
            }
}

TEST_F(PlayersTest, WhoIsCurrentAfterLoading)
{
    const struct
    {
        const char* why;
        std::string file;
        std::vector<std::wstring> names;
        std::wstring current;
    } cases[] = {
        {"none saved: the first player", fHeader("", 2) + fAnnBytes() + fZoeBytes() + "\n", {L"Ann", ZOE}, L"Ann"},
        {"an unknown name: the first player", fHeader("Bob", 2) + fAnnBytes() + fZoeBytes() + "\n", {L"Ann", ZOE},
         L"Ann"},
        {"the second of two equal names is dropped", fHeader("Ann", 3) + fAnnBytes() + fAnnBytes() + fZoeBytes() + "\n",
         {L"Ann", ZOE}, L"Ann"},
        // Compared once converted, as every name is: the nameless record of a damaged file is
        // not chosen by bytes that convert to nothing, so a save of the list reads back the same.
        {"a name that converts to nothing: the first player",
         fHeader("\xa6\x8f\x83\xab", 2) + fAnnBytes() + ZT_SAVE_BYTES().fStr("").bytes +
             fZoeBytes().substr(4 + ZOE_UTF8.size()) + "\n",
         {L"Ann", L""}, L"Ann"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        fPutSave(c.file);
        gPlayers list;
        EXPECT_TRUE(list.fLoad(folder));
        EXPECT_EQ(c.names, list.fGetNames());
        ASSERT_NE(nullptr, list.fGetCurrentPlayer());
        EXPECT_EQ(c.current, list.fGetCurrentPlayer()->fGetName());
    }

    // Saved with no current player: a single 0 byte before the count.
    gPlayers list;
    list.fAddPlayer(fAnn().release());
    list.fAddPlayer(fZoe().release());
    list.fRemovePlayer(L"Ann");
    ASSERT_EQ(nullptr, list.fGetCurrentPlayer());
    ASSERT_TRUE(list.fSave(folder));
    EXPECT_EQ(fHeader("", 1) + fZoeBytes() + "\n", fSaveFile());
}

TEST_F(PlayersTest, ASmallerSaveReplacesTheWholeFile)
{
    gPlayers list;
    list.fAddPlayer(fAnn().release());
    list.fAddPlayer(fZoe().release());
    ASSERT_TRUE(list.fSave(folder));
    list.fRemovePlayer(L"Ann");
    ASSERT_TRUE(list.fSave(folder));
    EXPECT_EQ(fHeader("", 1) + fZoeBytes() + "\n", fSaveFile());
    EXPECT_EQ(1u, fFiles().size());

    // A folder that does not exist yet is made, parents and all.
    ASSERT_TRUE(list.fSave(folder + "deeper/still/"));
    EXPECT_EQ(fSaveFile(), fGetFile(folder + "deeper/still/players.save"));
}

TEST_F(PlayersTest, EveryPrefixAndEveryByteChangeLoadsEveryPlayerOrNoneAndNoDamagedFileIsLost)
{
    gPlayers saved;
    saved.fAddPlayer(fAnn().release());
    saved.fAddPlayer(fZoe().release());
    saved.fSelectPlayerByName(ZOE);
    ASSERT_TRUE(saved.fSave(folder));
    const std::string whole = fSaveFile();

    std::vector<std::pair<std::string, bool>> variants; // bytes, a prefix
    for (size_t cut = 0; cut < whole.size(); ++cut)
        variants.emplace_back(whole.substr(0, cut), true);
    for (size_t at = 0; at < whole.size(); ++at)
        for (const uint8_t value : {uint8_t(0x00), uint8_t(0xFF), uint8_t(uint8_t(whole[at]) ^ 0x55)})
        {
            std::string changed = whole;
            changed[at] = char(value);
            if (changed != whole)
                variants.emplace_back(changed, false);
        }

    std::map<std::string, std::string> kept; // every damaged file set aside so far
    for (const auto& variant : variants)
    {
        const std::string& bytes = variant.first;
        SCOPED_TRACE(testing::Message() << (variant.second ? "prefix of " : "changed byte, size ") << bytes.size());
        fPutSave(bytes);
        gPlayers list;
        auto before = std::make_unique<GG_PLAYER>();
        before->fSetName(L"Kept");
        list.fAddPlayer(before.release());

        testing::internal::CaptureStderr();
        const bool loaded = list.fLoad(folder);
        const std::string log = testing::internal::GetCapturedStderr();
        const auto damaged = fFiles("players.save.damaged-");
        if (loaded)
        {
            // A change the format cannot see (a volume, a score): the saved players, read whole;
            // a value it made out of range is said, one line each, naming the file. A count
            // damaged below the records: every player still, and the file kept aside as it was.
            EXPECT_FALSE(variant.second);
            EXPECT_EQ(3, list.fGetCount());
            EXPECT_EQ(bytes, fSaveFile());
            EXPECT_THAT(log, testing::MatchesRegex("(\\[nonogram\\] " + folder + "players\\.save: player \"[^\n]*\n)*"
                                                   "(\\[nonogram\\] " + folder + "players\\.save: it states [^\n]*; "
                                                   "the file as read is kept as [^\n]*\n)?"));
            for (const auto& file : damaged)
                if (!kept.count(file.first))
                {
                    EXPECT_EQ(bytes, file.second);
                    EXPECT_TRUE(log.find(folder + file.first + "\n") != std::string::npos) << log;
                    kept.insert(file);
                }
            EXPECT_EQ(kept, damaged);
            continue;
        }
        // Not read: the list is the one from before, and the file is kept aside as it was.
        EXPECT_EQ(std::vector<std::wstring>{L"Kept"}, list.fGetNames());
        EXPECT_EQ(L"Kept", list.fGetCurrentPlayer()->fGetName());
        EXPECT_FALSE(std::filesystem::exists(folder + "players.save"));
        ASSERT_EQ(kept.size() + 1, damaged.size());
        for (const auto& file : damaged)
        {
            const auto earlier = kept.find(file.first);
            if (earlier == kept.end())
            {
                EXPECT_EQ(bytes, file.second);
                // One line, with the reason when a reader gave one.
                EXPECT_THAT(log, testing::MatchesRegex("\\[nonogram\\] players\\.save could not be read( \\([^\n]*\\))?; "
                                                       "it is kept as [^\n]*\n"));
                EXPECT_TRUE(log.find(folder + file.first + "\n") != std::string::npos) << log;
                kept.insert(file);
            }
            else
                ASSERT_EQ(earlier->second, file.second) << file.first;
        }
    }
    EXPECT_LT(kept.size(), variants.size());
    EXPECT_EQ(kept, fFiles("players.save.damaged-"));
}

TEST_F(PlayersTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver)
{
    const std::string damaged = fHeader("", 2) + fAnnBytes();
    fPutSave(damaged);
    gPlayers list;
    list.fAddPlayer(fZoe().release());
    ZOR::fPlatformFailMovesForTests(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(list.fLoad(folder));
    EXPECT_FALSE(list.fSave(folder));
    EXPECT_FALSE(list.fSave(folder));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(damaged, fSaveFile());
    EXPECT_EQ(1u, fFiles().size());
    // Said once, with the place.
    EXPECT_EQ("[nonogram] players.save could not be read (2 players of at least 87 bytes each, in the 138 bytes left), "
              "and it could not be moved aside; it is kept where it is, " +
                  folder + "players.save, and the players are not saved over it\n",
              log);

    // Once it can be moved, the next save moves it and writes the list.
    ZOR::fPlatformFailMovesForTests(false);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(list.fSave(folder));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fHeader(ZOE_UTF8, 1) + fZoeBytes() + "\n", fSaveFile());
    const auto aside = fFiles("players.save.damaged-");
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ(damaged, aside.begin()->second);
}

TEST_F(PlayersTest, AFailedSaveLeavesTheFileByteForByte)
{
    gPlayers list;
    list.fAddPlayer(fAnn().release());
    ASSERT_TRUE(list.fSave(folder));
    const std::string before = fSaveFile();
    list.fAddPlayer(fZoe().release());

    // The rename fails, and the disk is full (a file-size limit below the new size).
    ZOR::fPlatformFailDurableWriteForTests(ZOR::DURABLE_STEP_RENAME);
    EXPECT_FALSE(list.fSave(folder));
    ZOR::fPlatformFailDurableWriteForTests(ZOR::DURABLE_STEP_NONE);
    {
        ZT_FILE_SIZE_LIMIT limit(before.size() + 10);
        ASSERT_TRUE(limit.set);
        EXPECT_FALSE(list.fSave(folder));
    }
    EXPECT_EQ(before, fSaveFile());
    EXPECT_EQ(1u, fFiles().size());
    EXPECT_TRUE(list.fSave(folder));
    EXPECT_EQ(fHeader("Ann", 2) + fAnnBytes() + fZoeBytes() + "\n", fSaveFile());
}

TEST_F(PlayersTest, AFileTheUserCannotWriteLoadsAndIsReplacedThroughTheFolder)
{
    gPlayers list;
    list.fAddPlayer(fAnn().release());
    ASSERT_TRUE(list.fSave(folder));
    ASSERT_EQ(0, chmod((folder + "players.save").c_str(), 0444));
    ZT_OBEY_PERMISSIONS obey;
    ASSERT_TRUE(obey.set);

    gPlayers read;
    ASSERT_TRUE(read.fLoad(folder));
    EXPECT_EQ(std::vector<std::wstring>{L"Ann"}, read.fGetNames());
    read.fAddPlayer(fZoe().release());
    ASSERT_TRUE(read.fSave(folder));
    EXPECT_EQ(fHeader("Ann", 2) + fAnnBytes() + fZoeBytes() + "\n", fSaveFile());
}

TEST_F(PlayersTest, NamesInAnyUtf8RoundTrip)
{
    const std::wstring names[] = {L"Zo\u00EB", L"\u5C0F\u660E", L"\U0001F642 Ann", L"e\u0301", L"\u0410\u043D\u044F",
                                  std::wstring(L"a\0b", 3)};
    gPlayers list;
    for (const std::wstring& name : names)
    {
        auto player = std::make_unique<GG_PLAYER>();
        player->fSetName(name);
        ASSERT_TRUE(list.fAddPlayer(player.release()));
    }
    ASSERT_TRUE(list.fSelectPlayerByName(names[2]));
    ASSERT_TRUE(list.fSave(folder));
    gPlayers read;
    ASSERT_TRUE(read.fLoad(folder));
    EXPECT_EQ(std::vector<std::wstring>(std::begin(names), std::end(names)), read.fGetNames());
    EXPECT_EQ(names[2], read.fGetCurrentPlayer()->fGetName());
}

namespace
{
// Where Ann's fields lie in the two-player file fHeader("", 2) + Ann + Zoë + end byte.
struct ZS_ANN_AT
{
    static const size_t name = 5;                                // the length, then "Ann"
    static const size_t sound = name + 4 + 3, music = sound + 4; // floats
    static const size_t items = music + 4 + 1 + 1;               // the count, then "health"
    static const size_t health = items + 4 + 4 + 6;              // its count
    static const size_t hearts = health + 4;                     // refilling, count, countdown
    static const size_t heartCount = hearts + 1, countdown = hearts + 5, period = hearts + 13,
                        stamps = hearts + 17;
    static const size_t score = hearts + 25, minTime = hearts + 57, maxScore = hearts + 61;
    static const size_t packs = hearts + 65; // the count, then pack 0's id and level count
    static const size_t levels = packs + 8;
    static const size_t number = packs + 12, levelId = packs + 17, stars = packs + 21, bestTime = packs + 25,
                        file = packs + 29;
};

std::string fRecordOf(const GG_PLAYER& player)
{
    ZOR::ZC_BINARY_STREAM stream;
    stream.fOpenBuffer();
    player.fSaveBinary(&stream, fGetWriteLayout());
    return stream.fGetBytes();
}

void fSetF32(std::string& bytes, size_t at, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    fSetLe32(bytes, at, bits);
}

void fSetF64(std::string& bytes, size_t at, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    fSetLe32(bytes, at, uint32_t(bits));
    fSetLe32(bytes, at + 4, uint32_t(bits >> 32));
}
}

TEST_F(PlayersTest, ImpossibleCountsAndLengthsFailWithoutReadingPastTheData)
{
    using AT = ZS_ANN_AT;
    const std::string whole = fHeader("", 2) + fAnnBytes() + fZoeBytes() + "\n";
    ASSERT_EQ(std::string("a.xml"), whole.substr(AT::file + 4, 5));
    const struct
    {
        const char* why;
        size_t at;
        uint32_t value;
        const char* reason; // in the log line, when the count passes a limit before the bytes
    } cases[] = {
        {"player count", AT::name - 4, 0xFFFFFFF0u, "4294967280 players, more than the 1000 there can be"},
        {"name length", AT::name, 0xFFFFFFF0u, "a string of 4294967280 bytes in a player's name, more than the 4096"},
        {"item count", AT::items, 0xFFFFFFF0u, "4294967280 items of one player, more than the 256"},
        {"stamp count", AT::stamps, 0xFFFFFFF0u, nullptr},
        {"pack count", AT::packs, 0xFFFFFFF0u, "4294967280 packs of one player, more than the 256"},
        {"level count", AT::levels, 0xFFFFFFF0u, nullptr},
        {"level file length", AT::file, 0xFFFFFFF0u, nullptr},
        // Within every limit, but more than the bytes that follow could hold.
        {"player count within the limit", AT::name - 4, 1000, "1000 players of at least 87 bytes each, in the"},
        {"stamp count within the limit", AT::stamps, 1000, "1000 heart stamps of one player of at least 4 bytes"},
        {"level count within the limit", AT::levels, 4096, "4096 levels in one pack of at least 21 bytes each"},
        // Counts no real save comes near, though the bytes could hold them.
        {"items beyond the limit", AT::items, 257, "257 items of one player, more than the 256 there can be"},
        {"packs beyond the limit", AT::packs, 257, "257 packs of one player, more than the 256 there can be"},
        {"levels beyond the limit", AT::levels, 4097, "4097 levels in one pack, more than the 4096 there can be"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::string bytes = whole;
        fSetLe32(bytes, c.at, c.value);
        fPutSave(bytes);
        gPlayers list;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(list.fLoad(folder));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(0, list.fGetCount());
        // Refused as any unreadable file is: one line, the file set aside whole.
        EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
        if (c.reason)
        {
            EXPECT_NE(std::string::npos, log.find(c.reason)) << log;
        }
        const auto aside = fFiles("players.save.damaged-");
        ASSERT_EQ(1u, aside.size());
        EXPECT_EQ(bytes, aside.begin()->second);
        std::filesystem::remove(folder + aside.begin()->first);
    }
}

TEST_F(PlayersTest, NumbersOutOfRangeLoadEveryPlayerWithSaneValuesAndALineEach)
{
    using AT = ZS_ANN_AT;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::string whole = fHeader("", 2) + fAnnBytes() + fZoeBytes() + "\n";
    const struct
    {
        const char* why;
        std::function<void(std::string&)> damage;
        std::function<bool(const GG_PLAYER&)> sane; // Ann, as read
        const char* said;                          // what her log line says
    } cases[] = {
        {"a NaN sound volume: the default", [&](std::string& b) { fSetF32(b, AT::sound, nan); },
         [](const GG_PLAYER& p) { return p.fGetSoundVolume() == 50.0f; }, "the sound volume nan is not a number: 50"},
        {"an infinite music volume: the default", [&](std::string& b) { fSetF32(b, AT::music, -inf); },
         [](const GG_PLAYER& p) { return p.fGetMusicVolume() == 50.0f; }, "the music volume -inf lies beyond 0 to 100: 50"},
        {"a volume above the slider: its top", [&](std::string& b) { fSetF32(b, AT::sound, 1e30f); },
         [](const GG_PLAYER& p) { return p.fGetSoundVolume() == 100.0f; }, "the sound volume 1e+30 lies beyond 0 to 100: 100"},
        {"a negative item count: left out", [&](std::string& b) { fSetLe32(b, AT::health, uint32_t(-3)); },
         [](const GG_PLAYER& p) { return p.fGetItemCount(ITEM_HEALTH) == 0; }, "the count of \"health\" -3 is below 0"},
        {"an item count near the int's end: a million", [&](std::string& b) { fSetLe32(b, AT::health, INT32_MAX); },
         [](const GG_PLAYER& p) { return p.fGetItemCount(ITEM_HEALTH) == 1000000; },
         "the count of \"health\" 2147483647 lies beyond 0 to 1000000"},
        {"a negative heart count: none", [&](std::string& b) { fSetLe32(b, AT::heartCount, uint32_t(INT32_MIN)); },
         [](const GG_PLAYER& p) { return p.fGetHealth().count == 0; }, "the heart count -2147483648"},
        {"a NaN countdown: none", [&](std::string& b) { fSetF64(b, AT::countdown, std::nan("")); },
         [](const GG_PLAYER& p) { return p.fGetHealth().countdown == 0.0; }, "the heart countdown nan is not a number: 0"},
        {"a negative countdown: none", [&](std::string& b) { fSetF64(b, AT::countdown, -5.0); },
         [](const GG_PLAYER& p) { return p.fGetHealth().countdown == 0.0; }, "the heart countdown -5 lies beyond"},
        {"a countdown of 10^300 s: the longest wait", [&](std::string& b) { fSetF64(b, AT::countdown, 1e300); },
         [](const GG_PLAYER& p) { return p.fGetHealth().countdown == MAX_SECONDS; }, "the heart countdown 1e+300"},
        {"a negative refill period: none", [&](std::string& b) { fSetLe32(b, AT::period, uint32_t(-600)); },
         [](const GG_PLAYER& p) { return p.fGetHealth().refillPeriod == 0; }, "the heart refill period -600"},
        {"a score beyond 10^9: 10^9", [&](std::string& b) { fSetLe32(b, AT::score, 0xFFFFFFFFu); },
         [](const GG_PLAYER& p) { return p.statistic.score == 1000000000u; }, "the score 4294967295 lies beyond 0 to 1000000000"},
        {"a best score beyond 10^9: 10^9", [&](std::string& b) { fSetLe32(b, AT::maxScore, 0x80000000u); },
         [](const GG_PLAYER& p) { return p.statistic.maxScore == 1000000000u; }, "the max_score 2147483648"},
        {"a NaN fastest time: none", [&](std::string& b) { fSetF32(b, AT::minTime, nan); },
         [](const GG_PLAYER& p) { return p.statistic.minLevelTime == 0.0f; }, "the min_level_time nan is not a number: 0"},
        {"a NaN best time of level 1: none", [&](std::string& b) { fSetF32(b, AT::bestTime, nan); },
         [](const GG_PLAYER& p) { return p.fGetLevel(0, 0)->fGetBestTime() == 0.0f; },
         "player \"Ann\", pack 0: the best time of level 0 nan is not a number: 0"},
        {"a negative best time: none", [&](std::string& b) { fSetF32(b, AT::bestTime, -12.5f); },
         [](const GG_PLAYER& p) { return p.fGetLevel(0, 0)->fGetBestTime() == 0.0f; }, "best time of level 0 -12.5"},
        {"an infinite best time: none", [&](std::string& b) { fSetF32(b, AT::bestTime, inf); },
         [](const GG_PLAYER& p) { return p.fGetLevel(0, 0)->fGetBestTime() == 0.0f; }, "best time of level 0 inf"},
        {"stars beyond three: three", [&](std::string& b) { fSetLe32(b, AT::stars, 1000); },
         [](const GG_PLAYER& p) { return p.fGetLevel(0, 0)->fGetStars() == 3; }, "the stars of level 0 1000 lies beyond 0 to 3"},
        {"a level number no pack reaches: its place", [&](std::string& b) { fSetLe32(b, AT::number, INT32_MAX); },
         [](const GG_PLAYER& p) { return p.fGetLevel(0, 0)->fGetNumber() == 0; }, "the number of level 0 2147483647"},
        {"a level id at the int's end: no id", [&](std::string& b) { fSetLe32(b, AT::levelId, INT32_MAX); },
         [](const GG_PLAYER& p) { return p.fGetLevel(0, 0) == nullptr && p.fGetPackAt(0)->fGetLevelAt(0)->fGetId() == -1; },
         "the level id 2147483647 lies beyond -1 to 1000000: -1 is used"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::string bytes = whole;
        c.damage(bytes);
        fPutSave(bytes);
        gPlayers list;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(list.fLoad(folder));
        const std::string log = testing::internal::GetCapturedStderr();
        // Every player, everything else as saved.
        EXPECT_EQ((std::vector<std::wstring>{L"Ann", ZOE}), list.fGetNames());
        const GG_PLAYER* ann = list.fFindPlayer(L"Ann");
        EXPECT_TRUE(c.sane(*ann));
        EXPECT_EQ(fZoeBytes(), fRecordOf(*list.fFindPlayer(ZOE)));
        // One line, naming the file, the player and the value as read.
        const std::string where = "[nonogram] " + folder + "players.save: player \"Ann\"";
        EXPECT_EQ(where, log.substr(0, where.size()));
        EXPECT_NE(std::string::npos, log.find(c.said)) << log;
        EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
        // The file is not set aside: nothing in it was lost.
        EXPECT_TRUE(fFiles("players.save.damaged-").empty());
    }
}

// A damaged count or bytes after the end byte: every player that can be read is kept, the file
// is kept aside as it was before anything is saved over it, and one line says so.
TEST_F(PlayersTest, ADamagedCountOrBytesAfterTheEndLoseNoPlayer)
{
    auto mira = std::make_unique<GG_PLAYER>();
    mira->fSetName(L"Mira Lotte"); // a name of 10 bytes: its record begins with an end byte
    const std::string miraBytes = fRecordOf(*mira);
    const std::string three = fAnnBytes() + fZoeBytes() + fRecordOf(*fAnn()).replace(4, 3, "Bob");
    const std::vector<std::wstring> annZoeBob = {L"Ann", ZOE, L"Bob"};
    const std::string oldTail = three.substr(fAnnBytes().size() + fZoeBytes().size() + 1) + "\n";
    const struct
    {
        const char* why;
        std::string file;
        std::vector<std::wstring> names;
        std::string line; // what the log line says before where the file went
    } cases[] = {
        {"three players, the count turned to 2 by one bit", fHeader("", 2) + three + "\n", annZoeBob,
         "it states 2 players, but 3 lie before its end byte: all are read"},
        {"one player, the count turned to 0", fHeader("", 0) + fAnnBytes() + "\n", {L"Ann"},
         "it states 0 players, but 1 lie before its end byte: all are read"},
        {"the count ends the list where the next record begins with an end byte",
         fHeader("", 1) + fAnnBytes() + miraBytes + "\n", {L"Ann", L"Mira Lotte"},
         "it states 1 players, but 2 lie before its end byte: all are read"},
        {"a good save with bytes appended", fHeader("", 2) + fAnnBytes() + fZoeBytes() + "\n" + "appended",
         {L"Ann", ZOE}, "8 bytes follow the end byte of its 2 players: the players are read, the bytes after them are not"},
        {"two players written over three by a writer that did not cut the file",
         fHeader("", 2) + fAnnBytes() + fZoeBytes() + "\n" + oldTail, {L"Ann", ZOE},
         std::to_string(oldTail.size()) + " bytes follow the end byte of its 2 players: the players are read, the bytes "
                                          "after them are not"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        fPutSave(c.file);
        gPlayers list;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(list.fLoad(folder));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.names, list.fGetNames());
        auto aside = fFiles("players.save.damaged-");
        ASSERT_EQ(1u, aside.size());
        EXPECT_EQ(c.file, aside.begin()->second);
        const std::string where = "; the file as read is kept as " + folder + aside.begin()->first + "\n";
        EXPECT_EQ("[nonogram] " + folder + "players.save: " + c.line + where, log);

        // The next save holds every player and one more; the copy stays the damaged file, byte
        // for byte.
        auto added = std::make_unique<GG_PLAYER>();
        added->fSetName(L"New");
        ASSERT_TRUE(list.fAddPlayer(added.get()));
        added.release();
        ASSERT_TRUE(list.fSave(folder));
        EXPECT_EQ(aside, fFiles("players.save.damaged-"));
        gPlayers again;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(again.fLoad(folder));
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(list.fGetNames(), again.fGetNames());
    }

    // No copy can be made: the damaged file is the only one, and no save goes over it until it
    // can be moved aside whole.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string damaged = fHeader("", 2) + three + "\n";
    fPutSave(damaged);
    ZOR::fPlatformFailMovesForTests(true);
    gPlayers list;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(list.fLoad(folder));
    EXPECT_FALSE(list.fSave(folder));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(annZoeBob, list.fGetNames());
    EXPECT_NE(std::string::npos, log.find("the file could not be kept aside, and the players are not saved over it"))
        << log;
    EXPECT_EQ(damaged, fSaveFile());
    EXPECT_EQ(1u, fFiles().size());
    ZOR::fPlatformFailMovesForTests(false);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(list.fSave(folder));
    log = testing::internal::GetCapturedStderr();
    const auto aside = fFiles("players.save.damaged-");
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ(damaged, aside.begin()->second);
    EXPECT_EQ("[nonogram] players.save is damaged; it is kept as " + folder + aside.begin()->first + "\n", log);
}

// A link in players.save's place is not followed: what it points at is copied aside as a file
// of its own (a renamed link would hold nothing), and the next save puts a file in its place;
// the file the link led to is never written.
TEST_F(PlayersTest, ALinkInPlaceOfTheSaveIsCopiedAsideNotFollowed)
{
    const std::string target = folder + "elsewhere.save";
    const std::string saved = fHeader("", 1) + fAnnBytes() + "\n";
    const struct
    {
        const char* why;
        std::function<void()> make; // what the link points at
        bool copied;
    } cases[] = {
        {"a save", [&] { fPutFile(target, saved); }, true},
        {"a damaged save", [&] { fPutFile(target, saved.substr(0, 20)); }, true},
        {"nothing", [] {}, false},
        {"a named pipe", [&] { ASSERT_EQ(0, mkfifo(target.c_str(), 0600)); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        c.make();
        std::filesystem::create_symlink("elsewhere.save", folder + "players.save");
        gPlayers list;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(list.fLoad(folder));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(0, list.fGetCount());
        EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
        EXPECT_NE(std::string::npos, log.find("players.save is a symbolic link, which is not followed")) << log;
        std::string asideName;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind("players.save.damaged-", 0) == 0)
                asideName = entry.path().string();
        ASSERT_FALSE(asideName.empty());
        if (c.copied)
        {
            // A file of its own, holding the bytes; the link stays until the save replaces it.
            EXPECT_FALSE(std::filesystem::is_symlink(asideName));
            EXPECT_EQ(fGetFile(target), fGetFile(asideName));
            EXPECT_TRUE(std::filesystem::is_symlink(folder + "players.save"));
        }
        else
        {
            // Nothing to copy: the link itself is kept aside, as it was.
            EXPECT_TRUE(std::filesystem::is_symlink(asideName));
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder + "players.save")));
        }
        const std::string before = c.copied ? fGetFile(target) : std::string();
        list.fAddPlayer(fZoe().release());
        ASSERT_TRUE(list.fSave(folder));
        EXPECT_FALSE(std::filesystem::is_symlink(folder + "players.save"));
        EXPECT_EQ(fHeader(ZOE_UTF8, 1) + fZoeBytes() + "\n", fSaveFile());
        if (c.copied)
        {
            EXPECT_EQ(before, fGetFile(target)) << "the file the link led to is never written";
        }
    }
}

TEST_F(PlayersTest, TwoNamesEqualAsTextKeepBothPlayersBytesAside)
{
    // "Ann" and "Ann" followed by a stray byte that converts to nothing: one name as text.
    auto twin = fAnn();
    twin->statistic.score = 777;
    const std::string twinBytes = ZT_SAVE_BYTES().fStr("Ann\xFF").bytes + fRecordOf(*twin).substr(4 + 3);
    const std::string file = fHeader("", 2) + fAnnBytes() + twinBytes + "\n";
    fPutSave(file);

    gPlayers list;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(list.fLoad(folder));
    std::string log = testing::internal::GetCapturedStderr();
    // The first is kept; the second is named in one line, with where the file as read went.
    EXPECT_EQ(std::vector<std::wstring>{L"Ann"}, list.fGetNames());
    EXPECT_EQ(5u, list.fFindPlayer(L"Ann")->statistic.score);
    auto aside = fFiles("players.save.damaged-");
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ(file, aside.begin()->second);
    EXPECT_EQ("[nonogram] " + folder + "players.save: the player \"Ann\" of record 2 has the name of an earlier player "
                                       "once read as text: it is left out of the list; the file as read is kept as " +
                  folder + aside.begin()->first + "\n",
              log);
    // The next save holds one player; the copy still holds both.
    ASSERT_TRUE(list.fSave(folder));
    EXPECT_EQ(fHeader("Ann", 1) + fAnnBytes() + "\n", fSaveFile());
    EXPECT_EQ(aside, fFiles("players.save.damaged-"));

    // When no copy can be made, the file itself is the copy: no save replaces it until it
    // can be moved aside whole.
    std::filesystem::remove(folder + aside.begin()->first);
    fPutSave(file);
    ZOR::fPlatformFailMovesForTests(true);
    gPlayers blocked;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(blocked.fLoad(folder));
    EXPECT_FALSE(blocked.fSave(folder));
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("the file could not be kept aside, and the players are not saved over it")) << log;
    EXPECT_EQ(file, fSaveFile());
    EXPECT_EQ(1u, fFiles().size()) << "no staging file is left behind";
    ZOR::fPlatformFailMovesForTests(false);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(blocked.fSave(folder));
    log = testing::internal::GetCapturedStderr();
    aside = fFiles("players.save.damaged-");
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ(file, aside.begin()->second);
    EXPECT_EQ("[nonogram] players.save holds a player left out of the list; it is kept as " + folder +
                  aside.begin()->first + "\n",
              log);
    EXPECT_EQ(fHeader("Ann", 1) + fAnnBytes() + "\n", fSaveFile());
}

// A name is written to the log as data: one that holds a newline and a line of the game's own,
// or an escape sequence, stays inside the one line that names it.
TEST_F(PlayersTest, ANameFromTheFileCannotForgeALogLine)
{
    const std::string name = "Eve\n[nonogram] forged\x1b[2J";
    auto eve = std::make_unique<GG_PLAYER>();
    eve->fSetName(pugi::as_wide(name));
    const std::string record = fRecordOf(*eve);
    // The same name with a stray byte that converts to nothing: refused, and named in the log.
    const std::string twin = ZT_SAVE_BYTES().fStr(name + "\xFF").bytes + record.substr(4 + name.size());
    fPutSave(fHeader("", 2) + record + twin + "\n");
    gPlayers list;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(list.fLoad(folder));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
    EXPECT_EQ(std::string::npos, log.find('\x1b')) << log;
    EXPECT_NE(std::string::npos, log.find("the player \"Eve\\n[nonogram] forged\\x1b[2J\" of record 2")) << log;
}

TEST_F(PlayersTest, NothingToReadGivesAnEmptyList)
{
    gPlayers list;
    EXPECT_FALSE(list.fLoad(folder));
    EXPECT_EQ(0, list.fGetCount());
    EXPECT_FALSE(list.fLoad("no/such/folder/"));

    // A folder in the file's place can be neither read nor replaced.
    std::filesystem::create_directories(folder + "players.save");
    EXPECT_FALSE(list.fLoad(folder));
    EXPECT_EQ(0, list.fGetCount());
    list.fAddPlayer(fAnn().release());
    EXPECT_FALSE(list.fSave(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "players.save"));
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(folder), {}));

    // A save folder that cannot be made: a file lies in its way.
    fPutFile(folder + "blocked", "x");
    EXPECT_FALSE(list.fSave(folder + "blocked/saves/"));
}
