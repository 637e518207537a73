/*
 * Checks a game's data folder the way the game itself reads it and collects problems (the game
 * would fail or misbehave) and notes (likely mistakes). fRun points the file system's data root
 * and the global repository at the folder, runs fCheckAll, then puts both back. fCheckAll reads
 * configuration, strings, the sound bank and the fonts first, because every later scan consults
 * the strings, soundNames and fontNames they fill. It then walks the fixed-name files, the
 * edition's files, the scenes, the level screen's files and the levels through fXml and fScan;
 * fScan sends every value that looks like a file name to fCheckReference, which dispatches to the
 * picture, sound or XML check. The checked map, keyed by repository entry, marks each file seen
 * (true when it read) so that it is checked once and fNoteUnnamedFiles can name the XML files
 * nothing reached. fCheckCodeNames compares names in the game's sources with the sound names,
 * strings and windows a run has gathered.
 */
#include "tools/levelcheck/GG_DATA_CHECK.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <vorbis/vorbisfile.h>

#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/files/ZC_LOCALIZATION.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/gui/ZC_GUI_LOADER.h"
#include "engine/gui/ZC_GUI_OBJECT.h"
#include "engine/platform/ZC_PLATFORM_IMAGE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/sound/ZC_SOUND.h"
#include "engine/sound/ZS_OGG_MEMORY.h"
#include "engine/text/ZC_FONT.h"
#include "framework/G_DATA_NUMBERS.h"
#include "game/puzzle/GG_PACK.h"
#include "game/puzzle/GG_PROCESS.h"
#include "game/puzzle/GG_TUTORIAL_STEP.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/G_LOADER_SCREEN.h"
#include "game/shell/gWindowFactory.h"
#include "tools/levelcheck/GG_LEVEL_DATA_CHECK.h"

using namespace ZOR;

