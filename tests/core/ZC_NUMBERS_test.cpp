/*
 * Tests the engine's number conversions: float-to-int conversion and clamping, atoi-style prefix
 * parsing that refuses out-of-range text, and strict readers that accept one number alone. It also
 * tests the data reporters that write one stderr line per refused value. Each line names the
 * innermost live ZS_DATA_SOURCE. The pugi attribute readers combine the strict readers with those
 * lines, so a refused value keeps what it held.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "engine/core/ZC_DATA_NUMBERS.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZS_DATA_SOURCE.h"

using namespace ZOR;

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
}

// fFloatToInt truncates toward zero and returns false without writing when the truncated value has
// no int. fClampToInt saturates instead and answers its second argument for NaN, or 0 when none is
// given.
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
    // fClampInt64 saturates a 64-bit value into the int range and passes values already inside it
    // unchanged.
    EXPECT_EQ(INT_MAX, fClampInt64(int64_t(INT_MAX) * 2));
    EXPECT_EQ(INT_MIN, fClampInt64(int64_t(INT_MIN) * 2));
    EXPECT_EQ(-5, fClampInt64(-5));
}

// fParseInt reads a leading integer like atoi: blanks first, trailing letters ignored, and no
// digits give 0 with true. Text beyond the int range, or whose number carries a fraction or an
// exponent, returns false and leaves out untouched.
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
        {"2.5", false, 0},                 // a float is no whole number: atoi read 2
        {"1e30", false, 0},                // atoi read 1
        {"-7E+2", false, 0},
        {"3em", true, 3},                  // letters that start no exponent are a unit
    };
    for (const Case& c : cases)
    {
        int out = 55;
        EXPECT_EQ(c.read, fParseInt(c.text, &out)) << c.text;
        EXPECT_EQ(c.read ? c.value : 55, out) << c.text;
    }
    int out = 3;
    // A null text is accepted and reads as 0.
    EXPECT_TRUE(fParseInt(static_cast<const char*>(nullptr), &out));
    EXPECT_EQ(0, out);
}

// fParseFloat reads a leading float and refuses NaN, infinities and any value beyond the float
// range, even one a double could hold ("1e39"). On refusal, out keeps its value.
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

// Each ZS_DATA_SOURCE names the file for reports made while it lives, and the innermost one wins.
// Once all are gone, reports fall back to "data file:".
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
        // The newline in the value is shown as '?', so the report stays on one line.
        fReportNumber("SIZE", "1\n2", "left as it was");
        // A value of 100 nines is cut to its first 40 characters followed by "...".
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

// fReadWholeText and fReadRealText accept the whole text only if it is one number with optional
// surrounding blanks. Trailing units, hex, infinities, NaN and empty text are refused, and on
// refusal the output is left as it was.
TEST(ReadText, OneNumberAloneOfItsKindIsReadAndAnythingElseRefused)
{
    struct Case { const char* text; bool whole; long long wholeValue; bool real; double realValue; };
    const Case cases[] = {
        {"12", true, 12, true, 12.0},
        {" \t-7 \n", true, -7, true, -7.0},        // blanks around it
        {"+0", true, 0, true, 0.0},
        {"9223372036854775807", true, LLONG_MAX, true, 9223372036854775807.0},
        {"-9223372036854775808", true, LLONG_MIN, true, -9223372036854775808.0},
        {"9223372036854775808", false, 0, true, 9223372036854775808.0},
        {"2.5", false, 0, true, 2.5},                // a float is no whole number
        {"1e3", false, 0, true, 1000.0},
        {".5", false, 0, true, 0.5},
        {"5.", false, 0, true, 5.0},
        {"-1.5E-2", false, 0, true, -0.015},
        {"1e400", false, 0, false, 0},               // beyond a double
        {"", false, 0, false, 0},
        {"   ", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"1e", false, 0, false, 0},
        {"e3", false, 0, false, 0},
        {"--1", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"12px", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"-infinity", false, 0, false, 0},
        {"nan", false, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        long long whole = 55;
        EXPECT_EQ(c.whole, fReadWholeText(c.text, LLONG_MIN, LLONG_MAX, &whole)) << c.text;
        EXPECT_EQ(c.whole ? c.wholeValue : 55, whole) << c.text;
        double real = 5.5;
        EXPECT_EQ(c.real, fReadRealText(c.text, -1e300, 1e300, &real)) << c.text;
        EXPECT_EQ(c.real ? c.realValue : 5.5, real) << c.text;
    }
    long long whole = 55;
    EXPECT_FALSE(fReadWholeText(nullptr, 0, 10, &whole));
    // The range bounds are inclusive: 10 is read within 0..10, while 11, and 10.01 for reals, are
    // refused.
    EXPECT_FALSE(fReadWholeText("11", 0, 10, &whole)) << "outside the range asked";
    EXPECT_TRUE(fReadWholeText("10", 0, 10, &whole));
    EXPECT_EQ(10, whole);
    double real = 5.5;
    EXPECT_FALSE(fReadRealText("10.01", 0.0, 10.0, &real));
    EXPECT_EQ(5.5, real);
}

// The data door's readers, one table of bad numbers for each kind: every one is refused with
// one line naming the file being read, what was refused and its value as written, and the
// value keeps what it held. An absent attribute keeps its default without a line.
TEST(DataNumbers, EachKindOfReaderRefusesTheBadNumbersWithALineAndKeepsTheValue)
{
    // And "2.5" for the whole kinds: a float is no whole number.
    const char* const kBad[] = {"1e30", "-1", "4294967297", "inf", "nan", "", "2.5"};
    struct Kind
    {
        const char* name;
        // Each read lambda returns true if the reader reported a change or the variable moved from
        // its starting value. EXPECT_FALSE on it therefore checks both the refusal and that the
        // value was kept.
        std::function<bool(pugi::xml_attribute)> read; // true when the value changed
        const char* outside;                           // the line's reason for a number out of range
        bool whole;
    };
    // These are the starting values the lambdas compare against. 70 lies inside the speed range
    // 34.1333..1e+06, where 7 would not.
    int asInt = 7;
    unsigned asUnsigned = 7;
    int64_t asCounter = 7;
    float asFloat = 7.0f, asSeconds = 7.0f, asSpeed = 70.0f;
    double asDouble = 7.0;
    const Kind kinds[] = {
        {"id", [&](pugi::xml_attribute a) { return fReadIntAttribute(a, 0, INT_MAX, &asInt) || asInt != 7; },
         "outside 0..2147483647", true},
        {"count", [&](pugi::xml_attribute a) { return fReadIntAttribute(a, 0, 1000000, &asUnsigned) || asUnsigned != 7; },
         "outside 0..1000000", true},
        {"counter",
         [&](pugi::xml_attribute a) { return fReadIntAttribute(a, 0, 1000000000, &asCounter) || asCounter != 7; },
         "outside 0..1000000000", true},
        {"size", [&](pugi::xml_attribute a) { return fReadFloatAttribute(a, 0.0, 1000.0, &asFloat) || asFloat != 7.0f; },
         "outside 0..1000", false},
        {"scale", [&](pugi::xml_attribute a) { return fReadFloatAttribute(a, 0.0, 1e6, &asDouble) || asDouble != 7.0; },
         "outside 0..1e+06", false},
        {"time", [&](pugi::xml_attribute a) { return fReadSecondsAttribute(a, &asSeconds) || asSeconds != 7.0f; },
         "outside 0..60", false},
        {"speed", [&](pugi::xml_attribute a) { return fReadSpeedAttribute(a, &asSpeed) || asSpeed != 70.0f; },
         "outside 34.1333..1e+06", false},
    };
    pugi::xml_document document;
    const ZS_DATA_SOURCE source("layout", "data/share/windows test.xml");
    for (const Kind& kind : kinds)
        for (const char* text : kBad)
        {
            // "2.5" is a valid in-range number for the real kinds, so only the whole kinds should
            // refuse it.
            if (!kind.whole && std::string(text) == "2.5")
                continue;
            document.reset();
            pugi::xml_attribute a = document.append_child("e").append_attribute(kind.name);
            a = text;
            double real = 0.0;
            // The expected reason is derived from the text. If the text reads as a real, integral
            // for whole kinds, it was refused for its range: "-1" or "1e30" give kind.outside.
            // Otherwise it is not a number: "inf" or "" give "not a number", and "2.5" for a whole
            // kind gives "not a whole number".
            const bool number = fReadRealText(text, -1e300, 1e300, &real) && (!kind.whole || real == std::trunc(real));
            const std::string why = number ? kind.outside : kind.whole ? "not a whole number" : "not a number";
            testing::internal::CaptureStderr();
            EXPECT_FALSE(kind.read(a)) << kind.name << " " << text;
            // The refusal line reads: source kind, the quoted path, the quoted attribute name, the
            // text as written, the reason, then "left out".
            EXPECT_EQ("layout \"data/share/windows test.xml\": \"" + std::string(kind.name) + "\" " + text + ": " + why +
                          ": left out\n",
                      testing::internal::GetCapturedStderr())
                << kind.name << " " << text;
        }
    // Absent: no line, the default stays. Within the range: read.
    testing::internal::CaptureStderr();
    // A default-constructed attribute counts as absent: the readers return false and write
    // nothing.
    EXPECT_FALSE(fReadIntAttribute(pugi::xml_attribute(), 0, 10, &asInt));
    EXPECT_FALSE(fReadSecondsAttribute(pugi::xml_attribute(), &asSeconds));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    document.reset();
    pugi::xml_attribute a = document.append_child("e").append_attribute("v");
    a = "4294967295";
    // The unsigned reader accepts UINT_MAX when the range asked reaches it.
    EXPECT_TRUE(fReadIntAttribute(a, 0, UINT_MAX, &asUnsigned));
    EXPECT_EQ(4294967295u, asUnsigned);
    // Blanks around the number are accepted, and 60 is the inclusive top of the seconds range.
    a = " 60 ";
    EXPECT_TRUE(fReadSecondsAttribute(a, &asSeconds));
    EXPECT_EQ(60.0f, asSeconds);
    // What became of it, when the reader's caller says.
    testing::internal::CaptureStderr();
    // fReadIntText takes the name to report and the caller's own ending, which replaces "left out"
    // in the line.
    EXPECT_FALSE(fReadIntText("cell", "2 3 4", 0, 10, &asInt, "the cell is left out"));
    EXPECT_EQ("layout \"data/share/windows test.xml\": \"cell\" 2 3 4: not a whole number: the cell is left out\n",
              testing::internal::GetCapturedStderr());
}
