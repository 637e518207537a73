/*
 * A wide-character printf subset, plus a growable wide string that always ends in 0. fWideFormatV
 * walks the format once and sends each character through WideOut, which stops at capacity - 1 so
 * the terminator always fits. Integers and strings are formatted here, and %f is handed to
 * swprintf. ZC_WIDE_STRING owns a heap buffer of capacity characters, with length of them in use
 * and a 0 after them. Growing and copying go through fReserve, fAppend and fAssign, which copy the
 * source first whenever it might lie in the buffer they are about to free or overwrite.
 */
#include "engine/core/ZC_WIDE_STRING.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <vector>

namespace ZOR
{
namespace
{
// The output side of the formatter: stops for good once capacity - 1 characters are in.
struct WideOut
{
    wchar_t* out;
    int limit;
    int count = 0;

    // limit is capacity - 1, so one place is always left for the 0 that fEnd writes.
    bool fFull() const { return count >= limit; }
    // Answers false when the buffer was full, or became full with this character.
    bool fPut(wchar_t c)
    {
        if (fFull())
            return false;
        out[count++] = c;
        // After a successful write this still answers false if that character took the last place,
        // so callers stop at once.
        return !fFull();
    }
    bool fPutRepeat(wchar_t c, long long n)
    {
        for (; n > 0; --n)
            if (!fPut(c))
                return false;
        return true;
    }
    int fEnd()
    {
        // count never passes limit, so this write lands inside the caller's buffer.
        out[count] = 0;
        return count;
    }
};

// Decimal digits of a magnitude, written right to left into a 20-place buffer.
int fDigits(unsigned long long v, wchar_t* digits)
{
    int n = 0;
    do
    {
        // Digits fill the buffer from its end, and do/while makes 0 give one digit. Twenty places
        // hold the largest unsigned long long.
        digits[19 - n++] = wchar_t(L'0' + v % 10);
        v /= 10;
    } while (v);
    return n;
}

bool fPutNumber(WideOut& o, bool negative, unsigned long long magnitude, unsigned long long width, bool zeroFill)
{
    wchar_t digits[20];
    int n = fDigits(magnitude, digits);
    unsigned long long used = n + (negative ? 1 : 0);
    // Example: -42 with width 5 uses 3 places, so fill is 2. That gives "   -42" minus one space,
    // "  -42", or "-0042" with zero fill, since the sign goes before the zeros.
    unsigned long long fill = width > used ? width - used : 0;
    if (!zeroFill && !o.fPutRepeat(L' ', fill))
        return false;
    if (negative && !o.fPut(L'-'))
        return false;
    if (zeroFill && !o.fPutRepeat(L'0', fill))
        return false;
    for (int i = 20 - n; i < 20; ++i)
        if (!o.fPut(digits[i]))
            return false;
    return true;
}
}

int fWideFormatV(wchar_t* out, int capacity, const wchar_t* format, va_list args)
{
    // Any bad argument gives 0 without touching the buffer, except when out is valid and only the
    // format is missing.
    if (capacity <= 0 || !format || !out)
        return 0;
    // No terminator is written at out[capacity - 1] until fEnd, so the loop ends as soon as output
    // is full.
    WideOut o{out, capacity - 1};
    out[0] = 0;
    const wchar_t* p = format;
    while (*p && !o.fFull())
    {
        if (*p != L'%')
        {
            o.fPut(*p++);
            continue;
        }
        // "%%" prints one '%' and reads no argument.
        if (p[1] == L'%')
        {
            o.fPut(L'%');
            p += 2;
            continue;
        }
        const wchar_t* start = p++;
        // This keeps the text written so far terminated, so the early return for a null %s still
        // leaves a terminated string in the buffer.
        out[o.count] = 0;
        bool zeroFill = *p == L'0';
        if (zeroFill)
            ++p;
        unsigned long long width = 0;
        for (; *p >= L'0' && *p <= L'9'; ++p)
            width = std::min(width * 10 + unsigned(*p - L'0'), 0xFFFFFFFFull);
        // The precision is skipped here; only %f uses it, through the copied conversion text.
        if (*p == L'.')
            for (++p; *p >= L'0' && *p <= L'9'; ++p)
            {
            }
        if (*p == L'l')
            ++p;
        // A format ending inside a conversion ends the output there.
        if (!*p)
            break;

        bool going = true;
        switch (*p)
        {
        case L'd':
        case L'i':
        {
            // The int is widened before it is negated, so negating INT_MIN does not overflow.
            long long v = va_arg(args, int);
            going = fPutNumber(o, v < 0, (unsigned long long)(v < 0 ? -v : v), width, zeroFill);
            break;
        }
        case L'u':
            going = fPutNumber(o, false, va_arg(args, unsigned), width, zeroFill);
            break;
        case L's':
        {
            const wchar_t* s = va_arg(args, const wchar_t*);
            if (!s)
                return 0;
            size_t n = std::wcslen(s);
            // Strings are right-aligned with spaces; zero fill has no effect on them.
            going = o.fPutRepeat(L' ', width > n ? (long long)(width - n) : 0);
            for (; going && *s; ++s)
                going = o.fPut(*s);
            break;
        }
        case L'f':
        {
            double v = va_arg(args, double);
            // The conversion text goes to swprintf as it stands; one too long to be a
            // sensible conversion, or a number that does not fit, writes nothing.
            size_t conversionLength = size_t(p - start) + 1;
            wchar_t conversion[32];
            wchar_t text[512];
            if (conversionLength < 32)
            {
                std::wmemcpy(conversion, start, conversionLength);
                conversion[conversionLength] = 0;
                // swprintf gives a negative count when the result does not fit in 512 characters,
                // and then the loop writes nothing.
                int n = std::swprintf(text, 512, conversion, v);
                for (int i = 0; going && i < n; ++i)
                    going = o.fPut(text[i]);
            }
            break;
        }
        default:
            // An unknown conversion letter prints as itself, with the '%' and any flags dropped,
            // and reads no argument.
            going = o.fPut(*p);
            break;
        }
        if (!going)
            break;
        ++p;
    }
    return o.fEnd();
}

int fWideFormat(wchar_t* out, int capacity, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = fWideFormatV(out, capacity, format, args);
    va_end(args);
    return n;
}

ZC_WIDE_STRING::ZC_WIDE_STRING(int room)
{
    // A string always starts with room for at least 10 characters.
    fReserve(std::max(room, 10), 0);
}

ZC_WIDE_STRING::ZC_WIDE_STRING(const wchar_t* text)
{
    int n = text ? int(std::wcslen(text)) : 0;
    fReserve(n + 10, 0);
    fAppend(text, n);
}

ZC_WIDE_STRING::ZC_WIDE_STRING(const ZC_WIDE_STRING& source, int start, int count)
{
    bool inside = start >= 0 && start < source.length;
    // Example: source length 5, start 3, count 10 gives n = 2. A start outside the source gives an
    // empty string.
    int n = inside ? std::max(0, std::min(count, source.length - start)) : 0;
    fReserve(n + 10, 0);
    fAppend(source.data + (inside ? start : 0), n);
}

ZC_WIDE_STRING::ZC_WIDE_STRING(const ZC_WIDE_STRING& other)
{
    fReserve(other.length + 10, 0);
    fAppend(other.data, other.length);
}

ZC_WIDE_STRING::~ZC_WIDE_STRING()
{
    delete[] data;
}

void ZC_WIDE_STRING::fReserve(int n, int keep)
{
    // A quarter more room, worked in 64 bits (n + n x 0.25 of a long text passes the int range)
    // and held so that the capacity below still is an int.
    const int c = int(std::min<int64_t>(int64_t(n) + 30 + int64_t(n) / 4, INT_MAX - 1));
    wchar_t* room = new wchar_t[size_t(c) + 1];
    // The old text may be what is being appended or assigned, so it is copied before
    // the old buffer goes.
    if (data)
        std::wmemcpy(room, data, size_t(keep));
    room[keep] = 0;
    delete[] data;
    data = room;
    capacity = c + 1;
}

void ZC_WIDE_STRING::fAppend(const wchar_t* text, int count)
{
    if (count <= 0)
        return;
    // The + 1 keeps room for the terminator.
    if (length + count + 1 > capacity)
    {
        std::vector<wchar_t> copy(text, text + count); // text may lie in the old buffer
        fReserve(length + count + 10, length);
        std::wmemcpy(data + length, copy.data(), size_t(count));
    }
    else
        std::wmemmove(data + length, text, size_t(count));
    length += count;
    data[length] = 0;
}

void ZC_WIDE_STRING::fAssign(const wchar_t* text, int count)
{
    // The source is copied first because it may be this string's own text, which is cleared just
    // below.
    std::vector<wchar_t> copy(text, text + count);
    if (count + 1 > capacity)
        fReserve(count + 10, 0);
    length = 0;
    data[0] = 0;
    fAppend(copy.data(), count);
}

ZC_WIDE_STRING& ZC_WIDE_STRING::operator=(const ZC_WIDE_STRING& other)
{
    fAssign(other.data, other.length);
    return *this;
}

ZC_WIDE_STRING& ZC_WIDE_STRING::operator=(const wchar_t* text)
{
    fAssign(text, text ? int(std::wcslen(text)) : 0);
    return *this;
}

ZC_WIDE_STRING& ZC_WIDE_STRING::operator+=(const ZC_WIDE_STRING& other)
{
    fAppend(other.data, other.length);
    return *this;
}

ZC_WIDE_STRING& ZC_WIDE_STRING::operator+=(const wchar_t* text)
{
    fAppend(text, text ? int(std::wcslen(text)) : 0);
    return *this;
}

ZC_WIDE_STRING ZC_WIDE_STRING::operator+(const ZC_WIDE_STRING& other) const
{
    // This reads other up to its first 0 through the wchar_t* form.
    return *this + other.data;
}

ZC_WIDE_STRING ZC_WIDE_STRING::operator+(const wchar_t* text) const
{
    int n = text ? int(std::wcslen(text)) : 0;
    // The sum is sized up front, so both appends fit without growing.
    ZC_WIDE_STRING sum(length + n);
    sum.fAppend(data, length);
    sum.fAppend(text, n);
    return sum;
}

wchar_t* ZC_WIDE_STRING::fCharAt(int index)
{
    // An index outside the text gives null, not a pointer past the end.
    return index >= 0 && index < length ? data + index : nullptr;
}

int ZC_WIDE_STRING::fFind(const wchar_t* text, int from) const
{
    // from may equal length, so the empty tail can still be searched.
    if (!text || from < 0 || from > length)
        return -1;
    // An empty text matches at from itself.
    const wchar_t* at = std::wcsstr(data + from, text);
    return at ? int(at - data) : -1;
}

int ZC_WIDE_STRING::fFind(wchar_t c, int from) const
{
    if (from < 0 || from >= length)
        return -1;
    // wmemchr is bounded by length, so it finds a 0 character only when it lies inside the text.
    const wchar_t* at = std::wmemchr(data + from, c, size_t(length - from));
    return at ? int(at - data) : -1;
}

bool ZC_WIDE_STRING::operator==(const wchar_t* text) const
{
    if (!text)
        return false;
    const wchar_t* a = data;
    for (; *a && *text; ++a, ++text)
        if (std::towlower(wint_t(*a)) != std::towlower(wint_t(*text)))
            return false;
    // Equal only when both strings end at the same place.
    return *a == *text;
}

std::string ZC_WIDE_STRING::fToNarrow() const
{
    // With a null destination wcstombs answers the byte count without the terminator, or
    // size_t(-1) when a character cannot be converted in the current C locale; that case gives an
    // empty string.
    size_t n = std::wcstombs(nullptr, data, 0);
    if (n == size_t(-1))
        return std::string();
    std::string narrow(n, '\0');
    std::wcstombs(&narrow[0], data, n);
    return narrow;
}

void ZC_WIDE_STRING::fClear()
{
    // The length goes with the text: a stale length would make the next append
    // write after the old characters.
    data[0] = 0;
    length = 0;
}

std::wostream& operator<<(std::wostream& out, const ZC_WIDE_STRING& s)
{
    return out << s.fData();
}

std::ostream& operator<<(std::ostream& out, const ZC_WIDE_STRING& s)
{
    return out << s.fToNarrow();
}
}
