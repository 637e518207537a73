/*
 * Holds the game's start-up configuration and the singletons that the rest of the game reaches
 * through the getters below. fReadGameConfig is the entry point. It resets the save version and
 * creates the singletons, then reads the product file, the edition from the editions list and the
 * margin sprites. Last it reads the user's settings file, fills the player shell and sets the
 * display mode. Missing files and values record a reason through fSetStartFailure, and only the
 * first reason is kept. All read state lives in one function-local ZS_CONFIG, which
 * fMountResourceList, fApplyDisplayMode and fDrawEars then read and change. fDestroyGameSingletons
 * and fDeleteGameSingletons free the singletons in creation order and null each pointer.
 */
#include "game/shell/GG_CONFIG.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZC_DATA_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/files/ZC_FILE_LIMITS.h"
#include "engine/files/ZC_LOCALIZATION.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "engine/platform/ZC_PLATFORM_SYSTEM.h"
#include "engine/render/ZS_RENDER_STATE.h"
#include "engine/render/ZS_TEXTURE.h"
#include "engine/soundbanks/ZC_SOUND_MANAGER.h"
#include "engine/text/ZC_FONT_MANAGER.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_SPRITE.h"
#include "framework/G_STORE_ITEMS.h"
#include "framework/G_TROPHIES.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/ZS_TRANSFORM3_AUTO.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/gGame.h"
#include "game/shell/gLog.h"
#include "game/shell/gWindowFactory.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
// Passed with every location fMountResourceList registers, the language folder included.
const char* const ARCHIVE_PASSWORD = "QuietInkPaperCross";

namespace
{
// The fixed size the game draws at: fApplyDisplayMode compares the desktop with it, and fDrawEars
// sizes the margins from it.
const int kGameWidth = 1024;
const int kGameHeight = 768;
// The user's settings file, read and written in the save folder rather than fetched from the
// repository.
const char* const kUserConfig = "game.xml";

// saveVersion starts at SAVE_VERSION_OLD and is reset to it by each fReadGameConfig, so a settings
// file without a version reads as the old one. language starts equal to configLanguage and may be
// set back to it by fMountResourceList. The two ear sprites are owned here and deleted by
// fLoadEars and fUnmountResourceList. noSaveFolderLogged keeps the missing-save-folder line to one
// per run.
struct ZS_CONFIG
{
    std::string company;
    std::string product;
    std::string edition;
    std::string configLanguage;
    std::string language;
    bool fullScreen = false;
    int32_t saveVersion = SAVE_VERSION_OLD;
    std::vector<std::string> mounted;
    bool sideEars = false;
    bool topBottomEars = false;
    G_SPRITE* earTile = nullptr;
    G_SPRITE* earLine = nullptr;
    bool noSaveFolderLogged = false;
    std::string startFailure;
};

// A function-local static is built at its first call, so it exists before any code below reads it,
// whatever order the globals are initialized in.
ZS_CONFIG& fConfig()
{
    static ZS_CONFIG config;
    return config;
}

// The singletons, in creation order.
ZC_SOUND_MANAGER* gSoundManager = nullptr;
G_STORE_ITEMS* gStoreItems = nullptr;
ZC_LOCALIZATION* gStrings = nullptr;
gPlayers* gPlayerList = nullptr;
ZC_FONT_MANAGER* gFonts = nullptr;
G_WINDOW_MANAGER* gWindows = nullptr;
G_TROPHIES* gTrophies = nullptr;
G_LEADERBOARDS* gLeaderboards = nullptr;
gGame* gTheGame = nullptr;

// A child that must be there; records what is missing otherwise.
bool fRequireChildren(pugi::xml_node root, std::initializer_list<const char*> names, const std::string& file)
{
    for (const char* name : names)
    {
        if (!root.child(name))
        {
            fSetStartFailure(file + " lacks its \"" + name + "\" element.");
            return false;
        }
    }
    return true;
}

// Each object is made with new and owned through its raw pointer until fDeleteGameSingletons. The
// window manager is given fCreateWindowFromXml as the way to build windows.
void fCreateGameSingletons()
{
    gSoundManager = new ZC_SOUND_MANAGER;
    gStoreItems = new G_STORE_ITEMS;
    gStrings = new ZC_LOCALIZATION;
    gPlayerList = new gPlayers;
    gFonts = new ZC_FONT_MANAGER;
    gWindows = new G_WINDOW_MANAGER(fCreateWindowFromXml);
    gTrophies = new G_TROPHIES;
    gLeaderboards = new G_LEADERBOARDS;
    gTheGame = new gGame;
}

// What the player model needs of the configuration, given once it is known.
void fFillPlayerShell()
{
    GG_PLAYER_SHELL& shell = fGetPlayerShell();
    shell.inApp = fIsInAppEnabled();
    shell.packLogicStars = fGetEdition().packLogicStars;
    shell.saveVersion = fConfig().saveVersion;
    shell.strings = gStrings;
}

// Takes the pointer by reference so the global itself becomes null. A second call then deletes
// nullptr, which does nothing.
template <class T>
void fDelete(T*& object)
{
    delete object;
    object = nullptr;
}
}

