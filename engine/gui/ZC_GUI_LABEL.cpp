/*
 * Two text widgets. ZC_GUI_LABEL prints a narrow text at the pixel position of its world
 * transform, through a font it owns or shares. It keeps a copy of the text with "%%" collapsed so
 * the output matches what printf would print for the text as a format. ZC_GUI_WLABEL prints a wide
 * text at its transform with a chosen alignment. Its font is either built in fRestoreResources
 * from a repository descriptor and owned, or handed in and shared, and only an owned font's
 * texture is fetched or released. Colour and spacings are stored so a font made later picks them
 * up.
 */
#include "engine/gui/ZC_GUI_LABEL.h"

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/render/ZC_QUAD.h"
#include "engine/text/ZC_FONT.h"

namespace ZOR
{
namespace
{
// Fixed size argument for the label's owned font, whatever the text's length.
const int kLabelBuffer = 600;

// What printf would show for a text used as a format without arguments, without ever
// reading an argument: "%%" is one '%', any other '%' stays as written.
std::string fWithoutConversions(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // E.g. "50%%" gives "50%", "%%%" gives "%%" since the last '%' has no partner, and "%d" stays
    // "%d".
    for (size_t i = 0; i < text.size(); ++i)
    {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return out;
}
}

ZC_GUI_LABEL::ZC_GUI_LABEL(int32_t id, pugi::xml_node fontElement, ZS_TEXTURE* texture, const std::string& atext)
    : ZC_GUI_OBJECT(id), text(atext), shown(fWithoutConversions(atext)), font(new ZC_FONT(fontElement, texture, kLabelBuffer)),
      ownsFont(true)
{
    type = GUI_TYPE_LABEL;
    // Only the owned-font constructor centres the text; a font passed to the other keeps its own
    // alignment.
    font->alignment = HS_MID;
}

ZC_GUI_LABEL::ZC_GUI_LABEL(int32_t id, ZC_FONT* afont, const std::string& atext)
    : ZC_GUI_OBJECT(id), text(atext), shown(fWithoutConversions(atext)), font(afont)
{
    type = GUI_TYPE_LABEL;
}

ZC_GUI_LABEL::~ZC_GUI_LABEL()
{
    fDropFont();
}

void ZC_GUI_LABEL::fDropFont()
{
    // A shared font and its texture are left to their owner.
    if (!ownsFont || !font)
        return;
    // The texture was fetched for this label; a null argument would fire the slot's own target.
    ZS_TEXTURE* texture = font->fGetTexture();
    if (texture && texture != fDefaultTexture())
        fInvoke(zcON_RELEASE_RESOURCE, texture);
    delete font;
    font = nullptr;
}

void ZC_GUI_LABEL::fDraw()
{
    if (!font)
        return;
    ZS_TRANSFORM3 world = transform->fCompose();
    // A label placed beyond any screen is not drawn.
    int x, y;
    if (fToPixel(world.position.x, &x) && fToPixel(world.position.y, &y))
        font->fPrintNarrow(x, y, "%s", shown.c_str());
}

int ZC_GUI_LABEL::fLoadFont(pugi::xml_node fontElement, ZS_TEXTURE* texture)
{
    if (!font)
        return -1;
    int result = font->fLoad(fontElement, texture);
    // Only a result of 1 parents the font's sprite to the label's transform.
    if (result == 1 && font->sprite && font->sprite->transform)
        font->sprite->transform->parent = transform;
    return result;
}

void ZC_GUI_LABEL::fSetFont(ZC_FONT* afont)
{
    // Setting the same font returns early, so fDropFont never deletes the font being set.
    if (afont == font)
        return;
    fDropFont();
    font = afont;
    // A font set here is never deleted by the label.
    ownsFont = false;
    if (!font)
        return;
    if (font->sprite && font->sprite->transform)
        font->sprite->transform->parent = transform;
    font->alignment = HS_MID;
}

void ZC_GUI_LABEL::fSetScale(float s)
{
    if (font && font->sprite)
        font->sprite->fSetScale(s, s, s);
}

void ZC_GUI_LABEL::fSetAlignment(int32_t value)
{
    if (font)
        font->alignment = value;
}

ZC_GUI_WLABEL::ZC_GUI_WLABEL(int32_t id, const std::string& afontName, const std::string& afontTextureName,
                             const std::wstring& atext)
    : ZC_GUI_OBJECT(id), text(atext), fontName(afontName), fontTextureName(afontTextureName)
{
    type = GUI_TYPE_WLABEL;
    (void)reserved;
}

ZC_GUI_WLABEL::ZC_GUI_WLABEL(int32_t id, ZC_FONT* afont, const std::wstring& atext) : ZC_GUI_WLABEL(id, "", "", atext)
{
    font = afont;
    // loaded follows the pointer, so a given font is never rebuilt, and with ownsFont false,
    // restore and release leave it alone.
    loaded = afont != nullptr;
    ownsFont = false;
}

ZC_GUI_WLABEL::ZC_GUI_WLABEL(int32_t id) : ZC_GUI_WLABEL(id, "", "", L"") {}

ZC_GUI_WLABEL::~ZC_GUI_WLABEL()
{
    if (ownsFont)
        delete font;
}

void ZC_GUI_WLABEL::fCreateFont(pugi::xml_node fontElement, ZS_TEXTURE* texture)
{
    if (loaded)
        return;
    loaded = true;
    // Sized to the text length plus one, clamped to int range by fClampInt64.
    font = new ZC_FONT(fontElement, texture, fClampInt64(int64_t(text.size()) + 1));
    font->fSetColor(color.fToPacked());
    // Letter spacing is copied only when set, so the font keeps its own otherwise; line spacing is
    // always copied.
    if (letterSpacingGiven)
        font->letterSpacing = letterSpacing;
    font->lineSpacing = lineSpacing;
}

void ZC_GUI_WLABEL::fRestoreResources()
{
    // A shared font's texture is its owner's business.
    if (!ownsFont)
        return;
    ZS_TEXTURE* texture = fFetchTexture(fontTextureName);
    if (loaded)
    {
        if (font)
            fPutTexture(font->sprite, texture);
    }
    else
    {
        // With no repository or no descriptor the else branch hands the texture back.
        pugi::xml_document* descriptor = zcREPOSITORY ? zcREPOSITORY->fGetXml(fontName.c_str()) : nullptr;
        if (descriptor)
        {
            // The data source stays in scope while the font reads the descriptor.
            const ZS_DATA_SOURCE source("font", fontName);
            fCreateFont(descriptor->child("font"), texture);
            zcREPOSITORY->fReleaseXml(descriptor);
        }
        else
        {
            // No font holds the texture: it goes straight back rather than stay counted.
            fHandBackTexture(texture);
        }
    }
    // The stored scale is applied after either branch, whenever the font has a sprite.
    if (font && font->sprite)
        font->sprite->fSetScale(scale, scale, scale);
}

void ZC_GUI_WLABEL::fReleaseResources()
{
    if (!ownsFont)
        return;
    // A sprite on the default texture keeps it.
    if (font && font->sprite && font->sprite->texture != fDefaultTexture())
        fTakeBackTexture(font->sprite);
}

void ZC_GUI_WLABEL::fDraw()
{
    if (font)
        font->fPrintAt(transform, alignment, text.c_str());
}

float ZC_GUI_WLABEL::fGetWidth()
{
    // Measured as one line; the height is one line height.
    return font ? float(font->fMeasureLine(text.c_str())) : 0.0f;
}

float ZC_GUI_WLABEL::fGetHeight()
{
    return font ? float(font->fGetLineHeight()) : 0.0f;
}

void ZC_GUI_WLABEL::fSetColor(ZS_COLOR value)
{
    color = value;
    if (font)
        font->fSetColor(color.fToPacked());
}

void ZC_GUI_WLABEL::fSetLetterSpace(int32_t value)
{
    letterSpacing = value;
    letterSpacingGiven = true;
    if (font)
        font->letterSpacing = value;
}

void ZC_GUI_WLABEL::fSetLineSpace(int32_t value)
{
    lineSpacing = value;
    if (font)
        font->lineSpacing = value;
}

ZC_GUI_OBJECT* fCreateGuiLabelFromXml(pugi::xml_node element)
{
    if (!fHasAttributes(element, {"ID", "TEXTURE", "FONT"}))
        return nullptr;
    pugi::xml_document* descriptor = zcREPOSITORY ? zcREPOSITORY->fGetXml(element.attribute("FONT").value()) : nullptr;
    // Without a descriptor the font is built from an empty node.
    pugi::xml_node fontElement = descriptor ? descriptor->child("font") : pugi::xml_node();
    ZS_TEXTURE* texture = ZC_GUI_OBJECT::fFetchTexture(element.attribute("TEXTURE").value());
    ZC_GUI_LABEL* label = nullptr;
    {
        // The data source covers only the label's construction, where the font reads the
        // descriptor.
        const ZS_DATA_SOURCE source("font", element.attribute("FONT").value());
        label = new ZC_GUI_LABEL(fReadWidgetId(element), fontElement, texture,
                                 element.attribute("TEXT").value());
    }
    // The font has read what it needs from the descriptor.
    if (descriptor)
        zcREPOSITORY->fReleaseXml(descriptor);
    // This colour is read as decimal; the wide builder reads FONT_COLOR as hex.
    if (pugi::xml_attribute color = element.attribute("FONT_COLOR"))
        label->fGetFont()->fSetColor(fReadDecimalColor(color.value()).fToPacked());
    fReadWidgetCommonAttributes(label, element);
    return label;
}

ZC_GUI_OBJECT* fCreateGuiWLabelFromXml(pugi::xml_node element)
{
    if (!fHasAttributes(element, {"ID", "FONT_TEXTURE", "FONT"}))
        return nullptr;
    ZC_GUI_WLABEL* label =
        new ZC_GUI_WLABEL(fReadWidgetId(element), element.attribute("FONT").value(),
                          element.attribute("FONT_TEXTURE").value(), pugi::as_wide(element.attribute("TEXT").value()));
    int32_t number = 0;
    // TEXT_ID is taken anywhere in the int32 range; an unreadable value sets nothing.
    if (fReadIntAttribute(element.attribute("TEXT_ID"), INT32_MIN, INT32_MAX, &number))
        label->fSetTextId(number);
    // Spacings are added to whole pixels: one beyond any screen is left out.
    const int32_t most = int32_t(kPixelLimit);
    int32_t space = 0;
    if (pugi::xml_attribute a = element.attribute("LETTER_SPACE"); a && fReadIntAttribute(a, -most, most, &space))
        label->fSetLetterSpace(space);
    if (pugi::xml_attribute a = element.attribute("LINE_SPACE"); a && fReadIntAttribute(a, -most, most, &space))
        label->fSetLineSpace(space);
    // A hot-spot number: the nine places of a box.
    if (fReadIntAttribute(element.attribute("HOT_SPOT"), 0, 8, &number))
        label->fSetAlignment(number);
    if (pugi::xml_attribute a = element.attribute("FONT_COLOR"))
        label->fSetColor(fParseHexColor(a.value()));
    fReadWidgetCommonAttributes(label, element);
    // Glyph sizes and advances are multiplied by it: a scale no screen shows is left out.
    float scale = 1.0f;
    // Read after the common attributes; without a readable FONT_SCALE the label's scale is left as
    // it was.
    if (pugi::xml_attribute a = element.attribute("FONT_SCALE");
        a && fReadFloatAttribute(a, -kPixelLimit, kPixelLimit, &scale))
        label->fSetFontScale(scale);
    return label;
}
}
