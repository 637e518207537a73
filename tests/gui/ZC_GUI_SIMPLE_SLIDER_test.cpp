// The simple slider: runner and filled track as the player sees them, the drag by any key, the
// value at the ends, and its two textures' counting.
#include <gtest/gtest.h>

#include <limits>

#include "engine/gui/ZC_GUI.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/ZS_HIT_ZONE.h"
#include "engine/render/ZC_QUAD.h"
#include "gui/ZT_WIDGET_TEST.h"
#include "gui/ZT_GUI_FIXTURE.h"

using namespace ZOR;

namespace
{
// Packed colours of the track's empty cell, its full cell and the runner; every pixel check below
// compares read-back pixels with these.
const uint32_t kEmpty = 0xFFFF0000;
const uint32_t kFull = 0xFF00FF00;
const uint32_t kRunner = 0xFF0000FF;

// A 300 x 20 track (150 empty, 150 full) and a 30 x 10 runner: a 150-pixel track whose runner
// travels 120 pixels, and whose track shows above and below the runner.
class SimpleSlider : public ZT_GUI::ZT_GUI_WORLD
{
protected:
    // TearDown deletes only the GUI, never the slider; a test that has already deleted the GUI
    // sets this to null, and deleting null does nothing.
    ZC_GUI* gui = nullptr;
    // Points into the GUI; the XML test sets it to null once loading has replaced what the GUI
    // holds.
    ZC_GUI_SIMPLE_SLIDER* slider = nullptr;

    void SetUp() override
    {
        ZT_GUI_WORLD::SetUp();
        // The track image holds two 150 x 20 cells, empty then full; the runner is 30 x 10, and
        // wide.png matches the track's 150 width for the zero-travel case.
        ZT_GUI::fWriteCellPng(fRoot() + "track.png", 150, 20, {kEmpty, kFull});
        ZT_GUI::fWriteCellPng(fRoot() + "runner.png", 30, 10, {kRunner});
        ZT_GUI::fWriteCellPng(fRoot() + "wide.png", 150, 10, {kRunner});
        fMount();
        gui = new ZC_GUI;
        slider = new ZC_GUI_SIMPLE_SLIDER(3, "track.png", "runner.png");
        // Centred at (400, 300), the track spans x 325..475 and y 290..310, and the runner's
        // centre runs from 340 at value 0 to 460 at value 1.
        slider->fSetPosition(400, 300, 0);
        gui->fAdd(slider);
    }
    void TearDown() override
    {
        delete gui;
        ZT_GUI_WORLD::TearDown();
    }

    // A null event, as returned when no widget takes the input, reads as 0, so codes compare
    // directly.
    int fCode(ZS_GUI_EVENT* e) { return e ? e->code : 0; }
    // The runner's centre x, composed through its transform.
    float fRunnerX() { return slider->fGetRunner()->fGetTransform()->fCompose().position.x; }
    // Game coordinates map to back-buffer pixels by 1024/1025 with truncation, so 460 becomes
    // int(459.55) = 459.
    uint32_t fAt(float x, float y)
    {
        auto px = [](float game) { return int(game * 1024.0f / 1025.0f); };
        return fPixel(px(x), px(y));
    }
    // A failed ASSERT here ends only this helper, not the calling test, whose later checks then
    // read whatever the frame left.
    void fDrawFrame()
    {
        ASSERT_EQ(render->fBeginFrame(), 1);
        gui->fDraw();
        ASSERT_EQ(render->fEndFrame(), 0);
    }
};
}

TEST_F(SimpleSlider, TheTrackFillsFromItsLeftEdgeToTheRunnersCentre)
{
    slider->fSetValue(1);
    gui->fRestoreResources();
    // The track size is one 150 x 20 cell, not the whole two-cell image.
    EXPECT_EQ(slider->fGetTrackSize(), ZS_VECTOR2(150, 20));
    // Travel is the track width less the runner width: 150 - 30 = 120.
    EXPECT_FLOAT_EQ(slider->fGetTravel(), 120);
    EXPECT_FLOAT_EQ(fRunnerX(), 460) << "a value set before the restore is applied by it";
    fDrawFrame();
    fSaveFrame("simple_slider_full");
    // y 308 is below the 10-high runner (295..305) but inside the 20-high track (290..310), so the
    // track shows there; at value 1 the fill runs from 325 to 460.
    EXPECT_EQ(fAt(330, 308), kFull);
    EXPECT_EQ(fAt(455, 308), kFull) << "135 of 150 pixels filled";
    EXPECT_EQ(fAt(465, 308), kEmpty);
    // At its own centre the runner covers the track.
    EXPECT_EQ(fAt(460, 300), kRunner);

    // Set after the restore, a value moves the runner at once.
    slider->fSetValue(0);
    EXPECT_FLOAT_EQ(fRunnerX(), 340);
    fDrawFrame();
    EXPECT_EQ(fAt(330, 308), kFull) << "15 pixels filled";
    EXPECT_EQ(fAt(345, 308), kEmpty);
    EXPECT_EQ(fAt(470, 308), kEmpty);
    // x 478 is past the track's right edge at 475, so the background shows.
    EXPECT_EQ(fAt(478, 308), 0xFF444444u) << "the track is 150 wide";
}

