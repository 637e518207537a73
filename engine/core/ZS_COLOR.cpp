/*
 * Arithmetic and text reading for the packed byte colour, and conversion between it and the float
 * colour. The packed operators work in int and let the four-int ZS_COLOR constructor keep each low
 * byte, so results wrap around. Float-to-byte conversion clamps and rounds, and byte-to-float
 * scales by the float nearest 1/255.
 */
#include "engine/core/ZS_COLOR.h"

#include <cstdlib>
#include <vector>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"

namespace ZOR
{
ZS_COLOR ZS_COLOR::operator+(const ZS_COLOR& o) const
{
    // Example: a red byte of 200 plus 100 makes 300, which is kept as 44.
    return ZS_COLOR(a + o.a, r + o.r, g + o.g, b + o.b);
}

ZS_COLOR ZS_COLOR::operator-(const ZS_COLOR& o) const
{
    return ZS_COLOR(a - o.a, r - o.r, g - o.g, b - o.b);
}

ZS_COLOR ZS_COLOR::operator*(int n) const
{
    // Only the low byte of n counts, so 256 scales every byte to 0.
    int k = n & 0xFF;
    return ZS_COLOR(a * k, r * k, g * k, b * k);
}

ZS_COLOR ZS_COLOR::operator/(int n) const
{
    unsigned k = unsigned(n) & 0xFF;
    // A zero divisor gives 0 in every byte, alpha included, so the result is transparent black.
    if (k == 0)
        return ZS_COLOR(0u);
    return ZS_COLOR(int(a / k), int(r / k), int(g / k), int(b / k));
}

bool ZS_COLOR::fParse(const std::string& text)
{
    std::vector<std::string> pieces;
    fSplitStringInto(text, ' ', pieces, true);
    int n[4];
    // Pieces beyond the fourth are ignored.
    if (pieces.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!fParseInt(pieces[size_t(i)], &n[i]))
            return false;
    *this = ZS_COLOR(n[0], n[1], n[2], n[3]);
    return true;
}

// The single-precision value nearest 1/255 (bits 0x3B808081).
static const float kByteToUnit = 1.0f / 255.0f;

ZS_COLORF::ZS_COLORF(uint32_t packed)
    : r(float((packed >> 16) & 0xFF) * kByteToUnit),
      g(float((packed >> 8) & 0xFF) * kByteToUnit),
      b(float(packed & 0xFF) * kByteToUnit),
      a(float(packed >> 24) * kByteToUnit)
{
}

static uint32_t fUnitToByte(float c)
{
    if (c >= 1.0f)
        return 255;
    // Written as "not above" so that NaN packs as 0 too.
    if (!(c > 0.0f))
        return 0;
    // Example: 0.5 gives 127.5 + 0.5 = 128, so halves round up.
    return uint32_t(c * 255.0f + 0.5f);
}

uint32_t ZS_COLORF::fToPacked() const
{
    return fUnitToByte(a) << 24 | fUnitToByte(r) << 16 | fUnitToByte(g) << 8 | fUnitToByte(b);
}
}
