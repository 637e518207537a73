/*
 * Tests both ways a gPlayer is stored: as an XML element with attributes and a playeritems child,
 * and as a binary record read and written through ZC_BINARY_STREAM. The helpers in the anonymous
 * namespaces take a comparable snapshot of a player, write records to a file and read them back,
 * and build records byte by byte so that tests can feed in damaged or out-of-range input. The
 * fixture loads two players from players.xml in the test data directory, and the other tests build
 * their players in code. The tests check the exact byte image, round trips, truncated and
 * oversized input, and how out-of-range numbers are clamped or refused and reported, as stream
 * notes for the binary form and as stderr lines for XML.
 */
#include <gtest/gtest.h>

#include "engine/files/ZC_BINARY_STREAM.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "framework/gPlayer.h"
#include "support/ZT_TEST_ENV.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

using namespace ZOR;
using namespace ZT_TEST;
using namespace std::string_literals;

namespace
{
// Everything a profile holds, for comparing two of them in one expectation.
struct ZS_PROFILE
{
    std::wstring name;
    float sound;
    float music;
    bool tutorial;
    bool cursor;
    // Holds only nonzero counts, because fSnapshot skips zeros.
    std::map<std::string, int> items;

    bool operator==(const ZS_PROFILE& o) const
    {
        // Floats are compared exactly, so a round trip must give back bit-equal volumes.
        return name == o.name && sound == o.sound && music == o.music && tutorial == o.tutorial &&
               cursor == o.cursor && items == o.items;
    }
};

// The item names the game uses, plus one the fixture does not hold.
const char* const ITEM_NAMES[] = {"start_hint", "refill_hint", "health", "refill_health", "errors",
                                  "second_chance", "skipped"};

// Reads everything through public getters. Only names in ITEM_NAMES are looked up, so items under
// other names cannot be seen here. A zero count is dropped, so an absent item and a zero count
// compare equal.
ZS_PROFILE fSnapshot(const gPlayer& player)
{
    ZS_PROFILE profile{player.fGetName(), player.fGetSoundVolume(), player.fGetMusicVolume(),
                       player.fGetPassedTutorial(), player.fGetGameCursor(), {}};
    for (const char* item : ITEM_NAMES)
        if (int count = player.fGetItemCount(item))
            profile.items[item] = count;
    return profile;
}

std::string fSaveRecords(const std::vector<const gPlayer*>& players)
{
    const std::string path = "records.bin";
    // Removing the file first means an earlier test's file cannot be read back by mistake.
    std::remove(path.c_str());
    {
        ZC_BINARY_STREAM stream;
        EXPECT_TRUE(stream.fOpen(path.c_str()));
        for (const gPlayer* player : players)
            EXPECT_TRUE(player->fSaveBinary(&stream));
    }
    return fGetFile(path);
}

// Loads a record from the bytes into the player; the answer of fLoadBinary.
bool fLoadRecord(const std::string& bytes, gPlayer& player)
{
    // Each call overwrites the same file name.
    const std::string path = "record_in.bin";
    fPutFile(path, bytes);
    ZC_BINARY_STREAM stream;
    EXPECT_TRUE(stream.fOpen(path.c_str()));
    return player.fLoadBinary(&stream);
}

struct PlayerFixture : ::testing::Test
{
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any body runs against an empty fixture.
        ASSERT_TRUE(document.load_file((fDataDir() + "/framework/players.xml").c_str()));
        for (pugi::xml_node element : document.child("players").children("player"))
            players.push_back(std::make_unique<gPlayer>(element));
        // The tests index players[0] and players[1], so the data file must hold exactly two player
        // elements.
        ASSERT_EQ(2u, players.size());
    }

    pugi::xml_document document;
    std::vector<std::unique_ptr<gPlayer>> players;
};

// Builds a four-byte field with fSetLe32 at offset 0. The hand-built records use it for lengths,
// counts and float bits.
std::string fLe32(uint32_t value)
{
    std::string bytes(4, '\0');
    fSetLe32(bytes, 0, value);
    return bytes;
}
}

// The first player sets every attribute, while the second sets none, so its volumes read as 0 and
// its flags as false.
TEST_F(PlayerFixture, XmlFormReadsEveryFieldAndAbsentAttributesAsZero)
{
    const ZS_PROFILE full{L"Zo\u00EB \u00D8rsted", 12.5f, 80.0f, true, false,
                          {{"refill_hint", 2}, {"health", 3}, {"second_chance", 1}}};
    EXPECT_TRUE(full == fSnapshot(*players[0]));
    // Each accented letter becomes two bytes in the UTF-8 name.
    EXPECT_EQ("Zo\xC3\xAB \xC3\x98rsted", players[0]->fGetNameUtf8());

    const ZS_PROFILE bare{L"Bo", 0.0f, 0.0f, false, false, {}};
    EXPECT_TRUE(bare == fSnapshot(*players[1]));
}

