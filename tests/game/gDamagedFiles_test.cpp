// Every kind of file the game reads, damaged the same ways and read by the real game: cut short,
// garbage, bloated far past its kind's size, a named pipe in its place, a link out of its
// folder; and the shapes whose contents cost more than their bytes: for a package an inflation
// bomb and a flood of members, a folder group flooded with files, a window whose labels name
// one picture as their font and as their texture, over and over, and a window list naming one
// window file again and again. One row is one start of
// the game, in a process of its own (this program again, running only the disabled test below)
// on a copy of the data set and a saved player with the one damaged file; it goes to the title,
// and for a file that a level reads into that level, and ends as a player's close does.
// A row passes when the game ends by itself within its time, takes no more memory and processor
// time than an undamaged start and a small bound, names the file in its log when it cannot read
// it, and loses no save and writes nothing outside its folders.
// A new reader or a new damage is one row of KINDS or one entry of the damages. By default a
// sample runs (each kind with one damage, each damage on about three kinds, and every kind's own
// shapes); ZOR_SWEEP=all runs the whole table.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "files/ZT_FILE_FIXTURES.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/ZT_GAME_START.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gAppCallbacks.h"
#include "game/shell/gGame.h"
#include "support/ZT_TEST_ENV.h"
#include "support/ZT_TEXT_FILES.h"

namespace fs = std::filesystem;
using namespace ZT_TEST;