// A node of another name fails without recording a reason. Every required child is checked before
// any field is written, so a false return leaves the record untouched. "leaderboard" is not
// required: when it is absent its file reads as "", and a missing param reads as false.
bool GG_EDITION::fRead(pugi::xml_node edition)
{
    if (std::string(edition.name()) != "edition")
        return false;
    for (const char* name : {"scenes", "store", "tutorial", "trophies", "inapp", "ad", "platform", "heart",
                             "pack_logic_stars", "store_button", "player", "free", "default_player"})
    {
        if (!edition.child(name))
        {
            fSetStartFailure(std::string("The edition lacks its \"") + name + "\" element in editions.xml.");
            return false;
        }
    }
    auto file = [&](const char* name) { return std::string(edition.child(name).attribute("file").value()); };
    auto param = [&](const char* name) { return edition.child(name).attribute("param").as_bool(); };
    platform = fParsePlatform(edition.child("platform").attribute("type").value());
    scenes = file("scenes");
    store = file("store");
    tutorial = file("tutorial");
    trophies = file("trophies");
    inapp = file("inapp");
    ad = file("ad");
    player = file("player");
    leaderboard = file("leaderboard");
    heart = param("heart");
    packLogicStars = param("pack_logic_stars");
    storeButton = param("store_button");
    free = param("free");
    defaultPlayer = param("default_player");
    return true;
}

GG_EDITION& fGetEdition()
{
    static GG_EDITION edition;
    return edition;
}

bool fReadGameConfig(const char* resourceName)
{
    ZS_CONFIG& config = fConfig();
    // Reset before anything is read, so a settings file without a version leaves the old version
    // rather than one from an earlier start.
    config.saveVersion = SAVE_VERSION_OLD;
    // The singletons exist before any file is read, so a start that fails below still has them for
    // fDeleteGameSingletons to free.
    fCreateGameSingletons();
    if (zcGAME)
        zcGAME->useDesktopSize = true;

    pugi::xml_document* document = zcREPOSITORY ? zcREPOSITORY->fGetXml(resourceName) : nullptr;
    if (!document)
    {
        fSetStartFailure(fDescribeMissingXml("The product configuration", resourceName));
        return false;
    }
    // Skips leading nodes that are not elements, such as a declaration, to reach the root element.
    pugi::xml_node root = document->first_child();
    while (root && root.type() != pugi::node_element)
        root = root.next_sibling();
    if (!fRequireChildren(root, {"company", "product", "edition", "lang"}, resourceName))
    {
        zcREPOSITORY->fReleaseXml(document);
        return false;
    }
    // Company and product are folders of the save folder's path, the language a data folder's
    // name: a value that would lead elsewhere stops the start before anything is read or written.
    for (const char* name : {"company", "product", "lang"})
    {
        const std::string value = root.child(name).attribute("value").value();
        if (!fIsPlainName(value))
        {
            fSetStartFailure(std::string(resourceName) + ": the \"" + name + "\" value \"" + value +
                             "\" is no plain folder name (it is empty, holds '/' or '\\', or is \".\" or \"..\").");
            zcREPOSITORY->fReleaseXml(document);
            return false;
        }
    }
    // The edition is not checked as a plain name: it is only compared with the type attributes in
    // the editions list.
    config.company = root.child("company").attribute("value").value();
    config.product = root.child("product").attribute("value").value();
    config.edition = root.child("edition").attribute("value").value();
    config.configLanguage = root.child("lang").attribute("value").value();
    config.language = config.configLanguage;
    // Absent means windowed. fReadUserConfig overwrites this whenever a settings file is present.
    config.fullScreen = root.child("fullscreen").attribute("value").as_bool();
    zcREPOSITORY->fReleaseXml(document);

    // Short-circuits: the margin sprites are not loaded when the edition cannot be read.
    if (!fReadEditions() || !fLoadEars())
        return false;
    // Its result is ignored. With no settings file, the product's fullscreen value and the old
    // save version stand. A present but unreadable file sets windowed.
    fReadUserConfig(kUserConfig);
    fFillPlayerShell();
    // Last, because it reads fullScreen and may force it on for a small desktop.
    fApplyDisplayMode();
    return true;
}

