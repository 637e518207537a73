#include "engine/core/ZC_NUMBERS.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ZOR
{
namespace
{
bool fIsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool fIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether the text after an "e" goes on as an exponent: an optional sign and a digit.
bool fStartsExponent(const char* p)
{
    if (*p == '+' || *p == '-')
        ++p;
    return fIsDigit(*p);
}

// The text with its blanks at both ends left out, when something stays.
bool fTrimmed(const char* text, const char** begin, const char** end)
{
    const char* b = text ? text : "";
    while (fIsBlank(*b))
        ++b;
    const char* e = b + std::strlen(b);
    while (e > b && fIsBlank(e[-1]))
        --e;
    *begin = b;
    *end = e;
    return b != e;
}
}

bool fFloatToInt(double value, int* out)
{
    // Everything strictly between these truncates into the range; NaN fails both tests.
    if (!(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0))
        return false;
    *out = int(value);
    return true;
}

int fClampToInt(double value, int nanValue)
{
    if (std::isnan(value))
        return nanValue;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

int fClampInt64(int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

bool fParseInt(const char* text, int* out)
{
    const char* p = text ? text : "";
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // The magnitude may reach one past INT_MAX (INT_MIN's); anything more is refused as soon
    // as it is seen, so no number of digits can overflow the sum.
    const int64_t most = negative ? -int64_t(INT_MIN) : int64_t(INT_MAX);
    int64_t magnitude = 0;
    bool digits = false;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        digits = true;
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > most)
            return false;
    }
    // atoi would stop here and read "2.5" as 2 and "1e30" as 1: a float is no whole number.
    if (digits && (*p == '.' || ((*p == 'e' || *p == 'E') && fStartsExponent(p + 1))))
        return false;
    *out = int(negative ? -magnitude : magnitude);
    return true;
}

bool fParseInt(const std::string& text, int* out)
{
    return fParseInt(text.c_str(), out);
}

bool fParseFloat(const char* text, float* out)
{
    const double value = std::strtod(text ? text : "", nullptr);
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return false;
    *out = float(value);
    return true;
}

bool fParseFloat(const std::string& text, float* out)
{
    return fParseFloat(text.c_str(), out);
}

bool fReadWholeText(const char* text, long long low, long long high, long long* out)
{
    const char* p = nullptr;
    const char* end = nullptr;
    if (!fTrimmed(text, &p, &end))
        return false;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (p == end)
        return false;
    // Worked on the magnitude in unsigned 64 bits, refused as soon as it passes what a long
    // long holds on that side: no number of digits can overflow it.
    const unsigned long long most = negative ? 0ull - (unsigned long long)LLONG_MIN : (unsigned long long)LLONG_MAX;
    unsigned long long magnitude = 0;
    for (; p != end; ++p)
    {
        if (!fIsDigit(*p))
            return false;
        const unsigned digit = unsigned(*p - '0');
        if (magnitude > (most - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    const long long value = negative ? (long long)(0ull - magnitude) : (long long)magnitude;
    if (value < low || value > high)
        return false;
    *out = value;
    return true;
}

bool fReadRealText(const char* text, double low, double high, double* out)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!fTrimmed(text, &begin, &end))
        return false;
    // The form is checked before strtod sees it: strtod also takes "inf", "nan", hexadecimal
    // and a number followed by anything.
    const char* p = begin;
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    for (; p != end && fIsDigit(*p); ++p)
        digits = true;
    if (p != end && *p == '.')
        for (++p; p != end && fIsDigit(*p); ++p)
            digits = true;
    if (!digits)
        return false;
    if (p != end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (p == end || !fIsDigit(*p))
            return false;
        while (p != end && fIsDigit(*p))
            ++p;
    }
    if (p != end)
        return false;
    const double value = std::strtod(std::string(begin, end).c_str(), nullptr);
    if (!std::isfinite(value) || !(value >= low && value <= high))
        return false;
    *out = value;
    return true;
}

uint32_t fParseHex32(const char* text)
{
    // strtoul is 64-bit here; the colours were written for a 32-bit one, so the range
    // and the wrap of a negative number are worked out on the magnitude.
    const char* s = text ? text : "";
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        ++s;
    bool negative = *s == '-';
    errno = 0;
    unsigned long long v = std::strtoull(s, nullptr, 16);
    unsigned long long magnitude = negative ? 0ull - v : v;
    if (errno == ERANGE || magnitude > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    uint32_t packed = uint32_t(magnitude);
    return negative ? 0u - packed : packed;
}
}
