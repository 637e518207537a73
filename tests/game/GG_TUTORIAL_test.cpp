// Tutorial steps of every kind on the first level of pack 0 (the heart) in the real game, each
// a small tutorial file of its own, driven by real pointer events through the level screen and
// its controls: what completes a step, what it blocks, the skip question (also across a reload
// of the script), the script pausing between levels and finishing, and the files it cannot
// follow.
#include "ZT_TUTORIAL.h"

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/files/ZC_LOCALIZATION.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"

using namespace ZT_TUTORIAL;
using namespace game;

namespace
{
// The heart, 5 x 5:    . # . # .
//                      # # # # #
//                      # # # # #
//                      . # # # .
//                      . . # . .
const char* const kSkipPanel =
    "<GUI><BUTTON5 ID=\"200\" TEXTURE=\"data/share/image/gui btn_neutral_s.png\"><POSITION>150 100</POSITION></BUTTON5>"
    "<WLABEL ID=\"11\" FONT=\"data/share/font text.xml\" FONT_TEXTURE=\"data/share/font text.png\" TEXT=\"tutorial_test_text\" "
    "HOT_SPOT=\"3\"><POSITION>260 100</POSITION></WLABEL></GUI>";
// The same coordinates as the POSITION of button 200 in kSkipPanel, so a click here presses that
// panel button, which the skip cases use to raise the skip question.
const ZS_POINT kSkip(150, 100);

// One step: its attributes (type included), cells "r c" and more elements.
std::string fStep(const std::string& attributes, const std::vector<std::string>& cells = {},
                  const std::string& more = "")
{
    // Attributes go in as raw text, so they must already be valid XML attributes. For example,
    // fStep("type=\"CELL\"", {"2 3"}) gives <step type="CELL"><cells><cell>2
    // 3</cell></cells></step>.
    std::string text = "<step " + attributes + ">";
    // With no cells, no <cells> element is written at all, which is what the cases about steps
    // without cells rely on.
    if (!cells.empty())
    {
        text += "<cells>";
        for (const std::string& c : cells)
            text += "<cell>" + c + "</cell>";
        text += "</cells>";
    }
    // The extra elements follow the cells inside the step, so a panel such as kSkipPanel becomes a
    // child of that step.
    return text + more + "</step>";
}

std::string fLevel(int id, const std::string& steps)
{
    // The id is written as a decimal attribute; the case that needs a level without an id writes
    // its "<level>" by hand instead.
    return "<level id=\"" + std::to_string(id) + "\">" + steps + "</level>";
}

std::string fFile(const std::string& levels)
{
    // The <tutorial> root is what set-up and the reload case look up with file.child("tutorial").
    return "<tutorial>" + levels + "</tutorial>";
}

// These five attributes set every block flag false; a case appends them after its type, with a
// separating space.
const char* const kFree =
    "blockelements=\"false\" blockhint=\"false\" blocktool=\"false\" blockstore=\"false\" blockreset=\"false\"";

// One case: the tutorial XML to load, the pack 0 level to start with it, the player's hint count,
// and the actions that play it.
struct ZS_CASE
{
    std::string name;
    std::string file;
    int level;      // of pack 0
    int startHints; // the player's "start_hint"
    // Called while the script is being built. It queues its clicks and checks on the shared script
    // instead of running them, and adds the case name to every message.
    std::function<void(ZT_SCRIPT&, const std::string&)> play;
};

int fIndex()
{
    // The position of the current step in the loaded list, counted from 0 across every level of
    // the file.
    return fTutorial().fGetCurrentIndex();
}

// A check step: the expectation with the case's name.
void fCheck(ZT_SCRIPT& s, const std::string& name, std::function<void(const std::string&)> check)
{
    // The check is captured by value and runs only when the script reaches it, so it sees the
    // state after the clicks queued before it.
    s.fDo(name + ": check", [=]() { check(name); });
}

// Checks the index and the running state together. Pass false for the end of a level's steps,
// where the index has moved past the last step but the tutorial no longer runs.
void fExpectIndex(ZT_SCRIPT& s, const std::string& name, int index, bool running = true)
{
    fCheck(s, name, [=](const std::string& n) {
        EXPECT_EQ(index, fIndex()) << n;
        EXPECT_EQ(running, fTutorial().fIsRunning()) << n;
    });
}

bool fPaused()
{
    // The flag that the skip question sets while it is open and clears when it closes.
    return fGame()->fGetGameplay()->paused;
}

// The cases run one after another in this order, on the same player and the same script; set-up
// resets what each case depends on.
std::vector<ZS_CASE> fCases()
{
    std::vector<ZS_CASE> cases;
    // Follows the step under test so that reaching index 1 still finds the tutorial running; an
    // ENDLESS step ends only at a later release.
    const std::string endless = fStep("type=\"ENDLESS\"");

    cases.push_back({"a CELL step is done once both its cells are solved, by any tool",
                     fFile(fLevel(0, fStep("type=\"CELL\"", {"2 3", "2 4"}) + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // Solving only the first of the two listed cells must leave the step
                         // waiting.
                         fClick(s, fAtCell(2, 3));
                         fExpectIndex(s, n + " (one solved)", 0);
                         fClick(s, fAtCell(2, 4), SDL_BUTTON_RIGHT); // the cross on a picture cell: wrong, but solved
                         // A cross on a picture cell still counts as solving that cell, and that
                         // alone finishes the step.
                         fCheck(s, n, [](const std::string& n) { EXPECT_TRUE(fSolved(2, 4)) << n; });
                         fExpectIndex(s, n, 1);
                     }});
    cases.push_back({"a CELL step without cells is done at the first release",
                     fFile(fLevel(0, fStep("type=\"CELL\"") + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // No cells are listed, so a release anywhere finishes the step.
                         fClick(s, fAt(kNowhere));
                         fExpectIndex(s, n, 1);
                     }});
    // std::string is needed here because a string literal and a const char* cannot be joined with
    // +.
    cases.push_back({"a step with all five flags false leaves every control and cell usable",
                     fFile(fLevel(0, fStep(std::string("type=\"CELL\" ") + kFree, {"4 4"}) + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // An empty string means nothing is blocked.
                         fCheck(s, n, [](const std::string& n) { EXPECT_EQ("", fBlocked()) << n; });
                         // Row 3 of the heart is ". # # # .", so columns 1 to 3 are all picture
                         // cells and the drag solves all three.
                         fDragCells(s, 3, 1, 3, 3);
                         fSwitchTool(s, false);
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_TRUE(fSolved(3, 1) && fSolved(3, 2) && fSolved(3, 3)) << n;
                         });
                         // The step's own cell (4, 4) is an empty cell of the heart and stays
                         // untouched, so the step does not advance.
                         fExpectIndex(s, n, 0);
                     }});
    cases.push_back({"a CELL step without flags blocks every control and every cell but its own",
                     fFile(fLevel(0, fStep("type=\"CELL\"", {"1 1"}) + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_EQ("(c)htsr", fBlocked()) << n;
                             // Only the listed cell stays free while everything around it is
                             // blocked.
                             EXPECT_FALSE(fCell(1, 1)->blocked) << n;
                             EXPECT_TRUE(fScreen()->fGetControlPanel()->fIsFillMode()) << n << " (the fill tool at the start)";
                         });
                         // A press on another picture cell, on the tool switch and on the hint
                         // button, none of which should take effect.
                         fClick(s, fAtCell(1, 0));
                         fClick(s, fAt(kToggle));
                         fClick(s, fAt(kHint));
                         // Long enough for a hint to slide the button out and start, were the
                         // press taken.
                         s.fPass(1.0);
                         fCheck(s, n, [](const std::string& n) {
                             // None of the three presses took effect: the cell is unsolved, the
                             // fill tool is kept, and the 2 starting hints are untouched.
                             EXPECT_FALSE(fSolved(1, 0)) << n;
                             EXPECT_TRUE(fScreen()->fGetControlPanel()->fIsFillMode()) << n;
                             EXPECT_EQ(2, fScreen()->fGetControlPanel()->fGetHintButton().fGetCount()) << n;
                             EXPECT_EQ(0, fScreen()->fGetResult().hintsUsed) << n;
                         });
                         fExpectIndex(s, n, 0);
                         // Its own cell, once solved, finishes the step.
                         fClick(s, fAtCell(1, 1));
                         fExpectIndex(s, n, 1);
                     }});
    cases.push_back({"a HINT step: a press on its cell starts nothing, the hint button completes it in the press",
                     fFile(fLevel(0, fStep("type=\"HINT\"", {"0 1"}) + fStep("type=\"CELL\"", {"0 1"}))), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // A HINT step keeps its cell free but does not let a press solve it.
                         fClick(s, fAtCell(0, 1));
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_FALSE(fSolved(0, 1)) << n;
                             EXPECT_FALSE(fCell(0, 1)->blocked) << n << ": the release gives it back";
                         });
                         fExpectIndex(s, n, 0);
                         // Press and release are sent as separate events so the index can be
                         // checked between them, which shows that the press alone completes the
                         // step.
                         s.fDo("to the hint", []() { ZT_SCRIPT::fPushMove(kHint.x, kHint.y); });
                         s.fDo("press", []() { ZT_SCRIPT::fPushButton(kHint.x, kHint.y, SDL_BUTTON_LEFT, true); });
                         fExpectIndex(s, n + " (before the release)", 1);
                         s.fDo("release", []() { ZT_SCRIPT::fPushButton(kHint.x, kHint.y, SDL_BUTTON_LEFT, false); });
                         // The hint flies to the one cell left free.
                         s.fUntil(n + ": the hint opens the cell", []() { return fSolved(0, 1); });
                         fClick(s, fAt(kNowhere));
                         // The CELL step on (0, 1) is the last one for level 0, so its release
                         // leaves index 2 with the tutorial stopped.
                         fExpectIndex(s, n, 2, false);
                     }});
    cases.push_back({"MAKERROR and ENDLESS end at the very next release, wherever it is",
                     fFile(fLevel(0, fStep("type=\"MAKERROR\"") + endless + fStep("type=\"CELL\"", {"0 0"}))), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // MAKERROR ends at any release, even one on no control.
                         fClick(s, fAt(kNowhere));
                         fExpectIndex(s, n, 1);
                         fClick(s, fAtCell(3, 0)); // a blocked cell
                         fExpectIndex(s, n, 2);
                         // The ENDLESS step ended on a release over a blocked cell, and that cell
                         // still was not solved.
                         fCheck(s, n, [](const std::string& n) { EXPECT_FALSE(fSolved(3, 0)) << n; });
                     }});
    cases.push_back({"a TOOL step is done by the switch, which it never blocks",
                     fFile(fLevel(0, fStep("type=\"TOOL\"") + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // Compare with the CELL case's string: the switch is absent here because
                         // a TOOL step waits for it.
                         fCheck(s, n, [](const std::string& n) { EXPECT_EQ("chsr", fBlocked()) << n; });
                         // A cell click is blocked and does not complete a TOOL step.
                         fClick(s, fAtCell(2, 2));
                         fExpectIndex(s, n, 0);
                         fSwitchTool(s, false);
                         // fSwitchTool's own release reaches the ENDLESS step that follows and
                         // ends it, so the index is 1, not 2.
                         fExpectIndex(s, n + " (the click's release leaves the next step)", 1);
                         fCheck(s, n, [](const std::string& n) { EXPECT_FALSE(fSolved(2, 2)) << n; });
                     }});
    cases.push_back({"a USE_RESET_SELECTION step is done by a drag dropped on the reset area",
                     fFile(fLevel(0, fStep("type=\"USE_RESET_SELECTION\" blockelements=\"false\"") + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // blockelements is false so that the drag can start on a cell; dropping
                         // it on the reset area completes the step.
                         fDrag(s, fAtCell(1, 0), fAt(kReset));
                         fExpectIndex(s, n + " (the drop's release leaves the next step)", 1);
                         // The drag was dropped on the reset area, so its starting cell stays
                         // unsolved.
                         fCheck(s, n, [](const std::string& n) { EXPECT_FALSE(fSolved(1, 0)) << n; });
                     }});
    cases.push_back({"a CLICK_STORE step is done by the store button once the hints are spent",
                     fFile(fLevel(0, fStep("type=\"CLICK_STORE\"") + endless)), 0, 0,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // With no hints left, a release elsewhere leaves the step waiting for the
                         // store button.
                         fClick(s, fAt(kNowhere));
                         fExpectIndex(s, n + " (a release elsewhere)", 0);
                         fClick(s, fAt(kStore));
                         fExpectIndex(s, n, 1);
                         s.fUntilAtRest("Shop");
                         // Hides the shop and resumes the gameplay, so the next case's set-up does
                         // not start from the shop.
                         s.fDo("leave the shop", []() {
                             game::fGetWindowManager()->fHideWindow("Shop", true);
                             fGame()->fResumeGameplay();
                         });
                     }});
    cases.push_back({"a CLICK_BONUS step makes the first open picture cell a bonus and waits for it",
                     fFile(fLevel(0, fStep("type=\"CLICK_BONUS\"") + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         fCheck(s, n, [](const std::string& n) {
                             // In the heart, (0, 1) is the first '#' of row 0 reading from the
                             // left. The step becomes a CELL step on that cell, stored with x 0
                             // and y 1.
                             GG_TUTORIAL_STEP* step = fTutorial().fGetCurrentStep();
                             ASSERT_NE(nullptr, step) << n;
                             EXPECT_EQ(STEP_CELL, step->fGetKind()) << n;
                             ASSERT_EQ(1u, step->fGetCells().size()) << n;
                             EXPECT_EQ(0, step->fGetCells()[0].x) << n;
                             EXPECT_EQ(1, step->fGetCells()[0].y) << n;
                             EXPECT_TRUE(fCell(0, 1)->fIsBonus()) << n;
                         });
                         // Clicking the bonus cell completes the step.
                         fClick(s, fAtCell(0, 1));
                         fExpectIndex(s, n, 1);
                     }});
    cases.push_back({"the pause button never advances a step",
                     fFile(fLevel(0, fStep("type=\"TOOL\"") + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // The pause button opens the menu without counting as any step's action.
                         fClick(s, fAt(kPause));
                         s.fUntilAtRest("GP_Menu");
                         fExpectIndex(s, n, 0);
                         fClick(s, []() { return fWidgetPixel("GP_Menu", 1); }); // continue
                         s.fUntil(n + ": the menu closes", []() { return !game::fGetWindowManager()->fIsWindowOpen("GP_Menu"); });
                         // A TOOL step also ignores a release on no control, so the index stays 0.
                         fClick(s, fAt(kNowhere));
                         fExpectIndex(s, n, 0);
                     }});
    cases.push_back({"the skip button asks and pauses, and only asks: after no, the step waits as it was",
                     fFile(fLevel(0, fStep("type=\"ENDLESS\"", {}, kSkipPanel) +
                                         fStep("type=\"CELL\"", {"0 0"}, kSkipPanel))), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         fClick(s, fAt(kSkip));
                         s.fUntilAtRest("Confirm_Skip_Tutorial");
                         // The question pauses the game while it waits for an answer.
                         fCheck(s, n, [](const std::string& n) { EXPECT_TRUE(fPaused()) << n; });
                         fExpectIndex(s, n, 0);
                         // Widget 4 of the question is the answer this case treats as no.
                         fClick(s, []() { return fWidgetPixel("Confirm_Skip_Tutorial", 4); });
                         s.fUntil(n + ": the question closes",
                                  []() { return !game::fGetWindowManager()->fIsWindowOpen("Confirm_Skip_Tutorial"); });
                         fCheck(s, n, [](const std::string& n) {
                             // No only closes the question: the game resumes and the tutorial is
                             // not marked passed.
                             EXPECT_FALSE(fPaused()) << n;
                             EXPECT_FALSE(fPlayer()->fGetPassedTutorial()) << n;
                         });
                         fExpectIndex(s, n, 0);
                         // The first step, an ENDLESS one, still ends at the next release as if
                         // nothing happened.
                         fClick(s, fAt(kNowhere));
                         fExpectIndex(s, n, 1);
                     }});
    cases.push_back({"a yes to the skip question finishes at once: all free, flag set and saved",
                     fFile(fLevel(0, fStep("type=\"TOOL\"", {}, kSkipPanel) + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         fClick(s, fAt(kSkip));
                         s.fUntilAtRest("Confirm_Skip_Tutorial");
                         // Widget 3 is the answer treated as yes.
                         fClick(s, []() { return fWidgetPixel("Confirm_Skip_Tutorial", 3); });
                         s.fUntil(n + ": the question closes",
                                  []() { return !game::fGetWindowManager()->fIsWindowOpen("Confirm_Skip_Tutorial"); });
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_FALSE(fTutorial().fIsRunning()) << n;
                             EXPECT_EQ("", fBlocked()) << n;
                             EXPECT_FALSE(fPaused()) << n;
                             EXPECT_TRUE(fPlayer()->fGetPassedTutorial()) << n;
                             // The passed flag is also written to the saved player record, not
                             // only set in memory.
                             EXPECT_EQ(1, fSavedPassedTutorial(L"Ada")) << n;
                         });
                     }});
    // Kept as a named string so the same XML can be loaded again while the question is open.
    const std::string asking = fFile(fLevel(0, fStep("type=\"ENDLESS\"", {}, kSkipPanel) + endless));
    cases.push_back({"the skip question outlives a reload of the script: its yes still resumes and passes, no step carried",
                     asking, 0, 2,
                     [asking](ZT_SCRIPT& s, const std::string& n) {
                         fClick(s, fAt(kSkip));
                         s.fUntilAtRest("Confirm_Skip_Tutorial");
                         s.fDo(n + ": the script read again", [asking]() {
                             // The old step's address, taken before the reload replaces the steps,
                             // so its callback data can be dropped afterwards.
                             const void* asker = fTutorial().fGetCurrentStep();
                             pugi::xml_document file;
                             ASSERT_TRUE(file.load_string(asking.c_str()));
                             fTutorial().fLoadXml(file.child("tutorial"));
                             // Whatever is made later where the step was takes, as it goes, its
                             // callbacks out of every window: the question must not carry it.
                             ZOR_GF::fForgetCallbackData(asker);
                         });
                         // The yes given after the reload must still finish the tutorial, even
                         // though the step that asked is gone.
                         fClick(s, []() { return fWidgetPixel("Confirm_Skip_Tutorial", 3); });
                         s.fUntil(n + ": the question closes",
                                  []() { return !game::fGetWindowManager()->fIsWindowOpen("Confirm_Skip_Tutorial"); });
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_FALSE(fPaused()) << n;
                             EXPECT_EQ("", fBlocked()) << n;
                             EXPECT_TRUE(fPlayer()->fGetPassedTutorial()) << n;
                             EXPECT_EQ(1, fSavedPassedTutorial(L"Ada")) << n;
                         });
                     }});
    cases.push_back({"steps for levels 0, 0, 1: the script waits between the levels and finishes on the last",
                     fFile(fLevel(0, endless + endless) + fLevel(1, endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         fClick(s, fAt(kNowhere));
                         // The first of level 0's two ENDLESS steps ends at a release.
                         fExpectIndex(s, n, 1);
                         fClick(s, fAt(kNowhere));
                         // After level 0's last step the index points at level 1's step, but the
                         // tutorial stops until that level runs.
                         fExpectIndex(s, n + " (waiting for level 1)", 2, false);
                         fCheck(s, n, [](const std::string& n) {
                             // While it waits between levels nothing is blocked and the tutorial
                             // is not yet passed.
                             EXPECT_EQ("", fBlocked()) << n;
                             EXPECT_FALSE(fPlayer()->fGetPassedTutorial()) << n;
                         });
                         s.fDo("level 1", []() {
                             // Ends level 0 and starts level 1 of pack 0 directly, without going
                             // through the result window.
                             fGame()->fEndLevel();
                             ASSERT_TRUE(fGame()->fStartLevel(1, 0));
                         });
                         fUntilLevelRuns(s, 1);
                         // Starting level 1 resumes the tutorial at its step.
                         fExpectIndex(s, n + " (level 1)", 2);
                         // The release ends the file's last step, which finishes the tutorial and
                         // saves the passed flag.
                         fClick(s, fAt(kNowhere));
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_FALSE(fTutorial().fIsRunning()) << n;
                             EXPECT_TRUE(fPlayer()->fGetPassedTutorial()) << n;
                             EXPECT_EQ(1, fSavedPassedTutorial(L"Ada")) << n;
                         });
                     }});
    cases.push_back({"a level without steps leaves the tutorial stopped and the controls free",
                     fFile(fLevel(1, endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // The file has steps only for level 1, so on level 0 the tutorial does
                         // not run and nothing is blocked.
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_FALSE(fTutorial().fIsRunning()) << n;
                             EXPECT_EQ("", fBlocked()) << n;
                         });
                         // Row 1 of the heart is all picture cells, so an unblocked click solves
                         // (1, 0).
                         fClick(s, fAtCell(1, 0));
                         fCheck(s, n, [](const std::string& n) { EXPECT_TRUE(fSolved(1, 0)) << n; });
                     }});
    // Files the tutorial cannot follow as written: it goes on without what it cannot use.
    cases.push_back({"cells outside the grid are left out: the step completes on the others",
                     fFile(fLevel(0, fStep("type=\"CELL\"", {"2 3", "9 9", "-1 0"}) + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // (9, 9) lies past the 5 x 5 grid and (-1, 0) before it, so only (2, 3)
                         // remains as a highlight.
                         fCheck(s, n, [](const std::string& n) {
                             EXPECT_EQ(1u, fTutorial().fGetCurrentStep()->fGetHighlights().size()) << n;
                         });
                         fClick(s, fAtCell(2, 3));
                         fExpectIndex(s, n, 1);
                     }});
    cases.push_back({"a level without a level record is left out; a step of an unknown kind is a CELL step",
                     fFile(fLevel(99, endless) +
                           fLevel(0, fStep("type=\"JUMP\"", {"2 3"}) + fStep("type=\"cell\"") + endless) +
                           "<level>" + endless + "</level>"),
                     0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // Level 99 and the level without an id are dropped with their steps.
                         // "JUMP" and "cell" both fall back to CELL, which shows that type names
                         // are matched by exact case, so three steps remain.
                         fCheck(s, n, [](const std::string& n) {
                             const std::vector<GG_TUTORIAL_STEP*>& steps = fTutorial().fGetSteps();
                             ASSERT_EQ(3u, steps.size()) << n;
                             EXPECT_EQ(STEP_CELL, steps[0]->fGetKind()) << n;
                             EXPECT_EQ(STEP_CELL, steps[1]->fGetKind()) << n;
                             EXPECT_EQ(STEP_ENDLESS, steps[2]->fGetKind()) << n;
                             // The highlight comes from the JUMP step's one cell, (2, 3).
                             EXPECT_EQ(1u, fTutorial().fGetCurrentStep()->fGetHighlights().size()) << n;
                         });
                         fClick(s, fAtCell(2, 3));
                         fExpectIndex(s, n + " (its cell solved)", 1);
                         fClick(s, fAt(kNowhere));
                         // The second step lists no cells, so the release completes it.
                         fExpectIndex(s, n + " (no cells listed)", 2);
                         fClick(s, fAt(kNowhere));
                         // The release on the last ENDLESS step finishes the file and marks the
                         // tutorial passed.
                         fCheck(s, n, [](const std::string& n) { EXPECT_TRUE(fPlayer()->fGetPassedTutorial()) << n; });
                     }});
    cases.push_back({"a HINT step without hints to give ends at the release rather than hold for good",
                     fFile(fLevel(0, fStep("type=\"HINT\"", {"0 1"}) + endless)), 0, 0,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         // startHints is 0, so the hint button cannot be used and the step ends at
                         // the release instead.
                         fClick(s, fAt(kNowhere));
                         fExpectIndex(s, n, 1);
                     }});
    cases.push_back({"a panel shows its texts as written: nothing in them is taken as a format",
                     fFile(fLevel(0, fStep("type=\"ENDLESS\"", {}, kSkipPanel) + endless)), 0, 2,
                     [](ZT_SCRIPT& s, const std::string& n) {
                         fCheck(s, n, [](const std::string& n) {
                             // Label 11 is the WLABEL of kSkipPanel, whose text key is filled in
                             // by the test's localization row.
                             auto* label = dynamic_cast<ZOR::ZC_GUI_WLABEL*>(
                                 fTutorial().fGetCurrentStep()->fGetPanel()->fFindById(11));
                             ASSERT_NE(nullptr, label) << n;
                             // Labels read "%%" as one '%': each '%' of the text is doubled.
                             EXPECT_EQ(L"100%% sure: %%s %%d %%n %%%%", label->fGetText()) << n;
                         });
                         // Saves the frame and measures how much of the label's area, 260 to 560
                         // by 88 to 112, is near white.
                         s.fLook(n + ": the panel drawn", [n](const ZT_FRAME& f) {
                             f.fSave("tutorial_percent");
                             const double text = f.fShare(260, 88, 560, 112, [](uint32_t c) {
                                 return fRed(c) > 235 && fGreen(c) > 235 && fBlue(c) > 235;
                             });
                             // More than 5% of that area must be near white, showing that the text
                             // was drawn.
                             EXPECT_GT(text, 0.05) << n << ": its text, white on the sky";
                         });
                         fClick(s, fAt(kNowhere));
                         fExpectIndex(s, n, 1);
                     }});
    return cases;
}
}

