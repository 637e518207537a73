// The readers of numbers from data files: what each takes, what it refuses (leaving the value
// as it was), and sums held at the ends of the int range.
#include "framework/G_DATA_NUMBERS.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace ZOR;
using namespace ZOR_GF;

namespace
{
pugi::xml_attribute fAttribute(pugi::xml_document& document, const std::string& value)
{
    document.reset();
    document.append_child("e").append_attribute("v") = value.c_str();
    return document.first_child().attribute("v");
}
}

TEST(DataNumbers, WholeNumbersOutsideTheirRangeOrTheIntRangeAreRefused)
{
    const struct
    {
        const char* text;
        bool read;
        int value; // what the int holds after the read (7 when refused)
    } cases[] = {
        {"12", true, 12},
        {" -3", true, -3},
        {"-1", true, -1},
        {"12.9", false, 7}, // a float is no whole number (no shipped file writes one)
        {"1000.5", false, 7},
        {"1e3", false, 7},
        {"1e30", false, 7}, // no 1
        {"4294967297", false, 7}, // no 1 either
        {"12px", false, 7},
        {"1000", true, 1000},
        {"1001", false, 7},
        {"-1001", false, 7},
        {"2147483648", false, 7},
        {"99999999999999999999", false, 7},
        {"-2147483649", false, 7},
        {"nan", false, 7},
        {"inf", false, 7},
        {"", false, 7},
        {"lots", false, 7},
    };
    pugi::xml_document document;
    for (const auto& c : cases)
    {
        int value = 7;
        EXPECT_EQ(fReadWhole(fAttribute(document, c.text), -1000, 1000, &value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Unsigned counts: "-1" is no count (it is not read as 0, nor as 4294967295).
    unsigned count = 5;
    EXPECT_FALSE(fReadWhole(fAttribute(document, "-1"), 0, UINT_MAX, &count));
    EXPECT_FALSE(fReadWhole(fAttribute(document, "4294967296"), 0, UINT_MAX, &count));
    EXPECT_EQ(count, 5u);
    EXPECT_TRUE(fReadWhole(fAttribute(document, "4294967295"), 0, UINT_MAX, &count));
    EXPECT_EQ(count, 4294967295u);
    EXPECT_FALSE(fReadWhole(pugi::xml_attribute(), 0, 10, &count)) << "a missing attribute";
    // The readers answer; the caller says what it refused, knowing what the value is for.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fReadWhole(fAttribute(document, "1e30"), 0, 10, &count));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST(DataNumbers, NumbersThatAreNotFiniteOrOutOfRangeAreRefused)
{
    const struct
    {
        const char* text;
        bool read;
    } cases[] = {
        {"0.5", true}, {"-2.5e2", true}, {".25", true}, {"1e3", true}, {"-1", true},
        {"nan", false}, {"-nan", false}, {"inf", false}, {"-infinity", false},
        {"1e39", false}, // beyond any float
        {"1001", false}, {"4294967297", false}, {"1e30", false}, {"", false}, {"x", false}, {"0.5s", false},
    };
    pugi::xml_document document;
    for (const auto& c : cases)
    {
        float value = 7.0f;
        EXPECT_EQ(fReadReal(fAttribute(document, c.text), -1000.0f, 1000.0f, &value), c.read) << c.text;
        if (!c.read)
        {
            EXPECT_EQ(value, 7.0f) << c.text;
        }
    }
}

TEST(DataNumbers, PairsAndTransformsOffAnyScreenAreRefused)
{
    const struct
    {
        const char* text;
        bool read;
    } pairs[] = {
        {"10 -20", true}, {"1000000 -1000000", true}, {"3", true}, // too few numbers: left as it was
        {"1000001 0", false}, {"0 nan", false}, {"inf 0", false}, {"2147483648 1", false}, {"1e30 1e30", false},
    };
    for (const auto& c : pairs)
    {
        ZS_VECTOR2 v(1.0f, 2.0f);
        EXPECT_EQ(fReadPixelPair(c.text, &v), c.read) << c.text;
        ZS_POINT p(1, 2);
        EXPECT_EQ(fReadPixelPair(c.text, &p), c.read) << c.text;
        if (!c.read)
        {
            EXPECT_EQ(v.x, 1.0f) << c.text;
            EXPECT_EQ(p, ZS_POINT(1, 2)) << c.text;
        }
    }

    ZS_TRANSFORM3 parent;
    ZS_TRANSFORM3 t;
    t.parent = &parent;
    t.fSetPosition(5.0f, 6.0f, 0.0f);
    for (const char* bad : {"nan 0 0 0 0 0 0 0 0 1 1 1", "0 0 0 0 0 0 inf 0 0 1 1 1", "0 0 0 0 0 0 0 0 0 1e30 1 1",
                            "2e6 0 0 0 0 0 0 0 0 1 1 1"})
    {
        EXPECT_FALSE(fReadTransform(bad, &t)) << bad;
        EXPECT_EQ(t.position.x, 5.0f) << bad;
        EXPECT_EQ(t.parent, &parent) << bad << ": a refused transform keeps its parent too";
    }
    // Read whole, as the transform's own reader does: the parent goes with the rest.
    EXPECT_TRUE(fReadTransform("1 2 3 4 5 6 0.5 0 0 2 2 2", &t));
    EXPECT_EQ(t.position.x, 1.0f);
    EXPECT_EQ(t.pivot.x, 4.0f);
    EXPECT_EQ(t.scale.x, 2.0f);
    EXPECT_EQ(t.parent, nullptr);
}

TEST(DataNumbers, SumsAreHeldAtTheEndsOfTheIntRange)
{
    EXPECT_EQ(fAddClamped(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(fAddClamped(2000000000, 2000000000), INT_MAX);
    EXPECT_EQ(fAddClamped(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(fAddClamped(INT_MAX, INT_MIN), -1);
    EXPECT_EQ(fAddClamped(40, 2), 42);
}