TEST_F(PlayerFixture, BothFormsRoundTripTwoPlayers)
{
    // Binary: two records one after the other, read back in order.
    const std::string bytes = fSaveRecords({players[0].get(), players[1].get()});
    fPutFile("both.bin", bytes);
    ZC_BINARY_STREAM stream;
    ASSERT_TRUE(stream.fOpen("both.bin"));
    for (const auto& original : players)
    {
        gPlayer copy;
        ASSERT_TRUE(copy.fLoadBinary(&stream));
        EXPECT_TRUE(fSnapshot(*original) == fSnapshot(copy));
    }
    gPlayer beyond(L"untouched");
    // A third load past the two records fails and leaves the existing name in place.
    EXPECT_FALSE(beyond.fLoadBinary(&stream));
    EXPECT_EQ(L"untouched", beyond.fGetName());

    // XML: written into a fresh document, printed, parsed again.
    pugi::xml_document written;
    pugi::xml_node root = written.append_child("players");
    for (const auto& player : players)
        player->fSaveXml(root.append_child("player"));
    std::ostringstream text;
    written.save(text);
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_string(text.str().c_str()));
    size_t index = 0;
    for (pugi::xml_node element : reread.child("players").children("player"))
        EXPECT_TRUE(fSnapshot(*players[index++]) == fSnapshot(gPlayer(element)));
    EXPECT_EQ(2u, index);
}

// The expected list shows what a new player starts with: sound volume 50, passed_tutorial false
// and game_cursor true. Items are written sorted by name, so health comes before refill_hint even
// though it was set second.
TEST(Player, XmlFormWritesAttributesInOrderAndItemsByName)
{
    gPlayer player(L"Anna");
    player.fSetMusicVolume(12.25f);
    player.fSetItemCount("refill_hint", 2);
    player.fSetItemCount("health", 5);
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("player");
    player.fSaveXml(element);

    std::vector<std::pair<std::string, std::string>> attributes;
    for (pugi::xml_attribute attribute : element.attributes())
        attributes.emplace_back(attribute.name(), attribute.value());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "Anna"}, {"sound_volume", "50"}, {"music_volume", "12.25"},
        {"passed_tutorial", "false"}, {"game_cursor", "true"}};
    EXPECT_EQ(expected, attributes);

    std::vector<std::string> items;
    for (pugi::xml_node item : element.child("playeritems").children())
        items.push_back(std::string(item.attribute("name").value()) + "=" + item.attribute("count").value());
    EXPECT_EQ((std::vector<std::string>{"health=5", "refill_hint=2"}), items);
}

TEST(Player, BinaryRecordHasTheExactByteImage)
{
    const std::string fifty = "\x00\x00\x48\x42"s;
    const std::string twelveAndHalf = "\x00\x00\x48\x41"s;

    gPlayer fresh(L"Anna");
    const std::string freshImage = fLe32(4) + "Anna" + fifty + fifty + '\x00' + '\x01' + fLe32(0);
    // The 22 bytes are 4 for the length, 4 for the name, 4 for each volume, 1 for each flag and 4
    // for the item count.
    EXPECT_EQ(22u, freshImage.size());
    EXPECT_EQ(freshImage, fSaveRecords({&fresh}));

    // The name's length counts UTF-8 bytes; items go in byte order, "health" first.
    gPlayer known(L"Zo\u00EB");
    known.fSetSoundVolume(12.5f);
    known.fSetPassedTutorial(true);
    known.fSetGameCursor(false);
    known.fSetItemCount("refill_hint", 2);
    known.fSetItemCount("health", 5);
    // Each item is written as a length, the name bytes and a count: 6 and "health" with 5, then 11
    // and "refill_hint" with 2.
    const std::string knownImage = fLe32(4) + "Zo\xC3\xAB" + twelveAndHalf + fifty + '\x01' + '\x00' + fLe32(2) +
                                   fLe32(6) + "health" + fLe32(5) + fLe32(11) + "refill_hint" + fLe32(2);
    EXPECT_EQ(knownImage, fSaveRecords({&known}));
}

// Loading merges items: a count named in the record replaces the one held, an item it does not
// name stays as it was, and the name is replaced.
TEST(Player, LoadingARecordKeepsItemsItDoesNotName)
{
    gPlayer saved(L"Anna");
    saved.fSetItemCount("health", 5);
    const std::string bytes = fSaveRecords({&saved});

    gPlayer player(L"Old");
    player.fSetItemCount("health", 1);
    player.fSetItemCount("errors", 2);
    ASSERT_TRUE(fLoadRecord(bytes, player));
    EXPECT_EQ(L"Anna", player.fGetName());
    EXPECT_EQ(5, player.fGetItemCount("health"));
    EXPECT_EQ(2, player.fGetItemCount("errors"));
}

