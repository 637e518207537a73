// A players.save whose numbers a hand or a damaged disk spoiled, loaded by the game as at
// start-up, and what the player then sees of them: the options window's volume sliders and
// the result window's best time.
#include "game/ZT_LEVEL_WINDOWS.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/gui/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/soundbanks/ZC_SOUND_MANAGER.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "game/shell/GG_WINDOW_FINISH.h"
#include "game/shell/GG_WINDOW_OPTIONS.h"

using namespace ZT_LEVEL;

namespace
{
const uint32_t kTealTrack = 0xFF26B0A3, kEmptyTrack = 0xFF5C5F7D;

// Replaces the only place the float's bytes lie in the file with another float's.
bool fReplaceFloat(std::string& bytes, float marker, float value)
{
    std::string from(4, '\0'), to(4, '\0');
    std::memcpy(&from[0], &marker, 4);
    std::memcpy(&to[0], &value, 4);
    const size_t at = bytes.find(from);
    if (at == std::string::npos || bytes.find(from, at + 1) != std::string::npos)
        return false;
    bytes.replace(at, 4, to);
    return true;
}

class SpoiledNumbers : public ZT_LEVEL_WINDOWS
{
protected:
    // "Nan" (sound volume NaN, music volume 10^30, level 1's best time NaN) and "Ada" (as
    // the template makes her), written as the game writes them and then spoiled; loaded by
    // the game's own list, as at start-up, and "Nan" made current.
    void fLoadSpoiledSave()
    {
        gPlayers written;
        auto nan = std::make_unique<GG_PLAYER>(*game->fGetTemplatePlayer());
        nan->fSetName(L"Nan");
        nan->fSetSoundVolume(33.25f);
        nan->fSetMusicVolume(1e30f);
        nan->fGetLevel(0, 0)->fSetBestTime(1234.5f);
        auto ada = std::make_unique<GG_PLAYER>(*game->fGetTemplatePlayer());
        ada->fSetName(L"Ada");
        written.fAddPlayer(nan.release());
        written.fAddPlayer(ada.release());
        std::string bytes = written.fGetSaveBytes(fGetWriteLayout());
        ASSERT_TRUE(fReplaceFloat(bytes, 33.25f, std::numeric_limits<float>::quiet_NaN()));
        ASSERT_TRUE(fReplaceFloat(bytes, 1234.5f, std::numeric_limits<float>::quiet_NaN()));
        const std::string folder = "spoiled/";
        std::filesystem::remove_all(folder);
        ZT_TEST::fPutFile(folder + "players.save", bytes);

        testing::internal::CaptureStderr();
        ASSERT_TRUE(fGetPlayers()->fLoad(folder));
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ((std::vector<std::wstring>{L"Nan", L"Ada"}), fGetPlayers()->fGetNames());
        game->fSetPlayer(fGetPlayers()->fFindPlayer(L"Nan"));
    }

    float fGroupVolume(const char* group)
    {
        const ZS_SOUND_GROUP* g = fGetSoundManager() ? fGetSoundManager()->fFindGroup(group) : nullptr;
        return g ? g->volume : -1.0f;
    }

    ZC_GUI_SIMPLE_SLIDER* fSlider(int id)
    {
        G_WINDOW* w = windows->fFindWindow("Options");
        return w ? dynamic_cast<ZC_GUI_SIMPLE_SLIDER*>(w->fGetGui()->fFindById(id)) : nullptr;
    }

    std::string log;
};
}

TEST_F(SpoiledNumbers, TheOptionsShowTheDefaultVolumeForNaNAndTheTopForTooMuch)
{
    fLoadSpoiledSave();
    EXPECT_NE(std::string::npos, log.find("players.save: player \"Nan\": the sound volume nan is not a number: 50 is used"))
        << log;
    EXPECT_NE(std::string::npos, log.find("the music volume 1e+30 lies beyond 0 to 100: 100 is used")) << log;
    EXPECT_FLOAT_EQ(0.5f, fGroupVolume("sounds"));
    EXPECT_FLOAT_EQ(1.0f, fGroupVolume("music"));

    windows->fShowWindow("Options", false);
    for (int i = 0; i < 40 && !windows->fFindOpenWindow("Options"); ++i)
        fFrames(1);
    fFrames(12);
    ASSERT_NE(nullptr, fSlider(GG_WINDOW_OPTIONS::ID_SOUND));
    fSaveFrame("players_spoiled_options");
    EXPECT_EQ(0.5f, fSlider(GG_WINDOW_OPTIONS::ID_SOUND)->value);
    EXPECT_EQ(1.0f, fSlider(GG_WINDOW_OPTIONS::ID_MUSIC)->value);
    // Drawn so: the sound track full up to its middle and empty beyond, the music track full.
    EXPECT_TRUE(fRegionNear(560, 286, 60, 4, kTealTrack, 28)) << "sound track left of the middle";
    EXPECT_TRUE(fRegionNear(730, 286, 60, 4, kEmptyTrack, 28)) << "sound track right of the middle";
    EXPECT_TRUE(fRegionNear(560, 224, 60, 4, kTealTrack, 28)) << "music track left";
    EXPECT_TRUE(fRegionNear(730, 224, 60, 4, kTealTrack, 28)) << "music track right";
}

TEST_F(SpoiledNumbers, TheResultWindowShowsNoBestTimeForNaN)
{
    fLoadSpoiledSave();
    EXPECT_NE(std::string::npos,
              log.find("players.save: player \"Nan\", pack 0: the best time of level 0 nan is not a number: 0 is used"))
        << log;
    GG_WINDOW_FINISH* finish = fWindow<GG_WINDOW_FINISH>("GP_Finish");
    ASSERT_NE(nullptr, finish);
    GG_LEVEL_RESULT result;
    result.packId = 0;
    result.levelId = 0;
    result.time = 83.6f;
    fStartPausedLevel(0, 0);
    finish->fShowResult(&result);
    windows->fShowWindow("GP_Finish", false);
    for (int i = 0; i < 40 && (!windows->fFindOpenWindow("GP_Finish") || finish->fIsAnimating()); ++i)
        fFrames(1);
    fSaveFrame("players_spoiled_result");
    EXPECT_EQ(L"00:00", fLabelText("GP_Finish", GG_WINDOW_FINISH::ID_BEST_TIME));
    EXPECT_EQ(L"01:23", fLabelText("GP_Finish", GG_WINDOW_FINISH::ID_TIME));

    // The level won now takes its time as the best: none stood in its way.
    ASSERT_TRUE(fGetPlayers()->fFindPlayer(L"Nan")->fRecordWin(0, 0, 0, 83.6f));
    EXPECT_EQ(83.6f, fGetPlayers()->fFindPlayer(L"Nan")->fGetLevel(0, 0)->fGetBestTime());
}
