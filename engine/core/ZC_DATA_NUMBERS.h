#pragma once
#include <cstdint>

#include <pugixml.hpp>

namespace ZOR
{
// The door through which the numbers of data files and saves come in: each reader takes one
// number of its kind within low..high (fReadWholeText, fReadRealText) and refuses anything
// else (a float where a whole number is asked, a value outside the range, "inf", "nan", an
// empty text) with one line naming the file being read (ZS_DATA_SOURCE), what was refused and
// its value: false, and *out keeps what it held. An absent attribute is no refusal: false,
// without a line, and the default stays.
// kept: what the line says became of it, "left out" when none is given.
bool fReadIntAttribute(pugi::xml_attribute a, long long low, long long high, int* out, const char* kept = nullptr);
bool fReadIntAttribute(pugi::xml_attribute a, long long low, long long high, unsigned* out,
                       const char* kept = nullptr);
bool fReadIntAttribute(pugi::xml_attribute a, long long low, long long high, int64_t* out,
                       const char* kept = nullptr);
bool fReadFloatAttribute(pugi::xml_attribute a, double low, double high, float* out, const char* kept = nullptr);
bool fReadFloatAttribute(pugi::xml_attribute a, double low, double high, double* out, const char* kept = nullptr);
// A time of a fade, a wait or a move: 0 to kMaxDataSeconds.
bool fReadSecondsAttribute(pugi::xml_attribute a, float* out, const char* kept = nullptr);
// A speed of a move in pixels a second: kMinDataSpeed up to one that crosses any screen at once.
bool fReadSpeedAttribute(pugi::xml_attribute a, float* out, const char* kept = nullptr);

// The same for a number written as an element's text or as a piece of a longer text; what
// names it in the line.
bool fReadIntText(const char* what, const char* text, long long low, long long high, int* out,
                  const char* kept = nullptr);
bool fReadFloatText(const char* what, const char* text, double low, double high, float* out,
                    const char* kept = nullptr);
bool fReadSecondsText(const char* what, const char* text, float* out, const char* kept = nullptr);
}
