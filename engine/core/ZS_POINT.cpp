/*
 * Text reading and writing, and geometry, for integer points and 2D and 3D float vectors. Parsing
 * splits at blanks through fNumberPieces and reads each piece with the shared number readers,
 * changing the object only when every piece reads. Lengths are worked in double. fToText answers a
 * static buffer of its type, which the next call of that type overwrites.
 */
#include "engine/core/ZS_POINT.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"

namespace ZOR
{
namespace
{
const float kPi = 3.1415927f;
const float kTwoPi = 6.2831855f;

// Splits at blanks (doubled blanks give an empty piece, which reads 0) and answers
// nothing when there are fewer pieces than the record needs.
bool fNumberPieces(const std::string& text, size_t needed, std::vector<std::string>& pieces)
{
    // Pieces are appended, so each caller passes an empty vector.
    fSplitStringInto(text, ' ', pieces, true);
    return pieces.size() >= needed;
}

float fExactLength(double x, double y, double z)
{
    // Squares are taken in double, so large floats do not overflow before the root.
    return float(std::sqrt(x * x + y * y + z * z));
}
}

ZS_POINT ZS_POINT::operator/(const ZS_POINT& o) const
{
    // A zero divisor gives 0 in that axis, not a division fault.
    return {o.x ? x / o.x : 0, o.y ? y / o.y : 0};
}

const char* ZS_POINT::fToText() const
{
    static char text[128];
    std::snprintf(text, sizeof text, "%.*i %.*i", 3, x, 3, y);
    return text;
}

bool ZS_POINT::fParse(const std::string& text)
{
    std::vector<std::string> p;
    int read[2];
    if (!fNumberPieces(text, 2, p) || !fParseInt(p[0], &read[0]) || !fParseInt(p[1], &read[1]))
        return false;
    *this = ZS_POINT(read[0], read[1]);
    return true;
}

float ZS_POINT::fDistanceTo(int px, int py) const
{
    // The products are formed in double, so large distances do not overflow int multiplication.
    return float(std::sqrt(double(px - x) * (px - x) + double(py - y) * (py - y)));
}

const char* ZS_VECTOR2::fToText() const
{
    static char text[128];
    std::snprintf(text, sizeof text, "%.*f %.*f", 3, x, 3, y);
    return text;
}

bool ZS_VECTOR2::fParse(const std::string& text)
{
    std::vector<std::string> p;
    float read[2];
    if (!fNumberPieces(text, 2, p) || !fParseFloat(p[0], &read[0]) || !fParseFloat(p[1], &read[1]))
        return false;
    *this = ZS_VECTOR2(read[0], read[1]);
    return true;
}

float ZS_VECTOR2::fLength() const
{
    return fExactLength(x, y, 0.0);
}

float ZS_VECTOR2::fNormalize()
{
    float length = fLength();
    // A zero vector is left as it is; otherwise the length before normalizing is answered.
    if (length == 0.0f)
        return 0.0f;
    x /= length;
    y /= length;
    return length;
}

float ZS_VECTOR2::fAngle() const
{
    // The angle is measured counterclockwise from +x, in [0, 2π). Example: (1, -1) gives atan(-1)
    // + 2π = 7π/4.
    if (x > 0.0f)
        return y >= 0.0f ? std::atan(y / x) : std::atan(y / x) + kTwoPi;
    // Example: (-1, 1) gives atan(-1) + π = 3π/4; both left quadrants land in (π/2, 3π/2).
    if (x < 0.0f)
        return std::atan(y / x) + kPi;
    // On the y axis the ratio is undefined, so the answer is chosen directly; the origin gives 0.
    return y > 0.0f ? kPi / 2.0f : y < 0.0f ? 3.0f * kPi / 2.0f : 0.0f;
}

const char* ZS_VECTOR3::fToText() const
{
    static char text[128];
    std::snprintf(text, sizeof text, "%.*f %.*f %.*f", 3, x, 3, y, 3, z);
    return text;
}

bool ZS_VECTOR3::fParse(const std::string& text)
{
    std::vector<std::string> p;
    float read[3];
    if (!fNumberPieces(text, 3, p))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!fParseFloat(p[size_t(i)], &read[i]))
            return false;
    *this = ZS_VECTOR3(read[0], read[1], read[2]);
    return true;
}

float ZS_VECTOR3::fLength() const
{
    return fExactLength(x, y, z);
}

float ZS_VECTOR3::fNormalize()
{
    float length = fLength();
    if (length == 0.0f)
        return 0.0f;
    x /= length;
    y /= length;
    z /= length;
    return length;
}

float ZS_VECTOR3::fMin() const
{
    // fmin ignores a single NaN and answers the other value.
    return std::fmin(x, std::fmin(y, z));
}

float ZS_VECTOR3::fMax() const
{
    return std::fmax(x, std::fmax(y, z));
}

float fDistanceVector2(const ZS_VECTOR2& a, const ZS_VECTOR2& b)
{
    return (a - b).fLength();
}

float fSignedAngleBetween(const ZS_VECTOR2& a, const ZS_VECTOR2& b)
{
    float l = a.fLength() * b.fLength();
    // A zero-length vector has no direction, so 2π is answered.
    if (l == 0.0f)
        return kTwoPi;
    float cross = a.x * b.y - a.y * b.x;
    // Rounding can push the cosine of parallel vectors just past 1, where acos is NaN.
    float cosine = std::fmax(-1.0f, std::fmin(1.0f, (a.x * b.x + a.y * b.y) / l));
    float angle = float(std::acos(cosine));
    // A positive cross product means b lies counterclockwise of a, and the plain angle is
    // answered; otherwise 2π minus it. Example: a = (1, 0), b = (0, -1) gives cross -1 and angle
    // π/2, so 3π/2.
    if (cross > 0.0f)
        return angle;
    return (kPi - angle) + kPi;
}

float fDotVector3(const ZS_VECTOR3& a, const ZS_VECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The result goes through out, which must point at a vector.
void fCrossVector3(ZS_VECTOR3* out, const ZS_VECTOR3& a, const ZS_VECTOR3& b)
{
    *out = ZS_VECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
}
