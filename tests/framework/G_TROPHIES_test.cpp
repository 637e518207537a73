/*
 * Checks trophies read from XML. A condition turns a fed value into a float: 1 or 0 for a
 * comparison, or a progress ratio. A trophy is achieved only by the first update that reaches at
 * least 1. G_TROPHIES loads a file's trophies, hands the document back to the repository, appends
 * on reload and finds the first trophy of a name. Updates by name need exactly one condition.
 * Out-of-range rewards and targets are refused with a stderr line.
 */
#include <gtest/gtest.h>

#include "framework/G_TROPHIES.h"
#include "ZT_FIXTURE_REPOSITORY.h"

#include <climits>
#include <cmath>
#include <string>

using namespace ZOR_GF;

namespace
{
// A trophy of one condition, read from its XML text.
struct ZS_ONE_CONDITION
{
    // Pastes the four strings into a trophy with one condition. document is declared before
    // trophy, so it is built first and destroyed last.
    ZS_ONE_CONDITION(const std::string& name, const std::string& type, const std::string& op, const std::string& target)
    {
        const std::string text = "<trophy name=\"t\"><condition name=\"" + name + "\" value_type=\"" + type +
                                 "\" value=\"" + target + "\" operator=\"" + op + "\"/></trophy>";
        EXPECT_TRUE(document.load_string(text.c_str()));
        trophy = std::make_unique<G_TROPHY>(document.first_child());
    }

    pugi::xml_document document;
    std::unique_ptr<G_TROPHY> trophy;
};

const float NaN = std::nanf("");
const float INF = INFINITY;
}

TEST(Trophy, ConditionsGiveComparisonsOrProgress)
{
    using V = G_TROPHY_VALUE;
    // >=, == and ordering give progress, fed / target, in the target's type: int 12 / 5 truncates
    // to 2 and 4 / 5 to 0. The other operators give 1 or 0. A zero target divides as floats, so 5
    // / 0 is infinity and 0 / 0 is NaN, and INT_MIN / -1 gives 2147483648 without a trap. In every
    // case, achieved matches a result of at least 1, which NaN never is.
    struct
    {
        const char* type;
        const char* op;
        const char* target;
        G_TROPHY_VALUE fed;
        float result;
        bool achieved;
        const char* why;
    } const cases[] = {
        {"int", ">=", "5", V::fFromInt("", 4), 0.0f, false, "progress truncated"},
        {"int", ">=", "5", V::fFromInt("", 12), 2.0f, true, "progress 12/5"},
        {"int", "==", "3", V::fFromInt("", 7), 2.0f, true, "== is progress too"},
        {"int", ">=", "-5", V::fFromInt("", -10), 2.0f, true, "signed division"},
        {"int", "<", "0", V::fFromInt("", -1), 1.0f, true, "comparison"},
        {"int", "!=", "3", V::fFromInt("", 3), 0.0f, false, "comparison"},
        {"int", "<=", "3", V::fFromInt("", 3), 1.0f, true, "comparison"},
        {"int", ">=", "0", V::fFromInt("", 5), INF, true, "zero target: as a float division, no trap"},
        {"int", ">=", "0", V::fFromInt("", 0), NaN, false, "zero by zero"},
        {"int", ">=", "-1", V::fFromInt("", INT_MIN), 2147483648.0f, true, "no overflow trap"},
        {"uint", ">=", "4000000000", V::fFromUInt("", 4000000000u), 1.0f, true, "unsigned target"},
        {"uint", ">", "1", V::fFromUInt("", 0xFFFFFFFFu), 1.0f, true, "unsigned comparison"},
        {"uint", "==", "0", V::fFromUInt("", 0), NaN, false, "zero by zero"},
        {"float", ">=", "0", V::fFromFloat("", 0.0f), NaN, false, "NaN never achieves"},
        {"float", ">=", "0", V::fFromFloat("", 1.0f), INF, true, "infinity achieves"},
        {"float", ">=", "4", V::fFromFloat("", 3.0f), 0.75f, false, "fractional progress"},
        {"float", ">", "1.5", V::fFromFloat("", 2.0f), 1.0f, true, "comparison"},
        {"bool", ">", "false", V::fFromBool("", true), 1.0f, true, "flags compare"},
        {"bool", ">=", "true", V::fFromBool("", true), 1.0f, true, ">= on flags is equality"},
        {"bool", ">=", "true", V::fFromBool("", false), 0.0f, false, ">= on flags is equality"},
        {"bool", "==", "no", V::fFromUInt("", 0x100), 1.0f, true, "only the first byte counts"},
        {"double", "==", "yes", V::fFromBool("", true), 1.0f, true, "unknown type reads as bool"},
        {"int", "=>", "2", V::fFromInt("", 4), 2.0f, true, "unknown operator reads as >="},
    };
    for (const auto& c : cases)
    {
        // Each case gets a fresh trophy, since an achieved trophy reports true only once. Its
        // condition and every fed value are named "", so they match.
        ZS_ONE_CONDITION one("", c.type, c.op, c.target);
        ASSERT_EQ(1u, one.trophy->fGetConditions().size()) << c.why;
        // Evaluating alone does not achieve the trophy: fUpdate on the same trophy afterwards
        // still reports the case's outcome.
        const float result = fEvaluateTrophyCondition(one.trophy->fGetConditions().front(), c.fed);
        // NaN is unequal even to itself, so a NaN result is checked with isnan.
        if (std::isnan(c.result))
        {
            EXPECT_TRUE(std::isnan(result)) << c.type << " " << c.op << " " << c.target << ": " << c.why;
        }
        else
        {
            EXPECT_EQ(c.result, result) << c.type << " " << c.op << " " << c.target << ": " << c.why;
        }
        EXPECT_EQ(c.achieved, one.trophy->fUpdate(c.fed)) << c.type << " " << c.op << " " << c.target << ": " << c.why;
    }
}

