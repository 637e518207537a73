#pragma once
#include <climits>
#include <string>

#include <pugixml.hpp>

#include "engine/core/ZS_POINT.h"
#include "engine/core/ZS_TRANSFORM3.h"

namespace ZOR_GF
{
// Numbers that the data files give, checked where they are read: a value that is not a number
// (NaN, an infinity), lies beyond the int range or beyond what the reader allows is refused,
// and the value it was to fill keeps what it held. The readers only answer; the caller writes
// the log line, as it knows the file.

// They read as ZOR::fReadWholeText and fReadRealText do: the number alone ("", "abc", "nan",
// "inf" and "12px" are none), and a missing attribute is none either.
// A whole number within [low, high], written as digits: "7.9" and "1e30" are floats, no whole
// numbers (no shipped file writes a fraction where a whole number is read).
bool fReadWhole(pugi::xml_attribute a, long long low, long long high, int* out);
bool fReadWhole(pugi::xml_attribute a, long long low, long long high, unsigned* out);
// A finite number within [low, high].
bool fReadReal(pugi::xml_attribute a, float low, float high, float* out);
// Both numbers of "x y" within +-kPixelLimit (ZOR::fIsPixel); short of two numbers both are
// left as they were; when one is not a number within, both are left and the answer is false.
bool fReadPixelPair(const char* text, ZOR::ZS_VECTOR2* out);
bool fReadPixelPair(const char* text, ZOR::ZS_POINT* out);
// The twelve numbers of a transform, finite and with its position and pivot on a screen (a
// text short of twelve is the identity, as the transform parses it); the transform keeps its
// own numbers and its parent when they are not.
bool fReadTransform(const char* text, ZOR::ZS_TRANSFORM3* out);

// Coins that a data file gives or asks for at once: a cell's or a bonus's worth, a trophy's
// reward, a price. A million at once is beyond any the game means, and sums of such amounts
// over a level or a run stay far from the int range's end (where they are held anyway).
const int kMaxAmount = 1000000;

// The sum, held at the ends of the int range rather than wrapped past them.
int fAddClamped(int a, int b);

// A number as a log line shows it ("%g": "nan", "inf", "1e+30").
std::string fNumberText(float value);

// An element as the file writes it, on one line and cut at 300 characters, so that a refusal
// of the whole element shows the value it could not take; "" for no element.
std::string fElementText(pugi::xml_node element);

// One log line about what a data file got wrong ("where: text").
void fReportData(const std::string& where, const std::string& text);
}
