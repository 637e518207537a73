#include "engine/core/ZC_NUMBERS.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace ZOR
{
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
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > most)
            return false;
    }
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
}
