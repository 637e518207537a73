// The loading screen drawn on the offscreen device from a screen_loading.xml of its own: a
// small splash over the plate of "back_color", read back pixel by pixel.
#include "game/shell/G_LOADER_SCREEN.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ZT_PUZZLE.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "render/ZT_RENDER_FIXTURE.h"
#include "support/ZT_PIPE.h"

using namespace ZOR;
using namespace game;

namespace
{
int fNoWork(ZC_LOADER*)
{
    return 1;
}

class LoaderScreen : public ZT_RENDER::ZT_GL_RENDER
{
protected:
    void SetUp() override
    {
        ZT_GL_RENDER::SetUp();
        if (HasFatalFailure())
            return;
        render->clearColor = ZS_COLOR(0xFF000000u);
        const std::string root = fGetFileSystem()->fGetDataRoot();
        // A 64 x 64 red splash at the top left; the plate covers the rest of the screen.
        ZT_TEST::fPutFile(root + "splash_red.png", ZT_PUZZLE::fSolidPng(64, 64, 0xFFFF0000u));
        ZT_TEST::fPutFile(root + "data/share/main/other/screen_loading.xml",
                          "<loading><splashes time_per_splash=\"1\" time_fade=\"0.5\" back_color=\"255 20 24 48\">"
                          "<splash><FILE>splash_red.png</FILE><POS>0 0</POS><HOT_SPOT>HS_UL</HOT_SPOT></splash>"
                          "</splashes></loading>");
        repository = std::make_unique<ZC_REPOSITORY>();
        zcREPOSITORY = repository.get();
        ASSERT_EQ(1, repository->fRegister("data/share/main/other", ""));
    }
    void TearDown() override
    {
        screen.reset();
        repository.reset();
        zcREPOSITORY = nullptr;
        ZT_GL_RENDER::TearDown();
    }

    void fDrawFrame()
    {
        ASSERT_EQ(render->fBeginFrame(), 1);
        screen->fDraw();
        ASSERT_EQ(render->fEndFrame(), 0);
    }

    std::unique_ptr<ZC_REPOSITORY> repository;
    std::unique_ptr<G_LOADER_SCREEN> screen;
};
}

// The plate shows "back_color" as written: its colour is applied once, not once by its
// texture and again by its vertices.
TEST_F(LoaderScreen, ThePlateBehindASplashShowsTheBackColour)
{
    screen = std::make_unique<G_LOADER_SCREEN>(fNoWork);
    ASSERT_EQ(1u, screen->fGetSplashCount());
    fDrawFrame();
    const struct
    {
        int x, y;
        uint32_t color;
    } samples[] = {{32, 32, 0xFFFF0000u}, {512, 384, 0xFF141830u}, {1000, 700, 0xFF141830u}};
    for (const auto& s : samples)
    {
        const uint32_t seen = 0xFF000000u | fPixel(s.x, s.y);
        EXPECT_LE(ZT_RENDER::fColorDistance(seen, s.color), 1) << std::hex << seen << " at " << std::dec << s.x << ","
                                                              << s.y;
    }
}

// A splash that has faded out is never seen again: its picture goes back to the renderer at
// once instead of staying beside all the loading brings in until the title.
TEST_F(LoaderScreen, ASplashThatHasFadedOutGivesItsPictureBack)
{
    screen = std::make_unique<G_LOADER_SCREEN>(fNoWork);
    ZC_QUAD* splash = screen->fGetSplash(0);
    ASSERT_NE(splash, nullptr);
    auto bytes = [&] { return render->fGetDevice()->fGetCounters().textureBytes; };
    const uint64_t held = bytes();
    const float delta = zcFRAME_DELTA;
    zcFRAME_DELTA = 0.1f;
    for (int i = 0; i < 12; ++i) // shown for its second, then fading
        screen->fUpdate();
    EXPECT_NE(splash->fGetTexture(), render->fGetDefaultTexture());
    EXPECT_EQ(bytes(), held);
    for (int i = 0; i < 8; ++i) // the fade's half second is over
        screen->fUpdate();
    zcFRAME_DELTA = delta;
    EXPECT_EQ(splash->fGetTexture(), render->fGetDefaultTexture());
    EXPECT_EQ(bytes(), held - 64 * 64 * 4);
    fDrawFrame();
    EXPECT_LE(ZT_RENDER::fColorDistance(0xFF000000u | fPixel(32, 32), 0xFF000000u), 1);
}

