/*
 * Tests the integer ZS_POINT and the float ZS_VECTOR2 and ZS_VECTOR3: their text form and parsing,
 * division, lengths and normalising, signed and direction angles, and the cross, dot and
 * perpendicular products. fToText returns a pointer into a buffer shared across calls, so the text
 * stays valid only until the next call.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/ZS_POINT.h"

using namespace ZOR;

// Each number has at least three digits, with the sign in front of the padding: -5 prints as
// "-005".
TEST(PointText, PrintsAtLeastThreeDigitsIntoOneSharedBuffer)
{
    struct Case { ZS_POINT p; const char* text; };
    const Case cases[] = {
        {{5, 20}, "005 020"},
        {{1024, 768}, "1024 768"},
        {{-5, 0}, "-005 000"},
        {{INT32_MIN, INT32_MAX}, "-2147483648 2147483647"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, c.p.fToText());

    // first points into the same buffer the second call writes, so it now reads the second point's
    // text.
    const char* first = ZS_POINT(1, 2).fToText();
    ZS_POINT(3, 4).fToText();
    EXPECT_STREQ("003 004", first); // the second call overwrote the first text
}

TEST(PointText, ParsesBlankSeparatedNumbersOrKeepsTheValue)
{
    // fParse needs two blank-separated pieces, and each must fit in an int. Otherwise the point
    // keeps (7, 9).
    struct Case { const char* text; ZS_POINT after; };
    const Case cases[] = {
        {"800 600", {800, 600}},
        {"800", {7, 9}},          // one number: unchanged
        {"", {7, 9}},
        {"10 20 30", {10, 20}},
        {"12px 7", {12, 7}},      // atoi reads the leading number
        {"5  6", {5, 0}},         // the empty piece between two blanks is the second number
        {"-3 -004", {-3, -4}},
        {"2147483647 -2147483648", {INT32_MAX, INT32_MIN}},
        // Beyond the int range: unchanged. atoi wrapped 4295000000 to 32704, a size that
        // passes every pixel check.
        {"4295000000 10", {7, 9}},
        {"10 2147483648", {7, 9}},
        {"-2147483649 0", {7, 9}},
        {"99999999999999999999 5", {7, 9}},
    };
    for (const Case& c : cases)
    {
        ZS_POINT p(7, 9);
        const bool read = p.fParse(c.text);
        EXPECT_EQ(c.after, p) << '"' << c.text << '"';
        // The return value is compared with whether the point moved, which holds here because no
        // row parses to (7, 9).
        EXPECT_EQ(read, c.after != ZS_POINT(7, 9)) << '"' << c.text << '"';
    }
}

TEST(PointArithmetic, DividesTowardZeroAndNeverByZero)
{
    // Division truncates toward zero (7/2 = 3, -7/2 = -3). A zero divisor gives 0, in the whole
    // point or only in the component whose divisor is zero.
    EXPECT_EQ(ZS_POINT(3, -3), ZS_POINT(7, -7) / 2);
    EXPECT_EQ(ZS_POINT(0, 0), ZS_POINT(7, -7) / 0);
    EXPECT_EQ(ZS_POINT(3, 0), ZS_POINT(7, 8) / ZS_POINT(2, 0));
}

TEST(VectorText, PrintsThreeDecimalsAndParsesLikeThePoint)
{
    // Three decimals, rounded: 0.0005 prints as 0.001.
    EXPECT_STREQ("1.500 -2.000", ZS_VECTOR2(1.5f, -2.0f).fToText());
    EXPECT_STREQ("0.001 0.000 -0.500", ZS_VECTOR3(0.0005f, 0.0f, -0.5f).fToText());

    ZS_VECTOR2 v(9.0f, 9.0f);
    // The empty piece between the two blanks reads as 0; after that, "4" alone is too few numbers
    // and changes nothing.
    v.fParse("1.5  2");
    EXPECT_EQ(ZS_VECTOR2(1.5f, 0.0f), v);
    v.fParse("4");
    EXPECT_EQ(ZS_VECTOR2(1.5f, 0.0f), v);

    // A ZS_VECTOR3 needs three numbers: two leave it as it was, and a fourth is ignored.
    ZS_VECTOR3 w(1.0f, 2.0f, 3.0f);
    w.fParse("4 5");
    EXPECT_EQ(ZS_VECTOR3(1.0f, 2.0f, 3.0f), w);
    w.fParse("4 5 6.25 7");
    EXPECT_EQ(ZS_VECTOR3(4.0f, 5.0f, 6.25f), w);
}

TEST(VectorText, NumbersNoFloatHoldsLeaveTheVectorUnchanged)
{
    // NaN, infinity and values beyond the float range (1e39 exceeds FLT_MAX, about 3.4e38) are
    // refused. Each one is also tried as the first and as the second component of a ZS_VECTOR3.
    const char* const refused[] = {"nan 1", "1 -nan", "inf 0", "0 -infinity", "1e39 0", "0 -1e300", "1e999 1"};
    for (const char* text : refused)
    {
        ZS_VECTOR2 v(7.0f, 9.0f);
        EXPECT_FALSE(v.fParse(text)) << text;
        EXPECT_EQ(ZS_VECTOR2(7.0f, 9.0f), v) << text;
        ZS_VECTOR3 w(7.0f, 8.0f, 9.0f);
        EXPECT_FALSE(w.fParse(std::string(text) + " 2")) << text;
        EXPECT_FALSE(w.fParse(std::string("2 ") + text)) << text;
        EXPECT_EQ(ZS_VECTOR3(7.0f, 8.0f, 9.0f), w) << text;
    }
    ZS_VECTOR2 v;
    // 3.4e38 still lies within the float range, so it is accepted with either sign.
    EXPECT_TRUE(v.fParse("3.4e38 -3.4e38"));
    EXPECT_EQ(ZS_VECTOR2(3.4e38f, -3.4e38f), v);
}

TEST(VectorText, TextTooLongForTheBufferIsCutNotOverrun)
{
    // Three components near the float limit print about 140 characters.
    ZS_VECTOR3 huge(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    char full[512];
    // The full text is built with snprintf so the check can compare fToText against its exact
    // first 127 characters.
    std::snprintf(full, sizeof full, "%.3f %.3f %.3f", -FLT_MAX, -FLT_MAX, -FLT_MAX);
    ASSERT_GT(std::strlen(full), 127u);

    std::string text = huge.fToText();
    EXPECT_EQ(127u, text.size());
    EXPECT_EQ(std::string(full, 127), text);
}

TEST(VectorLength, NormalisesAndAnswersTheOldLength)
{
    // fNormalize returns the length it had before: sqrt(9+16) = 5, leaving (0.6, 0.8).
    ZS_VECTOR2 v(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(5.0f, v.fNormalize());
    EXPECT_FLOAT_EQ(0.6f, v.x);
    EXPECT_FLOAT_EQ(0.8f, v.y);

    // A zero vector stays zero and reports length 0.
    ZS_VECTOR2 zero;
    EXPECT_EQ(0.0f, zero.fNormalize());
    EXPECT_TRUE(zero.fIsZero());

    // sqrt(4+9+36) = 7, and after normalising the length is 1.
    ZS_VECTOR3 w(2.0f, 3.0f, 6.0f);
    EXPECT_FLOAT_EQ(7.0f, w.fNormalize());
    EXPECT_FLOAT_EQ(1.0f, w.fLength());

    EXPECT_FLOAT_EQ(5.0f, fDistanceVector2(ZS_VECTOR2(0.0f, 0.0f), ZS_VECTOR2(3.0f, 4.0f)));
    // Summed in double: the squares of 1e20 overflow a float.
    EXPECT_FLOAT_EQ(1e20f * std::sqrt(2.0f), ZS_VECTOR2(1e20f, 1e20f).fLength());
}

TEST(VectorAngle, SignedAngleRunsCounterClockwiseFromAToB)
{
    // Angles run counter-clockwise from a to b. Parallel vectors and a zero vector give a full
    // turn, 2π, rather than 0.
    const float pi = 3.1415927f;
    struct Case { ZS_VECTOR2 a, b; float angle; };
    const Case cases[] = {
        {{1, 0}, {0, 1}, pi / 2},
        {{0, 1}, {1, 0}, 3 * pi / 2},
        {{1, 0}, {-1, 0}, pi},
        {{1, 0}, {2, 0}, 6.2831855f},       // same direction: a full turn
        {{0, 0}, {1, 1}, 6.2831855f},       // a zero vector: a full turn
        {{0.3f, 2.4f}, {0.6f, 4.8f}, 6.2831855f}, // parallel, the cosine rounds to just above 1
    };
    for (const Case& c : cases)
    {
        float angle = fSignedAngleBetween(c.a, c.b);
        EXPECT_NEAR(c.angle, angle, 1e-5f) << c.a.fToText() << " to " << c.b.fToText();
    }
}

TEST(VectorAngle, DirectionAngleCoversAllQuadrants)
{
    const float pi = 3.1415927f;
    struct Case { ZS_VECTOR2 v; float angle; };
    // fAngle measures counter-clockwise from +x in [0, 2π), and the zero vector gives 0.
    const Case cases[] = {
        {{1, 0}, 0}, {{1, 1}, pi / 4}, {{0, 1}, pi / 2}, {{-1, 1}, 3 * pi / 4},
        {{-1, 0}, pi}, {{0, -1}, 3 * pi / 2}, {{1, -1}, 7 * pi / 4}, {{0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.angle, c.v.fAngle(), 1e-5f) << c.v.fToText();
}

TEST(Vector3, CrossDotAndPerpendicular)
{
    ZS_VECTOR3 out;
    fCrossVector3(&out, ZS_VECTOR3(1, 0, 0), ZS_VECTOR3(0, 1, 0));
    EXPECT_EQ(ZS_VECTOR3(0, 0, 1), out);
    // (1,2,3)×(4,5,6) = (2*6-3*5, 3*4-1*6, 1*5-2*4) = (-3, 6, -3), and the dot product is 4+10+18
    // = 32.
    fCrossVector3(&out, ZS_VECTOR3(1, 2, 3), ZS_VECTOR3(4, 5, 6));
    EXPECT_EQ(ZS_VECTOR3(-3, 6, -3), out);
    EXPECT_EQ(32.0f, fDotVector3(ZS_VECTOR3(1, 2, 3), ZS_VECTOR3(4, 5, 6)));
    // In the XY plane (x, y) becomes (-y, x), and z stays as it is.
    EXPECT_EQ(ZS_VECTOR3(-2, 1, 3), ZS_VECTOR3(1, 2, 3).fPerpendicularXY());
}
