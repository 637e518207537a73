/*
 * Builds one tutorial step from an XML element: its kind from "type", five block flags, the listed
 * cells, optional cell and arrow sprites, and an optional GUI panel whose labels are localised
 * with '%' doubled. fActivate sends the block flags to the game, leaving free the control the kind
 * waits for, then unblocks and highlights the listed cells found in the level grid and starts the
 * arrow. A CLICK_BONUS step turns itself into a CELL step on a bonus cell and activates again.
 * Input and frame calls are passed to the panel. After each release, fCheckDone handles the skip
 * button first, then a control that cannot answer, then the kind's own test, and returns -113 when
 * the step is done. Every cell walk reuses the one `found` vector.
 */
#include "game/puzzle/GG_TUTORIAL_STEP.h"

#include <cctype>
#include <cstring>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/gui/ZC_GUI.h"
#include "engine/gui/ZC_GUI_LABEL.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "framework/G_GAMEPLAY.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/puzzle/GG_CONTROL_PANEL.h"
#include "game/puzzle/GG_ELEMENT.h"
#include "game/puzzle/GG_GAMEPLAY.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gGame.h"
#include "game/shell/gLog.h"
#include "game/shell/gWindowFactory.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
namespace
{
// Parallel to kKindValues: the name at index i maps to the value at index i, so both arrays must
// keep the same length and order.
const char* const kKindNames[] = {"CELL",      "TOOL",        "HINT",        "MAKERROR",           "ENDLESS",
                                  "CELL_EMPTY", "CLICK_BONUS", "CLICK_STORE", "USE_RESET_SELECTION"};
const int kKindValues[] = {STEP_CELL,       STEP_TOOL,        STEP_HINT,        STEP_MAKERROR,           STEP_ENDLESS,
                           STEP_CELL_EMPTY, STEP_CLICK_BONUS, STEP_CLICK_STORE, STEP_USE_RESET_SELECTION};
// Index order matches the block array and the flag numbers fGetTutorialAwaitedControl returns: 0
// cells, 1 hint, 2 tool, 3 store, 4 reset.
const char* const kBlockNames[5] = {"blockelements", "blockhint", "blocktool", "blockstore", "blockreset"};

// Null when there is no game instance; every caller checks for it.
GG_GAMEPLAY* fLevelScreen()
{
    gGame* game = fGetGameInstance();
    return game ? game->fGetLevelScreen() : nullptr;
}
}

bool fReadTutorialCell(const char* text, ZS_POINT* out)
{
    // The pieces between blanks of any kind, as strtol once skipped them.
    std::vector<std::string> pieces;
    std::string piece;
    // A null text reads as empty. The loop also runs on the terminating NUL so that the last piece
    // is flushed; " 3\t7 " gives the pieces "3" and "7".
    for (const char* p = text ? text : "";; ++p)
    {
        if (*p && !std::isspace(static_cast<unsigned char>(*p)))
        {
            piece += *p;
            continue;
        }
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        piece.clear();
        if (!*p)
            break;
    }
    // With fewer than two numbers the cell is (0, 0), as it always was.
    if (pieces.size() < 2)
    {
        *out = ZS_POINT(0, 0);
        return true;
    }
    // A row and a column, whole and within the int range: "4294967297 0" is no row 1.
    long long row = 0, column = 0;
    // Three or more pieces fail, so "1 2 3" returns false and *out is left as it was.
    if (pieces.size() > 2 || !fReadWholeText(pieces[0].c_str(), INT32_MIN, INT32_MAX, &row) ||
        !fReadWholeText(pieces[1].c_str(), INT32_MIN, INT32_MAX, &column))
        return false;
    *out = ZS_POINT(int(row), int(column));
    return true;
}

int fGetTutorialAwaitedControl(int kind)
{
    // The returned numbers are indices into the block flags, so STEP_HINT gives 1, which is
    // "blockhint".
    switch (kind)
    {
    case STEP_HINT:
        return 1;
    case STEP_TOOL:
        return 2;
    case STEP_CLICK_STORE:
        return 3;
    case STEP_USE_RESET_SELECTION:
        return 4;
    default:
        return -1;
    }
}

