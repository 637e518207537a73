/*
 * Tests the two colour types: ZS_COLOR, four byte channels packed into one 32-bit word, and
 * ZS_COLORF, four float channels. The tests cover the memory layout, ARGB text parsing, byte
 * arithmetic that wraps per channel, and packing floats to bytes with clamping and rounding. They
 * also prove that every byte survives a trip through the float form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/ZS_COLOR.h"

using namespace ZOR;

TEST(Colour, PackedValueAndRecordShareOneMemoryLayout)
{
    // The record's bytes equal the packed word, so a ZS_COLOR can be copied as a uint32_t. The
    // defaults differ: ZS_COLOR starts opaque white and ZS_COLORF starts all zero.
    ZS_COLOR c(0x80FF4020u);
    uint32_t raw;
    std::memcpy(&raw, &c, sizeof raw);
    EXPECT_EQ(0x80FF4020u, raw);
    EXPECT_EQ(4u, sizeof(ZS_COLOR));
    EXPECT_EQ(0xFFFFFFFFu, ZS_COLOR().fToPacked());
    EXPECT_EQ(0u, ZS_COLORF().fToPacked());
}

TEST(Colour, ArgbConstructorKeepsOnlyTheLowByte)
{
    // Channel by channel: 256 gives 0x00, -1 gives 0xFF, 127 gives 0x7F and 257 gives 0x01.
    EXPECT_EQ(0x00FF7F01u, ZS_COLOR::fFromARGB(256, -1, 127, 257).fToPacked());
}

TEST(Colour, ParsesAlphaRedGreenBlueText)
{
    struct Case { const char* text; uint32_t before; uint32_t after; };
    // fParse reads decimal alpha, red, green and blue. It needs four pieces, and every number must
    // fit in an int, or the colour keeps its old value.
    const Case cases[] = {
        {"128 255 0 0", 0xFFFFFFFF, 0x80FF0000},     // half-transparent red
        {"255 255 255 255", 0x12345678, 0xFFFFFFFF},
        {"1 2 3", 0x12345678, 0x12345678},           // three numbers: unchanged
        {"", 0x12345678, 0x12345678},
        {"255  255 0 0", 0, 0xFF00FF00},             // doubled blank: an empty piece reads 0
        {"300 0 0 0", 0, 0x2C000000},                // low byte: 300 mod 256 = 44
        {"-1 1 2 3 99", 0, 0xFF010203},              // extra numbers ignored
        {"10 x 20 30 ", 0, 0x0A00141E},              // non-numeric reads 0; trailing blank no piece
        {"255 4294967296 0 0", 0x12345678, 0x12345678}, // beyond the int range: unchanged
        {"-2147483649 0 0 0", 0x12345678, 0x12345678},
    };
    for (const Case& c : cases)
    {
        ZS_COLOR colour(c.before);
        colour.fParse(c.text);
        EXPECT_EQ(c.after, colour.fToPacked()) << '"' << c.text << '"';
    }
}

TEST(Colour, ByteArithmeticWrapsAndDivisionByZeroGivesZero)
{
    // Each byte wraps on its own with no carry: 0xFF+0x01 and 0x80+0x80 both give 0x00.
    EXPECT_EQ(0u, (ZS_COLOR(0xFF808080u) + ZS_COLOR(0x01808080u)).fToPacked());
    // 0x00-0x01 wraps to 0xFF in alpha and blue, while red and green give 0.
    EXPECT_EQ(0xFF0000FFu, (ZS_COLOR(0x00010100u) - ZS_COLOR(0x01010101u)).fToPacked());
    EXPECT_EQ(0x02040608u, (ZS_COLOR(0x01020304u) * 0x102).fToPacked()); // low byte of n is 2
    EXPECT_EQ(0x7F402010u, (ZS_COLOR(0xFF804020u) / 2).fToPacked());
    EXPECT_EQ(0u, (ZS_COLOR(0xFF804020u) / 256).fToPacked()); // low byte 0
}

TEST(ColourF, PacksWithClampAndHalvesRoundingUp)
{
    struct Case { ZS_COLORF c; uint32_t packed; };
    // Each channel is clamped to [0, 1], scaled by 255, given 0.5 and truncated, so halves round
    // up. NaN packs as 0.
    const Case cases[] = {
        {{0.5f, 1.2f, -0.3f, 1.0f}, 0xFF80FF00},   // 0.5*255+0.5 = 128
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000},
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0xFFFFFFFF},
        {{0.001f, 0.002f, 0.999f, 0.998f}, 0xFE0001FF}, // 0.2549 -> 0, 0.51 -> 1, 255.245 -> 255, 254.99 -> 254
        {{NAN, 0.0f, 0.0f, 1.0f}, 0xFF000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.packed, c.c.fToPacked()) << c.c.r << ' ' << c.c.g << ' ' << c.c.b << ' ' << c.c.a;
}

TEST(ColourF, UnpacksWithTheSinglePrecisionReciprocal)
{
    // The reciprocal's bit pattern is checked first so that the exact float comparisons below are
    // meaningful.
    const float k = 1.0f / 255.0f;
    uint32_t bits;
    std::memcpy(&bits, &k, sizeof bits);
    ASSERT_EQ(0x3B808081u, bits);

    ZS_COLORF c(0x80FF0001u);
    EXPECT_EQ(1.0f, c.r);
    EXPECT_EQ(0.0f, c.g);
    EXPECT_EQ(k, c.b);
    EXPECT_EQ(128.0f * k, c.a);
}

TEST(ColourF, RoundTripKeepsEveryByteValueInEveryChannel)
{
    for (uint32_t v = 0; v < 256; ++v)
        for (int shift = 0; shift < 32; shift += 8)
        {
            // The next channel up holds the marker 0x5A, so a value leaking between channels would
            // show. At shift 24 the marker wraps round to the lowest byte.
            uint32_t packed = v << shift | (0x5Au << ((shift + 8) % 32));
            ASSERT_EQ(packed, ZS_COLORF(packed).fToPacked()) << std::hex << packed;
        }
}

TEST(ColourF, ArithmeticDoesNotClampUntilPacked)
{
    // Sums may leave [0, 1]; clamping happens only in fToPacked.
    ZS_COLORF a(0.8f, 0.2f, 0.5f, 1.0f), b(0.6f, 0.4f, 0.5f, 0.5f);
    ZS_COLORF sum = a + b;
    EXPECT_FLOAT_EQ(1.4f, sum.r);
    EXPECT_FLOAT_EQ(-0.5f, (b - a).a);
    EXPECT_EQ(0xFFFF99FFu, sum.fToPacked()); // 1.4 and 1.5 clamp, 0.6 gives 153
    // a + (b - a) * t moves from a toward b; with t = 0.5, red is 0.8 + (-0.2)*0.5 = 0.7.
    ZS_COLORF halfway = a + (b - a) * 0.5f;
    EXPECT_FLOAT_EQ(0.7f, halfway.r);
    EXPECT_FLOAT_EQ(0.75f, halfway.a);
}