bool fReadEditions()
{
    // Resource names are "group file". When the resource is not found, fDescribeMissingXml turns
    // the first blank into '/' to name the disk path.
    const char* name = "data/share/main/other editions.xml";
    pugi::xml_document* document = zcREPOSITORY ? zcREPOSITORY->fGetXml(name) : nullptr;
    if (!document)
    {
        fSetStartFailure(fDescribeMissingXml("The editions list", name));
        return false;
    }
    bool found = false;
    bool read = false;
    pugi::xml_node root = document->document_element();
    for (pugi::xml_node child : root.children())
    {
        // Only the first element whose type equals the configured edition is read. A found edition
        // whose fRead fails returns false with fRead's reason.
        if (child.type() != pugi::node_element || fConfig().edition != child.attribute("type").value())
            continue;
        found = true;
        read = fGetEdition().fRead(child);
        break;
    }
    zcREPOSITORY->fReleaseXml(document);
    if (!found)
        fSetStartFailure("editions.xml has no edition of type \"" + fConfig().edition + "\".");
    return read;
}

bool fLoadEars()
{
    const char* name = "data data.xml";
    pugi::xml_document* document = zcREPOSITORY ? zcREPOSITORY->fGetXml(name) : nullptr;
    if (!document)
    {
        fSetStartFailure(fDescribeMissingXml("The screen decorations", name));
        return false;
    }
    ZS_CONFIG& config = fConfig();
    // The previous sprites are deleted first, so a repeated call does not keep the old pair. On
    // the first call both pointers are null.
    delete config.earTile;
    delete config.earLine;
    pugi::xml_node ear = document->document_element().child("ear");
    config.earTile = new G_SPRITE(ear.child("ear_tile"));
    config.earLine = new G_SPRITE(ear.child("ear_line"));
    config.earTile->state.fSetAddress(ZS_RENDER_STATE::ADDRESS_WRAP);
    config.earLine->state.fSetAddress(ZS_RENDER_STATE::ADDRESS_WRAP_V);
    config.earTile->fLoadTexture();
    config.earLine->fLoadTexture();
    zcREPOSITORY->fReleaseXml(document);
    // True whenever the document was had: the sprites are made from whatever "ear" holds.
    return true;
}

bool fMountResourceList(const char* resourceName)
{
    pugi::xml_document* document = zcREPOSITORY ? zcREPOSITORY->fGetXml(resourceName) : nullptr;
    if (!document)
    {
        fSetStartFailure(fDescribeMissingXml("The resource list", resourceName));
        return false;
    }
    ZS_CONFIG& config = fConfig();
    // A second mount first unmounts the earlier set. On desktop platforms this also unloads and
    // deletes the margin sprites.
    if (!config.mounted.empty())
        fUnmountResourceList();
    for (pugi::xml_node child : document->document_element().children())
    {
        pugi::xml_attribute value = child.attribute("value");
        if (child.type() != pugi::node_element || !value)
            continue;
        if (!fIsPathInside(value.value()))
        {
            // The list names sub-folders of the data folder; anything else is left out like a missing one.
            fLogLine(std::string(resourceName) + ": the location \"" + value.value() +
                     "\" leads out of the data folder (empty, absolute or with \"..\"); it is not mounted.");
            continue;
        }
        // Only locations that registered (a result other than -1) are recorded, so
        // fUnmountResourceList unregisters exactly those.
        if (zcREPOSITORY->fRegister(value.value(), ARCHIVE_PASSWORD) != -1)
            config.mounted.push_back(value.value());
    }
    zcREPOSITORY->fReleaseXml(document);

    std::string folder = "data/" + config.language;
    // Example: language "de" with no data/de folder on a nonzero platform id falls back to
    // configLanguage. On platform id 0 there is no fallback, and the missing folder stops the
    // start.
    if (fGetPathKind(folder.c_str()) == 0 && fGetPlatformId() != 0)
    {
        config.language = config.configLanguage;
        folder = "data/" + config.language;
    }
    if (fGetPathKind(folder.c_str()) == 0)
    {
        fSetStartFailure("The language folder \"" + folder + "\" is missing.");
        return false;
    }
    // Registered after the list's locations. Its result is not checked, because the folder's
    // existence was checked just above.
    zcREPOSITORY->fRegister(folder.c_str(), ARCHIVE_PASSWORD);
    return true;
}