const char* fGetTutorialBlockName(int flag)
{
    return flag >= 0 && flag < 5 ? kBlockNames[flag] : nullptr;
}

int fParseTutorialStepKind(const char* name)
{
    // A null name skips the loop, and any unmatched name also falls through to STEP_CELL.
    for (size_t i = 0; name && i < sizeof kKindValues / sizeof kKindValues[0]; ++i)
        if (std::strcmp(name, kKindNames[i]) == 0)
            return kKindValues[i];
    return STEP_CELL;
}

bool fIsTutorialStepKind(const char* name)
{
    // Agrees with fParseTutorialStepKind, which reads a missing or empty type as CELL.
    if (!name || !*name)
        return true;
    for (const char* known : kKindNames)
        if (std::strcmp(name, known) == 0)
            return true;
    return false;
}

namespace
{
// Walks the whole widget tree depth first, changing only wide labels; "50% off" becomes "50%%
// off".
void fDoublePercents(ZC_GUI_OBJECT* widget)
{
    if (!widget)
        return;
    if (widget->fGetType() == GUI_TYPE_WLABEL)
    {
        ZC_GUI_WLABEL* label = static_cast<ZC_GUI_WLABEL*>(widget);
        const std::wstring text = label->fGetText();
        std::wstring shown;
        shown.reserve(text.size() + 8);
        for (wchar_t ch : text)
        {
            shown += ch;
            if (ch == L'%')
                shown += L'%';
        }
        label->fSetText(shown);
    }
    for (ZC_GUI_OBJECT* child : widget->fGetChildren())
        fDoublePercents(child);
}
}

void fLocalizeTutorialPanel(ZC_GUI_OBJECT* widget)
{
    // The windows' own localising first; only the doubling is the tutorial's.
    fLocalizeWidgetTree(widget);
    // Doubling after localising applies it to the shown text rather than to the key; calling this
    // twice on one tree would quadruple every '%'.
    fDoublePercents(widget);
}

GG_TUTORIAL_STEP::GG_TUTORIAL_STEP(pugi::xml_node element, int32_t level) : levelId(level)
{
    // A missing attribute yields an empty string from pugixml, which parses as STEP_CELL.
    kind = fParseTutorialStepKind(element.attribute("type").value());
    for (int i = 0; i < 5; ++i)
        block[i] = element.attribute(kBlockNames[i]).as_bool(true);
    for (pugi::xml_node cell : element.child("cells").children())
        if (cell.type() == pugi::node_element)
        {
            ZS_POINT read;
            // A cell with fewer than two numbers still comes back as (0, 0) and is kept; only a
            // refused text is logged and dropped.
            if (fReadTutorialCell(cell.child_value(), &read))
                cells.push_back(read);
            else
                fReportNumber("cell", cell.child_value(),
                              "no row and column within the int range: the cell is left out of the step (level " +
                                  std::to_string(level) + ")");
        }
    if (pugi::xml_node sprite = element.child("sprite_cells"))
        cellHighlight.fLoadXml(sprite);
    if (pugi::xml_node sprite = element.child("sprite_arrow"))
        arrow.fLoadXml(sprite);
    else
        arrow.fSetPosition(-100.0f, -100.0f, 0.0f);
    if (pugi::xml_node gui = element.child("GUI"))
    {
        panel.reset(new ZC_GUI);
        fLoadGuiFromXml(panel.get(), gui);
        fLocalizeTutorialPanel(panel->fGetRoot());
    }
    // Sized once here, so later cell walks do not grow it.
    found.reserve(cells.size());
}

GG_TUTORIAL_STEP::~GG_TUTORIAL_STEP()
{
    fUnloadResources();
}

void GG_TUTORIAL_STEP::fCollectCells(std::vector<GG_ELEMENT*>& into, bool log) const
{
    // Cleared first so that no pointers from an earlier walk stay in the list when there is no
    // level screen.
    into.clear();
    GG_GAMEPLAY* screen = fLevelScreen();
    if (!screen)
        return;
    for (const ZS_POINT& p : cells)
    {
        if (GG_ELEMENT* cell = screen->fGetProcess().fGetCell(p.x, p.y))
            into.push_back(cell);
        else if (log)
            fLogLine("A tutorial step of level " + std::to_string(levelId) + " names the cell (" + std::to_string(p.x) +
                     ", " + std::to_string(p.y) + "), which is outside the grid: the step goes on without it.");
    }
}

