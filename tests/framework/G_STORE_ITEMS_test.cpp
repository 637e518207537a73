/*
 * Checks store offers read from store.xml. fFindItem returns the first offer still valid for an
 * owned count, and fCountItems counts the offers of a name, giving -1 once one of them is endless.
 * Each fLoad appends to what earlier loads read. An offer whose price or value is outside 0 to
 * 1000000, or is no number, is dropped alone with a stderr line naming it.
 */
#include <gtest/gtest.h>

#include "framework/G_STORE_ITEMS.h"
#include "support/ZT_TEST_ENV.h"

using namespace ZOR_GF;

namespace
{
// Every test starts from a freshly loaded store.xml. An ASSERT that fails in SetUp stops the test
// before its body runs.
struct StoreFixture : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_TRUE(document.load_file((ZT_TEST::fDataDir() + "/framework/store.xml").c_str()));
        ASSERT_TRUE(store.fLoad(document.document_element()));
    }

    pugi::xml_document document;
    G_STORE_ITEMS store;
};
}

TEST_F(StoreFixture, TheFirstOfferStillValidForTheOwnedCountWins)
{
    // Owned counts sit on both sides of each offer's limit. An owned count of -1 still finds the
    // first health offer because counts compare signed, and names match case-sensitively, so
    // "Health" finds nothing.
    struct
    {
        const char* item;
        int owned;
        int price; // -1: no offer
    } const cases[] = {
        {"health", 0, 100},   {"health", 2, 100},      {"health", 3, 150}, // the skipped element would win here
        {"health", 4, 150},
        {"health", 5, 200},   {"health", 100000, 200}, {"health", -1, 100}, // signed comparison
        {"refill_hint", 1, 10}, {"refill_hint", 2, 20}, {"refill_hint", 4, -1}, // all values reached
        {"errors", 0, 7},     {"errors", 1, 7},        {"errors", 2, -1},  // nested offer first
        {"bundle", 0, 5},     {"broken", 0, -1},       {"Health", 0, -1},  {"unknown", 0, -1},
    };
    for (const auto& c : cases)
    {
        // A null offer stands for -1 in the comparison, and a found offer must carry the name
        // asked for.
        const G_STORE_ITEM* offer = store.fFindItem(c.item, c.owned);
        EXPECT_EQ(c.price, offer ? offer->price : -1) << c.item << " owned " << c.owned;
        if (offer)
        {
            EXPECT_EQ(c.item, offer->name);
        }
    }

    const G_STORE_ITEM* first = store.fFindItem("health", 0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("store_health", first->annotation);
    EXPECT_EQ("health.png", first->image);
    EXPECT_EQ("buy_health", first->InAppKey);
    EXPECT_FALSE(first->endless);
}

TEST_F(StoreFixture, CountsOffersByNameAndAnEndlessOneMakesItUnbounded)
{
    // health counts -1 because one of its offers is endless; an unknown name counts 0.
    const std::pair<const char*, int> cases[] = {
        {"health", -1}, {"refill_hint", 2}, {"errors", 2}, {"bundle", 1}, {"unknown", 0}};
    for (const auto& [item, count] : cases)
        EXPECT_EQ(count, store.fCountItems(item)) << item;

    // A second load appends the same offers again.
    EXPECT_TRUE(store.fLoad(document.document_element()));
    EXPECT_EQ(4, store.fCountItems("refill_hint"));
}

TEST(Store, AMissingElementLoadsNothing)
{
    G_STORE_ITEMS store;
    EXPECT_FALSE(store.fLoad(pugi::xml_node()));
    EXPECT_EQ(nullptr, store.fFindItem("health", 0));
    EXPECT_EQ(0, store.fCountItems("health"));
}

// An offer whose price or value is below 0, past a million or no number is left out with a
// line naming it: it would be free, or give what the file never meant. The others stay.
TEST(Store, OffersOfPricesOrValuesOutOfRangeAreLeftOutWithALogLine)
{
    pugi::xml_document document;
    // The parent hint with price 400 is kept while its nested errors offer, whose value is -1, is
    // dropped alone. That leaves one offer with no children.
    ASSERT_TRUE(document.load_string(R"(<store>
        <item name="hint" price="-100" value="3"/>
        <item name="hint" price="2147483648" value="3"/>
        <item name="hint" price="300" value="nan"/>
        <item name="hint" price="400" value="5">
            <item name="errors" price="50" value="-1"/>
        </item>
    </store>)"));
    G_STORE_ITEMS store;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.fLoad(document.document_element()));
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(store.fGetItems().size(), 1u);
    EXPECT_EQ(store.fGetItems()[0]->price, 400);
    EXPECT_TRUE(store.fGetItems()[0]->children.empty());
    EXPECT_EQ(store.fCountItems("errors"), 0);
    for (const char* line : {"store item \"hint\": \"price\" -100 is not a number from 0 to 1000000: the offer is left out",
                             "\"price\" 2147483648", "\"value\" nan", "store item \"errors\": \"value\" -1"})
        EXPECT_NE(log.find(line), std::string::npos) << line << ": " << log;
}
