// Window callbacks whose object goes while the window still runs: a level screen deleted while
// its question or its fade is on the way, the reset area's note outliving its control. The
// window's event or answer then fires and nothing calls into the freed object (the sanitizer
// build stops at once on a call into freed memory); nothing is left carrying its address.
#include "game/ZT_LEVEL_WINDOWS.h"

#include <functional>

#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/puzzle/GG_RESET_SELECTION.h"

using namespace ZT_LEVEL;

namespace
{
// The reset area of the shipped control files.
const int kResetX = 916, kResetY = 492;

class CallbackOwners : public ZT_LEVEL_WINDOWS
{
protected:
    // Frames until the window is open and no longer moving (its shown event has fired).
    bool fUntilAtRest(const char* name)
    {
        for (int i = 0; i < 80; ++i)
        {
            const G_WINDOW* w = windows->fFindOpenWindow(name);
            if (w && !w->fIsAnimating())
                return true;
            fFrames(1);
        }
        return false;
    }
};
}

TEST_F(CallbackOwners, ALevelScreenThatGoesLeavesItsQuestionsAndFadesCallingNothing)
{
    struct ROW
    {
        const char* what;
        std::function<void(GG_GAMEPLAY*)> start; // what the level screen set going
        const char* window;                      // the window that outlives it
        int answer;                              // the button then pressed; 0: only its shown event
    };
    const ROW rows[] = {
        // No player and so no heart: the question of a lost level without hearts, which pauses
        // the level once shown and leaves for the level list (behind the fade) on its button.
        {"a lost level's question, shown", [](GG_GAMEPLAY* s) { s->fOnLevelLost(); }, "Confirm_Restart_NoHealth", 0},
        {"a lost level's question, answered", [](GG_GAMEPLAY* s) { s->fOnLevelLost(); }, "Confirm_Restart_NoHealth", 3},
        {"the fade to the level list", [](GG_GAMEPLAY* s) { s->fLeaveLevel(false, false); }, "Fade_Transition", 0},
    };
    for (const ROW& row : rows)
    {
        SCOPED_TRACE(row.what);
        GG_GAMEPLAY* gone = new GG_GAMEPLAY;
        row.start(gone);
        fFrames(1);
        ASSERT_TRUE(fOpen(row.window)) << "on its way";
        delete gone;

        ASSERT_TRUE(fUntilAtRest(row.window));
        if (row.answer)
        {
            auto* question = dynamic_cast<G_WINDOW_CONFIRM*>(windows->fFindWindow(row.window));
            ASSERT_NE(nullptr, question);
            question->fOnGuiEvent(row.answer);
            fFrames(12);
            EXPECT_FALSE(fOpen(row.window)) << "answered, it goes";
        }
        // The game's own level screen heard nothing of a screen that is gone: no pause, no end.
        EXPECT_EQ("", level->fLog());
        EXPECT_FALSE(fOpen("Levels"));
        fCloseAllWindows();
        level->log.clear();
    }
}

TEST_F(CallbackOwners, TheResetNoteHidesItselfAfterItsControlIsGoneAndCarriesNoAddressOfIt)
{
    auto control = std::make_unique<GG_RESET_SELECTION>(nullptr, nullptr);
    ASSERT_TRUE(control->fLoadXml());
    control->fLoadResources();
    input->fAdvanceFrame();
    input->fOnMouseMove(kResetX, kResetY);
    ASSERT_TRUE(control->fIsPointerOver());
    // A release over the area without a drag shows the note, which is to hide itself once shown.
    input->fAdvanceFrame();
    input->fOnKeyUp(1);
    control->fOnKeyUp(1);
    fFrames(1);
    ASSERT_TRUE(fOpen("GP_FeedBack_Reset"));

    const void* where = control.get();
    control->fUnloadResources();
    control.reset();
    // Whatever is made later at the freed address and goes takes its callbacks out of every
    // window: the note must not be carrying that address.
    fForgetCallbackData(where);

    ASSERT_TRUE(fUntilAtRest("GP_FeedBack_Reset") || !fOpen("GP_FeedBack_Reset"));
    fFrames(40);
    EXPECT_FALSE(fOpen("GP_FeedBack_Reset")) << "it hid itself once shown";
}