TEST_F(PlayerFixture, ARecordCutAnywhereFailsAndChangesNothing)
{
    const std::string bytes = fSaveRecords({players[0].get()});
    // Every prefix is tried, from the empty file (cut 0) up to one byte short. Each load must fail
    // and leave the snapshot equal, so a partial read may not change the player.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
    {
        gPlayer player(L"Keep");
        player.fSetItemCount("errors", 1);
        const ZS_PROFILE before = fSnapshot(player);
        EXPECT_FALSE(fLoadRecord(bytes.substr(0, cut), player)) << "cut at " << cut;
        EXPECT_TRUE(before == fSnapshot(player)) << "cut at " << cut;
    }
}

TEST(Player, ADamagedItemCountFailsAtOnce)
{
    gPlayer saved(L"Anna");
    std::string bytes = fSaveRecords({&saved});
    // A fresh player has no items, so the last four bytes are its item count of 0. They are
    // replaced by 0xFFFFFFFF.
    fSetLe32(bytes, bytes.size() - 4, 0xFFFFFFFFu);

    gPlayer player;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fLoadRecord(bytes, player));
    // The one-second bound checks that the huge count is refused rather than read item by item.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(L"", player.fGetName());
}

TEST(Player, ItemCountsByName)
{
    gPlayer player;
    player.fSetItemCount("health", 5);
    // A negative count is not stored, so health stays 5.
    player.fSetItemCount("health", -1); // ignored
    player.fSetItemCount("start_hint", 3);
    player.fSetItemCount("start_hint", 0);
    const std::pair<const char*, int> cases[] = {
        {"health", 5}, {"start_hint", 0}, {"errors", 0}, {"Health", 0}, {"", 0}};
    for (const auto& [item, count] : cases)
        EXPECT_EQ(count, player.fGetItemCount(item)) << item;
}

namespace
{
std::string fF32(float value)
{
    uint32_t bits;
    // memcpy copies the float's bit pattern without breaking aliasing rules, so NaN and the
    // infinities reach the record unchanged.
    std::memcpy(&bits, &value, 4);
    return fLe32(bits);
}

// A record of "Anna" with these volumes and one item of that count.
std::string fRecordWith(float sound, float music, int32_t health)
{
    // Same layout as the fresh image, with one item. The cast to uint32_t keeps the bits of a
    // negative count.
    return fLe32(4) + "Anna" + fF32(sound) + fF32(music) + '\x00' + '\x01' + fLe32(1) + fLe32(6) + "health" +
           fLe32(uint32_t(health));
}
}

// Every load here succeeds. A volume that is not a number, or is infinite, becomes 50, and a
// finite volume outside 0 to 100 is clamped, so 1e30 gives 100 and -5 gives 0. A negative count
// drops the item, and a count above 1000000 is clamped to it.
TEST(Player, NumbersOutOfRangeInARecordAreClampedOrRefusedWithANote)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct
    {
        float sound, music;
        int32_t health;
        float soundRead, musicRead;
        int healthRead;
        const char* note; // empty: none
    } cases[] = {
        {75.5f, 0.0f, 3, 75.5f, 0.0f, 3, ""},
        {nan, 50.0f, 3, 50.0f, 50.0f, 3, "records.bin: player \"Anna\": the sound volume nan is not a number: 50 is used"},
        {50.0f, inf, 3, 50.0f, 50.0f, 3, "the music volume inf lies beyond 0 to 100: 50 is used"},
        {-inf, 50.0f, 3, 50.0f, 50.0f, 3, "the sound volume -inf lies beyond 0 to 100: 50 is used"},
        {1e30f, 50.0f, 3, 100.0f, 50.0f, 3, "the sound volume 1e+30 lies beyond 0 to 100: 100 is used"},
        {50.0f, -5.0f, 3, 50.0f, 0.0f, 3, "the music volume -5 lies beyond 0 to 100: 0 is used"},
        {50.0f, 50.0f, -1, 50.0f, 50.0f, 0, "the count of \"health\" -1 is below 0: it is left out"},
        {50.0f, 50.0f, INT32_MAX, 50.0f, 50.0f, 1000000,
         "the count of \"health\" 2147483647 lies beyond 0 to 1000000: 1000000 is used"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.note);
        fPutFile("records.bin", fRecordWith(c.sound, c.music, c.health));
        ZC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpenRead("records.bin"));
        gPlayer player;
        ASSERT_TRUE(player.fLoadBinary(&stream));
        EXPECT_EQ(c.soundRead, player.fGetSoundVolume());
        EXPECT_EQ(c.musicRead, player.fGetMusicVolume());
        EXPECT_EQ(c.healthRead, player.fGetItemCount("health"));
        // Expects exactly one note when a case names one, and none otherwise.
        ASSERT_EQ(*c.note ? 1u : 0u, stream.fGetNotes().size());
        if (*c.note)
        {
            // Checked as a substring, so only the first case has to spell out the file and player
            // prefix.
            EXPECT_NE(std::string::npos, stream.fGetNotes()[0].find(c.note)) << stream.fGetNotes()[0];
        }
    }
}