void GG_TUTORIAL_STEP::fActivate()
{
    // A copy, so the flags as read stay unchanged and a later activation applies them afresh.
    bool flags[5] = {block[0], block[1], block[2], block[3], block[4]};
    // A step never blocks the control it waits for: it could not be completed.
    const int awaited = fGetTutorialAwaitedControl(kind);
    // Example: a TOOL step awaits flag 2; with blocktool true, the game gets false for the tool.
    if (awaited >= 0 && flags[awaited])
    {
        fLogLine("A tutorial step of level " + std::to_string(levelId) +
                 " blocks the control it waits for: that control is left free.");
        flags[awaited] = false;
    }
    gGame* game = fGetGameInstance();
    if (game)
        game->fSetControlsBlocked(flags[0], flags[1], flags[2], flags[3], flags[4]);
    // HINT cells are collected and unblocked here too, but fDraw draws highlights only for the two
    // CELL kinds.
    if (kind == STEP_CELL || kind == STEP_CELL_EMPTY || kind == STEP_HINT)
    {
        highlights.clear();
        fCollectCells(found, true);
        for (GG_ELEMENT* cell : found)
        {
            highlights.push_back(cell->fGetPosition());
            cell->blocked = false;
        }
        cellHighlight.fStart();
    }
    arrow.fStart();
    if (kind == STEP_CLICK_BONUS)
    {
        // The kind changes before the recursive call, so that call takes the CELL branch and does
        // not recurse again. If there is no bonus cell, the step stays a CELL step with its listed
        // cells, which this activation did not highlight.
        kind = STEP_CELL;
        GG_GAMEPLAY* screen = fLevelScreen();
        const ZS_POINT bonus = screen ? screen->fGetProcess().fMakeFirstOpenCellBonus() : ZS_POINT(-1, -1);
        if (bonus.x >= 0)
        {
            cells.assign(1, bonus);
            fActivate();
        }
    }
}

bool GG_TUTORIAL_STEP::fAreCellsSolved() const
{
    if (!fLevelScreen())
        return false;
    // `found` is mutable, so this const method can reuse it. With no listed cell in the grid the
    // loop is empty and the step counts as solved.
    fCollectCells(found, false);
    for (const GG_ELEMENT* cell : found)
        if (!cell->fIsSolved())
            return false;
    return true;
}

bool GG_TUTORIAL_STEP::fCanControlAnswer() const
{
    GG_GAMEPLAY* screen = fLevelScreen();
    GG_CONTROL_PANEL* controls = screen ? screen->fGetControlPanel() : nullptr;
    if (!controls)
        return false;
    switch (kind)
    {
    case STEP_HINT:
        // A hint step can answer only when the button is loaded and has at least one hint left.
        return controls->fGetHintButton().fIsLoaded() && controls->fGetHintButton().fGetCount() > 0;
    case STEP_TOOL:
        return controls->fGetToggle().fGetWidget() != nullptr;
    case STEP_CLICK_STORE:
        return controls->fGetStoreButton().fIsLoaded() && !controls->fGetStoreButton().fIsHidden();
    case STEP_USE_RESET_SELECTION:
        return controls->fGetResetSelection().fIsLoaded();
    default:
        return true;
    }
}

// The button argument is not used.
int GG_TUTORIAL_STEP::fCheckDone(int)
{
    // A release on the skip button asks, and only asks: the step the player was reading stays
    // for a "no".
    if (fCheckSkipButton())
        return 0;
    // A step waiting for a control the level cannot offer now (no hints left, the store
    // button hidden, a control file missing) ends at the release instead of holding for good.
    if (fGetTutorialAwaitedControl(kind) >= 0 && !fCanControlAnswer())
    {
        fLogLine("A tutorial step of level " + std::to_string(levelId) +
                 " waits for a control that cannot be used now: it ends at this release.");
        return -113;
    }
    switch (kind)
    {
    case STEP_CELL:
    case STEP_CELL_EMPTY:
        // Tested at every release, so the step ends at the first release after its last cell is
        // solved.
        return fAreCellsSolved() ? -113 : 0;
    case STEP_HINT:
        // The press on a listed cell blocked it; the release gives it back to the hint.
        fCollectCells(found, false);
        for (GG_ELEMENT* cell : found)
            cell->blocked = false;
        return 0;
    case STEP_MAKERROR:
    case STEP_ENDLESS:
        // These kinds end at the first release after activation.
        return -113;
    default:
        // TOOL, CLICK_STORE and USE_RESET_SELECTION never report done from here.
        return 0;
    }
}

