/*
 * Pins the text helpers down in tables of cases: splitting on a separator, in-place replacement,
 * hex colour and number reading, wide-string formatting and byte conversion, time formatting and
 * splitting, and the hot-spot and platform name lookups. Each row pairs an input with its expected
 * result, and a failing check prints the input so the row can be found.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/ZC_TEXT_UTILS.h"

using namespace ZOR;
using Pieces = std::vector<std::string>;

// With drop true the separator is left out of every piece; with false it stays at the end of the
// piece before it. A separator at the very end never opens an empty last piece, so "" gives no
// pieces and " " gives one empty piece.
TEST(Split, PiecesFollowTheSeparatorRules)
{
    struct Case { const char* text; bool drop; Pieces pieces; };
    const Case cases[] = {
        {"a b", true, {"a", "b"}},
        {"a b", false, {"a ", "b"}},
        {"a  b", true, {"a", "", "b"}},   // doubled separator: empty piece
        {"a  b", false, {"a ", " ", "b"}},
        {" a", true, {"", "a"}},          // leading separator: empty piece
        {"a ", true, {"a"}},              // trailing separator: no empty last piece
        {"a ", false, {"a "}},
        {"", true, {}},
        {" ", true, {""}},
        {"abc", true, {"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pieces, fSplitString(c.text, ' ', c.drop)) << '"' << c.text << "\" drop " << c.drop;
}

TEST(Split, IntoAppendsToWhatIsThere)
{
    // The "x" already in the vector must survive in front, so fSplitStringInto appends rather than
    // clearing.
    Pieces pieces{"x"};
    fSplitStringInto("data/gui;main", ';', pieces, true);
    EXPECT_EQ((Pieces{"x", "data/gui", "main"}), pieces);
}

TEST(TextEdit, ReplaceCountAndSlashes)
{
    std::string s = "a.b.c";
    // Replacing "." with ".." would never end if the scan restarted inside the text it had just
    // inserted.
    fReplaceAll(s, ".", "..");
    EXPECT_EQ("a..b..c", s); // the scan goes on after the inserted text
    fReplaceAll(s, "", "x");  // an empty pattern would never end
    EXPECT_EQ("a..b..c", s);
    fReplaceAll(s, "..", "");
    EXPECT_EQ("abc", s);

    // Backslashes become forward slashes, and a forward slash already there is left alone.
    std::string path = "data\\share\\main/x.png";
    fToForwardSlashes(path);
    EXPECT_EQ("data/share/main/x.png", path);

    // Only the blank counts: " a  " holds three, and a tab is not one.
    EXPECT_EQ(1, fCountSpaces("gui button.png"));
    EXPECT_EQ(3, fCountSpaces(" a  "));
    EXPECT_EQ(0, fCountSpaces("a\tb"));
}

TEST(HexNumbers, ColourAndUnsignedReaders)
{
    struct Case { const char* text; uint32_t colour; };
    // fParseHexColor skips leading blanks, takes an optional 0x, stops at the first non-hex
    // character, and saturates past 32 bits.
    const Case colours[] = {
        {"FF00FF00", 0xFF00FF00},   // opaque green
        {"", 0},                    // transparent black
        {"0xff336699", 0xFF336699},
        {"  80ffffff", 0x80FFFFFF},
        {"12G4", 0x12},             // stops at the first non-hex character
        {"zz", 0},
        {"100000000", 0xFFFFFFFF},  // beyond 32 bits
        {"-1", 0xFFFFFFFF},         // a sign wraps as on a 32-bit strtoul
        {"-2", 0xFFFFFFFE},
        {"-100000000", 0xFFFFFFFF},
    };
    for (const Case& c : colours)
        EXPECT_EQ(c.colour, fParseHexColor(c.text).fToPacked()) << '"' << c.text << '"';

    // fParseHexUInt reads the same way: leading blanks are skipped, and text with no hex digit at
    // the start, or no text, gives 0.
    EXPECT_EQ(0xFF00FF00u, fParseHexUInt("FF00FF00"));
    EXPECT_EQ(0xABu, fParseHexUInt("  ab"));
    EXPECT_EQ(0u, fParseHexUInt("xyz"));
    EXPECT_EQ(0u, fParseHexUInt(""));
    // The result is the float's IEEE-754 bit pattern: 1.0f has sign 0, exponent 127 and mantissa
    // 0, which is 0x3F800000.
    EXPECT_EQ(0x3F800000u, fFloatToDword(1.0f));
}

TEST(WideText, StreamFormatsAndByteConversions)
{
    struct Case { float value; const wchar_t* text; };
    // Six significant digits, as a default stream prints: 123456.7 rounds to 123457, and 1000000
    // needs seven digits, so it switches to exponent form.
    const Case floats[] = {
        {2.5f, L"2.5"}, {100.0f, L"100"}, {1000000.0f, L"1e+06"}, {0.1f, L"0.1"}, {-3.25f, L"-3.25"},
        {123456.7f, L"123457"},
    };
    for (const Case& c : floats)
        EXPECT_EQ(c.text, fFloatToWString(c.value));
    EXPECT_EQ(L"-42", fIntToWString(-42));

    // Byte by byte: 0xE9 is sign-extended, and the low byte comes back.
    std::wstring wide = fStringToWString("a\xE9");
    // As a signed char, 0xE9 is -23, and that value is widened into the wchar_t.
    ASSERT_EQ(2u, wide.size());
    EXPECT_EQ(L'a', wide[0]);
    EXPECT_EQ(wchar_t(-23), wide[1]);
    EXPECT_EQ("a\xE9", fWStringToString(wide));
    // Only the low byte is kept on the way back: 0x141 becomes 0x41, 'A'.
    EXPECT_EQ("A", fWStringToString(std::wstring(1, wchar_t(0x141))));
}

TEST(Time, FormatsMinutesAndSecondsWithHoursWhenThereAreAny)
{
    struct Case { float seconds; const wchar_t* text; };
    // Each field is padded to two digits, and hours appear only when there are any, with no cap:
    // 360000 seconds is 100 hours.
    const Case cases[] = {
        {59.9f, L"00:59"},     // truncated, not rounded
        {3725.0f, L"01:02:05"},
        {0.0f, L"00:00"},
        {3599.0f, L"59:59"},
        {3600.0f, L"01:00:00"},
        {360000.0f, L"100:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, fFormatTime(c.seconds)) << c.seconds;

    int h, m, s;
    // 7384.6 = 2*3600 + 3*60 + 4.6, and the fraction is dropped, so s is 4.
    fSplitSeconds(7384.6f, &h, &m, &s);
    EXPECT_EQ(2, h);
    EXPECT_EQ(3, m);
    EXPECT_EQ(4, s);
}

// A best time read from a damaged save: no time, or the longest an int of seconds holds.
TEST(Time, TimesThatAreNoNumberNegativeOrBeyondTheIntRangeSplitSanely)
{
    // NaN and negative times split to zero. Infinity and 1e30 stop at 2147483647 seconds: 596523
    // hours is 2147482800, which leaves 847 = 14 min 7 s. The 2147483520 row leaves 720 = 12 min 0
    // s.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float seconds; int h, m, s; const wchar_t* text; };
    const Case cases[] = {
        {nan, 0, 0, 0, L"00:00"},
        {-nan, 0, 0, 0, L"00:00"},
        {-5.5f, 0, 0, 0, L"00:00"},
        {-inf, 0, 0, 0, L"00:00"},
        {inf, 596523, 14, 7, L"596523:14:07"},
        {1e30f, 596523, 14, 7, L"596523:14:07"},
        {2147483520.0f, 596523, 12, 0, L"596523:12:00"}, // the largest float below 2^31
    };
    for (const Case& c : cases)
    {
        // Starting at -1 shows any output that fSplitSeconds leaves unwritten.
        int h = -1, m = -1, s = -1;
        fSplitSeconds(c.seconds, &h, &m, &s);
        EXPECT_EQ(c.h, h) << c.seconds;
        EXPECT_EQ(c.m, m) << c.seconds;
        EXPECT_EQ(c.s, s) << c.seconds;
        EXPECT_EQ(c.text, fFormatTime(c.seconds)) << c.seconds;
    }
}

TEST(Names, HotSpotsAndPlatforms)
{
    // The nine names map to 0..8 in this order. Anything else falls back to 4, HS_MID, including a
    // different case, a trailing blank, an empty name or a longer name.
    const char* names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID", "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(i, fParseHotSpot(names[i])) << names[i];
    for (const char* other : {"hs_mid", "HS_UL ", "", "HS_DR2", "HS"})
        EXPECT_EQ(4, fParseHotSpot(other)) << '"' << other << '"';

    struct Case { const char* text; int platform; };
    // Case is ignored ("OSX", "Iphone", "And"). A leading blank is not skipped, and text that
    // matches nothing gives 0.
    const Case platforms[] = {
        {"osx", 1}, {"OSX", 1}, {"ios", 2}, {"Iphone", 2}, {"android", 3}, {"And", 3},
        {"win", 0}, {"", 0}, {" ios", 0},
    };
    for (const Case& c : platforms)
        EXPECT_EQ(c.platform, fParsePlatform(c.text)) << '"' << c.text << '"';
    // An index outside the table gives an empty name rather than reading past it.
    EXPECT_STREQ("win", fPlatformName(0));
    EXPECT_STREQ("and", fPlatformName(3));
    EXPECT_STREQ("", fPlatformName(4));
    EXPECT_STREQ("", fPlatformName(-1));
}