void fUnmountResourceList()
{
    ZS_CONFIG& config = fConfig();
    // On mobile platforms the margin sprites are kept across unmounts; elsewhere their textures
    // are unloaded and the repository collected before the sprites are deleted.
    if (!fIsMobilePlatform())
    {
        if (config.earTile)
            config.earTile->fUnloadTexture();
        if (config.earLine)
            config.earLine->fUnloadTexture();
        if (zcREPOSITORY)
            zcREPOSITORY->fCollect();
        fDelete(config.earTile);
        fDelete(config.earLine);
    }
    if (zcREPOSITORY)
    {
        for (const std::string& location : config.mounted)
            zcREPOSITORY->fUnregister(location.c_str());
        zcREPOSITORY->fUnregister(("data/" + config.language).c_str());
    }
    // Cleared so that a later mount starts from an empty list.
    config.mounted.clear();
}

void fDeleteGameSingletons()
{
    fDelete(gSoundManager);
    fDelete(gStoreItems);
    fDelete(gStrings);
    fDelete(gPlayerList);
    fDelete(gFonts);
    fDelete(gWindows);
    fDelete(gTrophies);
    fDelete(gLeaderboards);
    fDelete(gTheGame);
    // The shell holds its own copy of gStrings, which was just deleted, so the copy is cleared
    // too.
    fGetPlayerShell().strings = nullptr;
}

void fDestroyGameSingletons()
{
    // Runs before any deletion, so the shut-down still finds every other singleton.
    if (gTheGame)
        gTheGame->fShutdown();
    fDeleteGameSingletons();
}

void fApplyDisplayMode()
{
    ZS_CONFIG& config = fConfig();
    // Without zcGAME both are 0, which is below the game size and forces full screen.
    const int W = zcGAME ? zcGAME->desktopSize.x : 0;
    const int H = zcGAME ? zcGAME->desktopSize.y : 0;
    // A desktop smaller than 1024 x 768 on either side can only show the game full screen.
    if (W < kGameWidth || H < kGameHeight)
        config.fullScreen = true;
    if (zcGAME)
        zcGAME->fSetDisplayMode(kGameWidth, kGameHeight, config.fullScreen, true);
    // Which margins get ears follows the aspect ratio. For 1920 x 1080, 1080/768 = 1.41 is less
    // than 1920/1024 = 1.88, so side ears. For 1280 x 1024, 1.33 is more than 1.25, so top and
    // bottom ears. Equal ratios pick side ears, with zero margin. An unknown desktop size leaves
    // both flags as they were.
    if (W > 0 && H > 0)
    {
        config.sideEars = false;
        config.topBottomEars = false;
        if (float(H) / float(kGameHeight) > float(W) / float(kGameWidth))
            config.topBottomEars = true;
        else
            config.sideEars = true;
    }
    ZS_TRANSFORM3_AUTO::fSetScreenSize(kGameWidth, kGameHeight);
}

