/*
 * Reads numbers from XML attributes and text with range checks, and reports each refusal through
 * fReportNumber. The int, unsigned and float readers first narrow the range to what their type
 * holds. Every reader reads through fReadWholeText or fReadRealText and writes the destination
 * only on success. On failure it reports why, along with what was kept instead.
 */
#include "engine/core/ZC_DATA_NUMBERS.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZS_DATA_SOURCE.h"

namespace ZOR
{
namespace
{
// Why a text was refused: it is no number of the kind asked, or it lies outside the range.
void fRefuse(const char* what, const char* text, bool whole, double low, double high, const char* kept)
{
    std::string why;
    double read = 0.0;
    // The text is read again without limits to tell the two failures apart: for a whole number
    // "3.5" is not a whole number, while "300" against 0..255 is outside 0..255.
    if (fReadRealText(text, -DBL_MAX, DBL_MAX, &read) && (!whole || std::trunc(read) == read))
    {
        char range[96];
        if (whole)
            std::snprintf(range, sizeof range, "outside %.0f..%.0f", low, high);
        else
            std::snprintf(range, sizeof range, "outside %g..%g", low, high);
        why = range;
    }
    else
        why = whole ? "not a whole number" : "not a number";
    // The report ends with what happens instead: the kept text, or "left out" when kept is null.
    fReportNumber(what, text, why + ": " + (kept ? kept : "left out"));
}

bool fReadWhole(const char* what, const char* text, long long low, long long high, long long* out, const char* kept)
{
    if (fReadWholeText(text, low, high, out))
        return true;
    fRefuse(what, text, true, double(low), double(high), kept);
    return false;
}

bool fReadReal(const char* what, const char* text, double low, double high, double* out, const char* kept)
{
    if (fReadRealText(text, low, high, out))
        return true;
    fRefuse(what, text, false, low, high, kept);
    return false;
}

template <typename T>
bool fReadWholeInto(const char* what, const char* text, long long low, long long high, T* out, const char* kept)
{
    long long value = 0;
    if (!fReadWhole(what, text, low, high, &value, kept))
        return false;
    *out = T(value);
    return true;
}

template <typename T>
bool fReadRealInto(const char* what, const char* text, double low, double high, T* out, const char* kept)
{
    double value = 0.0;
    if (!fReadReal(what, text, low, high, &value, kept))
        return false;
    *out = T(value);
    return true;
}

// fAtLeast returns the larger of the two and fAtMost the smaller, so together they clamp a
// caller's bounds into a type's range: a low of -5 for unsigned becomes 0.
long long fAtLeast(long long low, long long most) { return low < most ? most : low; }
long long fAtMost(long long high, long long most) { return high > most ? most : high; }
}

bool fReadIntAttribute(pugi::xml_attribute a, long long low, long long high, int* out, const char* kept)
{
    // An empty attribute gives false with no report.
    return a && fReadWholeInto(a.name(), a.value(), fAtLeast(low, INT_MIN), fAtMost(high, INT_MAX), out, kept);
}

bool fReadIntAttribute(pugi::xml_attribute a, long long low, long long high, unsigned* out, const char* kept)
{
    return a && fReadWholeInto(a.name(), a.value(), fAtLeast(low, 0), fAtMost(high, UINT_MAX), out, kept);
}

bool fReadIntAttribute(pugi::xml_attribute a, long long low, long long high, int64_t* out, const char* kept)
{
    return a && fReadWholeInto(a.name(), a.value(), low, high, out, kept);
}

bool fReadFloatAttribute(pugi::xml_attribute a, double low, double high, float* out, const char* kept)
{
    // Held to what a float holds, so that the value read is the value kept.
    return a && fReadRealInto(a.name(), a.value(), low < -FLT_MAX ? -FLT_MAX : low, high > FLT_MAX ? FLT_MAX : high,
                              out, kept);
}

bool fReadFloatAttribute(pugi::xml_attribute a, double low, double high, double* out, const char* kept)
{
    return a && fReadRealInto(a.name(), a.value(), low, high, out, kept);
}

bool fReadSecondsAttribute(pugi::xml_attribute a, float* out, const char* kept)
{
    // Seconds are never negative and at most kMaxDataSeconds.
    return fReadFloatAttribute(a, 0.0, kMaxDataSeconds, out, kept);
}

bool fReadSpeedAttribute(pugi::xml_attribute a, float* out, const char* kept)
{
    // Speeds run from kMinDataSpeed to kPixelLimit.
    return fReadFloatAttribute(a, kMinDataSpeed, kPixelLimit, out, kept);
}

bool fReadIntText(const char* what, const char* text, long long low, long long high, int* out, const char* kept)
{
    // Narrows the range as the int attribute reader does, for text that carries its own name in
    // reports.
    return fReadWholeInto(what, text, fAtLeast(low, INT_MIN), fAtMost(high, INT_MAX), out, kept);
}

bool fReadFloatText(const char* what, const char* text, double low, double high, float* out, const char* kept)
{
    return fReadRealInto(what, text, low < -FLT_MAX ? -FLT_MAX : low, high > FLT_MAX ? FLT_MAX : high, out, kept);
}

bool fReadSecondsText(const char* what, const char* text, float* out, const char* kept)
{
    return fReadFloatText(what, text, 0.0, kMaxDataSeconds, out, kept);
}
}
