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
// the first other character; text without digits reads 0) into *out: the pieces of a number
// list ("12px 7" is 12 and 7, an empty piece is 0). Digits beyond the int range, and digits
// that go on as a fraction or an exponent ("2.5", "1e30": a float, no whole number), are
// refused: false, and *out keeps what it held.
bool fParseInt(const char* text, int* out);
bool fParseInt(const std::string& text, int* out);
// Text read as atof reads it (text without a number reads 0) into *out. NaN, an infinity and
// a magnitude beyond the float range are refused: false, and *out keeps what it held.
bool fParseFloat(const char* text, float* out);
bool fParseFloat(const std::string& text, float* out);

// Hexadecimal text read as a 32-bit strtoul reads it (leading blanks, an optional sign and
// "0x"; reading stops at the first other character; nothing readable gives 0, a value beyond
// 32 bits 0xFFFFFFFF, a negative one wraps): the packed colours 0xAARRGGBB of the files.
uint32_t fParseHex32(const char* text);

// One number alone in a text (blanks around it allowed), read strictly: the readers of data
// files and saves stand on these two. Nothing else may be written: "" and blanks, "abc",
// "nan", "inf", "0x10" and "12px" are no number. Quiet: false, and *out keeps what it held;
// the callers say what they refused.
// A whole number: an optional sign and decimal digits. "2.5" and "1e3" are floats, not whole
// numbers; a value outside low..high (a negative id, one past the int range) is refused too.
bool fReadWholeText(const char* text, long long low, long long high, long long* out);
// A finite decimal number (digits with an optional point and fraction, and an optional
// exponent) within low..high.
bool fReadRealText(const char* text, double low, double high, double* out);

// The longest that a fade, a wait or a move whose time a data file gives may last, in
// seconds: a time beyond it (or an endless one) is refused where it is read, so that every
// such effect ends in a time the player sees.
const float kMaxDataSeconds = 60.0f;
// The slowest speed, in pixels a second, that a data file may give a move: the game's moves
// stay on its screen, and at this speed the longest of them (a screen's diagonal, under 2048
// pixels at any size the game is drawn at) still ends within kMaxDataSeconds.
const float kMinDataSpeed = 2048.0f / kMaxDataSeconds;
}
