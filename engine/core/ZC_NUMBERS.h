#pragma once
#include <cstdint>
#include <string>

namespace ZOR
{
// Numbers that come from outside (data files, saves, and floats worked out from them) turned
// into ints without undefined behaviour. A float beyond the int range, an infinity or NaN has
// no int: converting one with int(x) is undefined, and a number text beyond the int range is
// undefined for atoi. Every reader that turns such a number into an int goes through these.

// The value truncated toward zero into *out when it is a number inside the int range;
// otherwise (NaN, an infinity, beyond the range) false, and *out keeps what it held.
bool fFloatToInt(double value, int* out);
// The value truncated toward zero and held to the int range; NaN gives nanValue.
int fClampToInt(double value, int nanValue = 0);
// A sum or product worked in 64 bits, held to the int range.
int fClampInt64(int64_t value);

// Decimal text read as atoi reads it (leading white space, an optional sign, the digits up to
// the first other character; text without digits reads 0) into *out. Digits beyond the int
// range are refused: false, and *out keeps what it held.
bool fParseInt(const char* text, int* out);
bool fParseInt(const std::string& text, int* out);
// Text read as atof reads it (text without a number reads 0) into *out. NaN, an infinity and
// a magnitude beyond the float range are refused: false, and *out keeps what it held.
bool fParseFloat(const char* text, float* out);
bool fParseFloat(const std::string& text, float* out);
}