void fDrawEars()
{
    ZS_CONFIG& config = fConfig();
    // Windowed on a desktop, nothing is drawn. Mobile platforms always draw ears, when the sprites
    // and zcGAME exist.
    if ((!config.fullScreen && !fIsMobilePlatform()) || !zcGAME || !config.earTile || !config.earLine)
        return;
    const int w = kGameWidth, h = kGameHeight;
    const int W = zcGAME->desktopSize.x, H = zcGAME->desktopSize.y;
    if (W <= 0 || H <= 0)
        return;
    G_SPRITE& tile = *config.earTile;
    G_SPRITE& line = *config.earLine;
    if (config.sideEars)
    {
        // Three margins' width: the tile reaches past the screen's edge whatever the scaling.
        const int margin = (int(float(h) * float(W) / float(H)) - w) / 2;
        tile.fSetSize(float(margin * 3), float(h));
        line.fSetSize(float(line.fGetTexture() ? line.fGetTexture()->size.x : 0), float(h));
        tile.fSetUVToSize();
        line.fSetUVToSize();
        tile.fSetHotSpot(HS_UL, 0, 0);
        // Each sprite is drawn twice: once at the game's right edge x = w with HS_UL, and once at
        // its left edge x = 0 with HS_UR.
        tile.fDrawAt(float(w), 0, 0, 1, 1);
        tile.fSetHotSpot(HS_UR, 0, 0);
        tile.fDrawAt(0, 0, 0, 1, 1);
        line.fSetHotSpot(HS_UL, 0, 0);
        line.fDrawAt(float(w), 0, 0, 1, 1);
        line.fSetHotSpot(HS_UR, 0, 0);
        line.fDrawAt(0, 0, 0, 1, 1);
    }
    else if (config.topBottomEars)
    {
        // The height is the desktop's own margin: for 1280 x 1024 it is (1024 - 768) / 2 = 128.
        // The line spans the desktop's whole width W.
        tile.fSetSize(float(w), float((H - h) / 2));
        line.fSetSize(float(W), float(line.fGetTexture() ? line.fGetTexture()->size.y : 0));
        tile.fSetUVToSize();
        line.fSetUVToSize();
        tile.fSetHotSpot(HS_UL, 0, 0);
        tile.fDrawAt(0, float(h), 0, 1, 1);
        tile.fSetHotSpot(HS_DL, 0, 0);
        tile.fDrawAt(0, 0, 0, 1, 1);
        line.fSetHotSpot(HS_UL, 0, 0);
        line.fDrawAt(0, float(h), 0, 1, 1);
        line.fSetHotSpot(HS_DL, 0, 0);
        line.fDrawAt(0, 0, 0, 1, 1);
    }
}

std::string fGetSaveFolder()
{
    ZS_CONFIG& config = fConfig();
    // The path is built only from company and product, which fReadGameConfig has checked to be
    // plain folder names, so it stays below the application-data folder.
    const char* appData = fGetAppDataFolder();
    if (!appData || !*appData)
    {
        if (!config.noSaveFolderLogged)
        {
            fLogLine("No application-data folder ($XDG_DATA_HOME or $HOME): the game runs without saving.");
            config.noSaveFolderLogged = true;
        }
        return std::string();
    }
    // Ends with "/", as gPlayers::fLoad and the file names appended here expect.
    return std::string(appData) + "/" + config.company + "/" + config.product + "/";
}

bool fWriteUserConfig()
{
    const std::string folder = fGetSaveFolder();
    if (folder.empty())
        return false;
    // fCreateFolders' result is not checked: a folder that could not be made makes the write below
    // fail.
    if (fGetPathKind(folder.c_str()) == 0)
        fCreateFolders(folder.c_str());

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("game");
    root.append_child("fullscreen").append_attribute("value").set_value(fConfig().fullScreen ? "true" : "false");
    // Always writes SAVE_VERSION_CURRENT, not the version that was read, so the next start reads
    // as the current version.
    root.append_child("version").append_attribute("value").set_value(std::to_string(SAVE_VERSION_CURRENT).c_str());
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    const std::string bytes = text.str();

    // Durably: a cut-off write never leaves a half file in place of the old one.
    return fPlatformWriteFileDurably(folder + kUserConfig, bytes);
}

bool fReadUserConfig(const char* fileName)
{
    const std::string folder = fGetSaveFolder();
    if (folder.empty())
        return false;
    const std::string path = folder + fileName;
    // Returns false only when nothing is there. A dangling link has no path kind but goes on to
    // fPlatformReadFile, which refuses it with a log line.
    if (fGetPathKind(path.c_str()) == 0 && !fPlatformIsLink(path.c_str()))
        return false;
    ZS_CONFIG& config = fConfig();
    // Read as a regular file of its own only, within a size no such file comes near: a pipe
    // there would hold the start for ever, and megabytes of elements cost a parse of gigabytes.
    // A file refused or that cannot be parsed reads as one without values: windowed, version
    // unchanged.
    std::string bytes, why;
    pugi::xml_document document;
    if (!fPlatformReadFile(path.c_str(), bytes, USER_CONFIG_MAX_SIZE, &why))
        fLogLine("The settings file " + path + " is not read (" + why + "): the game starts windowed.");
    else if (const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size()); !parsed)
        fLogLine("The settings file " + path + " is not read (" + fDescribeXmlError(parsed) +
                 "): the game starts windowed.");
    // After either failure the document is empty: the null root gives fullscreen false and no
    // version attribute, so saveVersion stays and true is still returned.
    pugi::xml_node root = document.document_element();
    config.fullScreen = root.child("fullscreen").attribute("value").as_bool();
    if (pugi::xml_attribute value = root.child("version").attribute("value"))
    {
        const ZS_DATA_SOURCE source("settings file", path);
        // Used in the log line when the text is no int32 number; the version read so far is then
        // kept.
        const std::string kept = "the version " + std::to_string(config.saveVersion) + " is kept";
        fReadIntText("version", value.value(), INT32_MIN, INT32_MAX, &config.saveVersion, kept.c_str());
    }
    return true;
}