TEST_F(SimpleSlider, ValuesAreWholePixelsInsideAndExactAtTheEnds)
{
    // The travel's left end at x = 100.5.
    slider->fSetPosition(160.5f, 300, 0);
    // With the centre at 160.5 the track starts at 85.5, so the travel runs from 100.5 to 220.5.
    gui->fRestoreResources();
    slider->fSetValue(0.5f);
    // Inside the travel the runner lands on a whole pixel: 100.5 + 0.5 x 120 = 160.5 shows at 160,
    // and the value is recomputed from it as (160 - 100.5) / 120 = 59.5 / 120.
    EXPECT_FLOAT_EQ(fRunnerX(), 160);
    EXPECT_FLOAT_EQ(slider->value, 59.5f / 120);

    fMoveTo(160, 300);
    // Key 1 over the runner starts the drag; while it lasts only the mouse x counts, so y 900 and
    // 0 leave it unchanged.
    fKeyDown(1);
    EXPECT_EQ(fCode(gui->fOnKeyDown()), GUI_EVENT_DOWN);
    fMoveTo(40, 900);
    EXPECT_EQ(fCode(gui->fOnMouseMove()), GUI_EVENT_DRAG);
    EXPECT_EQ(slider->value, 0.0f) << "past the left end";
    // At an end the runner sits exactly on the travel's end, not on a whole pixel.
    EXPECT_FLOAT_EQ(fRunnerX(), 100.5f);
    fMoveTo(221, 0);
    gui->fOnMouseMove();
    EXPECT_EQ(slider->value, 1.0f) << "past the right end";
    fMoveTo(130, 0);
    gui->fOnMouseMove();
    // (130 - 100.5) / 120.
    EXPECT_FLOAT_EQ(slider->value, 29.5f / 120);
    fKeyUp(1);
    // Releasing the key ends the drag with a click event.
    EXPECT_EQ(fCode(gui->fOnKeyUp()), GUI_EVENT_CLICK);
    fMoveTo(200, 300);
    EXPECT_EQ(fCode(gui->fOnMouseMove()), 0) << "the drag is over";
}

// A volume read from a damaged save: the runner and the value the owner reads back stay on the
// track, before the restore and after it.
TEST_F(SimpleSlider, ValuesThatAreNoNumberOrPastTheEndsShowAsAnEnd)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float given; float value; float runnerX; };
    // NaN of either sign, minus infinity and anything below 0 go to 0, and anything above 1 goes
    // to 1; 0.5 stays exact at x 400.
    const Case cases[] = {
        {nan, 0, 340}, {-nan, 0, 340}, {inf, 1, 460}, {-inf, 0, 340}, {1e30f, 1, 460}, {-3, 0, 340}, {7, 1, 460},
        {0.5f, 0.5f, 400},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        // Before the restore only the value is clamped, because there is no runner yet to move.
        slider->fSetValue(c.given);
        EXPECT_EQ(slider->value, c.value) << "before the restore";
    }
    gui->fRestoreResources();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.given);
        slider->fSetValue(c.given);
        EXPECT_EQ(slider->value, c.value);
        EXPECT_FLOAT_EQ(fRunnerX(), c.runnerX);
        // Read back as a whole percent, the stored value gives the same number as the expected
        // one.
        EXPECT_EQ(int(slider->value * 100.0f), int(c.value * 100.0f)) << "as the options read it back";
    }
    // The owner may write the field itself: a later placement still shows a value on the track.
    slider->value = nan;
    // With the centre at 1e30 the travel lies outside any int range; placing the runner at x 400
    // then returns the int maximum and turns the NaN field into 0.
    slider->fSetPosition(1e30f, 300, 0);
    EXPECT_EQ(slider->fPlaceRunnerAtX(400), 2147483647);
    EXPECT_EQ(slider->value, 0.0f);
    // A frame must still complete in that state.
    fDrawFrame();
}

