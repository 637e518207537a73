/*
 * Turns GUI layout XML into widgets. fLoadGuiFromXml empties the GUI and passes each child element
 * of the chosen layout to fCreateWidgetFromXml. That function looks the element's name up in
 * kWidgetElements and calls that row's builder. A builder calls fReadWidgetCommonAttributes, whose
 * CONTEXT step calls fCreateWidgetFromXml again for each child, so a layout is built depth-first.
 * A thread_local depth counter ends that recursion at kMaxNesting, and the remaining functions
 * read numbers, colours, ids and script names for the builders.
 */
#include "engine/gui/ZC_GUI_LOADER.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/core/ZS_POINT.h"
#include "engine/gui/ZC_GUI.h"
#include "engine/gui/ZC_BASEPROGRESS.h"
#include "engine/gui/ZC_GUI_BUTTON.h"
#include "engine/gui/ZC_GUI_CHECKBOX.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "engine/gui/ZC_GUI_LINEBOX.h"
#include "engine/gui/ZC_GUI_LISTBOX.h"
#include "engine/gui/ZC_GUI_PANEL.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/ZC_GUI_SLIDER12.h"
#include "engine/gui/ZC_GUI_SLIDER13.h"

namespace ZOR
{
namespace
{
// One table row: an element name and the builder that fCreateWidgetFromXml calls when an element's
// name matches it.
struct ZS_WIDGET_ELEMENT
{
    const char* name;
    ZF_WIDGET_BUILDER builder;
};

// Widget element name -> builder, one row per element, compared without regard to case. An
// element not listed here builds nothing. A widget's builder is declared in its own header
// (included above) and reads its attributes before or after fReadWidgetCommonAttributes as
// its element requires.
const ZS_WIDGET_ELEMENT kWidgetElements[] = {
    {"LABEL", fCreateGuiLabelFromXml},
    {"WLABEL", fCreateGuiWLabelFromXml},
    {"IMAGE", fCreateGuiImageFromXml},
    {"BUTTON5", fCreateGuiButton5FromXml},
    {"BUTTON2", fCreateGuiButton2FromXml},
    {"PANEL", fCreateGuiPanelFromXml},
    {"PANEL9", fCreateGuiPanel9FromXml},
    {"CHECKBOX", fCreateGuiCheckboxFromXml},
    {"CHECKBOX_IOS", fCreateGuiCheckboxIosFromXml},
    {"LINEBOX", fCreateGuiLineBoxFromXml},
    {"LISTBOX", fCreateGuiListBoxFromXml},
    {"PROGRESS_BAR", fCreateGuiProgressBarFromXml},
    {"ANIMATION_BAR", fCreateGuiAnimationBarFromXml},
    {"SLIDER12", fCreateGuiSlider12FromXml},
    {"SLIDER13", fCreateGuiSlider13FromXml},
    {"SIMPLESLIDER", fCreateGuiSimpleSliderFromXml},
};

// Layouts are our own files, but a runaway nesting must not exhaust the stack.
const int kMaxNesting = 64;
// Number of builder calls now running on this thread, raised before each builder and lowered
// after, so each thread counts its own recursion.
thread_local int nesting = 0;

// A point of whole pixels: (0, 0) when the text has fewer than two numbers, as the point's
// parser leaves it. A number beyond any screen (or the int range) is reported: false.
bool fReadLayoutPoint(const char* what, const char* text, ZS_POINT* out)
{
    ZS_POINT p(0, 0);
    const bool read = p.fParse(text);
    // Only text with two or more pieces is checked, and then a failed parse or either coordinate
    // outside the pixel range refuses it. "800 600" gives (800, 600) and true, while a refused
    // text leaves out untouched.
    if (fSplitString(text, ' ', true).size() >= 2 && !(read && fIsPixel(p.x) && fIsPixel(p.y)))
    {
        fReportNumber(what, text, fOutsideRange(-kPixelLimit, kPixelLimit));
        return false;
    }
    *out = p;
    return true;
}

// Skips text, comment and other non-element nodes; an empty node comes back when there is no
// element, and it has no children to walk.
pugi::xml_node fFirstElement(pugi::xml_node node)
{
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element)
            return child;
    return pugi::xml_node();
}

// Twelve numbers are read in order: position xyz, pivot offset xyz, rotation xyz and scale xyz.
// Extra numbers are ignored, and fewer than twelve leave the widget as it was. Position, rotation
// and scale are set outright, but the pivot numbers are added to the pivot already there, so
// reading one TRANSFORM twice moves the pivot twice.
void fReadTransform(ZC_GUI_OBJECT* widget, pugi::xml_node element)
{
    std::vector<float> n = fReadFloatList(element.child_value());
    if (n.size() < 12)
        return;
    // Places, turns and scales are worked into whole pixels on the way to the screen: a
    // number beyond any screen (or not a number) leaves the widget where it was.
    if (!std::all_of(n.begin(), n.begin() + 12, [](float v) { return fIsPixel(v); }))
    {
        fReportNumber("TRANSFORM", element.child_value(), "a number beyond any screen: the transform is left out");
        return;
    }
    ZS_TRANSFORM3* t = widget->fGetTransform();
    t->position.fSet(n[0], n[1], n[2]);
    t->pivot.x += n[3];
    t->pivot.y += n[4];
    t->pivot.z += n[5];
    t->rotation.fSet(n[6], n[7], n[8]);
    t->scale.fSet(n[9], n[10], n[11]);
}

// Each element child of SCRIPTS that has an EVENT is compared, case aside, with all four names in
// kEvents. A match gives the widget a callback built from the entry's text. Unknown event names
// are skipped.
void fReadScripts(ZC_GUI_OBJECT* widget, pugi::xml_node scripts)
{
    static const struct
    {
        const char* event;
        ZC_GUI_OBJECT::CALLBACK_KIND kind;
    } kEvents[] = {{"DOWN", ZC_GUI_OBJECT::CB_DOWN},
                   {"UP", ZC_GUI_OBJECT::CB_UP},
                   {"ENTER", ZC_GUI_OBJECT::CB_ENTER},
                   {"LEAVE", ZC_GUI_OBJECT::CB_LEAVE}};
    for (pugi::xml_node entry : scripts.children())
    {
        pugi::xml_attribute event = entry.attribute("EVENT");
        if (entry.type() != pugi::node_element || !event)
            continue;
        for (const auto& e : kEvents)
            if (fSameTextAnyCase(event.value(), e.event))
                widget->fSetCallback(e.kind, fCreateCallback(nullptr, entry.child_value(), widget));
    }
}
}