std::string fGetCompanyName()
{
    return fConfig().company;
}

std::string fGetProductName()
{
    return fConfig().product;
}

std::string fGetLanguage()
{
    return fConfig().language;
}

int32_t fGetSaveVersion()
{
    return fConfig().saveVersion;
}

bool fIsFullScreen()
{
    return fConfig().fullScreen;
}

void fSetFullScreen(bool on)
{
    fConfig().fullScreen = on;
}

bool fIsInAppEnabled()
{
    // In-app purchases are on exactly when the edition names an inapp file.
    return !fGetEdition().inapp.empty();
}

int fGetPlatformId()
{
    return fGetDeviceKind();
}

bool fIsMobilePlatform()
{
    const int kind = fGetPlatformId();
    // Any device kind other than 0 and 1 counts as mobile.
    return kind != 0 && kind != 1;
}

bool fHasSideEars()
{
    return fConfig().sideEars;
}

bool fHasTopBottomEars()
{
    return fConfig().topBottomEars;
}

ZC_SOUND_MANAGER* fGetSoundManager()
{
    return gSoundManager;
}

G_STORE_ITEMS* fGetStoreItems()
{
    return gStoreItems;
}

ZC_LOCALIZATION* fGetStrings()
{
    return gStrings;
}

gPlayers* fGetPlayers()
{
    return gPlayerList;
}

ZC_FONT_MANAGER* fGetFonts()
{
    return gFonts;
}

G_WINDOW_MANAGER* fGetWindowManager()
{
    return gWindows;
}

G_TROPHIES* fGetTrophies()
{
    return gTrophies;
}

G_LEADERBOARDS* fGetLeaderboards()
{
    return gLeaderboards;
}

gGame* fGetGameInstance()
{
    return gTheGame;
}

void fSetStartFailure(const std::string& reason)
{
    std::string& failure = fConfig().startFailure;
    // A later reason is dropped until fClearStartFailure, so the message shows the first failure,
    // not its consequences.
    if (failure.empty())
        failure = reason;
}

const std::string& fGetStartFailure()
{
    return fConfig().startFailure;
}

void fClearStartFailure()
{
    fConfig().startFailure.clear();
}

std::string fDescribeMissingXml(const char* what, const char* resourceName, const std::string& home)
{
    // Named as the player finds it on the disk, so that the message says where the game looked:
    // "group file" is the file in that group's folder below the data root.
    const ZS_RESOURCE* entry = zcREPOSITORY ? zcREPOSITORY->fFind(resourceName) : nullptr;
    // Example: "data/share/main/other editions.xml" with no repository entry becomes
    // "data/share/main/other/editions.xml" (only the first blank is replaced). A found entry with
    // a group becomes group/fileName. An entry with an empty group keeps the name as given.
    std::string name = resourceName ? resourceName : "";
    const size_t blank = name.find(' ');
    if (entry && !entry->group.empty())
        name = entry->group + "/" + entry->fileName;
    else if (!entry && blank != std::string::npos)
        name[blank] = '/';
    else if (!entry && !home.empty())
        name = home + "/" + name;
    const std::string path = std::string(fGetFileSystem()->fGetDataRoot()) + name;
    // On the disk but in no mounted folder: its folder was left out (of more files than any
    // package holds), which the log says.
    const char* state = entry ? "is not readable XML."
                        : fGetPathKind(path.c_str()) == 1 ? "is there, but its folder was left out (the log says why)."
                                                          : "is missing.";
    return std::string(what) + " \"" + path + "\" " + state;
}
}