TEST(Trophy, AValueOfAnotherNameLeavesItUnchanged)
{
    // The condition is named stars. A value named "" evaluates to 0 and does not update; only a
    // value named stars reaches 9 / 1.
    ZS_ONE_CONDITION one("stars", "int", ">=", "1");
    EXPECT_EQ(0.0f, fEvaluateTrophyCondition(one.trophy->fGetConditions().front(), G_TROPHY_VALUE::fFromInt("", 9)));
    EXPECT_FALSE(one.trophy->fUpdate(G_TROPHY_VALUE::fFromInt("", 9)));
    EXPECT_TRUE(one.trophy->fUpdate(G_TROPHY_VALUE::fFromInt("stars", 9)));
}

TEST(Trophy, IsAchievedOnceAndStaysSo)
{
    ZS_ONE_CONDITION one("", "int", ">=", "5");
    EXPECT_FALSE(one.trophy->fUpdate(G_TROPHY_VALUE::fFromInt("", 4)));
    EXPECT_TRUE(one.trophy->fUpdate(G_TROPHY_VALUE::fFromInt("", 12)));
    // Once the trophy is achieved, the same value and then a failing one both report false, while
    // fIsAchieved stays true.
    EXPECT_FALSE(one.trophy->fUpdate(G_TROPHY_VALUE::fFromInt("", 12)));
    EXPECT_FALSE(one.trophy->fUpdate(G_TROPHY_VALUE::fFromInt("", 0)));
    EXPECT_TRUE(one.trophy->fIsAchieved());
}

using Trophies = ZT_TEST::FixtureRepository;

TEST_F(Trophies, LoadsEveryChildOfTrophiesAndHandsTheDocumentBack)
{
    G_TROPHIES trophies;
    // fLoad takes trophies.xml from the repository and hands it back before returning, so its user
    // count is 0.
    ASSERT_TRUE(trophies.fLoad("trophies.xml"));
    EXPECT_EQ(0, fUsers("trophies.xml"));
    EXPECT_EQ(6, trophies.fGetCount());

    const G_TROPHY* stars = trophies.fFindTrophy("tr_stars_1");
    ASSERT_NE(nullptr, stars);
    EXPECT_EQ("gc.stars1", stars->fGetGcId());
    EXPECT_EQ("tr_stars_1_desc", stars->fGetDesc());
    EXPECT_EQ("open.png", stars->fGetImageOpen());
    EXPECT_EQ("closed.png", stars->fGetImageClose());
    EXPECT_EQ(50, stars->fGetBonus());

    // Loading again appends; look-ups find the first.
    ASSERT_TRUE(trophies.fLoad("trophies.xml"));
    // Loading again appends the same six trophies, and the name look-up returns index 0, the first
    // copy.
    EXPECT_EQ(12, trophies.fGetCount());
    EXPECT_EQ(trophies.fGetTrophy(0), trophies.fFindTrophy("tr_stars_1"));
}