TEST(Tutorial, StepsDoWhatTheyWaitForThroughTheLevelScreen)
{
    fCopyDefaultData();
    // Built before the script so that each case's play function can queue its actions in order.
    const std::vector<ZS_CASE> cases = fCases();
    ZT_SCRIPT s;
    fStartAsNewPlayer(s, 0);
    // Adds the string "tutorial_test_text" that kSkipPanel's label names, with per cent signs, for
    // the case that checks the panel's text.
    s.fDo("a text with per cent signs", []() {
        pugi::xml_document row;
        pugi::xml_node r = row.append_child("Row");
        r.append_child("Cell").append_child("Data").text().set("tutorial_test_text");
        r.append_child("Cell").append_child("Data").text().set("100% sure: %s %d %n %%");
        game::fGetStrings()->fReadRows(r);
    });
    // Only queues actions: every case's set-up, waits and play go onto one script that runs later,
    // in fRun.
    for (const ZS_CASE& c : cases)
    {
        // A knob still sliding would refuse the new level's fill tool.
        s.fUntil(c.name + ": the switch at rest", []() {
            const auto* box = dynamic_cast<const ZOR::ZC_GUI_CHECKBOX_IOS*>(
                fScreen()->fGetControlPanel()->fGetToggle().fGetWidget());
            // A toggle widget that is not this checkbox, or no widget at all, counts as at rest.
            return !box || box->fIsInputEnabled();
        });
        s.fDo(c.name + ": set up", [c]() {
            // The list of open windows is copied before the loop so that hiding windows does not
            // change the list being walked.
            for (ZOR_GF::G_WINDOW* w : std::vector<ZOR_GF::G_WINDOW*>(game::fGetWindowManager()->fGetOpenWindows()))
                game::fGetWindowManager()->fHideWindow(w->fGetName(), true);
            fGame()->fEndLevel();
            // Each case starts with the tutorial not passed and its own hint count, since earlier
            // cases may set the flag or spend hints.
            fPlayer()->fSetPassedTutorial(false);
            fPlayer()->fSetItemCount("start_hint", c.startHints);
            pugi::xml_document file;
            ASSERT_TRUE(file.load_string(c.file.c_str())) << c.name;
            // The tutorial is loaded before the level starts, so that the start finds the case's
            // steps.
            fTutorial().fLoadXml(file.child("tutorial"));
            ASSERT_TRUE(fGame()->fStartLevel(c.level, 0)) << c.name;
        });
        fUntilLevelRuns(s, c.level);
        // Every case expects the fill tool at the start, which the switch wait above makes sure
        // of.
        s.fCheck(c.name + ": the level starts with the fill tool",
                 []() { return fScreen()->fGetControlPanel()->fIsFillMode(); });
        c.play(s, c.name);
    }
    // Stderr is captured while the whole script runs, so the warnings from the bad files can be
    // checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(100500, s.fRun(200));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ("", s.fStuckAt());
    // The first six messages come from the out-of-grid case and the unknown-level case; each must
    // appear somewhere in the captured log.
    for (const char* line : {"names the cell (9, 9), which is outside the grid",
                             "names the cell (-1, 0), which is outside the grid",
                             "steps for level 99, which no pack has: they are left out",
                             "unknown type \"JUMP\": it is taken as a CELL step",
                             "unknown type \"cell\": it is taken as a CELL step",
                             "A tutorial level has no \"id\"", "waits for a control that cannot be used now",
                             "blocks the control it waits for"})
        EXPECT_NE(std::string::npos, log.find(line)) << line;
}
