#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZS_DATA_SOURCE.h"

using namespace ZOR;

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
}

TEST(FloatToInt, NumbersWithoutAnIntAreRefusedOrHeld)
{
    struct Case { double value; bool fits; int truncated; int clamped; };
    const Case cases[] = {
        {0.0, true, 0, 0},
        {2.9, true, 2, 2},
        {-2.9, true, -2, -2},                       // toward zero
        {2147483647.0, true, INT_MAX, INT_MAX},
        {2147483647.9, true, INT_MAX, INT_MAX},     // still truncates into the range
        {2147483648.0, false, 0, INT_MAX},
        {-2147483648.0, true, INT_MIN, INT_MIN},
        {-2147483648.9, true, INT_MIN, INT_MIN},
        {-2147483649.0, false, 0, INT_MIN},
        {1e30, false, 0, INT_MAX},
        {-1e30, false, 0, INT_MIN},
        {kInf, false, 0, INT_MAX},
        {-kInf, false, 0, INT_MIN},
        {kNaN, false, 0, 7},                        // NaN gives the caller's value
    };
    for (const Case& c : cases)
    {
        int out = 7;
        EXPECT_EQ(c.fits, fFloatToInt(c.value, &out)) << c.value;
        EXPECT_EQ(c.fits ? c.truncated : 7, out) << c.value;
        EXPECT_EQ(c.clamped, fClampToInt(c.value, 7)) << c.value;
    }
    EXPECT_EQ(0, fClampToInt(kNaN));
    EXPECT_EQ(INT_MAX, fClampInt64(int64_t(INT_MAX) * 2));
    EXPECT_EQ(INT_MIN, fClampInt64(int64_t(INT_MIN) * 2));
    EXPECT_EQ(-5, fClampInt64(-5));
}

TEST(ParseInt, ReadsAsAtoiAndRefusesTextBeyondTheIntRange)
{
    struct Case { const char* text; bool read; int value; };
    const Case cases[] = {
        {"800", true, 800},
        {"  -12px", true, -12},            // leading blanks, trailing letters
        {"+7", true, 7},
        {"", true, 0},                     // no digits read 0, as atoi does
        {"px", true, 0},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"0000000000002147483647", true, INT_MAX},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"4295000000", false, 0},          // atoi wrapped this to 32704 on the way
        {"99999999999999999999999999", false, 0},
    };
    for (const Case& c : cases)
    {
        int out = 55;
        EXPECT_EQ(c.read, fParseInt(c.text, &out)) << c.text;
        EXPECT_EQ(c.read ? c.value : 55, out) << c.text;
    }
    int out = 3;
    EXPECT_TRUE(fParseInt(static_cast<const char*>(nullptr), &out));
    EXPECT_EQ(0, out);
}

TEST(ParseFloat, RefusesNotANumberInfinitiesAndBeyondTheFloatRange)
{
    struct Case { const char* text; bool read; float value; };
    const Case cases[] = {
        {"1.5", true, 1.5f},
        {" -2e3x", true, -2000.0f},
        {"", true, 0.0f},
        {"3.4e38", true, 3.4e38f},
        {"nan", false, 0},
        {"-NaN", false, 0},
        {"inf", false, 0},
        {"-infinity", false, 0},
        {"1e39", false, 0},                // a double, but no float
        {"-1e300", false, 0},
        {"1e400", false, 0},               // beyond even a double
    };
    for (const Case& c : cases)
    {
        float out = 9.0f;
        EXPECT_EQ(c.read, fParseFloat(c.text, &out)) << c.text;
        EXPECT_EQ(c.read ? c.value : 9.0f, out) << c.text;
    }
}

TEST(DataReport, NamesTheInnermostFileAndShowsTheValueOnOneShortLine)
{
    testing::internal::CaptureStderr();
    fReportData("no file");
    {
        ZS_DATA_SOURCE window("layout", "data/share/windows options.xml");
        {
            ZS_DATA_SOURCE font("font", "data/share/font big.xml");
            fReportNumber("lineHeight", "2147483647", "taken as 0");
        }
        fReportNumber("SIZE", "1\n2", "left as it was");
        fReportNumber("x", std::string(100, '9').c_str(), "refused");
    }
    fReportData("no file again");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ("data file: no file\n"
              "font \"data/share/font big.xml\": \"lineHeight\" 2147483647: taken as 0\n"
              "layout \"data/share/windows options.xml\": \"SIZE\" 1?2: left as it was\n"
              "layout \"data/share/windows options.xml\": \"x\" " + std::string(40, '9') + "...: refused\n"
              "data file: no file again\n",
              log);
}
