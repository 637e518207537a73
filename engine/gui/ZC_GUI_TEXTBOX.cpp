/*
 * Makes a single-line text entry from a background quad with a rectangular hit zone, a font and a
 * wide string with a caret. Each frame, fUpdate advances the caret blink. It uses left clicks to
 * focus the box and place the caret. While focused, it applies arrow, Backspace and Delete keys,
 * then inserts the step's typed characters at the caret. Capacity is the inner width (width less
 * two margins) divided by the cell width. It is recomputed when the width, letter spacing or font
 * changes, and insertions stop at it. fDraw lays glyphs from the left margin by their advances and
 * draws the caret as '|'.
 */
#include "engine/gui/ZC_GUI_TEXTBOX.h"

#include <cmath>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_INPUT.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZC_TIMER.h"
#include "engine/render/ZC_QUAD.h"
#include "engine/text/ZC_FONT.h"

namespace ZOR
{
namespace
{
const int kLeftButton = 1;
const int kRightButton = 2;
const int kFontBuffer = 600;

// True only when the input object exists and reports state 1 for the key.
bool fWentDown(int key)
{
    return zcINPUT && zcINPUT->fGetKeyState(key) == 1;
}
}

// ownsFont is set after fSetFont because fSetFont clears it for any font it is given.
ZC_GUI_TEXTBOX::ZC_GUI_TEXTBOX(int32_t id, pugi::xml_node fontElement, ZS_TEXTURE* fontTexture,
                               ZS_TEXTURE* backgroundTexture)
    : ZC_GUI_OBJECT(id)
{
    type = GUI_TYPE_TEXTBOX;
    fMakeBox(backgroundTexture);
    fSetFont(new ZC_FONT(fontElement, fontTexture, kFontBuffer));
    ownsFont = true;
}

ZC_GUI_TEXTBOX::ZC_GUI_TEXTBOX(int32_t id, ZC_FONT* afont, ZS_TEXTURE* backgroundTexture) : ZC_GUI_OBJECT(id)
{
    type = GUI_TYPE_TEXTBOX;
    fMakeBox(backgroundTexture);
    fSetFont(afont);
}

ZC_GUI_TEXTBOX::~ZC_GUI_TEXTBOX()
{
    if (ownsFont)
        delete font;
    delete background;
    delete hitZone;
}

// The hit zone takes the background texture's size here and keeps it; fSetSize later resizes only
// the picture and the capacity.
void ZC_GUI_TEXTBOX::fMakeBox(ZS_TEXTURE* backgroundTexture)
{
    background = new ZC_QUAD(backgroundTexture, transform);
    background->fSetHotSpot(4, 0.0f, 0.0f);
    hitZone = new ZS_HIT_ZONE;
    hitZone->fSet(ZS_HIT_ZONE::KIND_RECT, transform, background->fGetWidth(), background->fGetHeight(), 0.0f, 0);
    width = fClampToInt(background->fGetWidth());
    height = fClampToInt(background->fGetHeight());
}

int32_t ZC_GUI_TEXTBOX::fCellWidth() const
{
    // Summed in 64 bits, so a large pitch plus spacing is held to the int range instead of
    // wrapping; pitch 20 and spacing 2 give 22.
    return fClampInt64(int64_t(pitch) + letterSpacing);
}

int32_t ZC_GUI_TEXTBOX::fMargin() const
{
    // In 64 bits: the lowest int divided by -1 has no int.
    return marginDivisor != 0 ? fClampInt64(int64_t(width) / marginDivisor) : 0;
}

// Example: width 400 and divisor 20 give a margin of 20. The room is then 360, and with a cell of
// 22 the capacity is 360 / 22 = 16. A cell or room of 0 or less gives 0, so nothing can be typed.
void ZC_GUI_TEXTBOX::fComputeCapacity()
{
    const int64_t cell = fCellWidth();
    const int64_t room = int64_t(width) - 2 * int64_t(fMargin());
    capacity = cell > 0 && room > 0 ? fClampInt64(room / cell) : 0;
}

// Text already longer than a new, smaller capacity is kept; only further insertions are refused.
void ZC_GUI_TEXTBOX::fSetSize(int32_t w, int32_t h)
{
    if (w != 0)
        width = w;
    if (h != 0)
        height = h;
    fComputeCapacity();
    background->fSetSize(width, height);
    background->fSetHotSpot(4, 0.0f, 0.0f);
}

float ZC_GUI_TEXTBOX::fGetWidth()
{
    return background->fGetWidth();
}

float ZC_GUI_TEXTBOX::fGetHeight()
{
    return background->fGetHeight();
}

void ZC_GUI_TEXTBOX::fSetLetterSpacing(int32_t spacing)
{
    letterSpacing = spacing;
    fComputeCapacity();
}

void ZC_GUI_TEXTBOX::fSetFont(ZC_FONT* afont)
{
    // An owned font is deleted only when it is being replaced by a different one.
    if (ownsFont && font != afont)
        delete font;
    ownsFont = false;
    font = afont;
    pitch = font ? font->fGetLineHeight() : 0;
    fComputeCapacity();
}

void ZC_GUI_TEXTBOX::fSetFontScale(float scale)
{
    if (font && font->fGetSprite())
        font->fGetSprite()->fSetScale(scale, scale, scale);
}

void ZC_GUI_TEXTBOX::fSetFontOption(int32_t option)
{
    if (font)
        font->fSetOption(option);
}

void ZC_GUI_TEXTBOX::fSetTextNarrow(const char* narrow)
{
    text = fStringToWString(narrow ? narrow : "");
    if (caret > int32_t(text.size()))
        caret = int32_t(text.size());
}

const char* ZC_GUI_TEXTBOX::fGetTextNarrow() const
{
    static std::string shared;
    if (text.empty())
        return nullptr;
    shared = pugi::as_utf8(text);
    return shared.c_str();
}

const wchar_t* ZC_GUI_TEXTBOX::fGetTextCopy() const
{
    static std::wstring shared;
    if (text.empty())
        return nullptr;
    shared = text;
    return shared.c_str();
}

void ZC_GUI_TEXTBOX::fTrimTrailingBlanks()
{
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    if (caret > int32_t(text.size()))
        caret = int32_t(text.size());
}

// Does not move the caret; fUpdate advances it after each accepted character.
int32_t ZC_GUI_TEXTBOX::fAppendCharacter(wchar_t ch)
{
    return fInsertCharacter(ch, int32_t(text.size()));
}

int32_t ZC_GUI_TEXTBOX::fInsertCharacter(wchar_t ch, int32_t index)
{
    // The full check comes before the index is held, so a full box refuses even an index out of
    // range.
    if (int32_t(text.size()) >= capacity)
        return 1;
    if (index < 0)
        index = 0;
    if (index > int32_t(text.size()))
        index = int32_t(text.size());
    text.insert(size_t(index), 1, ch);
    return 0;
}

// Text "ab" with the caret at 2: Backspace moves the caret to 1 and erases 'b'. Delete with the
// caret at the end removes nothing.
int32_t ZC_GUI_TEXTBOX::fDeleteCharacter(bool backspace)
{
    if (backspace)
    {
        if (caret <= 0)
            return 1;
        --caret;
    }
    if (caret >= int32_t(text.size()))
        return 1;
    text.erase(size_t(caret), 1);
    return 0;
}

void ZC_GUI_TEXTBOX::fClear()
{
    text.clear();
    caret = 0;
}

ZS_GUI_EVENT* ZC_GUI_TEXTBOX::fUpdate()
{
    // Clears the event so that fUpdate answers non-null only for a down or click below.
    fReport(GUI_EVENT_NONE);
    // Visible for the first half second and hidden for the second; the frame that reaches one
    // second resets the timer and keeps the last visibility.
    blinkTimer += zcFRAME_DELTA;
    if (blinkTimer < 0.5f)
        caretVisible = true;
    else if (blinkTimer < 1.0f)
        caretVisible = false;
    else
        blinkTimer = 0.0f;

    const float px = fPointerX(), py = fPointerY();
    const bool inside = hitZone->fContains(px, py);
    const bool leftDown = fIsKeyPressed(kLeftButton);
    if (inside && leftDown)
    {
        active = true;
        const ZS_TRANSFORM3 world = transform->fCompose();
        const int32_t cell = fCellWidth();
        int32_t centre = 0;
        const bool placed = fToPixel(world.position.x, &centre);
        // The pointer's distance from the box's left edge, in cells: centre pixel 300, width 200,
        // cell 20 and pointer 255 give (255 - 300 + 100) / 20 = 2.
        const int64_t at = cell > 0 && placed ? (int64_t(fClampToInt(px)) - centre + width / 2) / cell : 0;
        caret = at < 0 ? 0 : (at > int64_t(text.size()) ? int32_t(text.size()) : int32_t(at));
        return fReport(GUI_EVENT_DOWN);
    }
    if (inside && fIsKeyReleased(kLeftButton))
        return fReport(active ? GUI_EVENT_CLICK : GUI_EVENT_NONE);
    if (!inside && leftDown)
    {
        active = false;
        return nullptr;
    }
    if (!active)
        return nullptr;

    // Every editing key that went down this frame acts, in this order.
    if (fWentDown(KEY_RIGHT) && caret < int32_t(text.size()) && caret < capacity)
        ++caret;
    if (fWentDown(KEY_LEFT) && caret > 0)
        --caret;
    if (fWentDown(KEY_BACKSPACE))
        fDeleteCharacter(true);
    if (fWentDown(KEY_DELETE))
        fDeleteCharacter(false);

    // Polled once a step, so it takes everything typed in the step, not only the last press's
    // character: fast typing (or an input method's whole word) brings several.
    if (!zcINPUT || fWentDown(kLeftButton) || fWentDown(kRightButton))
        return nullptr;
    // When the box fills, the remaining characters are refused one by one and the caret stays.
    for (wchar_t ch : zcINPUT->typedInStep)
        if (fInsertCharacter(ch, caret) == 0)
            ++caret;
    return nullptr;
}

void ZC_GUI_TEXTBOX::fDrawCaret(float x, int y)
{
    int left = 0;
    // Drawn 5 units left of the spot, and only while focused and in the visible half of the blink.
    if (active && caretVisible && fToPixel(x - 5.0f, &left))
        font->fPrintNarrow(left, y, "|");
}

void ZC_GUI_TEXTBOX::fDraw()
{
    background->fDrawInWorld();
    if (!font)
        return;
    const ZS_TRANSFORM3 world = transform->fCompose();
    // The left margin's x: the centre less half the width plus the margin.
    const float x0 = world.position.x - float(int64_t(width / 2) - fMargin());
    // Text placed beyond any screen is not drawn.
    int y, left;
    if (!fToPixel(world.position.y, &y) || !fToPixel(x0, &left))
        return;
    const int savedAlignment = font->alignment;
    // Alignment 0 for glyph-by-glyph drawing; the font's own setting is restored at the end.
    font->alignment = 0;
    float sum = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A character the font lacks is drawn as '?', with that glyph's advance. A glyph whose
        // place lies past any screen (a long text, a spacing from data) is not drawn, but takes
        // its room as drawn.
        int x = 0;
        int advance = 0;
        if (fToPixel(x0 + sum, &x))
            advance = font->fDrawGlyph(text[i], x, y);
        else if (const ZS_GLYPH* g = font->fFindGlyph(text[i]); g && font->fGetTexture())
            advance = g->xadvance;
        if (int32_t(i) == caret)
            fDrawCaret(x0 + sum, y);
        // Glyph advances set the layout here, while caret placement by click counts fixed cells of
        // pitch plus spacing.
        sum += float(advance) + float(letterSpacing);
    }
    if (caret == int32_t(text.size()))
        fDrawCaret(x0 + sum, y);
    font->alignment = savedAlignment;
}
}