bool GG_TUTORIAL_STEP::fCheckSkipButton()
{
    if (!panel)
        return false;
    // Only a release whose event id is SKIP_BUTTON opens the question.
    const ZS_GUI_EVENT* event = panel->fOnKeyUp();
    if (!event || event->id != SKIP_BUTTON)
        return false;
    G_WINDOW_MANAGER* windows = fGetWindowManager();
    G_WINDOW* window = windows ? windows->fShowWindow("Confirm_Skip_Tutorial", false) : nullptr;
    G_WINDOW_CONFIRM* question = dynamic_cast<G_WINDOW_CONFIRM*>(window);
    if (!question)
    {
        fLogLine(window ? "The window \"Confirm_Skip_Tutorial\" is not a question: the tutorial goes on."
                        : "There is no window \"Confirm_Skip_Tutorial\": the tutorial goes on.");
        return false;
    }
    // Bound to no step: a step deleted before the answer (a reloaded script) is then not called
    // into, and the answer still resumes the level.
    question->fSetAnswerCallback(nullptr, fCallTutorialOnSkipAnswer);
    if (gGame* game = fGetGameInstance())
        game->fPauseGameplay();
    return true;
}

void GG_TUTORIAL_STEP::fOnKeyDown(int button)
{
    if (panel)
        panel->fOnKeyDown();
    if (kind != STEP_HINT)
        return;
    // The tutorial hears a press before the level screen: a listed cell under it is blocked
    // now, so no selection starts there and only the hint can open it.
    fCollectCells(found, false);
    for (GG_ELEMENT* cell : found)
        if (cell->fHitTest(button) == -109)
            cell->blocked = true;
}

void GG_TUTORIAL_STEP::fOnMouseMove()
{
    if (panel)
        panel->fOnMouseMove();
}

void GG_TUTORIAL_STEP::fUpdate()
{
    arrow.fUpdate();
    cellHighlight.fUpdate();
    if (panel)
        panel->fUpdate();
}

void GG_TUTORIAL_STEP::fDraw()
{
    // HINT steps fill highlights but never draw them.
    if ((kind == STEP_CELL || kind == STEP_CELL_EMPTY) && cellHighlight.fIsLoaded())
        for (const ZS_VECTOR2& at : highlights)
            cellHighlight.fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
    if (arrow.fIsLoaded())
        arrow.fDraw();
    if (panel)
        panel->fDraw();
}

void GG_TUTORIAL_STEP::fLoadResources()
{
    // The loaded flag makes loading and unloading idempotent, so the destructor's unload does
    // nothing when nothing was loaded.
    if (loaded)
        return;
    // An empty file name means the XML gave no such sprite.
    if (!arrow.fGetFile().empty())
        arrow.fLoadTexture();
    if (!cellHighlight.fGetFile().empty())
        cellHighlight.fLoadTexture();
    if (panel)
        panel->fRestoreResources();
    loaded = true;
}

void GG_TUTORIAL_STEP::fUnloadResources()
{
    if (!loaded)
        return;
    if (arrow.fIsLoaded())
        arrow.fUnloadTexture();
    if (cellHighlight.fIsLoaded())
        cellHighlight.fUnloadTexture();
    if (panel)
        panel->fReleaseResources();
    loaded = false;
}

void fCallTutorialOnSkipAnswer(void*, bool yes)
{
    // The void pointer is ignored; the answer reaches whichever tutorial the game object holds
    // now.
    if (gGame* game = fGetGameInstance())
        game->fGetTutorial().fOnSkipAnswer(yes);
}
}