TEST(Player, AnItemListBeyondItsLimitDoesNotRead)
{
    // 257 items, all there: more than a player can hold, refused before a single one is made.
    std::string record = fLe32(4) + "Anna" + fF32(50) + fF32(50) + '\x00' + '\x01' + fLe32(257);
    // Each name is three bytes: "i" followed by the hundreds and tens digits of i. Every item is
    // complete, so the failure can only come from the count of 257.
    for (int i = 0; i < 257; ++i)
        record += fLe32(3) + "i" + char('0' + i / 100) + char('0' + i / 10 % 10) + fLe32(1);
    fPutFile("records.bin", record);
    ZC_BINARY_STREAM stream;
    ASSERT_TRUE(stream.fOpenRead("records.bin"));
    gPlayer player(L"untouched");
    EXPECT_FALSE(player.fLoadBinary(&stream));
    EXPECT_EQ(L"untouched", player.fGetName());
    // fGetFailure gives the reason the read stopped.
    EXPECT_EQ("257 items of one player, more than the 256 there can be", stream.fGetFailure());
}

// Unlike the binary form, an absent XML volume reads as 0. A volume that is not a number becomes
// 50, including nan and -inf, which are reported as not numbers. A volume of 1e9 is clamped to
// 100. A negative or fractional count leaves the item unchanged, and a count that is too large is
// clamped to 1000000.
TEST(Player, NumbersOutOfRangeInTheXmlFormAreLoggedWithTheFile)
{
    const struct
    {
        const char* attributes;
        const char* items;
        float sound, music;
        int health;
        const char* logged; // empty: nothing
    } cases[] = {
        {"sound_volume='75'", "", 75.0f, 0.0f, 0, ""}, // an absent volume is 0
        {"sound_volume='75' music_volume='abc'", "", 75.0f, 50.0f, 0, "the music volume \"abc\" is not a number: 50"},
        {"sound_volume='nan' music_volume='50'", "", 50.0f, 50.0f, 0,
         "player file \"player.xml\", player \"Anna\": the sound volume \"nan\" is not a number: 50 is used\n"},
        {"sound_volume='50' music_volume='-inf'", "", 50.0f, 50.0f, 0, "the music volume \"-inf\" is not a number: 50"},
        {"sound_volume='1e9' music_volume='50'", "", 100.0f, 50.0f, 0, "the sound volume 1000000000 lies beyond 0 to 100"},
        {"sound_volume='50' music_volume='50'", "<item name='health' count='-4'/>", 50.0f, 50.0f, 0,
         "the count of \"health\" -4 is below 0: the item is left as it was"},
        {"sound_volume='50' music_volume='50'", "<item name='health' count='99999999999'/>", 50.0f, 50.0f, 1000000,
         "the count of \"health\" 99999999999 lies beyond 0 to 1000000: 1000000 is used"},
        // A count is whole: "1e30" was once 1, "2.5" 2.
        {"sound_volume='50' music_volume='50'", "<item name='health' count='1e30'/>", 50.0f, 50.0f, 0,
         "the count of \"health\" \"1e30\" is no whole number: the item is left as it was"},
        {"sound_volume='50' music_volume='50'", "<item name='health' count='2.5'/>", 50.0f, 50.0f, 0,
         "the count of \"health\" \"2.5\" is no whole number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes + std::string(c.items));
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(
            (std::string("<player name='Anna' ") + c.attributes + "><playeritems>" + c.items + "</playeritems></player>")
                .c_str()));
        gPlayer player;
        // Captures stderr so that each case can check the log lines that fLoadXml writes.
        testing::internal::CaptureStderr();
        player.fLoadXml(document.first_child(), "player.xml");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.sound, player.fGetSoundVolume());
        EXPECT_EQ(c.music, player.fGetMusicVolume());
        EXPECT_EQ(c.health, player.fGetItemCount("health"));
        if (*c.logged)
        {
            // rfind from position 0 returns 0 only when the log starts with this prefix, which
            // names the file and the player.
            EXPECT_EQ(0u, log.rfind("[nonogram] player file \"player.xml\", player \"Anna\": the ", 0)) << log;
            EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
            // One newline means the problem was logged on exactly one line.
            EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
        }
        else
            EXPECT_EQ("", log);
    }
}
