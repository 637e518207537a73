/*
 * Tests the data check against the shipped Resources and against damaged copies of them, both
 * through GG_DATA_CHECK directly and through the level_check command line tool. Library cases
 * build a check on a data root, call fRun, and then read its problems, notes and counts. Tool
 * cases run the built program through the shell, capture its output in a log file, and judge it by
 * exit status and by substrings of that log. Every case that changes data works on a copy below
 * the current working directory, so the source tree stays as it is. Expected messages are matched
 * as substrings, so extra detail around them does not fail a case.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/files/ZC_FILE_LIMITS.h"
#include "support/ZT_TEXT_FILES.h"
#include "tools/levelcheck/GG_DATA_CHECK.h"

using namespace game;
namespace fs = std::filesystem;
using namespace ZT_TEST;

namespace
{
// The shipped data folder. Shipped-data cases read it in place, and fCopyResources copies it for
// every case that spoils data.
const std::string RESOURCES = std::string(ZOR_SOURCE_DIR) + "/Resources";
// Data-relative folder, joined onto a copy's root when a case edits one of its configuration
// files.
const std::string OTHER = "data/share/main/other";
// Data-relative window folder. Messages also name it with a blank before the file name, as in
// "data/share/windows Title.xml".
const std::string WINDOWS = "data/share/windows";
// Crafted Ogg files that cases copy over shipped sounds to reach the game's sound bounds.
const std::string SOUNDS = std::string(ZOR_TEST_DATA_DIR) + "/sound";

// The problems of a run, one per line.
std::string fProblems(const GG_DATA_CHECK& check)
{
    // Used as the streamed failure message, so a failing expectation shows every problem the run
    // found.
    return fJoinLines(check.fGetProblems());
}

// A whole copy of Resources, for a case to spoil.
fs::path fCopyResources(const std::string& name)
{
    // Each case gets its own folder, spoilt/<name>/Resources, so one case's damage never leaks
    // into another case.
    const fs::path root = fs::current_path() / "spoilt" / name / "Resources";
    // The folder is removed first because a recursive fs::copy without an overwrite option raises
    // an error on files that already exist, such as those left by an earlier run.
    fs::remove_all(root);
    // Only the parent is created; fs::copy creates root itself when it copies the directory.
    fs::create_directories(root.parent_path());
    // A failed copy throws a filesystem_error, which gtest reports as a failure of the calling
    // test.
    fs::copy(RESOURCES, root, fs::copy_options::recursive);
    return root;
}
}

// The shipped data must pass, and the counts show how far the check walked through it.
TEST(DataCheck, ShippedDataReadsAndEveryNameResolves)
{
    // The check takes the data root as a plain string.
    GG_DATA_CHECK check(RESOURCES);
    // fRun returns true when it found no problems; on failure, the streamed text lists every one
    // of them.
    EXPECT_TRUE(check.fRun()) << fProblems(check);
    // Notes are printed for the reader and never fail the test.
    for (const std::string& note : check.fGetNotes())
        std::printf("note: %s\n", note.c_str());
    // The check reached what the game reads: the windows, their texts, every level.
    EXPECT_GE(check.fGetWindowCount(), 5);
    // Each named item stands for one kind of lookup the check has to resolve: a window, a bank
    // sound, and a text key.
    EXPECT_TRUE(check.fHasWindow("Fade_Transition"));
    EXPECT_TRUE(check.fHasSound("click"));
    EXPECT_TRUE(check.fHasText("window_title"));
    // The counts are lower bounds, so data can grow without breaking the test, but the test fails
    // if the check stops short.
    EXPECT_GE(check.fGetKeyCount(), 10);
    EXPECT_GE(check.fGetPackCount(), 4);
    EXPECT_GE(check.fGetLevelCount(), 60);
    // A file count of at least 100 shows that the check walked the data tree rather than a few
    // configuration files.
    EXPECT_GE(check.fGetFileCount(), 100);
}

// The tool's exit status tells a clean data folder from a broken one.
TEST(DataCheck, CommandLineChecksTheFolderAndAnswersByItsVerdict)
{
    // The tool is found in the build tree, not on the PATH.
    const std::string tool = std::string(ZOR_BINARY_DIR) + "/tools/levelcheck/level_check";
    // Removing Title.xml from the copy leaves a window named in the data with no file behind it.
    const fs::path broken = fCopyResources("command line");
    fs::remove(broken / WINDOWS / "Title.xml");
    // Both runs write to the same log file, so each log has to be read before the next run
    // overwrites it.
    const std::string log = (fs::current_path() / "level_check.log").string();
    // Paths are quoted so that folders with blanks, such as "command line", reach the tool as one
    // argument. Both stdout and stderr go to the log.
    const int good = std::system((tool + " --data '" + RESOURCES + "' > '" + log + "' 2>&1").c_str());
    const std::string goodLog = fReadText(log);
    // The broken copy is checked with the same command, so the two runs differ only in their data.
    const int bad = std::system((tool + " --data '" + broken.string() + "' > '" + log + "' 2>&1").c_str());
    const std::string badLog = fReadText(log);
    // The shipped data holds only notes and the summary.
    std::istringstream lines(goodLog);
    // On clean data, any line that is neither a note nor the summary counts as noise and fails the
    // test.
    std::string line;
    while (std::getline(lines, line))
        EXPECT_TRUE(line.compare(0, 6, "note: ") == 0 || line.find(" levels: every file reads") != std::string::npos) << line;
    // WEXITSTATUS extracts the exit code from the wait status that std::system returns. Here 0
    // means no problems and 1 means problems were found.
    EXPECT_EQ(0, WEXITSTATUS(good)) << goodLog;
    EXPECT_EQ(1, WEXITSTATUS(bad)) << badLog;
    // The message names the file by its folder, then a blank, then the file name, and marks where
    // it was expected.
    EXPECT_NE(std::string::npos, badLog.find("\"data/share/windows Title.xml\", which is not in the data")) << badLog;
}

// The --players command reads a players.save as the game does, reports it through exit status and
// text, and never touches the file.
TEST(DataCheck, PlayersCommandReadsASaveAsTheGameDoesAndLeavesAnUnreadableOneInPlace)
{
    const std::string tool = std::string(ZOR_BINARY_DIR) + "/tools/levelcheck/level_check";
    // A save written by the game, kept as test data.
    const fs::path saved = fs::path(ZOR_SOURCE_DIR) / "tests/data/game/saved_player";
    const std::string whole = fReadText(saved / "players.save");
    // The size guard keeps the fixed offsets below, bytes 11 to 15 and the last byte, inside the
    // file.
    ASSERT_GT(whole.size(), 100u);
    // The same player twice: the header (current "Walker", then the count at byte 11), the
    // record, the record again, and the end byte.
    ASSERT_EQ(std::string("\x01\0\0\0", 4), whole.substr(11, 4));
    // The record runs from byte 15 to just before the end byte. For a 200-byte save it covers
    // bytes 15 to 198, 184 bytes in all.
    const std::string record = whole.substr(15, whole.size() - 16);
    // This builds a save with the count raised to two and the record repeated. For a 200-byte save
    // that is 11 + 4 + 184 + 184 + 1 = 384 bytes.
    const std::string twice = whole.substr(0, 11) + std::string("\x02\0\0\0", 4) + record + record + whole.back();
    // One save situation, the expected exit status, and the text the tool has to print for it.
    struct CASE
    {
        const char* name;
        std::string bytes;  // none: no players.save at all
        // When false, no file is written, which separates "missing" from "empty": the empty case
        // writes a zero-byte file.
        bool present;
        // The exit code the tool must return: 0 when the save reads, 1 when it is unreadable or
        // damaged, 2 when no file is there.
        int status;
        // A substring that must appear in the tool's standard output.
        const char* said;
    };
    // "Cut short" keeps the first half of the bytes, and "bytes after its end" appends four
    // letters after the end byte.
    const CASE cases[] = {
        {"saved by the game", whole, true, 0, "1 players (Walker), current Walker: reads"},
        {"cut short", whole.substr(0, whole.size() / 2), true, 1, "unreadable"},
        {"a player twice", twice, true, 1, "reads, but is damaged or refuses a record"},
        {"bytes after its end", whole + "more", true, 1, "reads, but is damaged or refuses a record"},
        {"empty", "", true, 1, "unreadable"},
        {"missing", "", false, 2, "missing"},
    };
    for (const CASE& c : cases)
    {
        // Each case gets its own folder, named after the case.
        const fs::path folder = fs::current_path() / "players" / c.name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The temporary stream is flushed and closed at the end of this statement, before the tool
        // runs.
        if (c.present)
            std::ofstream(folder / "players.save", std::ios::binary) << c.bytes;
        // Every case reuses one log, which each iteration reads right after its run.
        const std::string log = (fs::current_path() / "players.log").string();
        // Standard error is discarded, so only standard output is matched against the expected
        // text.
        const int status = std::system((tool + " --players '" + folder.string() + "' > '" + log + "' 2>/dev/null").c_str());
        // The case name is streamed with each failure so the failing save can be identified.
        EXPECT_EQ(c.status, WEXITSTATUS(status)) << c.name;
        EXPECT_NE(std::string::npos, fReadText(log).find(c.said)) << c.name << ": " << fReadText(log);
        // The check reads a copy: the file stays as it was, none is moved aside.
        int files = 0;
        // Any entry other than players.save adds 100. One backup beside the save would give 101
        // instead of 1, which makes renamed or copied files show up in the count.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            files += entry.path().filename() == "players.save" ? 1 : 100;
        // A missing save must stay missing; the tool must create nothing in its place.
        EXPECT_EQ(c.present ? 1 : 0, files) << c.name;
        if (c.present)
        {
            // A byte-for-byte comparison, so the tool must not repair or rewrite even a save it
            // refuses.
            EXPECT_EQ(c.bytes, fReadText(folder / "players.save")) << c.name;
        }
    }
}

// Each case spoils one copy of the data in one way and expects that exact problem, naming the file
// and the place inside it.
TEST(DataCheck, BrokenCopiesAreRefusedWithTheFileAndPlaceNamed)
{
    struct CASE
    {
        const char* name;
        // Receives the copy's Resources root and changes files below it.
        std::function<void(const fs::path&)> spoil;
        // Substring that must appear among the run's problems.
        std::string problem;
    };
    // A file grown past its kind's limit by bytes its reader would skip.
    const auto bloat = [](const std::string& file, uint32_t limit, char padding) {
        // The file name, limit and padding are captured by value, so the spoil can run after bloat
        // has returned.
        return [=](const fs::path& r) {
            // The file is read through the copy's root, which the loop passes in.
            const std::string text = fReadText(r / file);
            fWriteText(r / file, text + std::string(limit + 1 - text.size(), padding));
        };
    };
    // The middle of every size message, shared by the three limit cases.
    const std::string beyond = " bytes, more than the ";
    // Messages name a data file by its folder, then a blank, then the file name. The case "name
    // with two blanks" shows that a second blank is refused.
    const CASE cases[] = {
        // What the files name must be there and read as what it is.
        {"missing sprite file", [](const fs::path& r) { fs::remove(r / "data/share/image/screens/win_title_logo.png"); },
         "Title.xml: <IMAGE ID=\"10\"> TEXTURE: \"data/share/image/screens win_title_logo.png\" is not in the data"},
        {"missing level sprite", [](const fs::path& r) { fs::remove(r / "data/share/image/level/selection_no_48.png"); },
         "level00.xml: <FILE>: \"data/share/image/level selection_no_48.png\" is not in the data"},
        {"missing picture of the level screen", [](const fs::path& r) { fs::remove(r / "data/share/image/level/clue_cross.png"); },
         "GameProcess numbers.xml: <FILE>: \"data/share/image/level clue_cross.png\" is not in the data"},
        {"truncated file of the level screen",
         [](const fs::path& r) { fWriteText(r / "data/share/main/GameProcess ambient.xml", "<ambient><left_ear"); },
         "GameProcess ambient.xml: not XML"},
        {"picture that is no picture", [](const fs::path& r) { fWriteText(r / "data/share/image/screens/win_dialog_ul.png", "PNG?"); },
         "data/share/image/screens win_dialog_ul.png: no picture the game can read"},
        {"sound that is no Ogg", [](const fs::path& r) { fWriteText(r / "data/share/sound/click.ogg", "OggS"); },
         "data/share/sound click.ogg: no Ogg Vorbis sound"},
        // The game's own bounds: an effect it decodes whole lasts no more than any effect needs,
        // a sound is no long chain, a picture is a PNG and a grid no larger than the screen.
        {"effect too long to decode whole",
         [](const fs::path& r) { fs::copy_file(SOUNDS + "/claims_an_hour.ogg", r / "data/share/sound/click.ogg", fs::copy_options::overwrite_existing); },
         "data/share/sound click.ogg: the game decodes it whole and refuses it: it lasts 3600.0 s"},
        {"music chained of many links",
         [](const fs::path& r) {
             // The destination already exists in the copy, so overwriting has to be allowed.
             fs::copy_file(SOUNDS + "/chained_17_links.ogg", r / "data/share/sound/music_garden_walk.ogg",
                           fs::copy_options::overwrite_existing);
         },
         "data/share/sound music_garden_walk.ogg: it is chained of more than 16 streams"},
        {"picture that is a JPEG",
         [](const fs::path& r) {
             // A JPEG under a .png name shows that the check judges a picture by its contents, not
             // its extension.
             fs::copy_file(std::string(ZOR_SOURCE_DIR) + "/fuzz/corpus/ZC_PLATFORM_IMAGE_fuzz/small.jpg",
                           r / "data/share/image/screens/win_dialog_ul.png", fs::copy_options::overwrite_existing);
         },
         "data/share/image/screens win_dialog_ul.png: no picture the game can read"},
        {"grid larger than the screen",
         [](const fs::path& r) { fReplaceText(r / "data/share/levels/pack0/level00.xml", "grid=\"5 5\"", "grid=\"1000 1000\""); },
         "level00.xml: a grid of 1000 x 1000 is more than the screen shows: at most 64 columns and 48 rows"},
        {"name with two blanks",
         [](const fs::path& r) {
             // Only the name inside Title.xml changes, so the picture file itself stays in place.
             fReplaceText(r / WINDOWS / "Title.xml", "data/share/image/screens win_title_logo.png",
                      "data/share/image/screens win title_logo.png");
         },
         "more than one blank"},
        {"picture larger than the game reads",
         [](const fs::path& r) {
             // The header alone claims 3000 x 3000: the game refuses it before reading a pixel.
             std::string png = fReadText(r / "data/share/image/screens/win_dialog_ul.png");
             // In a PNG, bytes 16 to 23 are the width and height fields of the IHDR chunk. Only
             // those fields change, and the pixel data stays as it was.
             png.replace(16, 8, std::string("\0\0\x0b\xb8\0\0\x0b\xb8", 8));
             // The edited bytes are written back over the copy's picture.
             fWriteText(r / "data/share/image/screens/win_dialog_ul.png", png);
         },
         "data/share/image/screens win_dialog_ul.png: 3000 x 3000 pixels, more than the game reads"},
        {"splash leading out of the data folder",
         [](const fs::path& r) {
             fs::copy_file(r / "data/splash/studio.png", r / "../studio.png", fs::copy_options::overwrite_existing);
             // The loading screen is pointed at the file outside the root.
             fReplaceText(r / OTHER / "screen_loading.xml", "data/splash/studio.png", "../studio.png");
         },
         "screen_loading.xml: the splash picture \"../studio.png\" is no file below the data root"},
        {"splash that is not there", [](const fs::path& r) { fs::remove(r / "data/splash/studio.png"); },
         "screen_loading.xml: the splash picture \"data/splash/studio.png\" is no file"},
        {"more splashes than a loading screen shows",
         [](const fs::path& r) {
             // One splash element, inserted twice.
             const std::string splash = "<splash><FILE>data/splash/title.png</FILE></splash>";
             // The shipped loading screen holds two splashes. With the two inserted here it holds
             // four, one more than the three the game shows.
             fReplaceText(r / OTHER / "screen_loading.xml", "</splashes>", splash + splash + "</splashes>");
         },
         "screen_loading.xml: 4 splashes, of which the game shows 3"},
        // Every file within the limits of its kind, as the game reads them.
        {"window beyond the limit of a document", bloat(WINDOWS + "/Title.xml", ZOR::FILE_LIMIT_XML_BYTES, ' '),
         "data/share/windows Title.xml: " + std::to_string(ZOR::FILE_LIMIT_XML_BYTES + 1) + beyond +
             std::to_string(ZOR::FILE_LIMIT_XML_BYTES) + " bytes an XML document may hold: the game reads none of it"},
        {"picture beyond the limit of a picture",
         bloat("data/share/image/screens/win_dialog_ul.png", ZOR::FILE_LIMIT_PICTURE_BYTES, '\0'),
         "data/share/image/screens win_dialog_ul.png: " + std::to_string(ZOR::FILE_LIMIT_PICTURE_BYTES + 1) + beyond},
        {"sound beyond the limit of a sound", bloat("data/share/sound/click.ogg", ZOR::FILE_LIMIT_SOUND_BYTES, '\0'),
         "data/share/sound click.ogg: " + std::to_string(ZOR::FILE_LIMIT_SOUND_BYTES + 1) + beyond},
        {"window of more elements than a document may hold",
         [](const fs::path& r) {
             // Exactly XML_MAX_ELEMENTS empty elements are added. Together with the root and the
             // elements the window already has, the document goes past the limit.
             std::string elements;
             for (size_t i = 0; i < ZOR::XML_MAX_ELEMENTS; ++i)
                 elements += "<x/>";
             // The elements go just before the closing tag, so the document stays well-formed and
             // only the element count is wrong.
             fReplaceText(r / WINDOWS / "Title.xml", "</window>", elements + "</window>");
         },
         " elements, more than the " + std::to_string(ZOR::XML_MAX_ELEMENTS) + " a document may hold"},
        {"truncated window", [](const fs::path& r) { fWriteText(r / WINDOWS / "Title.xml", "<window _name=\"Title\""); },
         "data/share/windows Title.xml: not XML"},
        {"window file missing", [](const fs::path& r) { fs::remove(r / WINDOWS / "Confirm_Exit.xml"); },
         "scenes.xml names \"data/share/windows Confirm_Exit.xml\", which is not in the data"},
        {"window type the game cannot make",
         [](const fs::path& r) { fReplaceText(r / WINDOWS / "Title.xml", "_type=\"GG_WINDOW_TITLE\"", "_type=\"GG_WINDOW_TITEL\""); },
         "the window \"Title\" has the type \"GG_WINDOW_TITEL\", which the game cannot make"},
        {"two windows of one name",
         [](const fs::path& r) { fReplaceText(r / WINDOWS / "Confirm_Exit.xml", "_name=\"Confirm_Exit\"", "_name=\"Title\""); },
         "a second window named \"Title\""},
        {"widget the loader cannot build",
         [](const fs::path& r) { fReplaceText(r / WINDOWS / "Confirm_Exit.xml", "<WLABEL ID=\"2\" FONT=", "<WLABEL ID=\"2\" FONTS="); },
         "Confirm_Exit.xml: <WLABEL ID=\"2\"> builds no widget: a required attribute is missing"},
        // Every text shown has an English text its font can draw.
        {"missing string key",
         [](const fs::path& r) {
             // The key row is renamed, so Title.xml still asks for button_play but no English text
             // carries that name.
             fReplaceText(r / "data/en/strings.xml", "<Data ss:Type=\"String\">button_play</Data>",
                      "<Data ss:Type=\"String\">button_plays</Data>");
         },
         "Title.xml: <WLABEL ID=\"101\"> TEXT: the text key \"button_play\" has no English text"},
        {"pack title without text",
         [](const fs::path& r) { fReplaceText(r / OTHER / "packs_description.xml", "key=\"pack_title_2\"", "key=\"pack_title_9\""); },
         "packs_description.xml: <pack id=\"2\"> key: the text key \"pack_title_9\" has no English text"},
        {"label without a key", [](const fs::path& r) { fReplaceText(r / WINDOWS / "Title.xml", "TEXT=\"button_exit\"", "TEXT=\"\""); },
         "Title.xml: <WLABEL ID=\"103\"> TEXT: no text key: the game shows \"etwas\""},
        {"key twice in the strings",
         [](const fs::path& r) {
             // The text of button_no becomes a second button_yes key, which is both a duplicate
             // and a lost key.
             fReplaceText(r / "data/en/strings.xml", "<Data ss:Type=\"String\">button_no</Data>",
                      "<Data ss:Type=\"String\">button_yes</Data>");
         },
         "strings.xml: the key \"button_yes\" is there twice"},
        {"a character the font lacks",
         [](const fs::path& r) {
             // A UTF-8 character is appended to the English text. The font lacks it, and the check
             // reports it by code point together with the font file.
             fReplaceText(r / "data/en/strings.xml", "<Data ss:Type=\"String\">Play</Data>",
                      "<Data ss:Type=\"String\">Play \xe2\x98\x83</Data>");
         },
         "the text of \"button_play\" holds U+2603, which the font \"data/share/font button.xml\" lacks"},
        {"strings outside the language folder", [](const fs::path& r) { fs::copy_file(r / "data/en/strings.xml", r / "strings.xml"); },
         "strings.xml is found outside the language folder"},
        // Sound and font names are those of the sound bank and the font list.
        {"sound name not in the bank",
         [](const fs::path& r) { fReplaceText(r / WINDOWS / "Title.xml", "<item id=\"1\" sound=\"click\"/>", "<item id=\"1\" sound=\"clack\"/>"); },
         "Title.xml: <item id=\"1\">: the sound \"clack\" is not in the group \"sounds\""},
        {"no music group",
         [](const fs::path& r) { fReplaceText(r / OTHER / "sound.xml", "<group name=\"music\">", "<group name=\"musik\">"); },
         "sound.xml: no group \"music\", which the game loads"},
        {"font name not in the list",
         [](const fs::path& r) { fReplaceText(r / WINDOWS / "Title_Top.xml", "fntName=\"header\"", "fntName=\"headline\""); },
         "Title_Top.xml: <font_big> fntName: the font \"headline\" is not in fonts.xml"},
        {"font texture too small for its glyphs",
         [](const fs::path& r) { fs::copy_file(r / "data/share/font/small.png", r / "data/share/font/header.png", fs::copy_options::overwrite_existing); },
         "data/share/font header.xml: the glyph of"},
        // The configuration the game starts from.
        {"no language", [](const fs::path& r) { fReplaceText(r / "game.xml", "<lang value=\"en\"/>", ""); },
         "game.xml: no <lang value=...>"},
        {"company leading out of the save folder",
         [](const fs::path& r) { fReplaceText(r / "game.xml", "<company value=", "<company value=\"..\" was="); },
         "game.xml: the \"company\" value \"..\" is no plain folder name"},
        {"edition lacks a child", [](const fs::path& r) { fReplaceText(r / OTHER / "editions.xml", "<ad file=\"\"/>", ""); },
         "editions.xml: the edition \"pc\" lacks one of its required children"},
        {"location not there",
         [](const fs::path& r) { fReplaceText(r / OTHER / "resource_list.xml", "<location value=\"data/share/font\"/>", "<location value=\"data/share/fonts\"/>"); },
         "resource_list.xml: the location \"data/share/fonts\" is missing or empty"},
        {"location leading out of the data folder",
         [](const fs::path& r) {
             fReplaceText(r / OTHER / "resource_list.xml", "<location value=\"data/share/font\"/>",
                          "<location value=\"data/share/font\"/><location value=\"../outside\"/>");
         },
         "resource_list.xml: the location \"../outside\" leads out of the data folder"},
        {"pack folder not mounted",
         [](const fs::path& r) { fReplaceText(r / OTHER / "resource_list.xml", "<location value=\"data/share/levels/pack2\"/>", ""); },
         "the pack path \"data/share/levels/pack2\" is no mounted group"},
        {"store sells what no player holds",
         [](const fs::path& r) { fReplaceText(r / OTHER / "store.xml", "<item name=\"refill_hint\"", "<item name=\"refill_hints\""); },
         "sells \"refill_hints\", which is no item a player holds"},
        // A tutorial step that blocks the very control it waits for could never be done.
        {"tutorial step blocking its own control",
         [](const fs::path& r) {
             // With the attribute removed, the step blocks by default. The check treats a missing
             // blocktool as blocking.
             fReplaceText(r / OTHER / "tutorial.xml", "<step type=\"TOOL\" blocktool=\"false\">", "<step type=\"TOOL\">");
         },
         "tutorial.xml: level 0, step 4 (type \"TOOL\") blocks the control it waits for (\"blocktool\" is not \"false\")"},
        {"tutorial step blocking its own control in words",
         [](const fs::path& r) {
             // Only the exact word "false" unblocks a control, so "Yes" counts as blocking.
             fReplaceText(r / OTHER / "tutorial.xml", "blockelements=\"false\" blockreset=\"false\"",
                          "blockelements=\"false\" blockreset=\"Yes\"");
         },
         "tutorial.xml: level 1, step 4 (type \"USE_RESET_SELECTION\") blocks the control it waits for"},
        // Cells and level ids read as the game reads them: a row past the int range is no row 1.
        {"tutorial cell past the int range",
         [](const fs::path& r) { fReplaceText(r / OTHER / "tutorial.xml", "<cell>1 0</cell>", "<cell>4294967297 0</cell>"); },
         "tutorial.xml: level 0, step 2: the cell \"4294967297 0\" is no row and column within the int range: the game "
         "leaves it out of the step"},
        {"tutorial level id that is no whole number",
         [](const fs::path& r) { fReplaceText(r / OTHER / "tutorial.xml", "<level id=\"1\">", "<level id=\"1e0\">"); },
         "tutorial.xml: the level id \"1e0\" is no whole number from 0 to 1000000: the game leaves its steps out"},
        // The level data, as the level check sees it.
        {"level with two solutions",
         [](const fs::path& r) {
             // The level file is rewritten in place.
             std::string text = fReadText(r / "data/share/levels/pack0/level00.xml");
             // Adding 11, the length of "<gElements>", puts the cut just after the opening tag.
             const size_t from = text.find("<gElements>") + 11;
             const size_t to = text.find("</gElements>");
             // The new cell list fills the 5 x 5 grid the level declares, with 25 cells in all.
             std::string cells = "\n";
             // Cells 0 and 6 get one type and the other 23 get the second type.
             for (int i = 0; i < 25; ++i)
                 cells += i == 0 || i == 6 ? "<cell type=\"100\"/>" : "<cell type=\"101\"/>";
             // Everything between the gElements tags is replaced, and the rest of the level stays
             // as it was.
             fWriteText(r / "data/share/levels/pack0/level00.xml", text.replace(from, to - from, cells + "\n"));
         },
         "data/share/levels/pack0 level00.xml: needs guessing: two or more solutions"},
        {"level id skipped", [](const fs::path& r) { fReplaceText(r / OTHER / "player.xml", "<level id=\"3\"", "<level id=\"4\""); },
         "player.xml: pack 0 level 3 has id \"4\""},
        {"level id that is no whole number",
         [](const fs::path& r) { fReplaceText(r / OTHER / "player.xml", "<level id=\"3\"", "<level id=\"3.0\""); },
         "player.xml: pack 0 level 3 has id \"3.0\""},
        {"pack that could never open",
         [](const fs::path& r) { fReplaceText(r / OTHER / "packs_description.xml", "stars2pass=\"72\"", "stars2pass=\"145\""); },
         "packs_description.xml: pack 3 asks for 145 stars, but the packs before it give at most 144: it could never open"},
        {"pack id skipped",
         [](const fs::path& r) { fReplaceText(r / OTHER / "packs_description.xml", "<pack id=\"1\"", "<pack id=\"2\""); },
         "packs_description.xml: pack 1 has id \"2\""},
    };
    // Each case gets a fresh copy, spoils it, and runs its own check, so cases never see one
    // another's damage.
    for (const CASE& c : cases)
    {
        const fs::path root = fCopyResources(c.name);
        // Spoils that cannot find their text may throw or leave the copy unchanged; the final
        // unspoilt check then shows whether failures come from the spoil.
        c.spoil(root);
        GG_DATA_CHECK check(root.string());
        // The run must fail, and the specific problem is required next.
        EXPECT_FALSE(check.fRun()) << c.name;
        // The problems are joined with newlines so the failure output shows each one on its own
        // line.
        std::string problems;
        for (const std::string& problem : check.fGetProblems())
            problems += problem + "\n";
        // A substring match, so one case may also cause follow-on problems without failing.
        EXPECT_NE(std::string::npos, problems.find(c.problem)) << c.name << ":\n" << problems;
        // The parent spoilt/<name> folder is removed, which also clears files written outside the
        // root.
        fs::remove_all(root.parent_path());
    }

    // The copy itself, unspoilt, passes: each case fails for its own reason.
    const fs::path clean = fCopyResources("unspoilt");
    GG_DATA_CHECK check(clean.string());
    EXPECT_TRUE(check.fRun()) << fProblems(check);
}

// fCheckCodeNames scans source files for the names they use, notes each one the data lacks, and
// notes bank sounds that nothing plays.
TEST(DataCheck, NamesTheCodeUsesAndTheDataLacksAreNoted)
{
    // A small source tree made for this test, cleared first so files from earlier runs are not
    // scanned.
    const fs::path sources = fs::current_path() / "sources";
    fs::remove_all(sources);
    // Only game/shell holds a file; framework is left empty.
    fs::create_directories(sources / "game/shell");
    fs::create_directories(sources / "framework");
    // The calls mix names the data has (Title, click, window_title) with names it lacks. A sound
    // named only as a string literal in a conditional also counts as played.
    fWriteText(sources / "game/shell/gScreen.cpp",
           "void f() {\n"
           "    windows->fShowWindow(\"Title\", false);\n"
           "    windows->fShowWindow(\"Shop_Window\", false);\n"
           "    game->fPlaySound(\"click\");\n"
           "    const char* sound = picture ? \"fulltileclick\" : \"errorclick\";\n"
           "    sounds->fPlaySound(\"sounds\", \"fanfare\");\n"
           "    strings->fGetText(\"window_title\");\n"
           "    strings->fGetWideText(\"label_missing\");\n"
           "}\n");
    GG_DATA_CHECK check(RESOURCES);
    // fRun goes first, and the notes it gives are counted so that only the notes fCheckCodeNames
    // adds are compared.
    check.fRun();
    const size_t before = check.fGetNotes().size();
    // The scan takes the source root as a plain string, separate from the data root.
    check.fCheckCodeNames(sources.string());
    std::string notes;
    // Only the notes from the scan are collected.
    for (size_t i = before; i < check.fGetNotes().size(); ++i)
        notes += check.fGetNotes()[i] + "\n";
    // One note per lacking name, in the order of the source lines: window, then sound, then text
    // key.
    const std::string lacks = "game/shell/gScreen.cpp names the window \"Shop_Window\", which the data lacks\n"
                              "game/shell/gScreen.cpp names the sound \"fanfare\", which the data lacks\n"
                              "game/shell/gScreen.cpp names the text key \"label_missing\", which the data lacks\n";
    // Only the start of the notes is compared, because notes about unplayed bank sounds follow
    // these three.
    EXPECT_EQ(lacks, notes.substr(0, lacks.size()));
    // The bank's sounds that these sources and the data never play are told; those played not.
    EXPECT_NE(std::string::npos, notes.find("sound.xml: the sound \"levelwin\" is played by no code and no file")) << notes;
    // A sound passed to fPlaySound or sitting in a plain string literal counts as played, so none
    // of these three may be reported as unplayed.
    for (const char* played : {"\"click\"", "\"fulltileclick\"", "\"errorclick\""})
        EXPECT_EQ(std::string::npos, notes.find(std::string("sound ") + played)) << played << "\n" << notes;
}