TEST_F(Trophies, MissingFileOrRootLoadsNothing)
{
    G_TROPHIES trophies;
    // A missing file and a file without the trophies root both return false, and the second file
    // is handed back as well.
    EXPECT_FALSE(trophies.fLoad("missing.xml"));
    EXPECT_FALSE(trophies.fLoad("no_trophies.xml"));
    EXPECT_EQ(0, fUsers("no_trophies.xml"));
    EXPECT_EQ(0, trophies.fGetCount());
}

TEST_F(Trophies, UpdatesByNameNeedExactlyOneCondition)
{
    G_TROPHIES trophies;
    ASSERT_TRUE(trophies.fLoad("trophies.xml"));
    const G_TROPHY_VALUE one = G_TROPHY_VALUE::fFromInt("", 1);
    // fUpdateTrophy and fIsAchieved agree for each name; a name with no trophy gives false from
    // both.
    const std::pair<const char*, bool> cases[] = {
        {"two_conditions", false}, // two conditions: never
        {"with_sibling", false},   // the element after "condition" is a second one
        {"incomplete", false},     // every condition skipped
        {"after_first", true},     // the element before "condition" is not one
        {"nobody", false},
    };
    for (const auto& [name, achieved] : cases)
    {
        EXPECT_EQ(achieved, trophies.fUpdateTrophy(name, one)) << name;
        EXPECT_EQ(achieved, trophies.fIsAchieved(name)) << name;
    }
    EXPECT_TRUE(trophies.fUpdateTrophy("pc_tr_hint_use", G_TROPHY_VALUE::fFromUInt("", 3)));

    // fResetAll clears every trophy's achieved flag, so after_first can be achieved again by the
    // same value.
    trophies.fResetAll();
    for (int i = 0; i < trophies.fGetCount(); ++i)
        EXPECT_FALSE(trophies.fGetTrophy(i)->fIsAchieved());
    EXPECT_TRUE(trophies.fUpdateTrophy("after_first", one));
}

// A reward below 0 would take coins away and one past a million is none the game means: the
// trophy then rewards nothing. A target that is no number of its type leaves the condition
// out, so the trophy is never reached by a wrong value. Each says so in a line naming it.
TEST(Trophy, RewardsAndTargetsOutOfRangeAreRefusedWithALogLine)
{
    // A bonus outside 0 to 1000000 becomes 0 while the trophy keeps its condition, and 1000000
    // itself passes without a log line. A bad target drops only the condition and keeps bonus 50.
    const struct
    {
        const char* attributes;
        int bonus;
        size_t conditions;
        const char* logged;
    } cases[] = {
        {R"(bonus="-5")", 0, 1, "trophy \"t\": the \"bonus\" -5 is not an amount of 0 to 1000000 coins"},
        {R"(bonus="2147483648")", 0, 1, "the \"bonus\" 2147483648"},
        {R"(bonus="1000000")", 1000000, 1, nullptr},
        {R"(bonus="50" value_type="float" value="nan")", 50, 0, "trophy \"t\": the condition's \"value\" nan is no float number"},
        {R"(bonus="50" value_type="float" value="1e39")", 50, 0, "\"value\" 1e39"},
        {R"(bonus="50" value_type="int" value="2147483648")", 50, 0, "\"value\" 2147483648 is no int number"},
        {R"(bonus="50" value_type="uint" value="-1")", 50, 0, "\"value\" -1 is no uint number"},
    };
    for (const auto& c : cases)
    {
        // Splits the attributes at " value_type": the part before it is the trophy's bonus and the
        // rest is the condition. Without value_type, find gives npos, the whole string is the
        // bonus, and the condition defaults to uint 3.
        std::string attributes = c.attributes;
        const size_t type = attributes.find(" value_type");
        const std::string bonus = attributes.substr(0, type);
        const std::string condition =
            type == std::string::npos ? R"(value_type="uint" value="3")" : attributes.substr(type + 1);
        pugi::xml_document document;
        // The operator is written &gt;=, which is >= escaped for XML.
        ASSERT_TRUE(document.load_string(("<trophy name=\"t\" " + bonus + "><condition name=\"c\" " + condition +
                                          " operator=\"&gt;=\"/></trophy>")
                                             .c_str()));
        // The trophy is built while stderr is captured, so the line its constructor writes is
        // caught.
        testing::internal::CaptureStderr();
        const G_TROPHY trophy(document.first_child());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(trophy.fGetBonus(), c.bonus) << c.attributes;
        EXPECT_EQ(trophy.fGetConditions().size(), c.conditions) << c.attributes;
        if (c.logged)
        {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.attributes << ": " << log;
        }
        else
        {
            // A valid trophy writes nothing to stderr.
            EXPECT_EQ(log, "") << c.attributes;
        }
    }
}
