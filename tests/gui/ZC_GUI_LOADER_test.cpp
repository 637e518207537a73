/*
 * Tests the loader that turns a pugixml layout into a widget tree under the GUI root. The loader
 * reads each element's common part (transform, size, position, enable and visible flags) and its
 * scripts, then the attributes of its own type. It fetches no pictures until the first restore.
 * Each test parses XML text into a document it owns and passes the nodes to the loader functions.
 * Bad layout numbers are refused, and a line naming the active data source goes to stderr.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/gui/ZC_GUI.h"
#include "engine/gui/ZC_GUI_BUTTON.h"
#include "engine/gui/ZC_GUI_IMAGE.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/render/ZC_QUAD.h"
#include "gui/ZT_GUI_FIXTURE.h"

using namespace ZOR;

namespace
{
// The returned node points into doc, so the caller's document must outlive every use of it. A
// parse failure is reported together with the text that failed.
pugi::xml_node fParse(pugi::xml_document& doc, const std::string& text)
{
    EXPECT_TRUE(doc.load_string(text.c_str())) << text;
    return doc.document_element();
}

// Records what the loader tells it through the size operation.
struct ZT_SIZED : ZC_GUI_OBJECT
{
    // -1 means the size operation was never called; the cases without a SIZE element expect
    // exactly that.
    int width = -1, height = -1;
    ZT_SIZED() : ZC_GUI_OBJECT(1) {}
    // Records the two numbers instead of resizing anything, so the test sees exactly what the
    // loader passed.
    void fSetSize(int32_t w, int32_t h) override
    {
        width = w;
        height = h;
    }
};

class GuiLoader : public ZT_GUI::ZT_GUI_WORLD
{
protected:

    // The picture sizes feed later checks: button.png at 500 wide becomes a 100-wide BUTTON5 after
    // restore, five frames of 100 each. The 64x64 pic.png gives the image its width of 64.
    void SetUp() override
    {
        ZT_GUI_WORLD::SetUp();
        fPutPng("button.png", 500, 60);
        fPutPng("pic.png", 64, 64);
        fMount();
    }
};
}

TEST_F(GuiLoader, ALayoutBecomesATreeWithCaseFreeElementNames)
{
    pugi::xml_document doc;
    pugi::xml_node holder = fParse(doc, R"(
<GUI>
  <button5 ID="1" TEXTURE="button.png">
    <TRANSFORM>10 20 0 5 5 0 0 0 0 1 1 1</TRANSFORM>
    <SCRIPTS>
      <S EVENT="down">onPlay</S>
      <S EVENT="UP">first</S>
      <S EVENT="Up">second</S>
      <S>no event</S>
      <S EVENT="GRAB">not a common event</S>
    </SCRIPTS>
    <CONTEXT>
      <Image ID="2" TEXTURE="pic.png" HOT_SPOT="HS_UL">
        <TRANSFORM>0 0 0 5 5 0 0 0 0 1 1 1</TRANSFORM><POSITION>30 40</POSITION>
      </Image>
      <UNKNOWN ID="9"/>
      <BUTTON5 id="3" TEXTURE="button.png"/>
    </CONTEXT>
  </button5>
  text between elements
  <!-- a comment -->
  <WLABEL ID="4" FONT="font.xml" FONT_TEXTURE="font.png" TEXT="h&#xE9;" VISIBLE="false" HOT_SPOT="0"
          FONT_COLOR="FF00FF00" LETTER_SPACE="2" LINE_SPACE="3" TEXT_ID="17" FONT_SCALE="2"/>
  <IMAGE ID="5"/>
  <CHECKBOX ID="6" TEXTURE="button.png"/>
  <BUTTON2 ID="7" TEXTURE="button.png" ENABLE="no"/>
</GUI>)");
    // Only four top-level widgets should result: the text run and the comment between elements
    // produce nothing, and IMAGE 5 is dropped for lacking a TEXTURE.
    fLoadGuiFromXml(gui, holder);

    const auto& top = gui->fGetRoot()->fGetChildren();
    ASSERT_EQ(top.size(), 4u) << "IMAGE without TEXTURE and the rest are skipped";
    EXPECT_EQ(top[0]->fGetId(), 1);
    EXPECT_EQ(top[1]->fGetId(), 4);
    EXPECT_EQ(top[2]->fGetId(), 6);
    EXPECT_EQ(top[3]->fGetId(), 7);

    auto* button = dynamic_cast<ZC_GUI_BUTTON5*>(gui->fFindById(1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->fGetType(), GUI_TYPE_BUTTON);
    EXPECT_EQ(button->fGetGuiRoot(), gui);
    const ZS_TRANSFORM3* t = button->fGetTransform();
    EXPECT_FLOAT_EQ(t->position.x, 10);
    EXPECT_FLOAT_EQ(t->position.y, 20);
    EXPECT_FLOAT_EQ(t->pivot.x, 5);
    ASSERT_NE(button->fGetCallback(ZC_GUI_OBJECT::CB_DOWN), nullptr);
    EXPECT_EQ(button->fGetCallback(ZC_GUI_OBJECT::CB_DOWN)->name, "onPlay");
    EXPECT_EQ(button->fGetCallback(ZC_GUI_OBJECT::CB_DOWN)->target, button);
    // Two scripts match UP regardless of case, and the later one, "second", is the one kept. The
    // script with no EVENT and the GRAB script set no callback.
    EXPECT_EQ(button->fGetCallback(ZC_GUI_OBJECT::CB_UP)->name, "second");
    EXPECT_EQ(button->fGetCallback(ZC_GUI_OBJECT::CB_ENTER), nullptr);
    // Firing a record with a name and no function does nothing.
    EXPECT_EQ(fInvoke(button->fGetCallback(ZC_GUI_OBJECT::CB_DOWN)), 0);

    // CONTEXT: the image hangs under the button; an unknown element and a lower-case id are skipped.
    ASSERT_EQ(button->fGetChildren().size(), 1u);
    auto* image = dynamic_cast<ZC_GUI_IMAGE*>(button->fGetChildren()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fGetId(), 2);
    EXPECT_EQ(image->fGetHotSpot(), HS_UL);
    EXPECT_EQ(image->fGetTransform()->parent, t);
    EXPECT_FLOAT_EQ(image->fGetTransform()->pivot.x, 5);
    // Composing through the parent gives 40, 60: the button's position 10, 20 plus the image's own
    // POSITION 30, 40.
    ZS_TRANSFORM3 world = image->fGetTransform()->fCompose();
    EXPECT_FLOAT_EQ(world.position.x, 40);
    EXPECT_FLOAT_EQ(world.position.y, 60);

    auto* label = dynamic_cast<ZC_GUI_WLABEL*>(gui->fFindById(4));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fGetText(), L"h\u00e9");
    EXPECT_FALSE(label->fIsVisible());
    EXPECT_EQ(label->fGetAlignment(), 0);
    // A FONT_COLOR written as eight hex digits is read packed as it stands.
    EXPECT_EQ(label->fGetColor().fToPacked(), 0xFF00FF00u);
    EXPECT_EQ(label->fGetTextId(), 17);
    EXPECT_FLOAT_EQ(label->fGetFontScale(), 2.0f);

    auto* button2 = dynamic_cast<ZC_GUI_BUTTON2*>(gui->fFindById(7));
    ASSERT_NE(button2, nullptr);
    EXPECT_FALSE(button2->fIsEnabled());

    // Nothing is fetched before the first restore; then the pictures are there.
    EXPECT_EQ(image->fGetWidth(), 0.0f);
    // Restoring fetches the pictures, and only then do the widths and the hot-spot pivot become
    // known.
    gui->fRestoreResources();
    EXPECT_EQ(image->fGetWidth(), 64.0f);
    EXPECT_EQ(button->fGetWidth(), 100.0f);
    // The image's hot spot replaced the pivot only the picture knows.
    EXPECT_FLOAT_EQ(image->fGetTransform()->pivot.x, 0);
    gui->fReleaseResources();
}

TEST_F(GuiLoader, CommonPartReadsTransformSizeAndPositionInOrder)
{
    struct
    {
        const char* xml;
        float px, py, pz, pivotX, pivotY, rotZ, scaleX;
        int width, height;
        const char* why;
    } cases[] = {
        {"<W><TRANSFORM>10 20 0 5 5 0 0 0 0 1 1 1</TRANSFORM></W>", 10, 20, 0, 7, 7, 0, 1, -1, -1,
         "pivot numbers add to the pivot already there"},
        {"<W><TRANSFORM>10  20 0 5 5 0 0 0 0 1 1 1</TRANSFORM></W>", 10, 0, 20, 2, 7, 0, 0, -1, -1,
         "a doubled blank reads an extra 0 and shifts the rest"},
        {"<W><TRANSFORM>10 20 0 5 5 0 0 0 0 1 1</TRANSFORM></W>", 1, 2, 3, 2, 2, 0, 1, -1, -1,
         "eleven numbers change nothing"},
        {"<W><TRANSFORM>10 20 9 5 5 0 0 0 0.5 2 2 2 99</TRANSFORM><POSITION>30 40</POSITION></W>", 30, 40, 0, 7, 7,
         0.5f, 2, -1, -1, "POSITION replaces x and y and zeroes z; a 13th number is ignored"},
        {"<W><SIZE>5</SIZE></W>", 1, 2, 3, 2, 2, 0, 1, 0, 0, "one number sizes (0, 0)"},
        {"<W><SIZE>120 48 7</SIZE><POSITION>8</POSITION></W>", 0, 0, 0, 2, 2, 0, 1, 120, 48,
         "a short POSITION puts the widget at the origin"},
    };
    for (const auto& c : cases)
    {
        pugi::xml_document doc;
        ZT_SIZED w;
        // Starting at position 1, 2, 3 and pivot 2, 2 lets each case tell values the loader left
        // alone from values it wrote. For example, the eleven-number case expects exactly these
        // back.
        w.fGetTransform()->fSetPosition(1, 2, 3);
        w.fGetTransform()->fSetPivot(2, 2, 0);
        fReadWidgetCommonAttributes(&w, fParse(doc, c.xml));
        const ZS_TRANSFORM3* t = w.fGetTransform();
        EXPECT_FLOAT_EQ(t->position.x, c.px) << c.why;
        EXPECT_FLOAT_EQ(t->position.y, c.py) << c.why;
        EXPECT_FLOAT_EQ(t->position.z, c.pz) << c.why;
        EXPECT_FLOAT_EQ(t->pivot.x, c.pivotX) << c.why;
        EXPECT_FLOAT_EQ(t->pivot.y, c.pivotY) << c.why;
        EXPECT_FLOAT_EQ(t->rotation.z, c.rotZ) << c.why;
        EXPECT_FLOAT_EQ(t->scale.x, c.scaleX) << c.why;
        // Cases without SIZE keep -1. The single-number SIZE still calls the size operation, with
        // 0, 0.
        EXPECT_EQ(w.width, c.width) << c.why;
        EXPECT_EQ(w.height, c.height) << c.why;
    }

    // ENABLE and VISIBLE take pugixml's truth: a leading 1, t, T, y or Y.
    struct
    {
        const char* value;
        bool on;
    } flags[] = {{"1", true}, {"true", true}, {"Yes", true}, {"0", false}, {"false", false}, {"", false}, {"on", false}};
    for (const auto& f : flags)
    {
        pugi::xml_document doc;
        ZT_SIZED w;
        // Starting from the opposite visibility forces the loader to write the flag in both
        // directions, so a flag that was merely left alone would fail.
        w.fSetVisible(!f.on);
        fReadWidgetCommonAttributes(&w, fParse(doc, std::string("<W ENABLE=\"") + f.value + "\" VISIBLE=\"" + f.value + "\"/>"));
        EXPECT_EQ(w.fIsEnabled(), f.on) << f.value;
        EXPECT_EQ(w.fIsVisible(), f.on) << f.value;
    }
}

// Numbers of the common part that no screen shows, no int or no float holds: the widget keeps
// what it had, and one line names the element, the text and the layout being read.
TEST_F(GuiLoader, CommonNumbersBeyondAnyScreenAreLeftOutWithALineNamingTheLayout)
{
    struct
    {
        const char* xml;
        const char* logged;
    } cases[] = {
        {"<W><TRANSFORM>nan 20 0 5 5 0 0 0 0 1 1 1</TRANSFORM></W>", "\"TRANSFORM\" nan 20 0 5 5 0 0 0 0 1 1 1: a number"},
        {"<W><TRANSFORM>10 20 0 5 5 0 0 0 0 inf 1 1</TRANSFORM></W>", "\"TRANSFORM\" 10 20 0 5 5 0 0 0 0 inf 1 1"},
        {"<W><TRANSFORM>1e39 20 0 5 5 0 0 0 0 1 1 1</TRANSFORM></W>", "\"TRANSFORM\" 1e39 20 0 5"},
        {"<W><TRANSFORM>2e6 20 0 5 5 0 0 0 0 1 1 1</TRANSFORM></W>", "\"TRANSFORM\" 2e6 20 0 5"},
        {"<W><SIZE>4295000000 10</SIZE></W>", "\"SIZE\" 4295000000 10: outside -1e+06..1e+06: left out"},
        {"<W><SIZE>10 2000000</SIZE></W>", "\"SIZE\" 10 2000000: outside"},
        {"<W><POSITION>-2147483649 0</POSITION></W>", "\"POSITION\" -2147483649 0: outside"},
        {"<W><POSITION>0 1000001</POSITION></W>", "\"POSITION\" 0 1000001: outside"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.xml);
        pugi::xml_document doc;
        ZT_SIZED w;
        // A refused number must leave this position unchanged, and the checks below the log line
        // confirm that.
        w.fGetTransform()->fSetPosition(1, 2, 3);
        testing::internal::CaptureStderr();
        {
            // The scoped data source supplies the "layout" prefix of the logged line. Closing the
            // braces ends its life before the capture is read.
            const ZS_DATA_SOURCE source("layout", "data/share/windows options.xml");
            fReadWidgetCommonAttributes(&w, fParse(doc, c.xml));
        }
        const std::string log = testing::internal::GetCapturedStderr();
        // Comparing find against 0 requires the log to begin with the data source and then the
        // element name. Finding the text somewhere later in the log would not pass.
        EXPECT_EQ(log.find(std::string("layout \"data/share/windows options.xml\": ") + c.logged), 0u) << log;
        EXPECT_EQ(w.fGetTransform()->position, ZS_VECTOR3(1, 2, 3));
        EXPECT_EQ(w.fGetTransform()->scale, ZS_VECTOR3(1, 1, 1));
        EXPECT_EQ(w.width, -1);
    }
}

TEST_F(GuiLoader, NamedLayoutsAreChosenWithoutRegardToCase)
{
    pugi::xml_document doc;
    pugi::xml_node holder = fParse(doc, R"(
<GUI>
  <!-- the first child element is the fallback, not this comment -->
  <L NAME="menu"><IMAGE ID="1" TEXTURE="pic.png"/></L>
  <L NAME="GAME"><IMAGE ID="2" TEXTURE="pic.png"/><IMAGE ID="3" TEXTURE="pic.png"/></L>
</GUI>)");
    struct
    {
        const char* name;
        std::vector<int> ids;
    } cases[] = {{"game", {2, 3}}, {"Menu", {1}}, {"missing", {1}}};
    for (const auto& c : cases)
    {
        // Each load empties the GUI before reading. A name that matches no NAME falls back to the
        // first child element, the "menu" layout. The comment node before it does not count.
        fLoadGuiFromXml(gui, holder, c.name);
        std::vector<int> ids;
        for (ZC_GUI_OBJECT* w : gui->fGetRoot()->fGetChildren())
            ids.push_back(w->fGetId());
        EXPECT_EQ(ids, c.ids) << c.name << ": the GUI is emptied before each load";
    }

    // A holder without children still empties the GUI.
    pugi::xml_document empty;
    fLoadGuiFromXml(gui, fParse(empty, "<GUI/>"), "game");
    EXPECT_TRUE(gui->fGetRoot()->fGetChildren().empty());
    // Both calls only need to return: one passes an empty node, the other a null GUI.
    fLoadGuiFromXml(gui, pugi::xml_node());
    fLoadGuiFromXml(nullptr, holder);
}

TEST_F(GuiLoader, ADisabledButton5ShowsFrame4AndStaysOutOfTheWalks)
{
    pugi::xml_document doc;
    fLoadGuiFromXml(gui, fParse(doc, R"(<GUI><BUTTON5 ID="1" TEXTURE="button.png" ENABLE="false"><POSITION>200 100</POSITION></BUTTON5></GUI>)"));
    auto* button = dynamic_cast<ZC_GUI_BUTTON5*>(gui->fFindById(1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->fGetState(), ZC_GUI_BUTTON5::STATE_DISABLED);
    gui->fRestoreResources();
    // A disabled BUTTON5 shows frame 4 of five, so its first vertex starts at u = 4 / 5 = 0.8.
    EXPECT_FLOAT_EQ(button->fGetSprite()->vertices[0].u, 0.8f);

    // fEnableButton alters the button's state but not the widget's enable flag, so the walk still
    // skips the button. Only fSetEnabled(true) lets the next move report ENTER.
    button->fEnableButton();
    fMoveTo(200, 100);
    EXPECT_EQ(gui->fOnMouseMove(), nullptr) << "the widget flag stays cleared";
    button->fSetEnabled(true);
    // The pointer goes to a new point, 201, so the walk sees a fresh move over the button.
    fMoveTo(201, 100);
    ASSERT_NE(gui->fOnMouseMove(), nullptr);
    EXPECT_EQ(gui->fGetEventCode(), GUI_EVENT_ENTER);
    gui->fReleaseResources();
}

TEST_F(GuiLoader, ListHelpersSplitAtEverySingleBlank)
{
    // Every single blank splits: the doubled blank yields an extra 0, and the trailing blank adds
    // nothing after the 3.
    EXPECT_EQ(fReadIntList("1  2 3 "), (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(fReadIntList(" 4"), (std::vector<int>{0, 4}));
    EXPECT_EQ(fReadFloatList("0.5 x 2").size(), 3u);
    // A piece no float holds reads as NaN, which every range check refuses; one no int holds as 0.
    const std::vector<float> floats = fReadFloatList("1e39 nan -inf 2");
    ASSERT_EQ(floats.size(), 4u);
    EXPECT_TRUE(std::isnan(floats[0]) && std::isnan(floats[1]) && std::isnan(floats[2]));
    EXPECT_EQ(floats[3], 2.0f);
    EXPECT_EQ(fReadIntList("4295000000 -7"), (std::vector<int>{0, -7}));
    // An out-of-range piece reads as 0, and the first decimal number is the alpha. So 255, 0, 1, 2
    // packs to 0xFF000102.
    EXPECT_EQ(fReadDecimalColor("255 4295000000 1 2").fToPacked(), 0xFF000102u);
    EXPECT_TRUE(fReadIntList("").empty());
    // A short decimal colour reads its missing numbers as 0 rather than past the list.
    EXPECT_EQ(fReadDecimalColor("255 16").fToPacked(), 0xFF100000u);
    EXPECT_EQ(fReadDecimalColor("128 1 2 3").fToPacked(), 0x80010203u);

    pugi::xml_document doc;
    pugi::xml_node e = fParse(doc, R"(<P><SCRIPTS><A EVENT="grab">g1</A><A EVENT="VALUE_CHANGED">v</A><A EVENT="GRAB">g2</A></SCRIPTS></P>)");
    std::string name;
    // With the flag false, the match ignores case, and of the two grab scripts the later one, g2,
    // is returned.
    EXPECT_TRUE(fFindScript(e, "GRAB", false, &name));
    EXPECT_EQ(name, "g2");
    // With the flag true, the event name must match exactly, so only the upper-case spelling finds
    // the script.
    EXPECT_FALSE(fFindScript(e, "value_changed", true, &name));
    EXPECT_TRUE(fFindScript(e, "VALUE_CHANGED", true, &name));
}
