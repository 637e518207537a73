/*
 * Builds a list widget from a panel made at construction as its child and, at the first resource
 * restore, a font, a highlight picture, an optional row picture and a hit zone the size of the
 * panel. Rows are wide strings held under a row cap. The row height is the panel height split over
 * the visible count, or the row picture's own height when there is one. Mouse moves set the active
 * flag from the hit zone, a left press picks the row under the pointer, and Up or Down releases
 * step the selection. Drawing puts down the panel, then each shown row's picture, the highlight
 * and the text.
 */
#include "engine/gui/ZC_GUI_LISTBOX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/gui/ZC_GUI_PANEL.h"
#include "engine/gui/ZC_GUI_SLIDER13.h"
#include "engine/render/ZC_QUAD.h"
#include "engine/text/ZC_FONT.h"

namespace ZOR
{
namespace
{
const int kLeftButton = 1;
const int kFontBuffer = 600;
const int32_t kPanelId = 1;
const int32_t kScrollBarId = 2;
// Stands for "every row" when a row texture is set with a draw count of 0.
const int32_t kAllRows = 99999;
}

ZC_GUI_LISTBOX::ZC_GUI_LISTBOX(int32_t id, const char* ahighlightName, const char* apanelName,
                               const char* ascrollBarName, const char* afontTextureName, const char* afontName,
                               float abuttonDistance)
    : ZC_GUI_OBJECT(id),
      highlightName(ahighlightName ? ahighlightName : ""),
      fontTextureName(afontTextureName ? afontTextureName : ""),
      scrollBarName(ascrollBarName ? ascrollBarName : ""),
      panelName(apanelName ? apanelName : ""),
      fontName(afontName ? afontName : ""),
      buttonDistance(abuttonDistance)
{
    type = GUI_TYPE_LISTBOX;
    // The panel exists from construction, so the visible count and the row height can be read
    // against its height before any restore.
    panel = new ZC_GUI_PANEL(kPanelId, panelName.c_str());
    panel->fGetTransform()->parent = transform;
    panel->fSetMovable(false);
}

// Unlike the full constructor, this one also makes the scroll bar.
ZC_GUI_LISTBOX::ZC_GUI_LISTBOX(int32_t id) : ZC_GUI_LISTBOX(id, "", "", "", "", "", 0.0f)
{
    // The layouts' slider defaults for what the list does not say.
    scrollBar = new ZC_GUI_SLIDER13(kScrollBarId, scrollBarName, ZS_VECTOR2(0.0f, 0.0f), ZS_VECTOR2(0.0f, 0.0f), 20.0f,
                                    buttonDistance, 0.0f, 100.0f, 5.0f, 0.0f);
}

ZC_GUI_LISTBOX::~ZC_GUI_LISTBOX()
{
    delete scrollBar;
    delete listArea;
    delete highlight;
    delete rowSprite;
    delete panel;
    delete font;
}

int32_t ZC_GUI_LISTBOX::fRowHeightFor(float height) const
{
    // A visible count of 0 would divide by zero: no row has a height then.
    return visibleCount > 0 ? fClampToInt(height / float(visibleCount)) : 0;
}

// Each picture hangs under the widget's transform and is centred on its hot spot, so the positions
// set in fDraw are local to the widget.
ZC_QUAD* ZC_GUI_LISTBOX::fMakeRowPicture(ZS_TEXTURE* texture)
{
    ZC_QUAD* quad = new ZC_QUAD(texture);
    quad->fGetTransform()->parent = transform;
    quad->fSetHotSpot(4, 0.0f, 0.0f);
    return quad;
}

void ZC_GUI_LISTBOX::fCreateSprites(ZS_TEXTURE* highlightTexture, ZS_TEXTURE* rowTexture,
                                    pugi::xml_node fontElement, ZS_TEXTURE* fontTexture)
{
    // Runs only once: later restores only hand textures back to the sprites made here.
    if (loaded)
        return;
    loaded = true;
    rowHeight = fRowHeightFor(panel->fGetHeight());
    if (fontElement)
    {
        font = new ZC_FONT(fontElement, fontTexture, kFontBuffer);
        font->fSetColor(textColor.fToPacked());
    }
    if (!rowSprite && !rowTextureName.empty())
    {
        rowSprite = fMakeRowPicture(rowTexture);
        // A row picture's height replaces the height split from the panel.
        rowHeight = fClampToInt(rowSprite->fGetHeight());
    }
    highlight = fMakeRowPicture(highlightTexture);
    listArea = new ZS_HIT_ZONE;
    listArea->fSet(ZS_HIT_ZONE::KIND_RECT, panel->fGetTransform(), panel->fGetWidth(), panel->fGetHeight(), 0.0f, 0);
}

void ZC_GUI_LISTBOX::fRestoreResources()
{
    ZS_TEXTURE* highlightTexture = fFetchTexture(highlightName);
    // With no row texture name, a default texture is still fetched, so that both branches below
    // have one to hand back or place.
    ZS_TEXTURE* rowTexture = rowTextureName.empty() ? fDefaultTexture() : fFetchTexture(rowTextureName);
    ZS_TEXTURE* fontTexture = fFetchTexture(fontTextureName);
    panel->fRestoreResourcesTree();
    if (loaded)
    {
        fPutTexture(highlight, highlightTexture);
        if (rowSprite)
            fPutTexture(rowSprite, rowTexture);
        else
            fHandBackTexture(rowTexture);
        fPutFontTexture(font, fontTexture);
        return;
    }
    const ZS_FONT_DESCRIPTOR descriptor(fontName);
    // Without a descriptor the list still shows its panel and pictures and takes clicks, but
    // draws no text.
    if (!descriptor.element)
        fontTexture = fHandBackTexture(fontTexture);
    // Read before fCreateSprites, which sets rowSprite: afterwards the test could no longer tell
    // whether this restore made it.
    const bool makesRowSprite = !rowSprite && !rowTextureName.empty();
    fCreateSprites(highlightTexture, rowTexture, descriptor.element, fontTexture);
    if (!makesRowSprite)
        fHandBackTexture(rowTexture);
}

void ZC_GUI_LISTBOX::fReleaseResources()
{
    fTakeBackTexture(highlight);
    fTakeBackTexture(rowSprite);
    if (font)
        fTakeBackTexture(font->fGetSprite());
    panel->fReleaseResourcesTree();
}

void ZC_GUI_LISTBOX::fSetSize(int32_t width, int32_t height)
{
    if (!loaded)
        return;
    listArea->fSetWidth(float(width));
    listArea->fSetHeight(float(height));
    // Integer division here, unlike fRowHeightFor: a height of 100 over 3 visible rows gives rows
    // 33 pixels high.
    rowHeight = visibleCount > 0 ? height / visibleCount : 0;
    panel->fSetSize(width, height);
    if (!font)
        return;
    for (ZC_QUAD* picture : {highlight, rowSprite})
    {
        if (!picture)
            continue;
        picture->fSetSize(width, font->fGetLineHeight());
        // Set again after resizing, so the pictures stay centred on their new size.
        picture->fSetHotSpot(4, 0.0f, 0.0f);
    }
}

void ZC_GUI_LISTBOX::fAddItem(const std::wstring& text)
{
    // Rows past the cap are dropped without notice.
    if (rows.size() < size_t(maxRows))
        rows.push_back(text);
}

void ZC_GUI_LISTBOX::fAddItemUtf8(const char* text)
{
    // Decodes UTF-8 into a wide string; a null pointer adds an empty row.
    fAddItem(pugi::as_wide(text ? text : ""));
}

void ZC_GUI_LISTBOX::fClearItems()
{
    rows.clear();
    selected = -1;
}

void ZC_GUI_LISTBOX::fRemoveItem(int32_t index)
{
    // An out-of-range index is ignored, and the selection index is left as it is even when it now
    // names another row or none.
    if (index >= 0 && size_t(index) < rows.size())
        rows.erase(rows.begin() + index);
}

void ZC_GUI_LISTBOX::fRemoveLastItem()
{
    if (!rows.empty())
        rows.pop_back();
}

const wchar_t* ZC_GUI_LISTBOX::fGetSelectedItem() const
{
    // A new list selects row 0 before it has one, and removals leave the selection alone.
    if (selected < 0 || size_t(selected) >= rows.size())
        return nullptr;
    // The pointer is into the row's own storage and holds only until the rows change.
    return rows[size_t(selected)].c_str();
}

std::wstring ZC_GUI_LISTBOX::fGetItem(int32_t index) const
{
    if (index < 0 || size_t(index) >= rows.size())
        return std::wstring();
    return rows[size_t(index)];
}

void ZC_GUI_LISTBOX::fSelectItem(const std::wstring& text)
{
    // No break: when several rows match, the last one is selected; with no match the selection
    // stays.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text)
            selected = int32_t(i);
}

void ZC_GUI_LISTBOX::fSetVisibleCount(int32_t count)
{
    visibleCount = count;
    // Replaces any height taken from the row picture.
    rowHeight = fRowHeightFor(panel->fGetHeight());
}

void ZC_GUI_LISTBOX::fSetRowTexture(const char* name, int32_t drawCount)
{
    rowTextureName = name ? name : "";
    // Read only by the first restore, which makes the row picture from the name.
    visibleCount = drawCount == 0 ? kAllRows : drawCount;
}

void ZC_GUI_LISTBOX::fSetTextColor(uint32_t packed)
{
    textColor = ZS_COLOR(packed);
    // Kept even without a font, since fCreateSprites applies the stored colour to the font it
    // makes.
    if (font)
        font->fSetColor(packed);
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::fOnMouseMove()
{
    // Before the first restore there is no hit zone, so the list never becomes active.
    active = listArea && listArea->fContains(fPointerX(), fPointerY());
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::fOnKeyDown()
{
    fReport(GUI_EVENT_NONE);
    if (!active || !fIsKeyPressed(kLeftButton) || !listArea || rowHeight <= 0)
        return nullptr;
    const float x = fPointerX(), y = fPointerY();
    if (!listArea->fContains(x, y))
        return nullptr;
    const ZS_TRANSFORM3 world = transform->fCompose();
    int32_t row = -1;
    // The distance from the panel's lower edge in row heights: with the widget at y 200, a panel
    // 100 high and rows 20 high, a pointer at y 235 gives (235 − 200 + 50) / 20 = 4.25. If the
    // conversion fails, row stays at -1.
    fToPixel((y - world.position.y + panel->fGetHeight() * 0.5f) / float(rowHeight), &row);
    // Below the last row (or on an empty list, -1) the last row is taken.
    selected = uint32_t(row) >= rows.size() ? int32_t(rows.size()) - 1 : row;
    return fReport(GUI_EVENT_DOWN);
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::fOnKeyUp()
{
    if (!active)
        return nullptr;
    const int32_t last = int32_t(rows.size()) - 1;
    if (fIsKeyReleased(KEY_DOWN))
        selected = selected < last ? selected + 1 : last;
    else if (fIsKeyReleased(KEY_UP))
        selected = selected > 0 ? selected - 1 : 0;
    return nullptr;
}

void ZC_GUI_LISTBOX::fDraw()
{
    if (!loaded)
        return;
    panel->fDraw();
    const ZS_TRANSFORM3 world = transform->fCompose();
    const float W = panel->fGetWidth(), H = panel->fGetHeight();
    const int32_t h = rowHeight;
    float x0 = 0.0f, y0 = 0.0f;
    if (font)
    {
        // An indent divisor of 0 gives no indent rather than a division by zero.
        const float indent = indentDivisor != 0 ? W / float(indentDivisor) : 0.0f;
        x0 = world.position.x - W * 0.5f + indent;
        // The text goes in world coordinates and whole pixels, centred on a row of height h by the
        // font's line height.
        y0 = world.position.y - H * 0.5f + float(h / 2) - float(font->fGetLineHeight() / 2);
    }
    // A visible count of 0 shows no rows; rows past the visible count are kept but not drawn.
    const size_t shown = visibleCount > 0 ? std::min(rows.size(), size_t(visibleCount)) : 0;
    for (size_t i = 0; i < shown; ++i)
    {
        // Row by row in 64 bits: many rows of a tall picture pass the int range.
        const float rowTop = float(int64_t(i) * h);
        // The row's centre relative to the widget: with H 100 and h 20, row 0 sits at -40 and row
        // 4 at 40.
        const float y = rowTop - H * 0.5f + float(h / 2);
        if (rowSprite)
        {
            rowSprite->fSetPosition(0.0f, y, 0.0f);
            rowSprite->fDrawInWorld();
        }
        // A selection past the shown rows draws no highlight.
        if (int32_t(i) == selected)
        {
            highlight->fSetPosition(0.0f, y, 0.0f);
            highlight->fDrawInWorld();
        }
        // Rows placed beyond any screen show no text.
        int x = 0, top = 0;
        if (font && fToPixel(x0, &x) && fToPixel(y0 + rowTop, &top))
            font->fDrawText(x + leftMargin, top + upperMargin, rows[i].c_str());
    }
}

// ---------------------------------------------------------------- builder

ZC_GUI_OBJECT* fCreateGuiListBoxFromXml(pugi::xml_node element)
{
    if (!fHasAttributes(element, {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    // The scroll bar's buttons stand this many cells in: a distance no screen shows is left out.
    float buttonDistance = 1.5f;
    // Used only when it reads as a number within the pixel limit; otherwise 1.5 stays.
    if (pugi::xml_attribute a = element.attribute("SLIDER_BTN_DIST"))
        fReadFloatAttribute(a, -kPixelLimit, kPixelLimit, &buttonDistance);
    ZC_GUI_LISTBOX* list = new ZC_GUI_LISTBOX(
        fReadWidgetId(element), element.attribute("LIST_TEXTURE").value(),
        element.attribute("PANEL_TEXTURE").value(), element.attribute("SLIDER12_TEXTURE").value(),
        element.attribute("FONT_TEXTURE").value(), element.attribute("FONT").value(), buttonDistance);
    fReadWidgetCommonAttributes(list, element);
    // Only element children become rows, each from its UTF-8 text.
    for (pugi::xml_node item : element.child("ITEMS").children())
        if (item.type() == pugi::node_element)
            list->fAddItemUtf8(item.child_value());
    int32_t number = 0;
    if (pugi::xml_attribute count = element.attribute("VISIBLE_COUNT");
        count && fReadIntAttribute(count, 0, INT32_MAX, &number))
        list->fSetVisibleCount(number);
    // Margins are added to whole pixels: one beyond any screen is left out.
    const int32_t most = int32_t(kPixelLimit);
    if (pugi::xml_attribute margin = element.attribute("LEFT_MARGIN");
        margin && fReadIntAttribute(margin, -most, most, &number))
        list->fSetLeftMargin(number);
    if (pugi::xml_attribute margin = element.attribute("UPPER_MARGIN");
        margin && fReadIntAttribute(margin, -most, most, &number))
        list->fSetUpperMargin(number);
    if (pugi::xml_attribute color = element.attribute("FONT_COLOR"))
        list->fSetTextColor(fReadDecimalColor(color.value()).fToPacked());
    if (fReadIntAttribute(element.attribute("SLIDER_DISTANCE"), INT32_MIN, INT32_MAX, &number))
        list->fSetSliderDistance(number);
    // A count of rows drawn (0: all of them).
    pugi::xml_attribute rowTexture = element.attribute("ROW_TEXTURE");
    // Needs both attributes, and when it applies, the draw count replaces VISIBLE_COUNT, which was
    // set just above.
    if (rowTexture && fReadIntAttribute(element.attribute("DRAW_COUNT"), 0, INT32_MAX, &number))
        list->fSetRowTexture(rowTexture.value(), number);
    // Unsigned: up to 4294967295, the unlimited default.
    unsigned rows = 0;
    // Read into an unsigned variable, so the full 32-bit range is allowed.
    if (fReadIntAttribute(element.attribute("MAX_ROW"), 0, UINT32_MAX, &rows))
        list->fSetMaxRows(uint32_t(rows));
    return list;
}
}
