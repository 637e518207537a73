#include "engine/core/ZC_LOG.h"

#include <cstdio>

namespace ZOR
{
namespace
{
// Constant-initialised: a tag set from a static initialiser holds whatever their order.
const char* zcLOG_TAG = nullptr;

void fAppendHex(std::string& out, const char* prefix, unsigned value, int digits)
{
    static const char HEX[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += HEX[(value >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at `at` (shortest form, no surrogates, at most
// U+10FFFF) and its code point; 0 when the bytes there are no such sequence.
size_t fUtf8At(const std::string& text, size_t at, unsigned& code)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || at + length > text.size())
        return 0;
    code = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    return length;
}
}

std::string fEscapeLogText(const std::string& text)
{
    // Names and values in a line come from files: a newline in one would start a line that
    // looks like the program's own, and an escape sequence would drive the terminal. Controls
    // are written as escapes; so are the C1 controls (U+0080..U+009F, which some terminals
    // obey), the Unicode line and paragraph separators, and bytes that are no UTF-8 (a
    // terminal in a single-byte encoding would take 0x9B for a control). Printable UTF-8 stays.
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F)
        {
            out += char(c);
            ++at;
            continue;
        }
        switch (c)
        {
        case '\n':
            out += "\\n";
            ++at;
            continue;
        case '\r':
            out += "\\r";
            ++at;
            continue;
        case '\t':
            out += "\\t";
            ++at;
            continue;
        default:
            break;
        }
        unsigned code = 0;
        const size_t length = c >= 0x80 ? fUtf8At(text, at, code) : 0;
        if (length == 0)
        {
            fAppendHex(out, "\\x", c, 2);
            ++at;
        }
        else if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029)
        {
            fAppendHex(out, "\\u", code, 4);
            at += length;
        }
        else
        {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

void fLogLine(const std::string& text)
{
    std::string line;
    if (zcLOG_TAG)
        line = std::string(zcLOG_TAG) + " ";
    line += fEscapeLogText(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void fSetLogTag(const char* tag)
{
    zcLOG_TAG = tag;
}
}
