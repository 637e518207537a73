/*
 * Exercises pack progress: level stars and best times, wins that open later levels and packs, star
 * totals and look-ups, and the XML and binary save forms of packs with their range checks and
 * notes. Packs are built from XML strings by fPack and moved into a GG_PLAYER. Their descriptions
 * come from the local gDescs map through the global shell's findPackDesc hook. Shell flags set
 * inside a test, inApp and packLogicStars, change how packs load, save and unlock, so the fixture
 * resets the shell and empties the map around every test. Binary images are assembled with
 * ZT_SAVE_BYTES and passed through files by the stream helpers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <sstream>

#include "game/puzzle/GG_PACK.h"
#include "game/puzzle/GG_PACK_DESC.h"
#include "game/puzzle/GG_PLAYER.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "game/ZT_SAVE_BYTES.h"

using namespace game;
using namespace ZT_TEST;

namespace
{
// Descriptions keyed by pack id; fFindDesc gives null for an id never added, so such a pack
// behaves as one without a description.
std::map<int32_t, std::unique_ptr<GG_PACK_DESC>> gDescs;

const GG_PACK_DESC* fFindDesc(int32_t id)
{
    const auto found = gDescs.find(id);
    return found == gDescs.end() ? nullptr : found->second.get();
}

// Builds the smallest entry fLoadXml accepts, varying only id and stars2pass, and replaces any
// description already under that id; the ASSERT returns only from this helper.
void fAddDesc(int32_t id, int32_t stars2pass)
{
    pugi::xml_document document;
    pugi::xml_node entry = document.append_child("pack");
    entry.append_attribute("id") = id;
    entry.append_attribute("key") = "k";
    entry.append_attribute("stars2pass") = stars2pass;
    entry.append_attribute("price") = 0;
    entry.append_attribute("path") = "p";
    auto desc = std::make_unique<GG_PACK_DESC>();
    ASSERT_TRUE(desc->fLoadXml(entry));
    gDescs[id] = std::move(desc);
}

// A pack read from its XML form; null when it fails.
std::unique_ptr<GG_PACK> fPack(const std::string& xml)
{
    pugi::xml_document document;
    if (!document.load_string(xml.c_str()))
        return nullptr;
    auto pack = std::make_unique<GG_PACK>();
    if (!pack->fLoadXml(document.first_child()))
        return nullptr;
    return pack;
}

// Resetting the shell also drops findPackDesc, so the hook is set again after the reset.
struct PackTest : ::testing::Test
{
    void SetUp() override
    {
        fGetPlayerShell() = GG_PLAYER_SHELL{};
        fGetPlayerShell().findPackDesc = fFindDesc;
        gDescs.clear();
    }
    void TearDown() override
    {
        fGetPlayerShell() = GG_PLAYER_SHELL{};
        gDescs.clear();
    }
};
}

TEST_F(PackTest, StarsAndBestTimesOnlyImprove)
{
    GG_LEVEL level(0);
    EXPECT_EQ(-1, level.fGetId());
    EXPECT_FALSE(level.fIsOpen());
    // Stars are kept only when higher. A time replaces the best when the best is 0 or the new one
    // is smaller: after 0 is taken in the fourth step, 30 replaces it although it is worse than
    // 10.
    const struct
    {
        int stars;
        float time;
        int keptStars;
        float keptTime;
    } steps[] = {
        {2, 12.5f, 2, 12.5f}, // the first time is taken whatever it is
        {1, 20.0f, 2, 12.5f}, // worse on both counts changes nothing
        {3, 10.0f, 3, 10.0f},
        {0, 0.0f, 3, 0.0f},   // a time of 0 is smaller, and means "none" again
        {2, 30.0f, 3, 30.0f},
    };
    for (const auto& step : steps)
    {
        level.fSetStars(step.stars);
        level.fSetBestTime(step.time);
        EXPECT_EQ(step.keptStars, level.fGetStars());
        EXPECT_EQ(step.keptTime, level.fGetBestTime());
    }
}

namespace
{
// Packs 0, 1, 2 and 4 of two levels each (ids pack * 10 + 0 and + 1); only the very first
// level is open. Packs 1, 2 and 4 need 3, 6 and 0 stars.
std::unique_ptr<GG_PLAYER> fProgressPlayer()
{
    auto player = std::make_unique<GG_PLAYER>();
    for (int id : {0, 1, 2, 4})
    {
        // Only pack 0's first level is written unlocked; each second level has no lock attribute
        // and so loads locked.
        const std::string lock = id == 0 ? "false" : "true";
        player->fAddPack(fPack("<pack id='" + std::to_string(id) + "'><level id='" + std::to_string(id * 10) +
                               "' lock='" + lock + "'/><level id='" + std::to_string(id * 10 + 1) + "'/></pack>"));
    }
    return player;
}

// One character per level, packs separated by a blank: "10 00 00 00".
template <typename SHOW> std::string fPerLevel(const GG_PLAYER& player, SHOW show)
{
    std::string text;
    for (int p = 0; p < player.fGetPackCount(); ++p)
    {
        if (p)
            text += ' ';
        for (int l = 0; l < player.fGetPackAt(p)->fGetLevelCount(); ++l)
            text += show(*player.fGetPackAt(p)->fGetLevelAt(l));
    }
    return text;
}

std::string fLocks(const GG_PLAYER& player)
{
    return fPerLevel(player, [](const GG_LEVEL& level) { return level.fIsOpen() ? '1' : '0'; });
}

std::string fStars(const GG_PLAYER& player)
{
    return fPerLevel(player, [](const GG_LEVEL& level) { return char('0' + level.fGetStars()); });
}

// One win to record; the level id passed to fRecordWin is pack * 10 + index, matching
// fProgressPlayer.
struct ZS_WIN
{
    int pack;
    int index; // the level's position in its pack
    int errors;
};
}

TEST_F(PackTest, WinsGiveStarsAndOpenTheNextLevelsAndPacks)
{
    fAddDesc(1, 3);
    fAddDesc(2, 6);
    fAddDesc(4, 0);
    // Errors map to stars as 0 to 3, 1 to 2 and 2 to 1. Without packLogicStars, winning a pack's
    // last level opens the next pack's first level. With it, the star total is checked against
    // each following pack's stars2pass, walking by id + 1 from the won pack. In the last case the
    // total is 6, yet pack 1 stays shut because the walk starts at pack 2, and pack 4 stays shut
    // because pack 3 is missing. A win on a locked level still counts, as with level 41.
    const struct
    {
        const char* why;
        bool byStars;
        std::vector<ZS_WIN> wins;
        const char* locks;
        const char* stars;
    } cases[] = {
        {"next level of the pack", false, {{0, 0, 0}}, "11 00 00 00", "30 00 00 00"},
        {"last level opens the next pack", false, {{0, 0, 0}, {0, 1, 1}}, "11 10 00 00", "32 00 00 00"},
        {"more mistakes, fewer stars", false, {{0, 0, 2}, {0, 0, 7}}, "11 00 00 00", "10 00 00 00"},
        {"a replay keeps the best stars", false, {{0, 0, 0}, {0, 0, 1}}, "11 00 00 00", "30 00 00 00"},
        {"no pack after the last", false, {{4, 1, 0}}, "10 00 00 00", "00 00 00 03"},
        {"by stars: 3 open pack 1", true, {{0, 0, 0}}, "11 10 00 00", "30 00 00 00"},
        {"by stars: 1 is too few", true, {{0, 0, 2}}, "11 00 00 00", "10 00 00 00"},
        {"by stars: 6 open packs 1 and 2", true, {{0, 0, 0}, {0, 1, 0}}, "11 10 10 00", "33 00 00 00"},
        {"by stars: the walk stops at the missing pack 3", true, {{2, 0, 0}, {2, 1, 0}}, "10 00 01 00",
         "00 00 33 00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        fGetPlayerShell().packLogicStars = c.byStars;
        auto player = fProgressPlayer();
        for (const ZS_WIN& win : c.wins)
            EXPECT_TRUE(player->fRecordWin(win.pack, win.pack * 10 + win.index, win.errors, 30.0f));
        EXPECT_EQ(c.locks, fLocks(*player));
        EXPECT_EQ(c.stars, fStars(*player));
    }
    // Wins on an unknown pack or on a level id not in the pack are refused; a slower repeat keeps
    // the earlier best time.
    auto player = fProgressPlayer();
    EXPECT_FALSE(player->fRecordWin(3, 30, 0, 1.0f));
    EXPECT_FALSE(player->fRecordWin(0, 5, 0, 1.0f));
    ASSERT_TRUE(player->fRecordWin(0, 0, 0, 12.5f));
    ASSERT_TRUE(player->fRecordWin(0, 0, 0, 20.0f));
    EXPECT_EQ(12.5f, player->fGetLevel(0, 0)->fGetBestTime());
}

TEST_F(PackTest, TheFirstLevelOpensWithTheTotalAndStaysOpen)
{
    fAddDesc(1, 5);
    auto pack = fPack("<pack id='1'><level id='10' lock='true'/><level id='11' lock='true'/></pack>");
    // Pack 1's description asks for 5 stars: a total of 4 leaves the first level shut, and 5 opens
    // it.
    pack->fUpdateFirstLevelLock(4);
    EXPECT_FALSE(pack->fGetLevelAt(0)->fIsOpen());
    pack->fUpdateFirstLevelLock(5);
    EXPECT_TRUE(pack->fGetLevelAt(0)->fIsOpen());
    EXPECT_FALSE(pack->fGetLevelAt(1)->fIsOpen()) << "only the first level";
    // A first level opened below the total (a pack bought with sunime) is never taken back.
    auto bought = fPack("<pack id='1'><level id='10' lock='false'/><level id='11' lock='true'/></pack>");
    bought->fUpdateFirstLevelLock(0);
    EXPECT_TRUE(bought->fGetLevelAt(0)->fIsOpen());

    // No description of the pack, or no levels: nothing to change.
    auto unknown = fPack("<pack id='9'><level id='90' lock='false'/></pack>");
    unknown->fUpdateFirstLevelLock(0);
    EXPECT_TRUE(unknown->fGetLevelAt(0)->fIsOpen());
    fPack("<pack id='1'/>")->fUpdateFirstLevelLock(0);
}

TEST_F(PackTest, CountsAndLookUps)
{
    std::string xml = "<pack id='0'>";
    for (int i = 0; i < 90; ++i)
        xml += "<level id='" + std::to_string(i) + "' stars='3'/>";
    auto big = fPack(xml + "</pack>");
    // 270 stars: a total cut to a byte (14) would lock packs the player has earned.
    EXPECT_EQ(270u, big->fCountStars());
    EXPECT_EQ(270u, big->fGetStarTotal());

    auto pack = fPack("<pack id='3'><level id='30' stars='3'/><level id='31' stars='1'/><level id='32'/>"
                      "<level id='33' stars='2' lock='false'/></pack>");
    // The stars are 3, 1, none and 2: the 0.75 matches three of the four levels having a star.
    EXPECT_FLOAT_EQ(0.75f, pack->fGetCompletion());
    EXPECT_TRUE(pack->fHasOpenLevel());
    // fGetLevel looks up by id and fGetLevelAt by position; both give null when nothing matches,
    // including a negative position.
    EXPECT_EQ(31, pack->fGetLevel(31)->fGetId());
    EXPECT_EQ(nullptr, pack->fGetLevel(34));
    EXPECT_EQ(nullptr, pack->fGetLevelAt(4));
    EXPECT_EQ(nullptr, pack->fGetLevelAt(-1));
    EXPECT_TRUE(pack->fIsLastLevel(pack->fGetLevelAt(3)));
    EXPECT_FALSE(pack->fIsLastLevel(pack->fGetLevelAt(2)));

    GG_PACK empty;
    // With no levels the completion is 0, and no level counts as last, not even null.
    EXPECT_EQ(0.0f, empty.fGetCompletion());
    EXPECT_FALSE(empty.fHasOpenLevel());
    EXPECT_EQ(nullptr, empty.fGetLevelAt(0));
    EXPECT_FALSE(empty.fIsLastLevel(nullptr));

    // Three-star levels are counted over all packs; packs without levels count nothing.
    GG_PLAYER player;
    player.fAddPack(std::make_unique<GG_PACK>());
    EXPECT_EQ(0, player.fCountThreeStarLevels());
    player.fAddPack(std::move(pack));
    player.fAddPack(std::move(big));
    // 91 is big's 90 plus level 30 of pack 3; 276 is big's 270 plus pack 3's 3 + 1 + 2.
    EXPECT_EQ(91, player.fCountThreeStarLevels());
    EXPECT_EQ(276u, player.fGetTotalStars());
    // Pack 3 counts as open through its unlocked level 33; pack 0's levels have no lock attribute
    // and stay locked; no pack has id 7.
    EXPECT_TRUE(player.fIsPackOpen(3));
    EXPECT_FALSE(player.fIsPackOpen(0));
    EXPECT_FALSE(player.fIsPackOpen(7));
}

TEST_F(PackTest, XmlFormOfPacksAndLevels)
{
    // A level without "id" spoils its whole pack.
    EXPECT_EQ(nullptr, fPack("<pack id='1'><level id='10'/><level id='11'/><level file='x'/></pack>"));
    EXPECT_EQ(nullptr, fPack("<pack><level id='10'/></pack>"));

    // The child written as <any> is still read as a level and saved back as <level>.
    const std::string source = "<pack id='2' lock='true' InAppKey='pack_2'>"
                               "<level id='20' stars='2' lock='false' best_time='12.5' file='a.xml'/>"
                               "<any id='21'/></pack>";
    // Without inApp, the pack's lock and InAppKey are ignored on load and left out of the saved
    // form.
    auto plain = fPack(source);
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(plain->fIsLocked());
    EXPECT_FALSE(plain->fHasLock());
    EXPECT_EQ("", plain->fGetInAppKey());
    // Levels are numbered by position; a missing lock leaves the level locked.
    EXPECT_EQ(1, plain->fGetLevelAt(1)->fGetNumber());
    EXPECT_FALSE(plain->fGetLevelAt(1)->fIsOpen());
    EXPECT_EQ("a.xml", plain->fGetLevelAt(0)->fGetFile());
    // Every level writes all five attributes, defaults included: stars 0, lock true, best_time 0
    // and an empty file.
    EXPECT_EQ("<pack id=\"2\"><level id=\"20\" stars=\"2\" lock=\"false\" best_time=\"12.5\" file=\"a.xml\"/>"
              "<level id=\"21\" stars=\"0\" lock=\"true\" best_time=\"0\" file=\"\"/></pack>",
              fXmlOf(*plain, "pack"));

    // With inApp, the lock and the key are read and written back; fUnlock clears the lock.
    fGetPlayerShell().inApp = true;
    auto bought = fPack(source);
    EXPECT_TRUE(bought->fIsLocked());
    EXPECT_TRUE(bought->fHasLock());
    EXPECT_EQ("pack_2", bought->fGetInAppKey());
    EXPECT_EQ(0u, fXmlOf(*bought, "pack").find("<pack id=\"2\" lock=\"true\" InAppKey=\"pack_2\"><level id=\"20\""));
    bought->fUnlock();
    EXPECT_FALSE(bought->fIsLocked());
}

namespace
{
// Saves the pack through a stream to pack.bin and returns its bytes; the save itself must succeed.
std::string fPackBytes(const GG_PACK& pack)
{
    return fWriteStream("pack.bin", [&](ZOR::ZC_BINARY_STREAM& s) { EXPECT_TRUE(pack.fSaveBinary(&s)); });
}
}

TEST_F(PackTest, BinaryRecordLayoutByEdition)
{
    const std::string xml = "<pack id='5' lock='true' InAppKey='p5'>"
                            "<level id='50' stars='2' lock='false' best_time='1.5' file='f'/></pack>";
    // One level's record: a 32-bit number, a byte, then id, stars, best time and file. The same
    // bytes follow the pack head in both editions.
    const ZT_SAVE_BYTES level = ZT_SAVE_BYTES().fI32(0).fByte(0).fI32(50).fI32(2).fF32(1.5f).fStr("f");

    auto plain = fPack(xml);
    EXPECT_EQ(ZT_SAVE_BYTES().fI32(5).fU32(1).bytes + level.bytes, fPackBytes(*plain));

    fGetPlayerShell().inApp = true;
    auto bought = fPack(xml);
    // The inApp edition puts two bytes and the InAppKey string between the id and the level count.
    const std::string image = ZT_SAVE_BYTES().fI32(5).fByte(1).fByte(1).fStr("p5").fU32(1).bytes + level.bytes;
    EXPECT_EQ(image, fPackBytes(*bought));

    // Read back whole; cut anywhere, the read fails and the pack stays as it was.
    GG_PACK read;
    ASSERT_TRUE(fReadStream("pack_in.bin", image, [&](ZOR::ZC_BINARY_STREAM& s) { return read.fLoadBinary(&s); }));
    EXPECT_EQ(image, fPackBytes(read));
    // Every prefix shorter than the image fails, and kept, a copy of the plain pack, still saves
    // its old bytes, so a load changes the pack only when it reads to the end.
    for (size_t cut = 0; cut < image.size(); ++cut)
    {
        GG_PACK kept(*plain);
        EXPECT_FALSE(fReadStream("pack_in.bin", image.substr(0, cut),
                                 [&](ZOR::ZC_BINARY_STREAM& s) { return kept.fLoadBinary(&s); }))
            << cut;
        EXPECT_EQ(fPackBytes(*plain), fPackBytes(kept)) << cut;
    }
}

TEST_F(PackTest, LevelNumbersOutOfRangeAreClampedOrRefusedWithANote)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Each field out of range is replaced and the stream gets one note, while the load still
    // succeeds. Stars clamp to 0 to 3 (9 becomes 3, -2 becomes 0), a number outside 0 to 4095
    // becomes 0, and an id outside -1 to 1000000 becomes -1. A best time that is NaN, infinite,
    // negative or above 100000000 becomes 0.
    const struct
    {
        int32_t number, id, stars;
        float time;
        int32_t numberRead, idRead, starsRead;
        float timeRead;
        const char* note; // empty: none
    } cases[] = {
        {0, 7, 2, 12.5f, 0, 7, 2, 12.5f, ""},
        {0, 7, 2, nan, 0, 7, 2, 0.0f, "pack 3: the best time of level 7 nan is not a number: 0 is used"},
        {0, 7, 2, -1.0f, 0, 7, 2, 0.0f, "the best time of level 7 -1 lies beyond 0 to 100000000: 0 is used"},
        {0, 7, 2, inf, 0, 7, 2, 0.0f, "the best time of level 7 inf lies beyond"},
        {0, 7, 2, 1e9f, 0, 7, 2, 0.0f, "the best time of level 7 1000000000 lies beyond"},
        {0, 7, 9, 1.0f, 0, 7, 3, 1.0f, "the stars of level 7 9 lies beyond 0 to 3: 3 is used"},
        {0, 7, -2, 1.0f, 0, 7, 0, 1.0f, "the stars of level 7 -2 lies beyond 0 to 3: 0 is used"},
        {INT32_MAX, 7, 1, 1.0f, 0, 7, 1, 1.0f, "the number of level 7 2147483647 lies beyond 0 to 4095: 0 is used"},
        {-1, 7, 1, 1.0f, 0, 7, 1, 1.0f, "the number of level 7 -1 lies beyond 0 to 4095: 0 is used"},
        {0, INT32_MAX, 1, 1.0f, 0, -1, 1, 1.0f, "the level id 2147483647 lies beyond -1 to 1000000: -1 is used"},
        {0, -5, 1, 1.0f, 0, -1, 1, 1.0f, "the level id -5 lies beyond -1 to 1000000: -1 is used"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.note);
        // Pack id 3 with one level built from the row; the 3 appears as "pack 3" at the start of
        // the notes.
        const std::string image = ZT_SAVE_BYTES().fI32(3).fU32(1).fI32(c.number).fByte(0).fI32(c.id).fI32(c.stars)
                                      .fF32(c.time).fStr("f").bytes;
        fPutFile("pack_in.bin", image);
        ZOR::ZC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpenRead("pack_in.bin"));
        GG_PACK pack;
        ASSERT_TRUE(pack.fLoadBinary(&stream));
        const GG_LEVEL* level = pack.fGetLevelAt(0);
        ASSERT_NE(nullptr, level);
        EXPECT_EQ(c.numberRead, level->fGetNumber());
        EXPECT_EQ(c.idRead, level->fGetId());
        EXPECT_EQ(c.starsRead, level->fGetStars());
        EXPECT_EQ(c.timeRead, level->fGetBestTime());
        ASSERT_EQ(*c.note ? 1u : 0u, stream.fGetNotes().size());
        if (*c.note)
        {
            EXPECT_NE(std::string::npos, stream.fGetNotes()[0].find(c.note)) << stream.fGetNotes()[0];
        }
    }

    // The same values in the XML form; an id beyond the range spoils its pack.
    const struct
    {
        const char* level;
        bool loads;
        int32_t stars;
        float time;
        const char* note;
    } xml[] = {
        {"<level id='7' stars='2' best_time='12.5'/>", true, 2, 12.5f, ""},
        {"<level id='7' stars='2' best_time='nan'/>", true, 2, 0.0f, "pack 3: the best time of level 7 nan is not a number"},
        {"<level id='7' stars='2' best_time='-inf'/>", true, 2, 0.0f, "pack 3: the best time of level 7 -inf is not a number"},
        {"<level id='7' stars='1e30' best_time='1'/>", true, 0, 1.0f,
         "pack 3: the stars of level 7 1e30 is not a whole number: 0 is used"},
        {"<level id='7' stars='40' best_time='1'/>", true, 3, 1.0f, "pack 3: the stars of level 7 40 lies beyond 0 to 3"},
        {"<level id='3000000000' stars='1'/>", false, 0, 0.0f,
         "pack 3: the level id \"3000000000\" is no whole number from 0 to 1000000: the level does not load"},
        // A negative id was once 0, and "1e30" 1: the level whose id it took had no record.
        {"<level id='-1' stars='1'/>", false, 0, 0.0f, "pack 3: the level id \"-1\" is no whole number"},
        {"<level id='1e30' stars='1'/>", false, 0, 0.0f, "pack 3: the level id \"1e30\" is no whole number"},
    };
    // In XML, stars that aren't whole become 0, stars out of range clamp, and times that aren't
    // finite become 0. A level id that is not a whole number from 0 to 1000000 instead fails the
    // whole pack.
    for (const auto& c : xml)
    {
        SCOPED_TRACE(c.level);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string((std::string("<pack id='3'>") + c.level + "</pack>").c_str()));
        GG_PACK pack;
        std::vector<std::string> notes;
        EXPECT_EQ(c.loads, pack.fLoadXml(document.first_child(), &notes));
        if (c.loads)
        {
            EXPECT_EQ(c.stars, pack.fGetLevelAt(0)->fGetStars());
            EXPECT_EQ(c.time, pack.fGetLevelAt(0)->fGetBestTime());
        }
        ASSERT_EQ(*c.note ? 1u : 0u, notes.size());
        if (*c.note)
        {
            EXPECT_NE(std::string::npos, notes[0].find(c.note)) << notes[0];
        }
    }

    // A time that is no time is never the best.
    GG_LEVEL level(0);
    level.fSetBestTime(nan);
    // Even with no best time yet, NaN and -3 are ignored, and a later NaN leaves 40 in place.
    level.fSetBestTime(-3.0f);
    EXPECT_EQ(0.0f, level.fGetBestTime());
    level.fSetBestTime(40.0f);
    level.fSetBestTime(nan);
    EXPECT_EQ(40.0f, level.fGetBestTime());
}

TEST_F(PackTest, ALevelCountBeyondItsLimitOrItsBytesFailsBeforeAnyLevelIsMade)
{
    const struct
    {
        uint32_t count;
        const char* failure;
    } cases[] = {
        {4097, "4097 levels in one pack, more than the 4096 there can be"},
        {2, "2 levels in one pack of at least 21 bytes each, in the 21 bytes left"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        // One level's bytes, whatever the count says.
        fPutFile("pack_in.bin", ZT_SAVE_BYTES().fI32(3).fU32(c.count).fI32(0).fByte(0).fI32(1).fI32(0).fF32(0).fStr("")
                                     .bytes);
        ZOR::ZC_BINARY_STREAM stream;
        ASSERT_TRUE(stream.fOpenRead("pack_in.bin"));
        GG_PACK pack;
        EXPECT_FALSE(pack.fLoadBinary(&stream));
        EXPECT_EQ(c.failure, stream.fGetFailure());
        // Both checks come before any level is made, so the pack is left with none.
        EXPECT_EQ(0, pack.fGetLevelCount());
    }
}
