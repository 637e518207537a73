#include "framework/G_DATA_NUMBERS.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_LOG.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"

using namespace ZOR;

namespace ZOR_GF
{
namespace
{
// The blank-separated pieces of a text, as the value types split it.
size_t fCountPieces(const char* text)
{
    std::vector<std::string> pieces;
    fSplitStringInto(text ? text : "", ' ', pieces, true);
    return pieces.size();
}
}

bool fReadWhole(pugi::xml_attribute a, long long low, long long high, int* out)
{
    long long value = 0;
    if (!a || !fReadWholeText(a.value(), low < INT_MIN ? INT_MIN : low, high > INT_MAX ? INT_MAX : high, &value))
        return false;
    *out = int(value);
    return true;
}

bool fReadWhole(pugi::xml_attribute a, long long low, long long high, unsigned* out)
{
    // Read signed, so that "-1" is refused rather than read as 0 or as a huge count.
    long long value = 0;
    if (!a || !fReadWholeText(a.value(), low < 0 ? 0 : low, high > (long long)UINT_MAX ? (long long)UINT_MAX : high,
                              &value))
        return false;
    *out = unsigned(value);
    return true;
}

bool fReadReal(pugi::xml_attribute a, float low, float high, float* out)
{
    double value = 0.0;
    if (!a || !fReadRealText(a.value(), double(low), double(high), &value))
        return false;
    *out = float(value);
    return true;
}

bool fReadPixelPair(const char* text, ZS_VECTOR2* out)
{
    ZS_VECTOR2 read = *out;
    // Short of two numbers the pair is left as it was, as it always was; numbers that are
    // there but not within are refused.
    if (!read.fParse(text ? text : ""))
        return fCountPieces(text) < 2;
    if (!fIsPixel(read.x) || !fIsPixel(read.y))
        return false;
    *out = read;
    return true;
}

bool fReadPixelPair(const char* text, ZS_POINT* out)
{
    // Read as floats, so that a number beyond the int range is seen rather than converted.
    ZS_VECTOR2 read(float(out->x), float(out->y));
    if (!fReadPixelPair(text, &read))
        return false;
    *out = ZS_POINT(int(read.x), int(read.y));
    return true;
}

bool fReadTransform(const char* text, ZS_TRANSFORM3* out)
{
    ZS_TRANSFORM3 read;
    // Short of twelve numbers the transform parses as the identity, as it always did; numbers
    // that are there but no floats are refused.
    if (!read.fParse(text ? text : "") && fCountPieces(text) >= 12)
        return false;
    for (int i = 0; i < 12; ++i)
        if (!std::isfinite(read.fNumber(i)))
            return false;
    // Rotations are angles: any finite one turns somewhere. Places and scales beyond any
    // screen are refused.
    for (const ZS_VECTOR3* v : {&read.pivot, &read.scale, &read.position})
        if (!fIsPixel(v->x) || !fIsPixel(v->y) || !fIsPixel(v->z))
            return false;
    *out = read;
    return true;
}

int fAddClamped(int a, int b)
{
    const long long sum = (long long)a + (long long)b;
    return sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : int(sum));
}

std::string fNumberText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

std::string fElementText(pugi::xml_node element)
{
    if (!element)
        return "";
    std::ostringstream text;
    element.print(text, "", pugi::format_raw);
    std::string written = text.str();
    const size_t kLimit = 300;
    if (written.size() > kLimit)
        written = written.substr(0, kLimit) + "...";
    return written;
}

void fReportData(const std::string& where, const std::string& text)
{
    fLogLine(where + ": " + text);
}
}
