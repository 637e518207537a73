/*
 * Small string helpers for the engine: splitting at one character, counting and replacing,
 * hexadecimal and float conversions, byte-per-character conversion between narrow and wide
 * strings, time formatting, and reading anchor and platform names. The functions keep no state.
 * fSplitString hands its work to fSplitStringInto, and fFormatTime builds on fSplitSeconds and
 * fStringToWString; the rest stand alone.
 */
#include "engine/core/ZC_TEXT_UTILS.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/core/ZC_NUMBERS.h"

namespace ZOR
{
// The text is taken by value and eaten from the front. Each pass cuts one piece and erases it with
// its separator. Example with ',' and dropSeparator set: "a,b," gives "a", then "b", then the text
// is empty and the loop ends, so no empty last piece; ",a" gives "" and "a".
void fSplitStringInto(std::string text, char separator, std::vector<std::string>& pieces, bool dropSeparator)
{
    while (!text.empty())
    {
        size_t p = text.find(separator);
        if (p == std::string::npos)
        {
            pieces.push_back(text);
            return;
        }
        // With dropSeparator clear the piece runs to p + 1, so it keeps its separator.
        pieces.push_back(text.substr(0, dropSeparator ? p : p + 1));
        text.erase(0, p + 1);
    }
}

std::vector<std::string> fSplitString(std::string text, char separator, bool dropSeparator)
{
    std::vector<std::string> pieces;
    // The by-value copy is moved on, so the text is not copied a second time.
    fSplitStringInto(std::move(text), separator, pieces, dropSeparator);
    return pieces;
}

int fCountSpaces(const std::string& text)
{
    int count = 0;
    for (char c : text)
        count += c == ' ';
    return count;
}

void fReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement)
{
    // An empty pattern would match forever at the same place.
    if (pattern.empty())
        return;
    size_t at = 0;
    // The search restarts after the inserted replacement, so a replacement that holds the pattern
    // is not matched again. Example: "a" to "aa" in "aa" gives "aaaa" and ends.
    while ((at = text.find(pattern, at)) != std::string::npos)
    {
        text.replace(at, pattern.size(), replacement);
        at += replacement.size();
    }
}

void fToForwardSlashes(std::string& path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
}

uint32_t fParseHexUInt(const std::string& text)
{
    // Stream extraction skips leading white space and stops at the first non-hex character, so "ff
    // zz" reads 255.
    std::istringstream in(text);
    uint32_t value = 0;
    in >> std::hex >> value;
    return value;
}

ZS_COLOR fParseHexColor(const std::string& text)
{
    return ZS_COLOR(fParseHex32(text.c_str()));
}

uint32_t fFloatToDword(float value)
{
    uint32_t bits;
    // memcpy copies the bits without type-punning through a pointer.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::wstring fFloatToWString(float value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}

std::wstring fIntToWString(int value)
{
    std::wostringstream out;
    out << value;
    return out.str();
}

std::wstring fCountToWString(long long count)
{
    // to_wstring writes every digit, where a float stream would switch to an exponent.
    return std::to_wstring(count);
}

std::wstring fStringToWString(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text)
        wide.push_back(wchar_t(static_cast<signed char>(c)));
    return wide;
}

std::string fWStringToString(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text)
        narrow.push_back(char(c & 0xFF));
    return narrow;
}

void fSplitSeconds(float seconds, int* hours, int* minutes, int* secs)
{
    // Times come from saves: one that is not a number or below 0 shows no time at all, and
    // one beyond the int range of whole seconds shows the longest time an int holds.
    const int whole = std::isnan(seconds) || seconds < 0.0f ? 0 : fClampToInt(seconds);
    *hours = whole / 3600;
    *minutes = whole % 3600 / 60;
    *secs = whole % 60;
}

// Example: 3725 seconds splits into 1, 2, 5 and prints "01:02:05"; 65 seconds has no hours and
// prints "01:05". Each field is zero-padded to at least two digits, and 64 characters hold any
// three ints.
std::wstring fFormatTime(float seconds)
{
    int h, m, s;
    fSplitSeconds(seconds, &h, &m, &s);
    char text[64];
    if (h > 0)
        std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, h, 2, m, 2, s);
    else
        std::snprintf(text, sizeof text, "%0*i:%0*i", 2, m, 2, s);
    return fStringToWString(text);
}

int fParseHotSpot(const std::string& name)
{
    static const char* const names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                        "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    // The names are in enum order, so the index found is the enum value.
    for (int i = 0; i < 9; ++i)
        if (name == names[i])
            return i;
    return HS_MID;
}

int fParsePlatform(const std::string& text)
{
    // An empty string is read as '\0' and so falls to the default, 0.
    switch (text.empty() ? '\0' : text[0])
    {
    case 'O': case 'o': return 1;
    case 'I': case 'i': return 2;
    case 'A': case 'a': return 3;
    default: return 0;
    }
}

const char* fPlatformName(int platform)
{
    static const char* const names[] = {"win", "osx", "ios", "and"};
    // The numbers match fParsePlatform: 0 to 3. Anything outside that range gives an empty string,
    // not an out-of-bounds read.
    return platform >= 0 && platform < 4 ? names[platform] : "";
}
}