// Null equals only null. Otherwise characters are compared lowered until either text ends, and the
// texts match only if both end together: "Label" matches "LABEL", but "LAB" does not.
bool fSameTextAnyCase(const char* a, const char* b)
{
    if (!a || !b)
        return a == b;
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

bool fHasAttributes(pugi::xml_node element, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (!element.attribute(name))
            return false;
    return true;
}

std::vector<float> fReadFloatList(const char* text)
{
    // A piece that no float holds is NaN, which no range check lets through.
    std::vector<float> numbers;
    for (const std::string& piece : fSplitString(text ? text : "", ' ', true))
    {
        float value = std::numeric_limits<float>::quiet_NaN();
        fParseFloat(piece, &value);
        numbers.push_back(value);
    }
    return numbers;
}

std::vector<int> fReadIntList(const char* text)
{
    std::vector<int> numbers;
    for (const std::string& piece : fSplitString(text ? text : "", ' ', true))
    {
        int value = 0;
        fParseInt(piece, &value);
        numbers.push_back(value);
    }
    return numbers;
}

// Refuses anything outside 0 to INT32_MAX, and id starts at 0, so a refused or missing ID leaves
// 0.
int fReadWidgetId(pugi::xml_node element)
{
    int id = 0;
    fReadIntAttribute(element.attribute("ID"), 0, INT32_MAX, &id, "the widget's id is 0");
    return id;
}

// The list is padded with zeros or cut to count, and every entry is checked before any is copied,
// so out is written fully or not at all. With count 4, "10 20" writes {10, 20, 0, 0}.
bool fReadPixelList(const char* what, const char* text, size_t count, float* out)
{
    std::vector<float> n = fReadFloatList(text);
    n.resize(count, 0.0f);
    for (size_t i = 0; i < count; ++i)
        if (!fIsPixel(n[i]))
        {
            fReportNumber(what, text, fOutsideRange(-kPixelLimit, kPixelLimit));
            return false;
        }
    std::copy(n.begin(), n.begin() + long(count), out);
    return true;
}

ZS_COLOR fReadDecimalColor(const char* text)
{
    std::vector<int> n = fReadIntList(text);
    n.resize(4, 0);
    // Numbers go to fFromARGB in text order, so "255 10 20" is alpha 255, red 10, green 20, blue
    // 0. Numbers past the fourth are ignored.
    return ZS_COLOR::fFromARGB(n[0], n[1], n[2], n[3]);
}

// The loop does not stop at a match. name is overwritten by each matching entry, so it ends
// holding the last one's text, and it keeps its old value when nothing matches. With exactCase the
// event becomes a std::string, so it must not be null.
bool fFindScript(pugi::xml_node element, const char* event, bool exactCase, std::string* name)
{
    bool found = false;
    for (pugi::xml_node entry : element.child("SCRIPTS").children())
    {
        pugi::xml_attribute e = entry.attribute("EVENT");
        if (entry.type() != pugi::node_element || !e)
            continue;
        const bool same = exactCase ? std::string(e.value()) == event : fSameTextAnyCase(e.value(), event);
        if (!same)
            continue;
        found = true;
        if (name)
            *name = entry.child_value();
    }
    return found;
}

void fReadWidgetCommonAttributes(ZC_GUI_OBJECT* widget, pugi::xml_node element)
{
    if (!widget)
        return;
    // ENABLE and VISIBLE change the widget only when present, so a missing attribute keeps the
    // builder's setting.
    if (pugi::xml_attribute enable = element.attribute("ENABLE"))
        widget->fSetEnabled(enable.as_bool());
    if (pugi::xml_attribute visible = element.attribute("VISIBLE"))
        widget->fSetVisible(visible.as_bool());
    if (pugi::xml_node transform = element.child("TRANSFORM"))
        fReadTransform(widget, transform);
    // p is shared by SIZE and POSITION. fReadLayoutPoint writes it only when it returns true, and
    // only then is it used, so a refused SIZE cannot leak into POSITION.
    ZS_POINT p;
    if (pugi::xml_node size = element.child("SIZE"); size && fReadLayoutPoint("SIZE", size.child_value(), &p))
        widget->fSetSize(p.x, p.y);
    if (pugi::xml_node position = element.child("POSITION");
        position && fReadLayoutPoint("POSITION", position.child_value(), &p))
        widget->fSetPosition(float(p.x), float(p.y), 0.0f);
    // Each child widget comes from fCreateWidgetFromXml, which counts toward the nesting limit.
    // Its result is handed to fAddChild even when null.
    if (pugi::xml_node context = element.child("CONTEXT"))
        for (pugi::xml_node child : context.children())
            if (child.type() == pugi::node_element)
                widget->fAddChild(fCreateWidgetFromXml(child));
    if (pugi::xml_node scripts = element.child("SCRIPTS"))
        fReadScripts(widget, scripts);
}

// Non-element nodes build nothing, and neither does any element reached once kMaxNesting builders
// are already running. The first matching row wins, and the counter is lowered as soon as its
// builder returns, whether it gave a widget or null.
ZC_GUI_OBJECT* fCreateWidgetFromXml(pugi::xml_node element)
{
    if (element.type() != pugi::node_element || nesting >= kMaxNesting)
        return nullptr;
    for (const ZS_WIDGET_ELEMENT& row : kWidgetElements)
    {
        if (!fSameTextAnyCase(element.name(), row.name))
            continue;
        ++nesting;
        ZC_GUI_OBJECT* widget = row.builder(element);
        --nesting;
        return widget;
    }
    return nullptr;
}

void fLoadGuiFromXml(ZC_GUI* gui, pugi::xml_node holder, const char* layoutName)
{
    if (!gui)
        return;
    // The GUI is emptied before the layout is looked up, so it ends empty when nothing builds.
    gui->fDeleteAll();
    pugi::xml_node parent = holder;
    // Without a name the holder itself is the layout. With a name, and with no match and no
    // element child either, parent stays empty and nothing is added.
    if (layoutName)
    {
        parent = pugi::xml_node();
        for (pugi::xml_node child : holder.children())
        {
            pugi::xml_attribute name = child.attribute("NAME");
            if (child.type() == pugi::node_element && name && fSameTextAnyCase(name.value(), layoutName))
            {
                parent = child;
                break;
            }
        }
        if (!parent)
            parent = fFirstElement(holder);
    }
    // Elements that build nothing are left out rather than added as null.
    for (pugi::xml_node child : parent.children())
        if (ZC_GUI_OBJECT* widget = fCreateWidgetFromXml(child))
            gui->fAdd(widget);
}
}