namespace game
{
namespace
{
// Repository names here are a group, one blank, then the file name, as in OTHER + " editions.xml";
// fCheckReference refuses names with more than one blank.
const std::string OTHER = "data/share/main/other";
// The group holding the level screen's "GameProcess ..." files, whose own names already hold a
// blank.
const std::string PROCESS_GROUP = "data/share/main";
// The largest picture side the renderer takes.
const int MAX_PICTURE_SIDE = 4096;
// The level screen's files by their fixed names; the control files come with its controls.
const char* const PROCESS_FILES[] = {"settings", "effects", "ambient", "numbers"};
// The player's item names: what the store can sell.
const char* const ITEM_NAMES[] = {"start_hint", "refill_hint", "health", "refill_health", "errors", "second_chance"};

// The elements the GUI loader builds widgets from (its table in ZC_GUI_LOADER.cpp).
const char* const WIDGET_ELEMENTS[] = {"LABEL",        "WLABEL",        "IMAGE",    "BUTTON5",  "BUTTON2",     "PANEL",
                                       "PANEL9",       "CHECKBOX",      "CHECKBOX_IOS", "LINEBOX", "LISTBOX",
                                       "PROGRESS_BAR", "ANIMATION_BAR", "SLIDER12", "SLIDER13", "SIMPLESLIDER"};

// The sort of file a value names, by extension; it decides which check fCheckReference runs.
enum KIND
{
    KIND_OTHER,
    KIND_PICTURE,
    KIND_XML,
    KIND_SOUND
};

// Why a picture did not decode: a size the game refuses from the header, or bytes that are no
// picture at all.
std::string fWhyNoPicture(bool sized, int width, int height)
{
    // Only when the header gave a size does the message name it; a size the game accepts but that
    // still failed to decode falls through to "no picture".
    if (sized && !ZOR::fIsImageSizeAllowed(width, height, MAX_PICTURE_SIDE))
        return std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than the game reads (at most " + std::to_string(ZOR::IMAGE_MAX_PIXELS) +
               " in all): it shows none";
    return "no picture the game can read";
}

// The cast to unsigned char keeps std::tolower defined for bytes above 127, which a plain char may
// hold as negative.
std::string fLower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The size test comes first so the compare offset cannot wrap below zero; "a.png" ends with
// ".png", "png" does not.
bool fEndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What a value names, by its extension; values without one are no file names.
KIND fKindOf(const std::string& value)
{
    // Case is ignored, so "Logo.PNG" is a picture; ".fnt" and ".zip" are not listed and fall to
    // KIND_OTHER.
    const std::string name = fLower(value);
    for (const char* tail : {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif"})
        if (fEndsWith(name, tail))
            return KIND_PICTURE;
    if (fEndsWith(name, ".xml"))
        return KIND_XML;
    if (fEndsWith(name, ".ogg") || fEndsWith(name, ".wav"))
        return KIND_SOUND;
    return KIND_OTHER;
}

// A value counts as a file reference by its extension alone, and never when it holds a line break,
// so multi-line text is never taken for a name; ".fnt" and ".zip" are references whose existence
// only is checked.
bool fNamesFile(const std::string& value)
{
    if (value.empty() || value.find('\n') != std::string::npos)
        return false;
    const std::string name = fLower(value);
    for (const char* tail : {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif", ".xml", ".ogg", ".wav", ".fnt", ".zip"})
        if (fEndsWith(name, tail))
            return true;
    return false;
}

// All-blank text gives ""; for "  ab \n" first is 2 and last is 3, so the result is "ab".
std::string fTrim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// "<BUTTON5 ID=3>" for the messages.
std::string fDescribe(pugi::xml_node element)
{
    // Only the first of ID, id, _name, name the element has is shown, so an element with both ID
    // and _name shows its ID.
    std::string text = std::string("<") + element.name();
    for (const char* id : {"ID", "id", "_name", "name"})
        if (pugi::xml_attribute a = element.attribute(id))
        {
            text += std::string(" ") + id + "=\"" + a.value() + "\"";
            break;
        }
    return text + ">";
}

// Font names stand in attributes called "font", "fntName" or "font_<what>"; "FONT" itself
// names a descriptor file, and colours (the clue strip's "font_cross" too), textures, scales
// and sizes ("font_small_below") are no names.
bool fIsFontNameAttribute(const std::string& attribute)
{
    // "font_title" is a name; "font_color" and "font_small_below" are not, since any listed word
    // anywhere after the prefix rules it out, and so does "font_hotkey". "FONT" lowers to "font"
    // and passes here, but fScanValue sends a value ending in a file extension to fCheckReference
    // before it asks this.
    const std::string name = fLower(attribute);
    if (name == "font" || name == "fntname")
        return true;
    if (name.compare(0, 5, "font_") != 0)
        return false;
    for (const char* other : {"color", "colour", "cross", "texture", "scale", "size", "below", "shift", "space", "hot"})
        if (name.find(other) != std::string::npos)
            return false;
    return true;
}

// At least four hex digits: 0x41 gives "U+0041"; 16 bytes leave room for any 32-bit value.
std::string fCodePoint(wchar_t c)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

// Parses the bytes a second time only to get pugixml's description and byte offset for the
// message; the document is thrown away.
std::string fParseError(const void* bytes, size_t size)
{
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(bytes, size, pugi::parse_default, pugi::encoding_auto);
    return std::string(result.description()) + " at byte " + std::to_string(result.offset);
}

// The empty rule list for files in which no attribute holds a text key.
const std::vector<GG_DATA_CHECK::KEY_RULE> NO_KEYS;
}

// Falls back to the given text when no absolute path can be made; after normalising, trailing
// slashes are dropped but a lone "/" is kept, so later root + "/" + file forms one separator.
GG_DATA_CHECK::GG_DATA_CHECK(std::string resourceRoot)
{
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(resourceRoot, failure);
    root = (failure ? std::filesystem::path(resourceRoot) : absolute).lexically_normal().string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
}

GG_DATA_CHECK::~GG_DATA_CHECK() = default;

// False while no strings are loaded; otherwise a key counts as present when the table answers
// anything but "etwas", the text the game shows for a missing key.
bool GG_DATA_CHECK::fHasText(const std::string& key) const
{
    return strings && std::strcmp(strings->fGetText(key.c_str()), "etwas") != 0;
}

bool GG_DATA_CHECK::fRun()
{
    // Every per-run member is reset, so a second fRun on the same object starts afresh.
    problems.clear();
    told.clear();
    notes.clear();
    groups.clear();
    checked.clear();
    pictureSizes.clear();
    refused.clear();
    keysUsed.clear();
    soundNames.clear();
    playedSounds.clear();
    fontNames.clear();
    fonts.clear();
    windowNames.clear();
    strings.reset();
    language.clear();
    packCount = levelCount = 0;

    // Anything other than the path kind this code treats as a folder ends the run at once with a
    // single problem.
    if (ZOR::fGetPathKind(root.c_str()) != 2)
    {
        fProblem(root + ": no such folder");
        return false;
    }
    // The old data root is kept as a string and restored after the run.
    ZC_FILE_SYSTEM* files = fGetFileSystem();
    const std::string dataRoot = files->fGetDataRoot();
    files->fSetDataRoot((root + "/").c_str());
    // A repository of the run's own is installed both as the global and as the member, since the
    // engine's loaders read through the global; it lives only as long as this call.
    ZC_REPOSITORY own;
    ZC_REPOSITORY* const previous = zcREPOSITORY;
    zcREPOSITORY = repository = &own;
    // Must run while own is installed: every check reads through repository.
    fCheckAll();
    // The fonts hold no texture of the repository's; the strings are copies.
    zcREPOSITORY = previous;
    // own is destroyed when fRun returns, so the member is cleared rather than left dangling.
    repository = nullptr;
    files->fSetDataRoot(dataRoot.c_str());
    // Success means no problems; notes never fail a run.
    return problems.empty();
}

// Scans the game and framework sources, sorted by path, and notes each window, sound and text key
// a call names that the data lacks. The sound pattern takes fPlaySound("click") and
// fPlaySound("sounds", "click") alike, but only when the call closes right after the literal, so
// fPlaySound("click", 0.5) is not matched.
void GG_DATA_CHECK::fCheckCodeNames(const std::string& sourceRoot)
{
    // The call, then its literal; the sound bank's two-name form names the group first.
    const std::regex windows(
        "f(?:ShowWindow|HideWindow|FindWindow|FindOpenWindow|IsWindowOpen|AcquireWindowResources|"
        "ReleaseWindowResources|SendMessage)\\(\\s*\"([^\"]+)\"");
    const std::regex sounds("f(?:PlaySound|PlayPuzzleSound|PlaySoundForPuzzle|Play)\\(\\s*(?:\"sounds\"\\s*,\\s*)?\"([^\"]+)\"\\s*\\)");
    // A sound chosen before it is played: "sound = ..." or the name alone in a list.
    const std::regex soundLiterals("\"([a-z_0-9]+)\"");
    // fGetText("title") or fGetWideText( "title" yields "title".
    const std::regex keys("f(?:GetText|GetWideText)\\(\\s*\"([^\"]+)\"");
    std::error_code failure;
    // One error code serves both folders and every file's relative path.
    std::vector<std::filesystem::path> sources;
    for (const char* folder : {"game", "framework"})
        for (auto it = std::filesystem::recursive_directory_iterator(sourceRoot + "/" + folder, failure);
             !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure))
            if (it->path().extension() == ".cpp" || it->path().extension() == ".h")
                sources.push_back(it->path());
    // Sorted so that notes come in the same order on every run.
    std::sort(sources.begin(), sources.end());
    // This local set shadows the member: each missing name is noted once, at the first file that
    // names it, keyed by kind and name such as "window" + "Shop".
    std::set<std::string> told;
    for (const std::filesystem::path& source : sources)
    {
        std::ifstream file(source);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string code = text.str();
        // The path shown in a note is relative to sourceRoot.
        const std::string where = std::filesystem::relative(source, sourceRoot, failure).generic_string();
        // Runs one pattern over the whole file and notes each first capture the data lacks; has
        // answers whether the data holds the name.
        auto each = [&](const std::regex& pattern, const char* what, auto has) {
            for (std::sregex_iterator m(code.begin(), code.end(), pattern), end; m != end; ++m)
            {
                // Group 1 of each pattern is the quoted name.
                const std::string name = (*m)[1];
                if (!has(name) && told.insert(std::string(what) + name).second)
                    fNote(where + " names the " + what + " \"" + name + "\", which the data lacks");
            }
        };
        each(windows, "window", [&](const std::string& n) { return fHasWindow(n); });
        each(sounds, "sound", [&](const std::string& n) { return fHasSound(n); });
        each(keys, "text key", [&](const std::string& n) { return fHasText(n); });
        // Any lowercase literal equal to a bank sound counts as played, which covers names stored
        // in variables or lists before a call; it only feeds playedSounds and never notes.
        for (std::sregex_iterator m(code.begin(), code.end(), soundLiterals), end; m != end; ++m)
            if (soundNames.count((*m)[1]))
                playedSounds.insert((*m)[1]);
    }
    // The other way round: a sound of the bank that neither the code nor a file plays.
    for (const std::string& name : soundNames)
        if (!playedSounds.count(name))
            fNote("sound.xml: the sound \"" + name + "\" is played by no code and no file");
}

// The order matters: configuration mounts the language folder that strings.xml is found in, and
// strings, sound names and font names must exist before any fScan.
void GG_DATA_CHECK::fCheckAll()
{
    // What the game mounts itself before it reads anything.
    if (repository->fRegister("", "") != 1)
        fProblem("the data root holds no files of its own: game.xml belongs there");
    // The empty group lists the root folder's own files for the size and element limits.
    fCheckLimits("");
    // The groups the game always mounts; a missing one is a problem.
    for (const char* group : {"data", "data/share/main/other", "data/share/image/gui"})
        fMount(group, true);

    fReadConfiguration();
    fReadStrings();
    fReadSoundBank();
    fReadFonts();

    // The files the game reads by their fixed names.
    if (pugi::xml_document* data = fXml("data data.xml", "the game"))
    {
        // A missing <ear> gives a null node, whose children are null too, so both sprites are
        // reported.
        const pugi::xml_node ear = data->document_element().child("ear");
        for (const char* sprite : {"ear_tile", "ear_line"})
            if (!ear.child(sprite).child("FILE"))
                fProblem(std::string("data data.xml: <ear> has no <") + sprite + "> sprite with a FILE");
        // Then the whole document goes through the reference scan like every other file.
        fScan(data->document_element(), "data data.xml", NO_KEYS);
    }
    if (pugi::xml_document* loading = fXml(OTHER + " screen_loading.xml", "the loading screen"))
    {
        // Splash pictures are plain files below the data root, not resource names.
        pugi::xml_node splashes = loading->document_element().child("splashes");
        // Counts every child of <splashes>; a missing element gives an empty range and 0.
        const size_t count = size_t(std::distance(splashes.children().begin(), splashes.children().end()));
        // Too many splashes is a problem, but every splash is still checked below.
        if (count > G_LOADER_SCREEN::MAX_SPLASHES)
            fProblem(OTHER + " screen_loading.xml: " + std::to_string(count) + " splashes, of which the game shows " +
                     std::to_string(G_LOADER_SCREEN::MAX_SPLASHES));
        for (pugi::xml_node splash : splashes.children())
        {
            const std::string file = fTrim(splash.child_value("FILE"));
            // An empty name, a path leading out of the data root or anything but a plain file is
            // refused, in that order, so no path outside the root is ever opened.
            if (file.empty() || !ZOR::fIsPathInside(file) || ZOR::fGetPathKind((root + "/" + file).c_str()) != 1)
                fProblem(OTHER + " screen_loading.xml: the splash picture \"" + file + "\" is no file below the data root");
            else
            {
                int width = 0, height = 0;
                const std::string path = root + "/" + file;
                // Decoded from disk, not through the repository, as the game reads splashes; on
                // failure the header is read to say why.
                unsigned char* pixels = fDecodeImageFile(path.c_str(), MAX_PICTURE_SIDE, &width, &height);
                if (!pixels)
                {
                    const bool sized = ZOR::fReadImageFileSize(path.c_str(), &width, &height);
                    fProblem(OTHER + " screen_loading.xml: the splash picture \"" + file + "\": " +
                             fWhyNoPicture(sized, width, height));
                }
                fFreeImage(pixels);
            }
        }
        // The splashes are taken out before the scan so that their FILE values, paths below the
        // root, are not looked up as resource names.
        loading->document_element().remove_child(splashes);
        fScan(loading->document_element(), OTHER + " screen_loading.xml", NO_KEYS);
    }
    if (pugi::xml_document* cursor = fXml(OTHER + " gCursor.xml", "the game"))
        fScan(cursor->document_element(), OTHER + " gCursor.xml", NO_KEYS);

    // The edition fReadConfiguration chose; its file fields stay empty when none was chosen, which
    // skips the blocks below.
    const GG_EDITION& edition = fGetEdition();
    if (!edition.store.empty())
        if (pugi::xml_document* store = fXml(edition.store, "the edition's \"store\""))
        {
            // Each item with a name must sell one of ITEM_NAMES.
            for (pugi::xpath_node found : store->select_nodes("//item[@name]"))
            {
                const pugi::xml_node item = found.node();
                const std::string name = item.attribute("name").value();
                if (std::none_of(std::begin(ITEM_NAMES), std::end(ITEM_NAMES), [&](const char* n) { return name == n; }))
                    fProblem(edition.store + ": " + fDescribe(item) + " sells \"" + name + "\", which is no item a player holds");
            }
            // The annotation attribute of an item element is a text key.
            fScan(store->document_element(), edition.store, {{"item", "annotation"}});
        }
    if (!edition.trophies.empty())
        if (pugi::xml_document* trophies = fXml(edition.trophies, "the edition's \"trophies\""))
            fScan(trophies->document_element(), edition.trophies, {{"trophy", "name"}, {"trophy", "desc"}});
    if (!edition.tutorial.empty())
        if (pugi::xml_document* tutorial = fXml(edition.tutorial, "the edition's \"tutorial\""))
        {
            // Without a root <tutorial> the node is null and fCheckTutorialSteps finds no level in
            // it.
            const pugi::xml_node element = tutorial->child("tutorial");
            if (!element)
                fProblem(edition.tutorial + ": no <tutorial> element");
            // Every step's GUI goes through the engine's widget loader.
            for (pugi::xpath_node step : tutorial->select_nodes("//step/GUI"))
                fCheckWidgets(step.node(), edition.tutorial + ": a tutorial step's GUI");
            fCheckTutorialSteps(element, edition.tutorial);
            fScan(tutorial->document_element(), edition.tutorial, NO_KEYS);
        }
    // These are optional: checked only when the edition names them.
    for (const std::string* optional : {&edition.inapp, &edition.ad, &edition.leaderboard})
        if (!optional->empty())
            fCheckReference(*optional, "editions.xml");
    if (pugi::xml_document* packs = fXml(OTHER + " packs_description.xml", "the game"))
        fScan(packs->document_element(), OTHER + " packs_description.xml", {{"*", "key"}});
    if (!edition.scenes.empty())
        fCheckScenes(edition.scenes);
    // fNoteUnnamedFiles comes last, since it needs every file the other checks marked in checked.
    fCheckGameProcessFiles();
    fCheckLevels();
    fNoteUnnamedFiles();
}

// Reports what the game drops or cannot finish: bad level ids, unreadable cells, and steps that
// block the control they wait for.
void GG_DATA_CHECK::fCheckTutorialSteps(pugi::xml_node tutorial, const std::string& file)
{
    // Levels and steps as the tutorial reads them: from the first of the name, then every later
    // sibling element whatever its name. A level without an id is left out by the game.
    for (pugi::xml_node level = tutorial.child("level"); level; level = level.next_sibling())
    {
        // Non-element siblings and levels without an id are skipped, as the game skips them.
        if (level.type() != pugi::node_element || !level.attribute("id"))
            continue;
        int32_t id = 0;
        // A bad id is reported, but its steps are still checked.
        if (!ZOR_GF::fReadWhole(level.attribute("id"), 0, MAX_ID, &id))
            fProblem(file + ": the level id \"" + level.attribute("id").value() +
                     "\" is no whole number from 0 to " + std::to_string(MAX_ID) + ": the game leaves its steps out");
        // Counts element steps from 1, the number shown in messages.
        int number = 0;
        for (pugi::xml_node step = level.child("step"); step; step = step.next_sibling())
        {
            if (step.type() != pugi::node_element)
                continue;
            ++number;
            // Cells as the game reads them.
            ZOR::ZS_POINT cell;
            // Every element child of <cells> must read as a cell; each one that does not is
            // reported.
            for (pugi::xml_node listed : step.child("cells").children())
                if (listed.type() == pugi::node_element && !fReadTutorialCell(listed.child_value(), &cell))
                    fProblem(file + ": level " + level.attribute("id").value() + ", step " + std::to_string(number) +
                             ": the cell \"" + listed.child_value() +
                             "\" is no row and column within the int range: the game leaves it out of the step");
            // The step's type gives the control it awaits; flag is the attribute that would block
            // that control, or null when none does.
            const int awaited = fGetTutorialAwaitedControl(fParseTutorialStepKind(step.attribute("type").value()));
            const char* flag = fGetTutorialBlockName(awaited);
            // as_bool(true) makes a missing attribute count as blocking, so a step passes only
            // when the flag is set to a false value.
            if (flag && step.attribute(flag).as_bool(true))
                fProblem(file + ": level " + level.attribute("id").value() + ", step " + std::to_string(number) +
                         " (type \"" + step.attribute("type").value() + "\") blocks the control it waits for (\"" +
                         flag + "\" is not \"false\"): the step could not be done; the game frees the control and "
                         "logs a warning each time the step begins");
        }
    }
}

// Mounts a group and records it in groups, which fNoteUnnamedFiles walks; a failed mount is a
// problem only when required.
bool GG_DATA_CHECK::fMount(const std::string& group, bool required)
{
    if (repository->fRegister(group.c_str(), "") == -1)
    {
        if (required)
            fProblem("\"" + group + "\" is missing or empty: the game mounts it at start");
        return false;
    }
    groups.push_back(group);
    fCheckLimits(group);
    return true;
}

// Loads every file of a group through the file system, as the game would, to find those it refuses
// for size, for not being a regular file, or for holding more than XML_MAX_ELEMENTS elements.
void GG_DATA_CHECK::fCheckLimits(const std::string& group)
{
    std::vector<std::string> names;
    // The root's own files are listed from disk; a mounted group's come from its entries.
    if (group.empty())
        fListFolder(root.c_str(), names, false, "*");
    else if (const ZS_RESOURCE_GROUP* mounted = repository->fFindGroup(group))
        for (const auto& entry : mounted->entries)
            names.push_back(entry.first);
    for (const std::string& name : names)
    {
        ZS_RESOURCE file(name);
        file.group = group;
        std::string problem;
        const int read = fGetFileSystem()->fLoadResource(&file, &problem);
        // "group name", or the bare name for the root; fRefused builds the same key.
        const std::string shown = group.empty() ? name : group + " " + name;
        if (read == FILE_REFUSED_TOO_LARGE || read == FILE_REFUSED_NOT_REGULAR)
        {
            // Recorded so that fXml, fCheckPicture and fCheckSound stay silent about a file
            // already reported here.
            refused.insert(shown);
            fProblem(shown + ": " + problem + ": the game reads none of it");
        }
        // Other failures are left to the checks that read the file.
        if (read != 1)
            continue;
        // Elements are counted only in XML files; others count 0 and never pass the limit.
        const size_t elements = fGetFileKind(name) == FILE_KIND_XML ? fCountXmlElements(file.data, file.size) : 0;
        if (elements > XML_MAX_ELEMENTS)
        {
            refused.insert(shown);
            fProblem(shown + ": " + std::to_string(elements) + " elements, more than the " +
                     std::to_string(XML_MAX_ELEMENTS) + " a document may hold: the game reads none of it");
        }
        // Each file's bytes are let go before the next is loaded.
        fGetFileSystem()->fUnloadBytes(&file);
    }
}

// Null is never refused.
bool GG_DATA_CHECK::fRefused(const ZS_RESOURCE* entry) const
{
    return entry && refused.count(entry->group.empty() ? entry->fileName : entry->group + " " + entry->fileName);
}

// Reads game.xml, chooses the edition, mounts the resource list's locations and the language
// folder.
void GG_DATA_CHECK::fReadConfiguration()
{
    pugi::xml_document* game = fXml("game.xml", "the game");
    if (game)
    {
        const pugi::xml_node config = game->document_element();
        // All four values are required.
        for (const char* name : {"company", "product", "edition", "lang"})
        {
            const pugi::xml_attribute value = config.child(name).attribute("value");
            if (!value)
                fProblem(std::string("game.xml: no <") + name + " value=...>: the game does not start without it");
            // Company, product and language name folders, as the game checks them.
            else if (std::strcmp(name, "edition") != 0 && !ZOR::fIsPlainName(value.value()))
                fProblem(std::string("game.xml: the \"") + name + "\" value \"" + value.value() +
                         "\" is no plain folder name: the game does not start with it");
        }
        // language stays empty when game.xml is missing, which later gives the "data/" problem.
        language = config.child("lang").attribute("value").value();
    }

    // With no game.xml the name is empty and no edition matches unless one has an empty type.
    const std::string editionName = game ? game->document_element().child("edition").attribute("value").value() : "";
    // Reset so that a run never keeps the previous run's edition.
    fGetEdition() = GG_EDITION{};
    if (pugi::xml_document* editions = fXml(OTHER + " editions.xml", "the game"))
    {
        pugi::xml_node chosen;
        // The first edition of the matching type wins.
        for (pugi::xml_node edition : editions->document_element().children())
            if (editionName == edition.attribute("type").value())
            {
                chosen = edition;
                break;
            }
        if (!chosen)
            fProblem(OTHER + " editions.xml: no edition of the type \"" + editionName + "\" that game.xml names");
        else if (!fGetEdition().fRead(chosen))
            fProblem(OTHER + " editions.xml: the edition \"" + editionName +
                     "\" lacks one of its required children: the game does not start");
        else
            for (const std::string* required : {&fGetEdition().scenes, &fGetEdition().store, &fGetEdition().tutorial,
                                                &fGetEdition().trophies, &fGetEdition().player})
                if (required->empty())
                    fProblem(OTHER + " editions.xml: the edition \"" + editionName + "\" names no file where the game needs one");
    }
    // Only that the player file reads; nothing here looks inside it.
    if (!fGetEdition().player.empty() && fXml(fGetEdition().player, "the edition's \"player\""))
    {
        // Its contents are the level check's.
    }

    // Locations without a value are skipped; the others must stay inside the data folder and
    // mount, though a failed mount is not a startup problem.
    if (pugi::xml_document* list = fXml(OTHER + " resource_list.xml", "the game"))
        for (pugi::xml_node location : list->document_element().children())
        {
            const pugi::xml_attribute value = location.attribute("value");
            if (!value)
                continue;
            if (!ZOR::fIsPathInside(value.value()))
                fProblem(OTHER + " resource_list.xml: the location \"" + value.value() +
                         "\" leads out of the data folder: the game does not mount it");
            else if (!fMount(value.value(), false))
                fProblem(OTHER + " resource_list.xml: the location \"" + value.value() + "\" is missing or empty");
        }
    const std::string folder = "data/" + language;
    // An empty language or a path that does not exist is a problem; otherwise the folder is
    // mounted as required.
    if (language.empty() || ZOR::fGetPathKind((root + "/" + folder).c_str()) == 0)
        fProblem("the language folder \"" + folder + "\" is missing: the game does not start");
    else
        fMount(folder, true);
}

// Loads strings.xml into the table that fHasText and fUseKey use, then checks its rows for
// repeated keys and placeholder texts.
void GG_DATA_CHECK::fReadStrings()
{
    pugi::xml_document* document = fXml("strings.xml", "the game");
    if (!document)
        return;
    const ZS_RESOURCE* entry = repository->fFind("strings.xml");
    const ZS_RESOURCE_GROUP* own = repository->fFindGroup("data/" + language);
    // Reports when the repository finds a strings.xml of another group before the language
    // folder's own.
    if (entry && own && own->fFind("strings.xml") != entry)
        fProblem("strings.xml is found outside the language folder \"data/" + language +
                 "\" first: the game would read that one");
    strings.reset(new ZC_LOCALIZATION);
    strings->fLoad(document, 0, 0);

    // The table answers the first row of a key: a repeated key hides its later text.
    std::set<std::string> seen;
    // Matched by local name so that the rows are found whatever namespace prefix the workbook
    // uses.
    for (pugi::xpath_node row : document->select_nodes("//*[local-name()='Row']"))
    {
        // The first cell holds the key and the next cell its text, each through the cell's first
        // child.
        const pugi::xml_node first = row.node().first_child();
        const std::string key = first.first_child().child_value();
        const std::string text = first.next_sibling().first_child().child_value();
        // Two rows with the key "ok" report the second, since the table only ever answers the
        // first.
        if (!seen.insert(key).second)
            fProblem("strings.xml: the key \"" + key + "\" is there twice; the game shows the first text only");
        if (text == "etwas")
            fProblem("strings.xml: the key \"" + key + "\" has the text \"etwas\"");
    }
}

// Checks the sound bank's groups and names, fills soundNames from the "sounds" group, and checks
// streamed sounds whole.
void GG_DATA_CHECK::fReadSoundBank()
{
    const std::string name = OTHER + " sound.xml";
    pugi::xml_document* document = fXml(name, "the game");
    if (!document)
        return;
    const pugi::xml_node bank = document->child("sound");
    // A missing <sound> element leaves bank null: both groups are then reported and the loops find
    // nothing.
    if (!bank)
        fProblem(name + ": no <sound> element");
    for (const char* group : {"music", "sounds"})
        if (!bank.find_child_by_attribute("name", group))
            fProblem(name + ": no group \"" + group + "\", which the game loads");
    for (pugi::xml_node group : bank.children())
    {
        std::set<std::string> names;
        for (pugi::xml_node sound : group.children())
        {
            const std::string sound_name = sound.attribute("name").value();
            if (sound_name.empty())
                fProblem(name + ": " + fDescribe(sound) + " in the group \"" + group.attribute("name").value() + "\" has no name");
            else if (!names.insert(sound_name).second)
                fProblem(name + ": the sound \"" + sound_name + "\" is in the group \"" + group.attribute("name").value() + "\" twice");
            // Only names of the "sounds" group feed soundNames, against which sound attributes and
            // code are checked.
            if (std::string(group.attribute("name").value()) == "sounds")
                soundNames.insert(sound_name);
            const std::string path = sound.attribute("path").value();
            if (path.empty())
                fProblem(name + ": the sound \"" + sound_name + "\" names no file");
            else if (sound.attribute("streamed").as_bool())
                fCheckWholeSound(path, name + ": the sound \"" + sound_name + "\"");
        }
    }
    fScan(bank, name, NO_KEYS);
}

// Each font needs a name, texture and xml; those are loaded through fGetFont and their names kept
// for the font attribute checks.
void GG_DATA_CHECK::fReadFonts()
{
    const std::string name = "data/share/font fonts.xml";
    pugi::xml_document* document = fXml(name, "the game");
    if (!document)
        return;
    for (pugi::xml_node font : document->document_element().children())
    {
        const std::string fontName = font.attribute("name").value();
        const std::string where = name + ": the font \"" + fontName + "\"";
        if (fontName.empty() || !font.attribute("texture") || !font.attribute("xml"))
        {
            fProblem(name + ": " + fDescribe(font) + " lacks its name, texture or xml: the game leaves it out");
            continue;
        }
        // A repeated name is reported, but its descriptor and texture are still loaded.
        if (!fontNames.insert(fontName).second)
            fProblem(where + " is listed twice; the game keeps the first");
        fGetFont(font.attribute("xml").value(), font.attribute("texture").value(), where);
    }
}

// Loads a bitmap font once per descriptor and texture pair and checks its glyphs lie inside the
// texture.
ZC_FONT* GG_DATA_CHECK::fGetFont(const std::string& descriptor, const std::string& texture, const std::string& where)
{
    const std::string key = descriptor + "\n" + texture;
    const auto known = fonts.find(key);
    if (known != fonts.end())
        return known->second.get();
    // The slot is made before the work, so a failed load stays cached as null and later uses
    // return null without reporting again.
    std::unique_ptr<ZC_FONT>& font = fonts[key];

    // Checking the texture fills pictureSizes when it decodes; a missing or undecodable texture
    // leaves no size and the font is not loaded.
    fCheckReference(texture, where);
    const ZS_RESOURCE* picture = repository->fFind(texture.c_str());
    const auto size = pictureSizes.find(picture);
    pugi::xml_document* document = fXml(descriptor, where);
    if (!document || size == pictureSizes.end())
        return nullptr;
    // The descriptor is marked as read.
    checked[repository->fFind(descriptor.c_str())] = true;
    // A texture holding only the picture's size, enough for the font to work out its glyphs'
    // coordinates without uploading anything.
    ZS_TEXTURE stand_in;
    stand_in.size = ZS_POINT(size->second.first, size->second.second);
    std::unique_ptr<ZC_FONT> made(new ZC_FONT);
    if (made->fLoad(document->child("font"), &stand_in) != 1)
    {
        fProblem(descriptor + ": no glyph can be read from it (" + where + ")");
        return nullptr;
    }
    for (const ZS_GLYPH& glyph : made->fGetGlyphs())
        if (glyph.u1 > 1.0f || glyph.v1 > 1.0f || glyph.u0 < 0.0f || glyph.v0 < 0.0f)
        {
            fProblem(descriptor + ": the glyph of " + fCodePoint(wchar_t(glyph.code)) + " lies outside its texture \"" +
                     texture + "\"");
            break;
        }
    font = std::move(made);
    return font.get();
}

// Each entry with a file attribute names a window file; entries without one are skipped.
void GG_DATA_CHECK::fCheckScenes(const std::string& name)
{
    pugi::xml_document* scenes = fXml(name, "the edition's \"scenes\"");
    if (!scenes)
        return;
    for (pugi::xml_node entry : scenes->document_element().children())
    {
        const pugi::xml_attribute file = entry.attribute("file");
        if (!file)
            continue;
        pugi::xml_document* window = fXml(file.value(), name);
        if (window)
            fCheckWindow(file.value(), window->document_element());
    }
    // Checked after all windows, since windowNames is filled by fCheckWindow.
    if (!windowNames.count("Fade_Transition"))
        fProblem(name + ": no window \"Fade_Transition\": the loading screen and every scene change need it");
}

// A window needs a name and a type the game can build; names must be unique across every scene
// file.
void GG_DATA_CHECK::fCheckWindow(const std::string& name, pugi::xml_node window)
{
    const std::string windowName = window.attribute("_name").value();
    const std::string type = window.attribute("_type").value();
    if (windowName.empty() || type.empty())
        fProblem(name + ": the window lacks its \"_name\" or \"_type\": the game makes no window of it");
    else if (!fIsWindowTypeBuilt(type))
        fProblem(name + ": the window \"" + windowName + "\" has the type \"" + type +
                 "\", which the game cannot make: it would be left out");
    // Window names are kept across all scene files, so a repeat in another file is reported too.
    if (!windowName.empty() && !windowNames.insert(windowName).second)
        fProblem(name + ": a second window named \"" + windowName + "\": the game only ever finds the first");
    // Then its widgets and the references in its whole tree.
    fCheckWidgets(window.child("GUI"), name);
    fScan(window, name, NO_KEYS);
}

// Builds each element through the engine's widget loader; only elements of WIDGET_ELEMENTS that
// build nothing are problems, others are notes.
void GG_DATA_CHECK::fCheckWidgets(pugi::xml_node holder, const std::string& where)
{
    for (pugi::xml_node element : holder.children())
    {
        if (element.type() != pugi::node_element)
            continue;
        // The engine's own loader: a widget it turns down is silently missing on screen. An
        // element it does not know may be one the window reads itself.
        std::unique_ptr<ZC_GUI_OBJECT> widget(fCreateWidgetFromXml(element));
        // Names are compared in any case, so "Label" counts as known.
        const bool known = std::any_of(std::begin(WIDGET_ELEMENTS), std::end(WIDGET_ELEMENTS),
                                       [&](const char* name) { return fSameTextAnyCase(name, element.name()); });
        if (!widget && known)
            fProblem(where + ": " + fDescribe(element) + " builds no widget: a required attribute is missing");
        else if (!widget)
            fNote(where + ": the GUI loader builds nothing from " + fDescribe(element));
        // Widgets nested in a CONTEXT child are checked the same way.
        if (pugi::xml_node context = element.child("CONTEXT"))
            fCheckWidgets(context, where);
    }
}

// Reads the level screen's fixed files as the game does, then scans every file of its group once.
void GG_DATA_CHECK::fCheckGameProcessFiles()
{
    for (const char* what : PROCESS_FILES)
    {
        const std::string name = "data/share/main/GameProcess " + std::string(what) + ".xml";
        // A file that reads is released at once; the loop below reads it again by its own path.
        if (pugi::xml_document* document = fGetGameProcessXml(name.c_str()))
            repository->fReleaseXml(document);
        else if (!repository->fFind(("GameProcess " + std::string(what) + ".xml").c_str()))
            fNote("\"GameProcess " + std::string(what) + ".xml\" is not in the data yet: the level screen needs it");
    }
    // Every file of the level screen's group, read by name or not. Their own names hold a
    // blank, so the game fetches them by their whole name or by their own name alone.
    const ZS_RESOURCE_GROUP* group = repository->fFindGroup(PROCESS_GROUP);
    if (!group)
        return;
    for (const auto& entry : group->entries)
    {
        // "GameProcess " is 12 characters; any other file of the group is checked as an ordinary
        // reference.
        if (entry.first.compare(0, 12, "GameProcess ") != 0)
        {
            fCheckReference(PROCESS_GROUP + " " + entry.first, "the level screen's group");
            continue;
        }
        // The "group/file" form the game also fetches these by.
        const std::string name = PROCESS_GROUP + "/" + entry.first;
        pugi::xml_document* document = fGetGameProcessXml(name.c_str());
        // When the file is missing, unreadable or the name leads to another entry, fXml reports an
        // unreadable file and the problem below names the shadowing.
        if (!document || repository->fFindByData(document) != entry.second)
        {
            // Told why by the repository's own reading of it.
            if (fXml(entry.first, "the level screen") && document)
                fProblem(name + ": another file of that name is found first");
            continue;
        }
        // Marked as read and scanned for the names it holds.
        checked[entry.second] = true;
        fScan(document->document_element(), name, NO_KEYS);
    }
}

// Runs the level check on the same root and takes over its problems and counts; then it checks
// pack paths are mounted and scans each level file once.
void GG_DATA_CHECK::fCheckLevels()
{
    GG_LEVEL_DATA_CHECK levels(root);
    levels.fRun();
    for (const std::string& problem : levels.fGetProblems())
        fProblem(problem);
    packCount = levels.fGetPackCount();
    levelCount = levels.fGetLevelCount();
    for (const std::string& path : levels.fGetPackPaths())
        if (!repository->fFindGroup(path))
            fProblem(OTHER + " packs_description.xml: the pack path \"" + path +
                     "\" is no mounted group (resource_list.xml): its levels cannot be found");
    // Level files already seen are skipped; the rest are only scanned for what they name.
    for (const std::string& level : levels.fGetLevelFiles())
    {
        const ZS_RESOURCE* entry = repository->fFind(level.c_str());
        if (!entry || checked.count(entry))
            continue;
        // Whether it reads is the level check's to say; here only what it names.
        checked[entry] = true;
        if (pugi::xml_document* document = repository->fGetXml(level.c_str()))
            fScan(document->document_element(), level, NO_KEYS);
    }
}

// Only XML files no check reached are noted; pictures and sounds nothing names pass quietly.
void GG_DATA_CHECK::fNoteUnnamedFiles()
{
    for (const std::string& name : groups)
    {
        const ZS_RESOURCE_GROUP* group = repository->fFindGroup(name);
        if (!group)
            continue;
        for (const auto& entry : group->entries)
            if (!checked.count(entry.second) && fKindOf(entry.first) == KIND_XML)
                fNote(name + " " + entry.first + ": no file of the data names it");
    }
}

// Gets a parsed document from the repository; a missing name is reported on every call, an
// unreadable file only the first time.
pugi::xml_document* GG_DATA_CHECK::fXml(const std::string& name, const std::string& who)
{
    ZS_RESOURCE* entry = repository->fFind(name.c_str());
    if (!entry)
    {
        fProblem(who + " names \"" + name + "\", which is not in the data");
        return nullptr;
    }
    // Read before fGetXml so that an unreadable file is reported only once.
    const bool first = !checked.count(entry);
    pugi::xml_document* document = repository->fGetXml(name.c_str());
    if (!document)
    {
        // A file fCheckLimits refused was already reported; it is only marked as failed.
        if (first && fRefused(entry))
            checked[entry] = false;
        else if (first)
        {
            checked[entry] = false;
            std::string reason = "unreadable";
            // When the raw bytes can be had, the message carries pugixml's reason and byte offset.
            if (void* bytes = repository->fGetBytes(name.c_str()))
            {
                reason = fParseError(bytes, entry->size);
                repository->fReleaseBytes(name.c_str());
            }
            fProblem(name + ": not XML: " + reason);
        }
        return nullptr;
    }
    // The repository keeps it until the run ends; every use is read from memory.
    checked.emplace(entry, true);
    return document;
}

// Checks that a named file exists and, once per file, that the game can read it.
void GG_DATA_CHECK::fCheckReference(const std::string& name, const std::string& where)
{
    // "data/share/main/other editions.xml" has one blank and is looked up; "a b c.png" has two and
    // is reported without a lookup.
    if (fCountSpaces(name) > 1)
    {
        fProblem(where + ": \"" + name + "\" has more than one blank: the repository finds nothing by such a name");
        return;
    }
    ZS_RESOURCE* entry = repository->fFind(name.c_str());
    if (!entry)
    {
        fProblem(where + ": \"" + name + "\" is not in the data");
        return;
    }
    // Each file is read and reported once, whoever names it again.
    if (checked.count(entry))
        return;
    switch (fKindOf(name))
    {
    case KIND_PICTURE:
        fCheckPicture(name, where);
        break;
    case KIND_SOUND:
        fCheckSound(name, where);
        break;
    case KIND_XML:
        if (pugi::xml_document* document = fXml(name, where))
        {
            // A bitmap font descriptor is read as a font where it is used; strings are text.
            const std::string root_name = document->document_element().name();
            // Font descriptors are checked as fonts where they are used, and the strings workbook
            // holds text, not references, so neither is scanned.
            if (root_name != "font" && root_name != "Workbook")
                fScan(document->document_element(), name, NO_KEYS);
        }
        break;
    default:
        // Other kinds are checked for existence only.
        checked[entry] = true;
        break;
    }
}

// Needs the entry to exist, which fCheckReference has ensured; decodes the picture and keeps its
// size for fGetFont.
void GG_DATA_CHECK::fCheckPicture(const std::string& name, const std::string& where)
{
    ZS_RESOURCE* entry = repository->fFind(name.c_str());
    void* bytes = repository->fGetBytes(name.c_str());
    int width = 0, height = 0;
    unsigned char* pixels = bytes ? fDecodeImageMemory(bytes, entry->size, MAX_PICTURE_SIDE, &width, &height) : nullptr;
    checked[entry] = pixels != nullptr;
    if (pixels)
        pictureSizes[entry] = {width, height};
    else if (!fRefused(entry))
    {
        // The header is read only for the message.
        const bool sized = bytes && ZOR::fReadImageSize(bytes, entry->size, &width, &height);
        fProblem(name + ": " + fWhyNoPicture(sized, width, height) + " (named by " + where + ")");
    }
    fFreeImage(pixels);
    if (bytes)
        repository->fReleaseBytes(name.c_str());
    // Bytes are released and the repository collected after each picture, so a run over many
    // pictures does not keep them all loaded.
    repository->fCollect();
}

// Needs the entry to exist; good only for an Ogg Vorbis stream of one or two channels with a
// positive length.
void GG_DATA_CHECK::fCheckSound(const std::string& name, const std::string& where)
{
    ZS_RESOURCE* entry = repository->fFind(name.c_str());
    void* bytes = repository->fGetBytes(name.c_str());
    bool good = false;
    bool chained = false;
    if (bytes)
    {
        ZS_OGG_MEMORY memory;
        memory.data = static_cast<const unsigned char*>(bytes);
        memory.size = entry->size;
        OggVorbis_File decoder;
        ov_callbacks callbacks = {fOggMemoryRead, fOggMemorySeek, fOggMemoryClose, fOggMemoryTell};
        // The game refuses a chain of more links than any sound has, before reading them all.
        chained = fCountOggStreams(memory.data, entry->size, SOUND_MAX_LINKS) > SOUND_MAX_LINKS;
        if (!chained && ov_open_callbacks(&memory, &decoder, nullptr, 0, callbacks) == 0)
        {
            const vorbis_info* info = ov_info(&decoder, -1);
            // ov_info may return null, hence the test before the channels.
            good = info && (info->channels == 1 || info->channels == 2) && ov_pcm_total(&decoder, -1) > 0;
            ov_clear(&decoder);
        }
        repository->fReleaseBytes(name.c_str());
        repository->fCollect();
    }
    // Marked as read only when good, so fNoteUnnamedFiles sees failures too.
    checked[entry] = good;
    if (chained)
        fProblem(name + ": it is chained of more than " + std::to_string(SOUND_MAX_LINKS) +
                 " streams, which the game refuses (named by " + where + ")");
    else if (!good && !fRefused(entry))
        fProblem(name + ": no Ogg Vorbis sound of one or two channels the game can play (named by " + where + ")");
}

// Missing files are skipped here; the reference check reports them.
void GG_DATA_CHECK::fCheckWholeSound(const std::string& name, const std::string& where)
{
    // Opened whole as the game opens it, so that its bounds are the game's own.
    ZS_RESOURCE* entry = repository->fFind(name.c_str());
    void* bytes = entry ? repository->fGetBytes(name.c_str()) : nullptr;
    if (!bytes)
        return;
    ZC_SOUND sound;
    // The refusal for a non-Vorbis stream is left to fCheckSound, which reports it when the scan
    // reaches the path.
    if (sound.fOpen(bytes, entry->size, 1, true) != 1 && sound.fGetRefusal() != "it is no Ogg Vorbis stream")
        fProblem(name + ": the game decodes it whole and refuses it: " + sound.fGetRefusal() + " (" + where + ")");
    repository->fReleaseBytes(name.c_str());
    repository->fCollect();
}

// Walks an element tree, passing every attribute and trimmed text child to fScanValue; WLABEL
// elements also get their text and font checked.
void GG_DATA_CHECK::fScan(pugi::xml_node element, const std::string& file, const std::vector<KEY_RULE>& keys)
{
    const std::string where = file + ": " + fDescribe(element);
    if (fSameTextAnyCase(element.name(), "WLABEL"))
        fCheckLabel(element, where);
    for (pugi::xml_attribute attribute : element.attributes())
        fScanValue(element, attribute.name(), attribute.value(), where, keys);
    for (pugi::xml_node child : element.children())
    {
        if (child.type() == pugi::node_element)
            fScan(child, file, keys);
        else if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata))
            fScanValue(element, nullptr, fTrim(child.value()), where, keys);
    }
}

// Order matters: a file name goes to fCheckReference and nothing else; then the key rules; then
// the effect-text case; then sound and font names.
void GG_DATA_CHECK::fScanValue(pugi::xml_node element, const char* attribute, const std::string& value,
                               const std::string& where, const std::vector<KEY_RULE>& keys)
{
    const std::string name = attribute ? attribute : "";
    if (fNamesFile(value))
    {
        fCheckReference(value, attribute ? where + " " + name : where);
        return;
    }
    for (const KEY_RULE& rule : keys)
        if (name == rule.attribute &&
            (std::strcmp(rule.element, "*") == 0 || std::strcmp(rule.element, element.name()) == 0))
        {
            // The first rule that fits decides; "*" matches any element.
            fUseKey(value, where + " " + name);
            return;
        }
    if (name == "value" && std::strcmp(element.name(), "text") == 0 &&
        std::strcmp(element.parent().name(), "font") == 0)
    {
        // A localised format of an effect's text (the bonus value).
        fUseKey(value, where + " value");
        return;
    }
    // Any sound attribute counts as played, even one the bank lacks, which is reported next.
    if (name == "sound" && !value.empty())
        playedSounds.insert(value);
    if (name == "sound" && !value.empty() && !soundNames.count(value))
        fProblem(where + ": the sound \"" + value + "\" is not in the group \"sounds\" of sound.xml");
    if (!name.empty() && fIsFontNameAttribute(name) && !value.empty() && !fontNames.count(value))
        fProblem(where + " " + name + ": the font \"" + value + "\" is not in fonts.xml");
}

// Every key used is recorded; an empty key is always a problem, a missing text only when strings
// are loaded.
void GG_DATA_CHECK::fUseKey(const std::string& key, const std::string& where)
{
    keysUsed.insert(key);
    if (key.empty())
        fProblem(where + ": no text key: the game shows \"etwas\"");
    else if (strings && !fHasText(key))
        fProblem(where + ": the text key \"" + key + "\" has no English text in strings.xml: the game shows \"etwas\"");
}

// Checks a wide label's key and that its font holds every glyph of that key's text.
void GG_DATA_CHECK::fCheckLabel(pugi::xml_node label, const std::string& where)
{
    // The factory replaces every wide label's text by the text of its key.
    const std::string key = label.attribute("TEXT").value();
    fUseKey(key, where + " TEXT");
    // The glyph check needs strings, a text for the key and both font attributes.
    if (!strings || !fHasText(key) || !label.attribute("FONT") || !label.attribute("FONT_TEXTURE"))
        return;
    ZC_FONT* font = fGetFont(label.attribute("FONT").value(), label.attribute("FONT_TEXTURE").value(), where);
    if (!font)
        return;
    // The UTF-8 text is widened first; control characters below 32 are skipped and only the first
    // missing glyph is reported.
    for (wchar_t c : pugi::as_wide(strings->fGetText(key.c_str())))
        if (c >= 32 && !font->fLookUpGlyph(int(c)))
        {
            fProblem(where + ": the text of \"" + key + "\" holds " + fCodePoint(c) + ", which the font \"" +
                     label.attribute("FONT").value() + "\" lacks: it shows as '?'");
            break;
        }
}
}