TEST_F(SimpleSlider, AnyKeyOverTheRunnerStartsTheDragAndAnyKeyUpEndsIt)
{
    gui->fRestoreResources();
    fMoveTo(340, 300);
    // Any key, here 'A', starts the drag when the mouse is over the runner at its value-0 place.
    fKeyDown('A');
    EXPECT_EQ(fCode(gui->fOnKeyDown()), GUI_EVENT_DOWN);
    EXPECT_TRUE(slider->fIsDragging());
    fMoveTo(400, 300);
    EXPECT_EQ(fCode(gui->fOnMouseMove()), GUI_EVENT_DRAG);
    // x 400 is the middle of the travel 340..460.
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    // A different key, 'B', going up still ends the drag.
    fKeyUp('B');
    EXPECT_EQ(fCode(gui->fOnKeyUp()), GUI_EVENT_CLICK);
    EXPECT_FALSE(slider->fIsDragging());

    // x 300 lies left of the track, so it is off the runner wherever the runner is.
    fMoveTo(300, 300);
    fKeyDown(1);
    EXPECT_EQ(gui->fOnKeyDown(), nullptr) << "not over the runner";
}

TEST_F(SimpleSlider, EachTextureIsHeldOnceAndAnUnrestoredSliderDoesNothing)
{
    // Before any restore the slider has no runner to hit and draws nothing, so the key goes
    // unanswered and the track area shows the background.
    fMoveTo(340, 300);
    fKeyDown(1);
    EXPECT_EQ(gui->fOnKeyDown(), nullptr);
    fDrawFrame();
    EXPECT_EQ(fAt(400, 308), 0xFF444444u);

    gui->fRestoreResources();
    ZC_QUAD* runner = slider->fGetRunner();
    ZS_HIT_ZONE* zone = slider->fGetRunnerZone();
    ZS_TEXTURE* track = slider->fGetTrack()->texture;
    ZS_TEXTURE* knob = runner->texture;
    // A second restore keeps the same runner and hit zone and takes neither texture a second time.
    gui->fRestoreResources();
    EXPECT_EQ(slider->fGetRunner(), runner);
    EXPECT_EQ(slider->fGetRunnerZone(), zone);
    EXPECT_EQ(fUsers(track), 1);
    EXPECT_EQ(fUsers(knob), 1);
    gui->fReleaseResources();
    EXPECT_EQ(fUsers(track), 0);
    EXPECT_EQ(fUsers(knob), 0);
    // Releasing twice leaves both counts at 0, and the restore after it takes each texture once
    // more.
    gui->fReleaseResources();
    gui->fRestoreResources();
    EXPECT_EQ(fUsers(track), 1);
    delete gui; // deleting hands them back
    // Null so that TearDown does not delete the GUI a second time.
    gui = nullptr;
    EXPECT_EQ(fUsers(track), 0);
    EXPECT_EQ(fUsers(knob), 0);
}

TEST_F(SimpleSlider, ARunnerAsWideAsTheTrackKeepsTheValueItWasGiven)
{
    pugi::xml_document doc;
    // The lowercase element name is still read as a slider; the second element lacks PROGRESS and
    // adds nothing.
    ASSERT_TRUE(doc.load_string("<GUI><simpleslider ID='9' PROGRESS='track.png' RUNNER='wide.png'>"
                                "<POSITION>200 100</POSITION></simpleslider><SIMPLESLIDER ID='8' RUNNER='x'/></GUI>"));
    fLoadGuiFromXml(gui, doc.document_element());
    // After loading, the root holds only what the XML gives, so the fixture's slider is no longer
    // reached through this pointer.
    slider = nullptr;
    ASSERT_EQ(gui->fGetRoot()->fGetChildren().size(), 1u) << "PROGRESS is required";
    auto* wide = dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(gui->fFindById(9));
    ASSERT_NE(wide, nullptr);
    gui->fRestoreResources();
    // The runner is as wide as the track: 150 - 150 leaves no travel.
    EXPECT_FLOAT_EQ(wide->fGetTravel(), 0);
    wide->fSetValue(0.7f);
    // With no travel the value is kept as given, instead of being derived from a runner position.
    EXPECT_FLOAT_EQ(wide->value, 0.7f);
    fMoveTo(200, 100);
    fKeyDown(1);
    gui->fOnKeyDown();
    fMoveTo(260, 100);
    gui->fOnMouseMove();
    EXPECT_FLOAT_EQ(wide->value, 0.7f);
    // After the drag the runner stays centred on the track at x 200.
    EXPECT_FLOAT_EQ(wide->fGetRunner()->fGetTransform()->fCompose().position.x, 200);
}
