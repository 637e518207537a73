/*
 * Tests for the player's heart refill timer (GG_HEALTH), statistics (GG_STATISTIC) and GG_PLAYER's
 * XML and binary records. The fixture installs a fake wall clock through GG_HEALTH::fSetClock and
 * resets the shared player shell and the frame delta around each test, so no test sees another's
 * time, save version or frame step. Tests move wall time by assigning gNow and frame time through
 * ZOR::zcFRAME_DELTA, then call fUpdateRefill or fUpdateHealth. Binary records are written to and
 * read from strings, so they can be compared, cut short or patched at known offsets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/core/ZC_TIMER.h"
#include "game/puzzle/GG_PLAYER.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "game/ZT_SAVE_BYTES.h"
#include "support/ZT_TEST_ENV.h"

using namespace game;
using namespace ZT_TEST;

namespace
{
// The fake wall clock in seconds; tests assign it directly to move time.
int32_t gNow = 0;

// Given to GG_HEALTH::fSetClock, so it is read on every call and a new gNow takes effect at once.
int32_t fFakeNow()
{
    return gNow;
}

struct PlayerTest : ::testing::Test
{
    void SetUp() override
    {
        gNow = 1000000;
        GG_HEALTH::fSetClock(fFakeNow);
        // The shell is global and the binary tests change its saveVersion, which decides how
        // fLoadBinary reads, so it is reset before each test.
        fGetPlayerShell() = GG_PLAYER_SHELL{};
    }
    void TearDown() override
    {
        // Removing the clock keeps later code from reading gNow once the fixture is gone.
        GG_HEALTH::fSetClock(nullptr);
        fGetPlayerShell() = GG_PLAYER_SHELL{};
        // Several tests set a frame step; later tests must start with none.
        ZOR::zcFRAME_DELTA = 0.0f;
    }

    // Five hearts, all there, one back every 100 s.
    GG_PLAYER fFullPlayer()
    {
        // The maximum hearts come from the ITEM_HEALTH item count, so count is set equal to it to
        // make the block full.
        GG_PLAYER player;
        player.fSetItemCount(ITEM_HEALTH, 5);
        player.fGetHealth().count = 5;
        player.fGetHealth().refillPeriod = 100;
        return player;
    }
};

std::string fRecord(const GG_PLAYER& player)
{
    // The EXPECT in the lambda reports a failed save, but the bytes written so far are still
    // returned.
    return fWriteStream("player.bin", [&](ZOR::ZC_BINARY_STREAM& s) { EXPECT_TRUE(player.fSaveBinary(&s)); });
}

bool fReadRecord(GG_PLAYER& player, const std::string& bytes)
{
    // Returns fLoadBinary's result, so callers can check that a damaged record fails.
    return fReadStream("player_in.bin", bytes, [&](ZOR::ZC_BINARY_STREAM& s) { return player.fLoadBinary(&s); });
}
}

TEST_F(PlayerTest, HeartsComeBackOnePerPeriodOfWallClock)
{
    const struct
    {
        int lost;
        int elapsed;
        int count;
        bool refilling;
        double countdown;
    } cases[] = {
        {1, 0, 4, true, 100},   // the timer starts when the heart is lost
        {1, 99, 4, true, 1},
        {1, 100, 5, false, 0},  // back, and the block is full again
        {2, 0, 3, true, 100},   // the second timer waits for the first
        {2, 100, 4, true, 100}, // one back; the countdown shows the second timer
        {2, 150, 4, true, 50},
        {2, 200, 5, false, 0},
        {3, 250, 4, true, 50},
        {5, 100000, 5, false, 0}, // a long absence gives every heart back, never more
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lost << " lost, " << c.elapsed << " s later");
        GG_PLAYER player = fFullPlayer();
        GG_HEALTH& health = player.fGetHealth();
        const int32_t start = gNow;
        for (int i = 0; i < c.lost; ++i)
            ASSERT_TRUE(health.fLoseHeart());
        ASSERT_EQ(size_t(c.lost), health.stamps.size());
        // Each lost heart's timer starts where the previous one ends. With 3 lost, the stamps are
        // start, start+100 and start+200.
        EXPECT_EQ(start + (c.lost - 1) * 100, health.stamps.back());

        // Case {3, 250}: the stamps at start and start+100 are due, so count is 2+2=4. The third
        // is due at start+300, so the countdown is 50.
        gNow = start + c.elapsed;
        EXPECT_EQ(c.refilling, health.fUpdateRefill());
        EXPECT_EQ(c.count, health.count);
        EXPECT_EQ(c.refilling, health.refilling);
        EXPECT_EQ(c.countdown, health.countdown);
        // Each missing heart holds exactly one stamp, so the stamps always number 5 minus count.
        EXPECT_EQ(size_t(5 - c.count), health.stamps.size());
        // gNow is shared by all cases, so each case must begin from the same start.
        gNow = start;
    }
}

TEST_F(PlayerTest, LosingAndRefillingAtTheLimits)
{
    GG_PLAYER player = fFullPlayer();
    GG_HEALTH& health = player.fGetHealth();
    health.count = 0;
    // With no hearts left nothing is lost and no timer starts.
    EXPECT_FALSE(health.fLoseHeart());
    EXPECT_TRUE(health.stamps.empty());

    // At the maximum nothing is added and stamps that remain are kept.
    health.count = 5;
    health.stamps = {1, 2};
    EXPECT_FALSE(health.fRefillHeart());
    EXPECT_EQ(5, health.count);
    EXPECT_EQ(2u, health.stamps.size());

    // The maximum is the owner's item count, read afresh: a raised one refills on demand.
    health.stamps.clear();
    player.fSetItemCount(ITEM_HEALTH, 7);
    // Raising the maximum adds no stamps, so fUpdateRefill sees no timer and reports no refilling.
    // The two extra hearts come only from fRefillHeart.
    EXPECT_FALSE(health.fUpdateRefill());
    // Loops until fRefillHeart returns false: two calls succeed, going from 5 to 7.
    while (health.fRefillHeart())
        ;
    EXPECT_EQ(7, health.count);
    EXPECT_FALSE(health.refilling);

    // Losing a heart from a full block starts its timer now, not behind stamps left over.
    health.stamps = {1, 2};
    ASSERT_TRUE(health.fLoseHeart());
    // The two leftover stamps are replaced by one stamp at now, so the countdown is the full
    // period of 100.
    EXPECT_EQ(std::deque<int32_t>{gNow}, health.stamps);
    EXPECT_EQ(6, health.count);
    EXPECT_EQ(100.0, health.countdown);
}

TEST_F(PlayerTest, AStampInTheFutureWaitsForItsOwnPeriod)
{
    // The clock was set back: the heart comes one period after the stamp.
    GG_PLAYER player = fFullPlayer();
    GG_HEALTH& health = player.fGetHealth();
    health.count = 4;
    health.stamps = {gNow + 500};
    EXPECT_TRUE(health.fUpdateRefill());
    // The countdown runs to one period after the stamp: 500 + 100 = 600 seconds from now.
    EXPECT_EQ(600.0, health.countdown);
    gNow += 600;
    // At stamp plus period the heart is given; with the block full, refilling reports false.
    EXPECT_FALSE(health.fUpdateRefill());
    EXPECT_EQ(5, health.count);
}

TEST_F(PlayerTest, ManyOldStampsAndExtremeStampsNeitherOverflowNorExhaustTheStack)
{
    GG_PLAYER player = fFullPlayer();
    GG_HEALTH& health = player.fGetHealth();
    // A damaged or hand-edited save: a million missing hearts, all long due.
    player.fSetItemCount(ITEM_HEALTH, 1000000);
    health.count = 0;
    health.stamps.assign(1000000, 0);
    // Every stamp is at 0 and long due, so one update fills all million hearts and leaves nothing
    // refilling.
    EXPECT_FALSE(health.fUpdateRefill());
    EXPECT_EQ(1000000, health.count);

    // Differences that do not fit 32 bits.
    player.fSetItemCount(ITEM_HEALTH, 2);
    health.count = 0;
    health.refillPeriod = INT32_MAX;
    gNow = INT32_MAX;
    health.stamps = {INT32_MIN, INT32_MAX};
    // The first stamp is INT32_MIN, 2^32 − 1 seconds ago, which is more than the INT32_MAX period,
    // so it is due. The stamp at now still waits.
    EXPECT_TRUE(health.fUpdateRefill());
    EXPECT_EQ(1, health.count); // INT32_MAX - INT32_MIN is more than one period
    // The wait is INT32_MAX seconds, more than the hearts panel can split into hours as an int:
    // it shows the longest wait the game knows.
    EXPECT_EQ(MAX_SECONDS, health.countdown);

    // A heart lost behind a timer that ends past 2038 waits there, not at a wrapped stamp.
    player.fSetItemCount(ITEM_HEALTH, 5);
    health.count = 3;
    health.refillPeriod = 100;
    gNow = INT32_MAX - 150;
    health.stamps = {INT32_MAX - 50};
    // Stacking the new timer behind INT32_MAX − 50 would pass INT32_MAX by 50. The expected stamp
    // is held at INT32_MAX, and count drops to 2.
    ASSERT_TRUE(health.fLoseHeart());
    EXPECT_EQ((std::deque<int32_t>{INT32_MAX - 50, INT32_MAX}), health.stamps);
    EXPECT_EQ(2, health.count);
}

TEST_F(PlayerTest, TheFrameCountdownGivesTheHeartWhenItRunsOut)
{
    GG_PLAYER player = fFullPlayer();
    GG_HEALTH& health = player.fGetHealth();
    // The loss sets the frame countdown to the period of 100.
    ASSERT_TRUE(health.fLoseHeart());
    ZOR::zcFRAME_DELTA = 40.0f;
    player.fUpdateHealth();
    // Two frames of 40 leave 100 − 80 = 20 seconds.
    player.fUpdateHealth();
    EXPECT_EQ(4, health.count);
    EXPECT_DOUBLE_EQ(20.0, health.countdown);
    // The wall clock has not moved: the frame countdown alone gives the heart back.
    player.fUpdateHealth();
    EXPECT_EQ(5, health.count);
    EXPECT_FALSE(health.refilling);
    EXPECT_TRUE(health.stamps.empty());
}

TEST_F(PlayerTest, ABlockReadFromXmlRefillsOneHeartPerPeriodNotPerFrame)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<health increment='true' count='1' countdown='10' time_refill_heart='100'/>"));
    GG_PLAYER player = fFullPlayer();
    GG_HEALTH& health = player.fGetHealth();
    // The XML form carries no stamps: count 1, countdown 10, period 100 and refilling set.
    health.fLoadXml(document.first_child());
    ASSERT_TRUE(health.stamps.empty());

    ZOR::zcFRAME_DELTA = 10.0f;
    // One frame of 10 uses up the countdown of 10, so count becomes 2.
    player.fUpdateHealth();
    EXPECT_EQ(2, health.count);
    // Without a timer for the next heart, every following frame would give one.
    for (int frame = 0; frame < 9; ++frame)
        player.fUpdateHealth();
    EXPECT_EQ(2, health.count);
    // The tenth frame completes the period and gives the third heart. Refilling stays on because
    // the maximum is 5.
    player.fUpdateHealth();
    EXPECT_EQ(3, health.count);
    EXPECT_TRUE(health.refilling);
}

TEST_F(PlayerTest, StatisticsFollowWinsAndLosses)
{
    GG_STATISTIC statistic;
    const struct
    {
        bool won;
        uint32_t hints;
        uint32_t errors;
        float time;
        uint32_t withoutHint, withoutHintMax, withoutError, withoutErrorMax, badLevel, badLevelMax;
        float minTime;
    } steps[] = {
        {true, 0, 0, 50.0f, 1, 1, 1, 1, 0, 0, 50.0f},
        {true, 0, 2, 60.0f, 2, 2, 0, 1, 0, 0, 50.0f},
        {false, 0, 0, 0.0f, 0, 2, 0, 1, 1, 1, 50.0f},
        {false, 0, 0, 0.0f, 0, 2, 0, 1, 2, 2, 50.0f},
        {true, 1, 0, 40.0f, 0, 2, 1, 1, 0, 2, 40.0f},
        {true, 0, 0, 45.0f, 1, 2, 2, 2, 0, 2, 40.0f},
    };
    // Trace: a win with 2 errors resets withoutError but keeps its max of 1. Each loss zeroes
    // withoutHint and raises badLevel. A win with a hint zeroes withoutHint, resets badLevel while
    // its max stays 2, and lowers minTime to 40.
    for (const auto& step : steps)
    {
        if (step.won)
            statistic.fOnLevelWon(step.hints, step.errors, 10, step.time);
        else
            statistic.fOnLevelLost();
        EXPECT_EQ(step.withoutHint, statistic.withoutHint);
        EXPECT_EQ(step.withoutHintMax, statistic.withoutHintMax);
        EXPECT_EQ(step.withoutError, statistic.withoutError);
        EXPECT_EQ(step.withoutErrorMax, statistic.withoutErrorMax);
        EXPECT_EQ(step.badLevel, statistic.badLevel);
        EXPECT_EQ(step.badLevelMax, statistic.badLevelMax);
        EXPECT_EQ(step.minTime, statistic.minLevelTime);
    }
    // Four wins, each passing 10 as the third argument, give 40.
    EXPECT_EQ(40u, statistic.score);

    // A purchase lowers the score; the peak stays until the score passes it.
    statistic.score -= 30;
    // The score is 40 − 30 + 5 = 15. That is below the peak of 40, so maxScore is unchanged.
    statistic.fAddScore(5);
    EXPECT_EQ(15u, statistic.score);
    EXPECT_EQ(40u, statistic.maxScore);
    // 15 + 100 = 115 passes the old peak of 40, so maxScore follows it.
    statistic.fAddScore(100);
    EXPECT_EQ(115u, statistic.maxScore);
    EXPECT_EQ(L"115", statistic.fFormatScore());

    // Coins gained past the counters' limit stay at it, where the save's reader holds them;
    // they once wrapped to a few coins.
    statistic.fAddScore(GG_STATISTIC::MAX_COUNTER);
    // Both additions saturate at MAX_COUNTER instead of wrapping past UINT32_MAX.
    statistic.fAddScore(UINT32_MAX);
    EXPECT_EQ(GG_STATISTIC::MAX_COUNTER, statistic.score);
    EXPECT_EQ(GG_STATISTIC::MAX_COUNTER, statistic.maxScore);
    EXPECT_EQ(L"1000000000", statistic.fFormatScore()) << "every digit, never cut to six";
}

TEST_F(PlayerTest, TemplateXmlIsReadAndWrittenInTheGameOrder)
{
    pugi::xml_document document;
    // The shared template: two packs, a health block with period 1800 and statistics with score
    // 120.
    ASSERT_TRUE(document.load_file((fDataDir() + "/game/player.xml").c_str()));
    GG_PLAYER player;
    player.fLoadXml(document.child("player"));

    EXPECT_EQ(60.0f, player.fGetMusicVolume());
    EXPECT_EQ(3, player.fGetItemCount(ITEM_ERRORS));
    ASSERT_EQ(2, player.fGetPackCount());
    // Pack index 2 is past the two packs, so it returns null.
    EXPECT_EQ(nullptr, player.fGetPack(2));
    EXPECT_TRUE(player.fGetLevel(0, 0)->fIsOpen());
    EXPECT_EQ("sea_1.xml", player.fGetLevel(1, 10)->fGetFile());
    EXPECT_EQ(120u, player.statistic.maxScore);
    EXPECT_EQ(42.5f, player.statistic.minLevelTime);
    const GG_HEALTH& health = player.fGetHealth();
    EXPECT_EQ(5, health.count);
    EXPECT_EQ(1800, health.refillPeriod);
    // The countdown reads as 0.1f widened to double, not as the double 0.1.
    EXPECT_EQ(double(0.1f), health.countdown);
    EXPECT_FALSE(health.refilling);

    // Children in the order "playeritems", "packs", "statisctic", "health"; then read back.
    const std::string written = fXmlOf(player, "player");
    std::vector<std::string> children;
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_string(written.c_str()));
    for (pugi::xml_node child : reread.first_child().children())
        children.push_back(child.name());
    EXPECT_EQ((std::vector<std::string>{"playeritems", "packs", "statisctic", "health"}), children);
    // Attribute order and formatting are fixed, so the text can be matched exactly.
    EXPECT_NE(std::string::npos,
              written.find("<statisctic health=\"3\" score=\"120\" max_score=\"120\" hint_use=\"4\" "
                           "without_hint_max=\"2\" without_hint=\"0\" without_error_max=\"0\" without_error=\"0\" "
                           "bad_level_max=\"0\" bad_level=\"0\" min_level_time=\"42.5\"/>"));
    EXPECT_NE(std::string::npos, written.find("<health increment=\"false\" count=\"5\" countdown=\"0.1\" "
                                              "time_refill_heart=\"1800\"/>"));
    GG_PLAYER again;
    again.fLoadXml(reread.first_child());
    // Reading the written XML and writing it again gives the same text, so the form is stable
    // under a round trip.
    EXPECT_EQ(written, fXmlOf(again, "player"));

    // A player without "statisctic" keeps the statistics it has.
    ASSERT_TRUE(document.load_string("<player/>"));
    // A player without "statisctic" leaves the statistics untouched, so the score of 120 from the
    // earlier load stays.
    again.fLoadXml(document.first_child());
    EXPECT_EQ(120u, again.statistic.score);
}

TEST_F(PlayerTest, CopiesAreDeepAndOwnTheirHearts)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((fDataDir() + "/game/player.xml").c_str()));
    GG_PLAYER templ;
    templ.fLoadXml(document.child("player"));

    GG_PLAYER copy(templ);
    // A lock of 0 opens the level; the template's level stays closed, so levels are copied, not
    // shared.
    copy.fGetLevel(0, 1)->fSetLock(0);
    copy.fSetItemCount(ITEM_HEALTH, 9);
    EXPECT_FALSE(templ.fGetLevel(0, 1)->fIsOpen());
    // The copy's health reads the maximum from the copy's own item count, not from the template's.
    EXPECT_EQ(9, copy.fGetHealth().fGetMaximum());
    EXPECT_EQ(5, templ.fGetHealth().fGetMaximum());

    GG_PLAYER assigned;
    // Assignment behaves the same as copying: the assigned player's health follows its own items,
    // and the copy keeps 9.
    assigned = copy;
    assigned.fSetItemCount(ITEM_HEALTH, 2);
    EXPECT_EQ(2, assigned.fGetHealth().fGetMaximum());
    EXPECT_TRUE(assigned.fGetLevel(0, 1)->fIsOpen());
    EXPECT_EQ(9, copy.fGetHealth().fGetMaximum());
}

TEST_F(PlayerTest, BinaryRecordByVersionAndCutShort)
{
    fGetPlayerShell().saveVersion = SAVE_VERSION_CURRENT;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((fDataDir() + "/game/player.xml").c_str()));
    GG_PLAYER player;
    player.fLoadXml(document.child("player"));
    player.fSetName(L"Ann");
    // 120 from the template plus 1000 makes a peak of 1120. Setting score to 7 afterwards leaves
    // the peak alone.
    player.statistic.fAddScore(1000);
    player.statistic.score = 7; // spent: the peak stays 1120
    // With the template period of 1800, two losses stamp gNow and gNow + 1800.
    ASSERT_TRUE(player.fGetHealth().fLoseHeart());
    ASSERT_TRUE(player.fGetHealth().fLoseHeart());

    const std::string record = fRecord(player);
    GG_PLAYER read;
    ASSERT_TRUE(fReadRecord(read, record));
    // Writing what was read gives the same bytes, so every saved field round-trips.
    EXPECT_EQ(record, fRecord(read));
    EXPECT_EQ(1120u, read.statistic.maxScore);
    EXPECT_EQ((std::deque<int32_t>{gNow, gNow + 1800}), read.fGetHealth().stamps);

    // The old layout has no best score after the fastest time: it takes the score.
    const size_t profile = 4 + 3 + 4 + 4 + 1 + 1 + 4 + 3 * (4 + 4) + 6 + 6 + 10;
    const size_t maxScoreAt = profile + 1 + 4 + 8 + 4 + 4 + 2 * 4 + 4 + 8 * 4 + 4;
    ASSERT_EQ(ZT_SAVE_BYTES().fU32(1120).bytes, record.substr(maxScoreAt, 4));
    fGetPlayerShell().saveVersion = SAVE_VERSION_OLD;
    GG_PLAYER old;
    // Removing those four bytes gives the old layout. With SAVE_VERSION_OLD the reader then takes
    // maxScore from the score of 7.
    ASSERT_TRUE(fReadRecord(old, record.substr(0, maxScoreAt) + record.substr(maxScoreAt + 4)));
    EXPECT_EQ(7u, old.statistic.maxScore);
    EXPECT_EQ(2, old.fGetPackCount());
    EXPECT_EQ("garden_2.xml", old.fGetLevel(0, 1)->fGetFile());

    // Cut anywhere, the record fails and the player keeps what it had.
    fGetPlayerShell().saveVersion = SAVE_VERSION_CURRENT;
    GG_PLAYER other;
    other.fSetName(L"Kept");
    const std::string before = fRecord(other);
    // Every prefix shorter than the full record must fail. Comparing the re-saved record with
    // `before` shows nothing was half-loaded.
    for (size_t cut = 0; cut < record.size(); ++cut)
    {
        EXPECT_FALSE(fReadRecord(other, record.substr(0, cut))) << cut;
        EXPECT_EQ(before, fRecord(other)) << cut;
    }
}

TEST_F(PlayerTest, LostHeartsComeBackWhenDueWhateverTheTemplateSaid)
{
    const struct
    {
        const char* why;
        const char* xml; // the template's hearts
    } cases[] = {
        {"a block made in code", nullptr},
        {"a full block read from XML that says it refills",
         "<health increment='true' count='5' countdown='0' time_refill_heart='100'/>"},
        {"the same, halfway through a countdown", "<health increment='true' count='5' countdown='30' time_refill_heart='100'/>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Each case starts from a full template; the XML variants also carry a refilling flag or a
        // running countdown.
        GG_PLAYER templ = fFullPlayer();
        pugi::xml_document document;
        if (c.xml)
        {
            ASSERT_TRUE(document.load_string(c.xml));
            templ.fGetHealth().fLoadXml(document.first_child());
        }
        // A player made from the template plays for a while with every heart.
        GG_PLAYER player(templ);
        GG_HEALTH& health = player.fGetHealth();
        ZOR::zcFRAME_DELTA = 1.0f;
        // Sixty seconds of frames at full health must not leave a stamp behind.
        for (int frame = 0; frame < 60; ++frame)
            player.fUpdateHealth();
        EXPECT_TRUE(health.stamps.empty());

        // Long afterwards two hearts are lost; each second is one frame of the wall clock.
        gNow += 100000;
        const int32_t lost = gNow;
        ASSERT_TRUE(health.fLoseHeart());
        ASSERT_TRUE(health.fLoseHeart());
        // Wall clock and frame countdown both move one second per step. A heart must arrive
        // exactly when due, at 100 and 200 seconds, and never twice from the two clocks together.
        for (int second = 1; second <= 300; ++second)
        {
            ++gNow;
            player.fUpdateHealth();
            if (second % 7 == 0)
                health.fUpdateRefill(); // the window comes back to the front now and then
            // The first stamp is due at lost + 100 and the second at lost + 200, so count goes 3,
            // then 4, then 5.
            const int expected = second < 100 ? 3 : second < 200 ? 4 : 5;
            ASSERT_EQ(expected, health.count) << second << " s after the loss at " << lost;
        }
        EXPECT_FALSE(health.refilling);
        EXPECT_TRUE(health.stamps.empty());
    }
}

TEST_F(PlayerTest, HeartsAndStatisticsOutOfRangeInTheXmlFormAreCheckedAndLogged)
{
    const struct
    {
        const char* children;
        std::function<bool(const GG_PLAYER&)> sane;
        // An empty string means no message is expected; otherwise it is a part the log must
        // contain.
        const char* logged; // empty: nothing
    } cases[] = {
        {"<health count='5' countdown='0.5' time_refill_heart='1800'/>",
         [](const GG_PLAYER& p) { return p.fGetHealth().countdown == double(0.5f) && p.fGetHealth().count == 5; }, ""},
        {"<health countdown='nan'/>", [](const GG_PLAYER& p) { return p.fGetHealth().countdown == 0.0; },
         "the heart countdown nan is not a number: 0 is used"},
        {"<health countdown='-30'/>", [](const GG_PLAYER& p) { return p.fGetHealth().countdown == 0.0; },
         "the heart countdown -30 lies beyond 0 to 100000000: 0 is used"},
        {"<health countdown='inf'/>", [](const GG_PLAYER& p) { return p.fGetHealth().countdown == 0.0; },
         "the heart countdown inf is not a number: 0 is used"},
        {"<health count='-2'/>", [](const GG_PLAYER& p) { return p.fGetHealth().count == 0; },
         "the heart count -2 lies beyond 0 to 1000000: 0 is used"},
        {"<health time_refill_heart='-inf'/>", [](const GG_PLAYER& p) { return p.fGetHealth().refillPeriod == 0; },
         "the heart refill period -inf is not a number: 0 is used"},
        // Counts are whole: "1e30" was once 1.
        {"<health count='1e30'/>", [](const GG_PLAYER& p) { return p.fGetHealth().count == 0; },
         "the heart count 1e30 is not a whole number: 0 is used"},
        {"<statisctic score='2.5'/>", [](const GG_PLAYER& p) { return p.statistic.score == 0; },
         "the score 2.5 is not a whole number: 0 is used"},
        {"<statisctic health='4294967297'/>", [](const GG_PLAYER& p) { return p.statistic.health == 0; },
         "the health 4294967297 lies beyond"},
        {"<health time_refill_heart='1e12'/>",
         [](const GG_PLAYER& p) { return p.fGetHealth().refillPeriod == int32_t(MAX_SECONDS); },
         "the heart refill period 1000000000000 lies beyond 0 to 100000000: 100000000 is used"},
        {"<statisctic score='-5' min_level_time='12'/>",
         [](const GG_PLAYER& p) { return p.statistic.score == 0 && p.statistic.minLevelTime == 12.0f; },
         "the score -5 lies beyond 0 to 1000000000: 0 is used"},
        {"<statisctic score='99999999999'/>",
         [](const GG_PLAYER& p) { return p.statistic.score == 1000000000u && p.statistic.maxScore == 1000000000u; },
         "the score 99999999999 lies beyond"},
        {"<statisctic min_level_time='nan'/>", [](const GG_PLAYER& p) { return p.statistic.minLevelTime == 0.0f; },
         "the min_level_time nan is not a number: 0 is used"},
        {"<statisctic bad_level='4294967295'/>",
         [](const GG_PLAYER& p) { return p.statistic.badLevel == GG_STATISTIC::MAX_COUNTER; },
         "the bad_level 4294967295 lies beyond"},
        {"<packs><pack id='0'><level id='0' best_time='nan'/></pack></packs>",
         [](const GG_PLAYER& p) { return p.fGetLevel(0, 0)->fGetBestTime() == 0.0f; },
         "pack 0: the best time of level 0 nan is not a number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.children);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string((std::string("<player name='Tem'>") + c.children + "</player>").c_str()));
        GG_PLAYER player;
        // fLoadXml reports out-of-range values on stderr, so stderr is captured around the load.
        testing::internal::CaptureStderr();
        player.fLoadXml(document.first_child(), "data/share/main/other player.xml");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(c.sane(player));
        // Checks the first character, so an empty expected message means the log must be empty.
        if (*c.logged)
        {
            // The message must start with the file path and player name and fill exactly one line.
            EXPECT_EQ(0u, log.rfind("[nonogram] player file \"data/share/main/other player.xml\", player \"Tem\": ", 0)) << log;
            EXPECT_NE(std::string::npos, log.find(c.logged)) << log;
            EXPECT_EQ(1, std::count(log.begin(), log.end(), '\n')) << log;
        }
        else
        {
            EXPECT_EQ("", log);
        }
    }
}

TEST_F(PlayerTest, AStampCountBeyondItsLimitOrItsBytesFailsBeforeAStampIsKept)
{
    GG_PLAYER player = fFullPlayer();
    player.fSetName(L"Ann");
    // fFullPlayer has no packs, so the record holds only the profile and health parts before the
    // stamps.
    const std::string record = fRecord(player);
    // The stamp count follows the profile, refilling, count, countdown and period.
    const size_t at = 4 + 3 + 4 + 4 + 1 + 1 + 4 + 4 + 6 + 4 + 1 + 4 + 8 + 4;
    ASSERT_EQ(ZT_SAVE_BYTES().fU32(0).bytes, record.substr(at, 4));
    // One count just over MAX_STAMPS, and one as large as the whole record, which is more than the
    // bytes that follow can hold.
    for (const uint32_t count : {uint32_t(GG_PLAYER::MAX_STAMPS + 1), uint32_t(record.size())})
    {
        SCOPED_TRACE(count);
        std::string damaged = record;
        // Overwrites the stamp count at that offset.
        fSetLe32(damaged, at, count);
        GG_PLAYER read;
        read.fSetName(L"Kept");
        EXPECT_FALSE(fReadRecord(read, damaged));
        // A failed read leaves the name as it was and keeps no partly read stamps.
        EXPECT_EQ(L"Kept", read.fGetName());
        EXPECT_TRUE(read.fGetHealth().stamps.empty());
    }
}