// A splash's time that is no number would never run out and the game would stay on the loading
// screen; one of more than a minute, for all the player sees, too. Each is refused with a line
// naming the file and the value, and the defaults play the splash through; a splash placed
// beyond any screen stands at the corner.
TEST_F(LoaderScreen, SplashTimesAndPlacesPastTheirRangeAreRefusedWithALogLine)
{
    const std::string root = fGetFileSystem()->fGetDataRoot();
    const struct
    {
        const char* times;
        const char* pos;
        std::vector<std::string> logged;
    } cases[] = {
        {R"(time_per_splash="nan" time_fade="inf")", "0 0",
         {"\"time_per_splash\" nan is not a time of up to 60 seconds: it is left at 2", "\"time_fade\" inf"}},
        {R"(time_per_splash="1e30" time_fade="-nan")", "1e30 0", {"\"time_per_splash\" 1e30", "\"POS\" 1e30 0"}},
    };
    for (const auto& c : cases)
    {
        ZT_TEST::fPutFile(root + "data/share/main/other/screen_loading.xml",
                          std::string("<loading><splashes ") + c.times +
                              "><splash><FILE>splash_red.png</FILE><POS>" + c.pos +
                              "</POS><HOT_SPOT>HS_UL</HOT_SPOT></splash></splashes></loading>");
        repository->fCollect();
        testing::internal::CaptureStderr();
        screen = std::make_unique<G_LOADER_SCREEN>(fNoWork);
        const std::string log = testing::internal::GetCapturedStderr();
        for (const std::string& line : c.logged)
            EXPECT_NE(log.find(line), std::string::npos) << c.times << ": " << line << "\n" << log;
        EXPECT_NE(log.find("\"data/share/main/other screen_loading.xml\""), std::string::npos) << log;
        EXPECT_EQ(screen->fGetTimePerSplash(), 2.0f) << c.times;
        EXPECT_EQ(screen->fGetFadeTime(), 0.2f) << c.times;
        ZC_QUAD* splash = screen->fGetSplash(0);
        ASSERT_NE(splash, nullptr);
        ASSERT_NE(splash->transform, nullptr);
        EXPECT_EQ(splash->transform->position.x, 0.0f) << c.pos;
        // Two seconds and the fade's fifth of one: the splash is through.
        const float delta = zcFRAME_DELTA;
        zcFRAME_DELTA = 0.1f;
        for (int i = 0; i < 30; ++i)
            screen->fUpdate();
        zcFRAME_DELTA = delta;
        EXPECT_EQ(splash->fGetTexture(), render->fGetDefaultTexture()) << c.times << ": the splash played through";
        screen.reset();
    }
}

// A splash is a plain file below the data root: a name that leads out of it (up a folder, or
// from the top of the disk) is not read, and a line names it.
TEST_F(LoaderScreen, ASplashNamedOutsideTheDataFolderIsNotRead)
{
    const std::string root = fGetFileSystem()->fGetDataRoot();
    ZT_TEST::fPutFile(root + "../outside_loader_red.png", ZT_PUZZLE::fSolidPng(64, 64, 0xFFFF0000u));
    for (const std::string& name : {std::string("../outside_loader_red.png"), std::string("data/../../outside_loader_red.png"),
                                    root + "splash_red.png"})
    {
        ZT_TEST::fPutFile(root + "data/share/main/other/screen_loading.xml",
                          "<loading><splashes><splash><FILE>" + name + "</FILE></splash></splashes></loading>");
        repository->fCollect();
        testing::internal::CaptureStderr();
        screen = std::make_unique<G_LOADER_SCREEN>(fNoWork);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("the splash \"" + name + "\" leads out of the data folder"), std::string::npos) << log;
        EXPECT_EQ(screen->fGetSplash(0), nullptr) << name;
        screen.reset();
    }
    std::remove((root + "../outside_loader_red.png").c_str());
}

