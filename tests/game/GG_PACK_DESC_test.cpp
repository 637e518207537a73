/*
 * Checks how pack descriptions load from XML entries: kept entries carry their id, key, localized
 * title, path, star threshold, price and a background sprite that is described but not yet loaded,
 * and entries with a value out of range are refused with a line on stderr. The first test points
 * the global player shell's strings at a local table only while loading, and clears it again
 * before the table is destroyed. The second test expects no table to be set, so a title falls back
 * to the text for a missing key. Each test builds its own documents and calls fLoadXml, whose
 * false result means the entry is left out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/files/ZC_LOCALIZATION.h"
#include "framework/G_SPRITE.h"
#include "game/puzzle/GG_PACK_DESC.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "support/ZT_TEST_ENV.h"

using namespace game;

namespace
{
// Reads every child of the root and keeps those that load, as the game object does.
std::vector<std::unique_ptr<GG_PACK_DESC>> fLoadDescriptions(const pugi::xml_document& document)
{
    std::vector<std::unique_ptr<GG_PACK_DESC>> kept;
    for (pugi::xml_node entry : document.document_element().children())
    {
        // A new object for each entry, so nothing of a failed load reaches the result; the vector
        // keeps document order.
        auto desc = std::make_unique<GG_PACK_DESC>();
        if (desc->fLoadXml(entry))
            kept.push_back(std::move(desc));
    }
    return kept;
}
}

TEST(PackDescriptions, EntriesWithEveryRequiredValueAreKeptWithTheirTitles)
{
    pugi::xml_document strings;
    ASSERT_TRUE(strings.load_file((ZT_TEST::fDataDir() + "/game/strings.xml").c_str()));
    ZOR::ZC_LOCALIZATION table;
    ASSERT_EQ(2, table.fLoad(&strings, 0, 0));
    // The shell is global and holds only a pointer to this stack table, so it is reset to null
    // right after loading, before the table goes out of scope.
    fGetPlayerShell().strings = &table;

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((ZT_TEST::fDataDir() + "/game/packs_description.xml").c_str()));
    const auto descs = fLoadDescriptions(document);
    fGetPlayerShell().strings = nullptr;

    // Three entries of the data file load; the rows below follow their document order.
    ASSERT_EQ(3u, descs.size());
    // An empty backgroundFile expects a sprite that names no file; the third row's title is the
    // same missing-key text the next test expects.
    const struct
    {
        int32_t id;
        const char* key;
        const wchar_t* title;
        const char* path;
        int32_t stars2pass;
        int32_t price;
        const char* backgroundFile;
        unsigned hotSpot;
    } expected[] = {
        {0, "pack_garden", L"Garden", "data/packs/garden", 0, 0, "garden_back.png", 0},
        {1, "pack_sea", L"Meer & K\u00FCste", "data/packs/sea", 10, 300, "", 4},
        {4, "pack_unknown", L"etwas", "data/packs/desert", -1, 50, "", 4},
    };
    for (size_t i = 0; i < descs.size(); ++i)
    {
        SCOPED_TRACE(i);
        const GG_PACK_DESC& desc = *descs[i];
        EXPECT_EQ(expected[i].id, desc.fGetId());
        EXPECT_EQ(expected[i].key, desc.fGetKey());
        EXPECT_EQ(expected[i].title, desc.fGetTitle());
        EXPECT_EQ(expected[i].path, desc.fGetPath());
        EXPECT_EQ(expected[i].stars2pass, desc.fGetStarsToPass());
        EXPECT_EQ(expected[i].price, desc.fGetPrice());
        // Every kept description owns a sprite, with or without a picture.
        ASSERT_NE(nullptr, desc.fGetBackground());
        EXPECT_EQ(expected[i].backgroundFile, desc.fGetBackground()->fGetFile());
        EXPECT_EQ(expected[i].hotSpot, desc.fGetBackground()->fGetHotSpot());
        // Loading records the picture's file and hot spot only; no image is read.
        EXPECT_FALSE(desc.fGetBackground()->fIsLoaded());
    }
}

TEST(PackDescriptions, WithoutStringsTheTitleIsTheMissingKeyText)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<pack id='7' key='pack_sea' stars2pass='0' price='0' path='p'/>"));
    GG_PACK_DESC desc;
    EXPECT_EQ(nullptr, desc.fGetBackground());
    ASSERT_TRUE(desc.fLoadXml(document.first_child()));
    EXPECT_EQ(L"etwas", desc.fGetTitle());
    EXPECT_FALSE(desc.fLoadXml(pugi::xml_node()));

    // Loaded again, the description replaces its sprite with one from the new entry.
    ASSERT_TRUE(document.load_string(
        "<pack id='7' key='k' stars2pass='0' price='0' path='p'><background><FILE>b.png</FILE></background></pack>"));
    ASSERT_TRUE(desc.fLoadXml(document.first_child()));
    EXPECT_EQ("b.png", desc.fGetBackground()->fGetFile());
}

// Packs follow one another by id + 1 and their price is paid out of the player's coins: an id
// past a million or below 0, a price below 0 or past a million, or a star count past the int
// range leaves the pack out, with a line naming the value.
TEST(PackDescriptions, IdsPricesAndStarsPastTheirRangeLeaveThePackOutWithALogLine)
{
    const struct
    {
        const char* attributes;
        const char* logged;
    } cases[] = {
        {"id='2147483647' stars2pass='0' price='0'", "\"id\" 2147483647 is not a pack id from 0 to 1000000"},
        {"id='4294967295' stars2pass='0' price='0'", "\"id\" 4294967295"},
        {"id='-1' stars2pass='0' price='0'", "\"id\" -1"},
        {"id='3' stars2pass='0' price='-300'", "\"price\" -300 is not a price of 0 to 1000000 coins"},
        {"id='3' stars2pass='0' price='2147483648'", "\"price\" 2147483648"},
        {"id='3' stars2pass='99999999999' price='0'", "\"stars2pass\" 99999999999 lies beyond the int range"},
        {"id='3' stars2pass='nan' price='0'", "\"stars2pass\" nan"},
    };
    for (const auto& c : cases)
    {
        pugi::xml_document document;
        // key and path are always valid here, so the varied attributes alone decide the failure.
        ASSERT_TRUE(document.load_string((std::string("<pack key='k' path='p' ") + c.attributes + "/>").c_str()));
        GG_PACK_DESC desc;
        // The refusal is reported on stderr, so stderr is captured for the checks below.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(desc.fLoadXml(document.first_child())) << c.attributes;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.attributes << ": " << log;
        EXPECT_NE(log.find("\"packs_description.xml\": a pack's "), std::string::npos) << log;
        EXPECT_NE(log.find(": the pack is left out"), std::string::npos) << log;
    }
    // The bounds themselves load: an id and a price of 1000000 and a stars2pass of -1 are
    // accepted, so the ranges are inclusive.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<pack key='k' path='p' id='1000000' stars2pass='-1' price='1000000'/>"));
    GG_PACK_DESC largest;
    EXPECT_TRUE(largest.fLoadXml(document.first_child()));
    EXPECT_EQ(largest.fGetId(), 1000000);
}