namespace
{
enum ZE_DAMAGE
{
    DAMAGE_NONE,
    DAMAGE_CUT,     // the first half of its bytes
    DAMAGE_GARBAGE, // as many random bytes
    DAMAGE_BLOAT,   // its bytes, then zeros up to 64 MiB
    DAMAGE_PIPE,    // a named pipe in its place
    DAMAGE_LINK,    // a link to its bytes outside the data set and the save folder
    DAMAGE_BOMB,    // a package whose click.ogg, stated as 1000 bytes, inflates to 48 MiB
    DAMAGE_FLOOD,   // a package of 60000 empty members before its own, or a folder of 150000 files
    DAMAGE_KINDS,   // a window of many labels naming one large picture as font and texture
    DAMAGE_REPEAT,  // a list naming one of its files 4000 more times
};
const char* const DAMAGE_NAMES[] = {"none",  "cut",   "garbage", "bloat", "pipe",
                                    "link",  "bomb",  "flood",   "kinds", "repeat"};

enum : unsigned
{
    KIND_LEVEL = 1,           // read when a level opens
    KIND_SAVE = 2,            // a file of the save folder: never read through a link
    KIND_CONTENT_IGNORED = 4, // its bytes are not read at all
    KIND_CUT_READS = 8,       // a stream cut short plays what it holds
    KIND_PACKAGE = 16,        // a zip package in place of a group folder
    KIND_SHAPES_ONLY = 32,    // takes its own damages only
};

struct ZS_KIND
{
    const char* name;
    const char* file;  // below a row's folder
    const char* named; // what the log names when it refuses the file
    unsigned flags;
    std::vector<ZE_DAMAGE> own = {}; // damages of its own beyond the common ones, in every sample
};

const char* const SAVES = "xdg/QuietInk/Nonogram/";

const ZS_KIND KINDS[] = {
    {"window", "Resources/data/share/windows/Options.xml", "Options.xml", 0},
    {"layout", "Resources/data/share/windows/list_packs.xml", "list_packs.xml", 0},
    {"level", "Resources/data/share/levels/pack3/level14.xml", "level14.xml", KIND_LEVEL},
    {"font descriptor", "Resources/data/share/font/text.xml", "text.xml", 0},
    {"font picture", "Resources/data/share/font/text.png", "text.png", 0},
    {"picture", "Resources/data/share/image/screens/win_title_back.png", "win_title_back.png", 0},
    {"streamed sound", "Resources/data/share/sound/music_morning_paper.ogg", "music_morning_paper.ogg", KIND_CUT_READS},
    {"whole-decoded sound", "Resources/data/share/sound/click.ogg", "click.ogg", KIND_CUT_READS},
    {"particles", "Resources/data/share/main/GameProcess effects.xml", "GameProcess effects.xml", KIND_LEVEL},
    {"sound bank", "Resources/data/share/main/other/sound.xml", "sound.xml", 0},
    {"texts", "Resources/data/en/strings.xml", "strings.xml", 0},
    {"game settings", "Resources/game.xml", "game.xml", 0},
    {"package", "Resources/data/share/sound", "package \"data/share/sound\"", KIND_PACKAGE, {DAMAGE_BOMB, DAMAGE_FLOOD}},
    {"players.save", "xdg/QuietInk/Nonogram/players.save", "players.save", KIND_SAVE},
    {"game.xml", "xdg/QuietInk/Nonogram/game.xml", "game.xml", KIND_SAVE},
    {"game.lock", "xdg/QuietInk/Nonogram/game.lock", "game.lock", KIND_SAVE | KIND_CONTENT_IGNORED},
    // Last, so that the sample of the kinds above stays as it was.
    {"folder group", "Resources/data/share/levels/pack3", "folder \"data/share/levels/pack3\"",
     KIND_LEVEL | KIND_SHAPES_ONLY, {DAMAGE_FLOOD}},
    {"title window", "Resources/data/share/windows/Title.xml", "win_title_back.png", KIND_SHAPES_ONLY, {DAMAGE_KINDS}},
    {"window list", "Resources/data/share/main/other/scenes.xml", "Shop.xml", KIND_SHAPES_ONLY, {DAMAGE_REPEAT}},
};
const size_t KIND_COUNT = sizeof KINDS / sizeof KINDS[0];

const uint64_t BLOAT_BYTES = 64u << 20;
const uint32_t BOMB_BYTES = 48u << 20;
const size_t FLOOD_MEMBERS = 60000;
// Empty files a flooded folder group holds: each cost an entry (about 350 bytes) before folders
// were bounded, so that these took more than the bound.
const size_t FLOOD_FILES = 150000;
// Labels of the window that names a picture of the whole screen (3 MiB decoded) as their font
// and their texture; the first is asked for as a document, the second as a picture.
const int KINDS_LABELS = 64;
const char* const KINDS_PICTURE = "data/share/image/screens win_title_back.png";
// The window list names its largest window file this many times more.
const int REPEATS = 4000;
const char* const REPEATED = "<window file=\"data/share/windows Shop.xml\"/>";

// The level a level's files are read in: the 20 x 20 level of the last pack.
const int LEVEL_ID = 14, LEVEL_PACK = 3;

// Game time a row's start may take to bring the title to rest (under a second without
// splashes), and the game time and updates it then plays on for, in the level for a file that a
// level reads: the level's opening runs on the damaged data as a player's would, whatever the
// machine's updates carry.
const double TITLE_SECONDS = 10.0;
const double PLAY_SECONDS = 0.5;
const int PLAY_UPDATES = 20;

// The bounds over an undamaged start: a file costs at most a few tens of MiB (the largest file a
// kind may hold, read and decoded, and the noise of the driver's own memory) and a second or two.
const int64_t MEMORY_BOUND_KIB = 32 << 10;
const double CPU_BOUND_SECONDS = 2.0;

struct ZS_ROW
{
    size_t kind;
    ZE_DAMAGE damage;
};

std::string fRowName(const ZS_ROW& row)
{
    std::string name = std::string(KINDS[row.kind].name) + "_" + DAMAGE_NAMES[row.damage];
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

bool fExpectRefusal(const ZS_KIND& kind, ZE_DAMAGE damage)
{
    switch (damage)
    {
    case DAMAGE_CUT:
        return !(kind.flags & (KIND_CONTENT_IGNORED | KIND_CUT_READS));
    case DAMAGE_GARBAGE:
    case DAMAGE_BLOAT:
        return !(kind.flags & KIND_CONTENT_IGNORED);
    case DAMAGE_LINK:
        return kind.flags & KIND_SAVE;
    case DAMAGE_PIPE:
    case DAMAGE_BOMB:
    case DAMAGE_FLOOD:
    case DAMAGE_KINDS:
    case DAMAGE_REPEAT:
        return true;
    default:
        return false;
    }
}

// Every row of the table, or its sample: each kind with one damage, and the package's own.
std::vector<ZS_ROW> fRows()
{
    const char* which = std::getenv("ZOR_SWEEP");
    const bool all = which && std::string(which) == "all";
    std::vector<ZS_ROW> rows;
    for (size_t k = 0; k < KIND_COUNT; ++k)
    {
        for (int d = DAMAGE_CUT; d <= DAMAGE_LINK && !(KINDS[k].flags & KIND_SHAPES_ONLY); ++d)
            if (all || (k + size_t(d)) % 5 == 0)
                rows.push_back({k, ZE_DAMAGE(d)});
        for (ZE_DAMAGE d : KINDS[k].own)
            rows.push_back({k, d});
    }
    return rows;
}

// ---------------------------------------------------------------- one start of the game

// What a start came to, as the started program measured it and as its parent saw it end.
struct ZS_RUN
{
    bool ended = false;  // by itself, within the time
    int status = -1;     // its exit status, or 128 + the signal that ended it
    int64_t peakKiB = 0; // its peak resident memory
    double cpu = 0;      // processor time of all its threads
    double wall = 0;
    std::string log;    // what it wrote to standard error and output
    std::string result; // the lines the started test wrote (below)

    // A "key=value" of the result, or "".
    std::string fGet(const std::string& key) const
    {
        std::istringstream in(result);
        for (std::string line; std::getline(in, line);)
            if (line.compare(0, key.size() + 1, key + "=") == 0)
                return line.substr(key.size() + 1);
        return "";
    }
    // The log lines that hold the text.
    std::string fLinesNaming(const std::string& text) const
    {
        std::istringstream in(log);
        std::string lines;
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos)
                lines += line + "\n";
        return lines;
    }
};

// Starts this program on the disabled test that plays one row in the folder, and waits for it.
ZS_RUN fStart(const fs::path& root, bool level, double seconds)
{
    ZS_RUN run;
    const fs::path logPath = root / "log.txt";
    std::fflush(nullptr);
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        setenv("ZT_SWEEP_ROOT", root.c_str(), 1);
        setenv("ZT_SWEEP_LEVEL", level ? "1" : "0", 1);
        execl("/proc/self/exe", "gDamagedFiles_test", "--gtest_also_run_disabled_tests",
              "--gtest_filter=DamagedFileStart.DISABLED_PlayOneRow", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;)
    {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (done == child)
        {
            run.ended = true;
            break;
        }
        if (done < 0 || run.wall > seconds)
        {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKiB = usage.ru_maxrss;
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.log = fReadText(logPath);
    run.result = fReadText(root / "result.txt");
    return run;
}

// ---------------------------------------------------------------- the rows' folders

std::string fRandomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(random() & 0xFF);
    return bytes;
}

ZT_ZIP_MEMBER fStored(const std::string& name, const std::string& bytes)
{
    const uint32_t crc =
        uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
    return ZT_ZIP_MEMBER{name, bytes, 0, crc, uint32_t(bytes.size())};
}

// The members of a package holding a folder's files, stored.
std::vector<ZT_ZIP_MEMBER> fFolderMembers(const fs::path& folder)
{
    std::vector<ZT_ZIP_MEMBER> members;
    for (const std::string& name : fFilesUnder(folder))
        members.push_back(fStored(name, fReadText(folder / name)));
    return members;
}

// A folder for a row: the data set with no splash time, the saved player and an empty folder
// outside both.
void fMakeRowFolder(const fs::path& root)
{
    fs::remove_all(root);
    fs::create_directories(root / "outside");
    fs::copy(fs::path(fDataDir()) / ".." / ".." / "Resources", root / "Resources", fs::copy_options::recursive);
    const fs::path loading = root / "Resources/data/share/main/other/screen_loading.xml";
    std::string text = fReadText(loading);
    for (const char* time : {"time_per_splash=\"", "time_fade=\""})
    {
        const size_t at = text.find(time);
        ASSERT_NE(std::string::npos, at) << loading << " names no " << time;
        const size_t begin = at + std::strlen(time);
        text.replace(begin, text.find('"', begin) - begin, "0");
    }
    fWriteText(loading, text);
    fs::create_directories(root / SAVES);
    fs::copy(fs::path(fDataDir()) / "game/saved_player", root / SAVES, fs::copy_options::recursive);
    fWriteText(root / SAVES / "game.lock", "");
}

// Puts the row's damage in place of its file; answers the bytes the damaged file holds (for a
// link, those it points at).
std::string fDamage(const fs::path& root, const ZS_KIND& kind, ZE_DAMAGE damage)
{
    const fs::path path = root / kind.file;
    std::string bytes;
    if (kind.flags & KIND_PACKAGE)
    {
        std::vector<ZT_ZIP_MEMBER> members = fFolderMembers(path);
        if (damage == DAMAGE_BOMB)
            for (ZT_ZIP_MEMBER& m : members)
                if (m.name == "click.ogg")
                    m = fZeroBomb("click.ogg", BOMB_BYTES, 1000);
        if (damage == DAMAGE_FLOOD)
        {
            std::vector<ZT_ZIP_MEMBER> flood = fEmptyMembers(FLOOD_MEMBERS);
            flood.insert(flood.end(), members.begin(), members.end());
            members.swap(flood);
        }
        bytes = fMakeZip(members);
    }
    else if (damage == DAMAGE_FLOOD)
    {
        // Empty files named before the group's own.
        for (size_t i = 0; i < FLOOD_FILES; ++i)
            close(open((path / ("0flood" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644));
        return "";
    }
    else if (fs::exists(path))
        bytes = fReadText(path);
    switch (damage)
    {
    case DAMAGE_CUT:
        bytes.resize(bytes.size() / 2);
        break;
    case DAMAGE_GARBAGE:
        bytes = fRandomBytes(std::max<size_t>(bytes.size(), 64), 20261212);
        break;
    case DAMAGE_KINDS:
    {
        std::string labels;
        for (int i = 0; i < KINDS_LABELS; ++i)
            labels += "<WLABEL ID=\"" + std::to_string(900 + i) + "\" FONT=\"" + KINDS_PICTURE + "\" FONT_TEXTURE=\"" +
                      KINDS_PICTURE + "\" TEXT=\"title_play\"><POSITION>0 0</POSITION></WLABEL>";
        const size_t gui = bytes.find("<GUI>");
        EXPECT_NE(std::string::npos, gui) << path << " has no GUI";
        if (gui != std::string::npos)
            bytes.insert(gui + 5, labels);
        break;
    }
    case DAMAGE_REPEAT:
    {
        std::string repeats;
        for (int i = 0; i < REPEATS; ++i)
            repeats += REPEATED;
        const size_t end = bytes.rfind("</");
        EXPECT_NE(std::string::npos, end) << path << " has no end tag";
        if (end != std::string::npos)
            bytes.insert(end, repeats);
        break;
    }
    default:
        break;
    }
    fs::remove_all(path);
    if (damage == DAMAGE_PIPE)
    {
        EXPECT_EQ(0, mkfifo(path.c_str(), 0600)) << path;
        return "";
    }
    if (damage == DAMAGE_LINK)
    {
        const fs::path target = root / "outside" / path.filename();
        fWriteText(target, bytes);
        fs::create_symlink(target, path);
        return bytes;
    }
    fWriteText(path, bytes);
    if (damage == DAMAGE_BLOAT)
        fs::resize_file(path, BLOAT_BYTES);
    return bytes;
}

// Every file below the folder with its bytes, links and pipes by what they are.
std::string fDescribeFolder(const fs::path& folder)
{
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const fs::path relative = fs::relative(entry.path(), folder);
        if (entry.is_symlink())
            all += relative.string() + " -> " + fs::read_symlink(entry.path()).string() + "\n";
        else if (entry.is_regular_file())
            all += relative.string() + " " + std::to_string(entry.file_size()) + " " +
                   std::to_string(crc32(0L, reinterpret_cast<const Bytef*>(fReadText(entry.path()).data()),
                                        uInt(entry.file_size()))) +
                   "\n";
        else if (!entry.is_directory())
            all += relative.string() + " (no file)\n";
    }
    return all;
}

// ---------------------------------------------------------------- the table

class DamagedFiles : public ::testing::TestWithParam<ZS_ROW>
{
protected:
    static void SetUpTestSuite()
    {
        for (bool level : {false, true})
        {
            const fs::path root = fs::current_path() / "rows" / (level ? "undamaged_level" : "undamaged");
            fMakeRowFolder(root);
            baseline[level] = fStart(root, level, fSeconds());
        }
    }

    static void TearDownTestSuite()
    {
        for (const char* folder : {"undamaged", "undamaged_level"})
            fs::remove_all(fs::current_path() / "rows" / folder);
    }

    static double fSeconds()
    {
        return 60.0 * fTimeScale();
    }

    static ZS_RUN baseline[2];
};
ZS_RUN DamagedFiles::baseline[2];

TEST_P(DamagedFiles, ReadWithinBoundsOrRefusedByName)
{
    const ZS_ROW row = GetParam();
    const ZS_KIND& kind = KINDS[row.kind];
    const bool level = kind.flags & KIND_LEVEL;
    const ZS_RUN& base = baseline[level];
    ASSERT_TRUE(base.ended && base.status == 0 && base.fGet("title") == "1" && base.fGet("level") == (level ? "1" : "0"))
        << "an undamaged start did not reach the title" << (level ? " and the level" : "") << ": status "
        << base.status << "\n" << base.log;

    const fs::path root = fs::current_path() / "rows" / fRowName(row);
    fMakeRowFolder(root);
    const std::string damaged = fDamage(root, kind, row.damage);
    const std::string outsideBefore = fDescribeFolder(root / "outside");

    const ZS_RUN run = fStart(root, level, fSeconds());
    const std::string what = std::string(kind.name) + " " + DAMAGE_NAMES[row.damage];
    SCOPED_TRACE(what + "\n--- its log:\n" + run.log.substr(0, 4000));

    // It ends by itself, as a player's close ends it, or as a start that could not read what it
    // needs: no hang, no crash, no sanitizer report.
    ASSERT_TRUE(run.ended) << "still running after " << fSeconds() << " s";
    EXPECT_TRUE(run.status == 0) << "exit status " << run.status;
    const bool started = run.fGet("started") == "1";
    // A bomb's package mounts; its member is what is refused.
    const std::string name = row.damage == DAMAGE_BOMB ? "click.ogg" : kind.named;
    const bool named = !run.fLinesNaming(name).empty();
    if (!started)
    {
        EXPECT_TRUE(named) << "the start failed without naming " << name;
    }
    else
    {
        EXPECT_EQ("1", run.fGet("title")) << "the title did not come to rest within " << TITLE_SECONDS
                                          << " s of game time";
        if (level)
        {
            EXPECT_TRUE(run.fGet("level") == "1" || named) << "the level was refused without naming " << name;
        }
    }
    if (fExpectRefusal(kind, row.damage))
    {
        EXPECT_TRUE(named) << "no log line names " << name;
    }

    // Within a bound over an undamaged start.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LE(run.peakKiB, base.peakKiB + MEMORY_BOUND_KIB)
        << "peak " << run.peakKiB / 1024 << " MiB, an undamaged start " << base.peakKiB / 1024 << " MiB";
#endif
    EXPECT_LE(run.cpu, base.cpu + CPU_BOUND_SECONDS * fTimeScale())
        << "processor time " << run.cpu << " s, an undamaged start " << base.cpu << " s";

    // Nothing written outside, nothing lost: the saved player is there after the close, or a
    // players.save that could not be read is kept aside byte for byte.
    EXPECT_EQ(outsideBefore, fDescribeFolder(root / "outside"));
    if (std::string(kind.name) != "players.save")
    {
        EXPECT_EQ(base.fGet("players"), run.fGet("players"));
    }
    else if (row.damage != DAMAGE_PIPE)
    {
        std::string kept;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / SAVES))
            if (entry.path().filename().string().rfind("players.save.damaged-", 0) == 0)
                kept = entry.path().string();
        ASSERT_FALSE(kept.empty()) << "no players.save.damaged-* copy:\n" << fDescribeFolder(root / SAVES);
        if (row.damage == DAMAGE_BLOAT)
            EXPECT_EQ(BLOAT_BYTES, fs::file_size(kept));
        else
            EXPECT_TRUE(fReadText(kept) == damaged) << kept << " does not hold the damaged file's bytes";
    }
    const std::string lines = run.fLinesNaming(name);
    std::printf("[ sweep    ] %-32s peak %4lld MiB (undamaged %lld), cpu %5.2f s (%.2f), wall %5.2f s\n%s",
                fRowName(row).c_str(), static_cast<long long>(run.peakKiB / 1024),
                static_cast<long long>(base.peakKiB / 1024), run.cpu, base.cpu, run.wall,
                lines.substr(0, lines.find('\n') + 1).c_str());
    if (!HasFailure())
        fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Sweep, DamagedFiles, ::testing::ValuesIn(fRows()),
                         [](const ::testing::TestParamInfo<ZS_ROW>& info) { return fRowName(info.param); });

// ---------------------------------------------------------------- one row, in its own process

bool fTitleAtRest()
{
    ZOR_GF::G_WINDOW_MANAGER* windows = game::fGetWindowManager();
    if (game::fGetShellPhase() != 1 || !windows)
        return false;
    ZOR_GF::G_WINDOW* title = windows->fFindOpenWindow("Title");
    return title && !title->fIsAnimating() && !windows->fIsWindowOpen("Fade_Transition");
}

// The game of one row, started as the program starts it from the row's folder: to the title at
// rest, then into the level when asked, a little while there, and closed. It writes what it came
// to in result.txt: started, title, level, and the players the save folder holds afterwards.
TEST(DamagedFileStart, DISABLED_PlayOneRow)
{
    const char* root = std::getenv("ZT_SWEEP_ROOT");
    const char* levelAsked = std::getenv("ZT_SWEEP_LEVEL");
    ASSERT_TRUE(root && levelAsked) << "started by the sweep only";
    const bool level = std::string(levelAsked) == "1";
    ASSERT_EQ(0, chdir(root));
    setenv("XDG_DATA_HOME", (std::string(root) + "/xdg").c_str(), 1);

    using ZT_GAME_START::gSeconds;
    bool title = false, levelStarted = false;
    int after = 0;
    double from = 0;
    const int result = ZT_GAME_START::fRunGame([&](int) {
        if (!title)
        {
            title = fTitleAtRest();
            from = gSeconds;
            // Stopped without a failure of its own: the row names what did not come.
            if (!title && gSeconds > TITLE_SECONDS)
                ZOR::zcGAME->running = false;
            if (title && level)
            {
                game::gGame* g = game::fGetGameInstance();
                g->fHideTitleScene();
                levelStarted = g->fStartLevel(LEVEL_ID, LEVEL_PACK);
            }
            return;
        }
        if (++after > PLAY_UPDATES && gSeconds - from >= PLAY_SECONDS)
            ZOR::zcGAME->running = false;
    });

    // The players are read from a copy: a load moves an unreadable players.save aside itself,
    // and the row judges the save folder as the game left it.
    const fs::path copy = fs::path(root) / "checked_saves";
    fs::remove_all(copy);
    fs::create_directories(copy);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(root) / SAVES))
        if (entry.is_symlink() || entry.is_regular_file())
            fs::copy(entry.path(), copy / entry.path().filename(), fs::copy_options::copy_symlinks);
    std::string players;
    game::gPlayers fresh;
    if (fresh.fLoad(copy.string() + "/"))
        for (const std::wstring& name : fresh.fGetNames())
            players += std::string(name.begin(), name.end()) + ";";
    fWriteText(fs::path(root) / "result.txt", "started=" + std::string(result == 100500 ? "1" : "0") +
                                                  "\ntitle=" + (title ? "1" : "0") + "\nlevel=" +
                                                  (levelStarted ? "1" : "0") + "\nplayers=" + players + "\n");
}
}