// The same picture named by many splashes is one texture, held until the last splash showing it
// has faded (a loading screen of a hundred entries naming one picture took a texture each); and
// no more splashes are shown than a loading screen can show, the rest left out with a line.
TEST_F(LoaderScreen, OnePictureNamedByManySplashesIsOneTextureAndTheSplashesAreBounded)
{
    const std::string root = fGetFileSystem()->fGetDataRoot();
    std::string entries;
    for (int i = 0; i < 100; ++i)
        entries += "<splash><FILE>splash_red.png</FILE><POS>0 0</POS><HOT_SPOT>HS_UL</HOT_SPOT></splash>";
    ZT_TEST::fPutFile(root + "data/share/main/other/screen_loading.xml",
                      "<loading><splashes time_per_splash=\"1\" time_fade=\"0.5\">" + entries + "</splashes></loading>");
    repository->fCollect();
    auto bytes = [&] { return render->fGetDevice()->fGetCounters().textureBytes; };
    const uint64_t before = bytes();
    testing::internal::CaptureStderr();
    screen = std::make_unique<G_LOADER_SCREEN>(fNoWork);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bytes(), before + 64 * 64 * 4) << "one texture";
    ASSERT_EQ(screen->fGetSplashCount(), G_LOADER_SCREEN::MAX_SPLASHES);
    EXPECT_NE(log.find("\"data/share/main/other screen_loading.xml\": 100 splashes; a loading screen shows at most 3"),
              std::string::npos)
        << log;
    ZS_TEXTURE* picture = screen->fGetSplash(0)->fGetTexture();
    ASSERT_NE(picture, render->fGetDefaultTexture());
    const float delta = zcFRAME_DELTA;
    zcFRAME_DELTA = 0.1f;
    // The first splash has faded; the others still show the picture, which stays.
    for (int i = 0; i < 20; ++i)
        screen->fUpdate();
    ASSERT_GE(screen->fGetSplashIndex(), 1u);
    ASSERT_LT(screen->fGetSplashIndex(), 4u);
    EXPECT_EQ(screen->fGetSplash(0)->fGetVertexColor(0) >> 24, 0u) << "faded";
    EXPECT_EQ(screen->fGetSplash(G_LOADER_SCREEN::MAX_SPLASHES - 1)->fGetTexture(), picture);
    EXPECT_EQ(bytes(), before + 64 * 64 * 4);
    fDrawFrame();
    EXPECT_LE(ZT_RENDER::fColorDistance(0xFF000000u | fPixel(32, 32), 0xFFFF0000u), 1);
    // Once the last has faded, the picture goes back, once.
    for (int i = 0; i < 100; ++i)
        screen->fUpdate();
    zcFRAME_DELTA = delta;
    for (size_t i = 0; i < screen->fGetSplashCount(); ++i)
        EXPECT_EQ(screen->fGetSplash(i)->fGetTexture(), render->fGetDefaultTexture()) << i;
    EXPECT_EQ(bytes(), before);
    screen.reset();
    EXPECT_EQ(bytes(), before);
}

// A pipe in a splash's place is no picture: the start goes on at once instead of waiting in
// the open for a writer that never comes.
TEST_F(LoaderScreen, APipeInASplashsPlaceDoesNotHoldTheStart)
{
    const std::string root = fGetFileSystem()->fGetDataRoot();
    ZT_TEST::ZT_PIPE pipe(root + "splash_pipe.png");
    ASSERT_TRUE(pipe.made);
    ZT_TEST::fPutFile(root + "data/share/main/other/screen_loading.xml",
                      "<loading><splashes><splash><FILE>splash_pipe.png</FILE></splash>"
                      "<splash><FILE>splash_red.png</FILE></splash></splashes></loading>");
    repository->fCollect();
    EXPECT_TRUE(pipe.fEndsWithin([&] { screen = std::make_unique<G_LOADER_SCREEN>(fNoWork); }, 5.0));
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->fGetSplash(1), nullptr);
    if (ZC_QUAD* splash = screen->fGetSplash(1))
    {
        EXPECT_NE(splash->fGetTexture(), render->fGetDefaultTexture()) << "the splash after it is shown";
    }
}

// A splash that cannot be shown (missing, no picture, a pipe) is named in one line, once however
// many splashes name it, and the loading goes on.
TEST_F(LoaderScreen, ASplashThatCannotBeShownIsNamedOnce)
{
    const std::string root = fGetFileSystem()->fGetDataRoot();
    ZT_TEST::fPutFile(root + "splash_text.png", "no picture at all");
    ZT_TEST::ZT_PIPE pipe(root + "splash_fifo.png");
    ASSERT_TRUE(pipe.made);
    const struct
    {
        const char* file;
        const char* said;
    } cases[] = {
        {"splash_absent.png", "the splash \"splash_absent.png\" is missing"},
        {"splash_text.png", "the splash \"splash_text.png\": no PNG picture the game can read"},
        {"splash_fifo.png", "the splash \"splash_fifo.png\": no regular file (a pipe or a device)"},
    };
    for (const auto& c : cases)
    {
        const std::string entry = std::string("<splash><FILE>") + c.file + "</FILE></splash>";
        ZT_TEST::fPutFile(root + "data/share/main/other/screen_loading.xml",
                          "<loading><splashes>" + entry + entry +
                              "<splash><FILE>splash_red.png</FILE></splash></splashes></loading>");
        repository->fCollect();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(pipe.fEndsWithin([&] { screen = std::make_unique<G_LOADER_SCREEN>(fNoWork); }, 5.0)) << c.file;
        const std::string log = testing::internal::GetCapturedStderr();
        const size_t at = log.find(c.said);
        EXPECT_NE(at, std::string::npos) << c.file << ": " << log;
        if (at != std::string::npos)
        {
            EXPECT_EQ(log.find(c.said, at + 1), std::string::npos) << "once: " << log;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->fGetSplash(screen->fGetSplashCount() - 1)->fGetTexture(), render->fGetDefaultTexture())
            << "the splash after them is shown";
        screen.reset();
    }
}
