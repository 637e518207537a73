// The level screen: construction, its files (settings, effects, the level file), starting,
// ending and restarting a level, pausing, resources, the frame's update and drawing.
#include "game/puzzle/GG_GAMEPLAY.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/SERVICE/ZC_GAME_SERVICE_ONE.h"
#include "engine/core/ZC_GEOMETRY.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_SYSTEM_WINDOW.h"
#include "engine/core/ZC_TIMER.h"
#include "engine/core/ZS_CALLBACK.h"
#include "engine/core/ZS_DATA_SOURCE.h"
#include "engine/files/ZC_REPOSITORY.h"
#include "engine/platform/ZC_PLATFORM_SYSTEM.h"
#include "engine/soundbanks/ZC_SOUND_MANAGER.h"
#include "framework/G_DATA_NUMBERS.h"
#include "game/puzzle/GG_AMBIENT.h"
#include "game/puzzle/GG_CONTROL_PANEL.h"
#include "game/puzzle/GG_ELEMENT.h"
#include "game/puzzle/GG_LEVEL_LIMITS.h"
#include "game/puzzle/GG_PACK_DESC.h"
#include "game/puzzle/GG_PLAYER.h"
#include "game/puzzle/gPlayers.h"
#include "game/shell/GG_CONFIG.h"
#include "game/shell/gGame.h"
#include "game/shell/gLog.h"

using namespace ZOR;
using namespace ZOR_GF;

namespace game
{
const char* const GAMEPLAY_SETTINGS_FILE = "data/share/main/GameProcess settings.xml";
const char* const GAMEPLAY_EFFECTS_FILE = "data/share/main/GameProcess effects.xml";

namespace
{
// "max_hints" at most: a thousand free hints are more than any level has steps for.
const long long kMaxHints = 1000;

void fCallUseHint(void* screen)
{
    static_cast<GG_GAMEPLAY*>(screen)->fUseHint();
}

void fCallCancelSelection(void* screen)
{
    static_cast<GG_GAMEPLAY*>(screen)->fCancelSelection();
}

int fCallShowFinishWhenIdle(void* screen)
{
    return static_cast<GG_GAMEPLAY*>(screen)->fShowFinishWhenIdle();
}

int fCallRestoreMusicVolume(void* screen)
{
    return static_cast<GG_GAMEPLAY*>(screen)->fRestoreMusicVolume();
}

// A cell skin picture sized to the cell; a picture whose texture never came keeps its size.
void fSizeTo(G_SPRITE& sprite, const ZS_VECTOR2& cell)
{
    if (sprite.fIsLoaded())
        sprite.fSetSize(cell.x, cell.y);
}
}

void GG_LEVEL_RESULT::fClear()
{
    const bool keep = inApp;
    *this = GG_LEVEL_RESULT();
    inApp = keep;
}

GG_GAMEPLAY::GG_GAMEPLAY() : process(this)
{
    result.inApp = fIsInAppEnabled();
    ambient.reset(new GG_AMBIENT);
    controls.reset(new GG_CONTROL_PANEL(this, fCallUseHint, this, fCallCancelSelection));
    fLoadSettings();
    controls->fLoadXml();
    fLoadEffects();
    finishCheck = fCreateCallback(fCallShowFinishWhenIdle, nullptr, this);
    musicRestore = fCreateCallback(fCallRestoreMusicVolume, nullptr, this);
}

GG_GAMEPLAY::~GG_GAMEPLAY()
{
    // Effects first: their steps point at the cells and bonus copies deleted after them.
    fDropEffects();
    timers.fDeleteAll();
    delete finishCheck;
    delete musicRestore;
}

// ---------------------------------------------------------------- files

bool GG_GAMEPLAY::fLoadSettings()
{
    pugi::xml_document* document = fGetGameProcessXml(GAMEPLAY_SETTINGS_FILE);
    if (!document)
        return false;
    const pugi::xml_node root = document->document_element();
    const pugi::xml_attribute one = root.attribute("sunime_one");
    const pugi::xml_attribute bonus = root.attribute("sunime_bonus");
    const pugi::xml_attribute hints = root.attribute("max_hints");
    const bool complete = one && bonus && hints;
    if (complete)
    {
        // Amounts are added up over the level into the score and the coin counter: a
        // negative one would take coins away, and one beyond kMaxAmount is no amount the
        // game means. A refused value keeps its default.
        const auto refuse = [](pugi::xml_attribute a, const std::string& range, const std::string& kept) {
            fLogLine(std::string("\"") + GAMEPLAY_SETTINGS_FILE + "\": \"" + a.name() + "\" " + a.value() +
                     " is not " + range + ": it is left at " + kept);
        };
        const std::string amounts = "an amount of 0 to " + std::to_string(kMaxAmount) + " coins";
        if (!fReadWhole(one, 0, kMaxAmount, &oneCellAmount))
            refuse(one, amounts, std::to_string(oneCellAmount));
        if (!fReadWhole(bonus, 0, kMaxAmount, &bonusAmount))
            refuse(bonus, amounts, std::to_string(bonusAmount));
        // More free hints than a level has cells to open are none the player could use.
        if (!fReadWhole(hints, 0, kMaxHints, &maxHints))
            refuse(hints, "a count of 0 to " + std::to_string(kMaxHints) + " hints", std::to_string(maxHints));
    }
    else
        fLogLine(std::string("\"") + GAMEPLAY_SETTINGS_FILE +
                 "\" lacks \"sunime_one\", \"sunime_bonus\" or \"max_hints\": the defaults stay");
    zcREPOSITORY->fReleaseXml(document);
    return complete;
}

void GG_GAMEPLAY::fReadSkin(pugi::xml_node element, ZS_SKIN& skin, bool base)
{
    // The base skin goes straight into the settings, as a level without sized skins uses it.
    G_ANIMATION& yes = base ? settings.yes : skin.yes;
    G_ANIMATION& no = base ? settings.no : skin.no;
    G_SPRITE& locked = base ? settings.locked : skin.locked;
    if (pugi::xml_node node = element.child("yes"))
        yes.fLoadXml(node);
    if (pugi::xml_node node = element.child("no"))
        no.fLoadXml(node);
    if (pugi::xml_node node = element.child("locked"))
        locked.fLoadXml(node);
    if (base)
    {
        skin.yes = settings.yes;
        skin.no = settings.no;
        skin.locked = settings.locked;
    }
}

bool GG_GAMEPLAY::fLoadEffects()
{
    pugi::xml_document* document = fGetGameProcessXml(GAMEPLAY_EFFECTS_FILE);
    if (!document)
    {
        hintSprite.fSetColor(0x00FFFFFFu);
        return false;
    }
    const pugi::xml_node root = document->document_element();
    // The particles and sprites below report their numbers as this file's.
    const ZOR::ZS_DATA_SOURCE source("level screen file", GAMEPLAY_EFFECTS_FILE);
    const auto refuse = [](pugi::xml_attribute a, const std::string& why, const std::string& kept) {
        fLogLine(std::string("\"") + GAMEPLAY_EFFECTS_FILE + "\": \"" + a.name() + "\" " + a.value() + " " + why +
                 ": it is left at " + kept);
    };
    skins.clear();
    if (pugi::xml_node open = root.child("effect_open_cell"))
    {
        // The pause between the judged cells of a line: one that is no number would keep
        // them closed for good, and one past any effect's time is no pause the game means.
        if (pugi::xml_attribute a = open.attribute("anim_delay"))
            if (!fReadReal(a, 0.0f, kMaxDataSeconds, &process.revealStep))
                refuse(a, "is not a delay of 0 to " + fNumberText(kMaxDataSeconds) + " seconds",
                       fNumberText(process.revealStep));
        fReadSkin(open, *skins.emplace_back(new ZS_SKIN), true);
        // Further skins drawn for other cell sizes ("skin" with "size"): each level takes the
        // one that fits its cells best, so that cells look crisp at every size.
        for (pugi::xml_node child : open.children("skin"))
        {
            // The cell size it is drawn for, in whole pixels; a skin without one is none.
            int size = 0;
            if (pugi::xml_attribute a = child.attribute("size"); a && !fReadWhole(a, 1, (long long)kPixelLimit, &size))
                refuse(a, "is not a cell size of 1 to " + fNumberText(kPixelLimit) + " pixels",
                       "0 (the skin is left out)");
            if (size <= 0)
                continue;
            std::unique_ptr<ZS_SKIN> skin(new ZS_SKIN);
            skin->size = size;
            // A sized skin lacking a picture takes the base skin's.
            skin->yes = settings.yes;
            skin->no = settings.no;
            skin->locked = settings.locked;
            fReadSkin(child, *skin, false);
            skins.push_back(std::move(skin));
        }
        std::sort(skins.begin() + 1, skins.end(),
                  [](const std::unique_ptr<ZS_SKIN>& a, const std::unique_ptr<ZS_SKIN>& b) { return a->size < b->size; });
    }
    if (pugi::xml_node fly = root.child("hint_fly"))
    {
        // An absent attribute gives 0; a bend beyond any screen, or a speed that is no
        // number, is refused and gives 0 as well.
        hintDeflection1 = hintDeflection2 = 0;
        hintSpeed = 0.0f;
        for (const auto& [name, into] : {std::make_pair("deflection1", &hintDeflection1),
                                         std::make_pair("deflection2", &hintDeflection2)})
            if (pugi::xml_attribute a = fly.attribute(name))
                if (!fReadWhole(a, -(long long)kPixelLimit, (long long)kPixelLimit, into))
                    refuse(a, "lies beyond any screen", "0");
        // A speed so slow that the flight outlasts any effect a file times would hold the hint
        // in the air for good.
        if (pugi::xml_attribute a = fly.attribute("speed"))
            if (!fReadReal(a, kMinDataSpeed, kPixelLimit, &hintSpeed))
                refuse(a, "is not a speed of " + fNumberText(kMinDataSpeed) + " to " + fNumberText(kPixelLimit) +
                              " pixels a second", "0: the flight takes a second");
        if (pugi::xml_node node = fly.child("sprite_fly"))
            hintSprite.fLoadXml(node);
        if (pugi::xml_node node = fly.child("particles_finish"))
            hintBurst.fLoadXml(node);
        if (pugi::xml_node node = fly.child("particles_follow"))
            hintTrail.fLoadXml(node);
    }
    // Invisible until a hint flies.
    hintSprite.fSetColor(0x00FFFFFFu);
    if (pugi::xml_node end = root.child("end_level_effect"))
    {
        if (pugi::xml_node node = end.child("sprite_anim"))
            winAnimation.fLoadXml(node);
        // The process sweeps in one second at a speed that would never arrive; one so slow that
        // the sweep outlasts any effect a file times is refused the same way.
        if (pugi::xml_attribute a = end.attribute("speed"))
            if (!fReadReal(a, kMinDataSpeed, kPixelLimit, &sweepSpeed))
            {
                sweepSpeed = 0.0f;
                refuse(a, "is not a speed of " + fNumberText(kMinDataSpeed) + " to " + fNumberText(kPixelLimit) +
                              " pixels a second", "0: the win sweep takes one second");
            }
    }
    if (pugi::xml_node bonus = root.child("bonus_effect"))
        bonusTemplate.fLoadXml(bonus);
    zcREPOSITORY->fReleaseXml(document);
    return true;
}

// ---------------------------------------------------------------- level start and end

bool GG_GAMEPLAY::fRefuse(const std::string& file, const std::string& reason, pugi::xml_document* document)
{
    startError = "\"" + file + "\": " + reason;
    if (document && zcREPOSITORY)
        zcREPOSITORY->fReleaseXml(document);
    // Nothing of a half-built level stays behind to be drawn or judged.
    process.fClear();
    levelFile.clear();
    player = nullptr;
    pack = nullptr;
    level = nullptr;
    return false;
}

bool GG_GAMEPLAY::fReadLevelSettings(pugi::xml_node element)
{
    if (!element)
    {
        startError = "it has no \"settings\"";
        return false;
    }
    GG_LEVEL_SETTINGS& s = settings;
    static const char* const kAttributes[] = {"elSize", "grid", "block", "shiftBlock", "position", "bonuses"};
    for (const char* name : kAttributes)
        if (!element.attribute(name))
        {
            startError = std::string("its \"settings\" lack \"") + name + "\"";
            return false;
        }
    // Each number is checked as it is read, and a level whose layout no screen could show is
    // refused with the value named. The layout is worked out in whole pixels: held to these
    // bounds, every sum and product of it stays far inside an int.
    const auto refuse = [this, &element](const char* name, const std::string& why) {
        startError = std::string("its \"") + name + "\" \"" + element.attribute(name).value() + "\" " + why;
        return false;
    };
    const auto pair = [&element](const char* name, ZS_VECTOR2* into) {
        return fReadPixelPair(element.attribute(name).value(), into);
    };
    const auto within = [](const ZS_VECTOR2& v, float low, float high) {
        return v.x >= low && v.x <= high && v.y >= low && v.y <= high;
    };
    // A cell smaller than a pixel is no cell (and the pointer's row or column would be its
    // distance divided by next to nothing); one larger than 1024 pixels fits no screen.
    ZS_VECTOR2 cell = s.cellSize;
    if (!pair("elSize", &cell) || !within(cell, 1.0f, 1024.0f))
        return refuse("elSize", "is not a cell of 1 to 1024 pixels a side");
    s.cellSize = cell;
    ZS_VECTOR2 grid(float(s.gridSize.x), float(s.gridSize.y));
    // Refused before a cell is read: a grid past what the screen shows would only cost.
    if (!pair("grid", &grid) || !within(grid, 1.0f, 1e9f) || grid.x > float(LEVEL_MAX_COLUMNS) ||
        grid.y > float(LEVEL_MAX_ROWS))
        return refuse("grid", "is not a grid the screen shows: 1 to " + std::to_string(LEVEL_MAX_COLUMNS) +
                                  " columns and 1 to " + std::to_string(LEVEL_MAX_ROWS) + " rows (cells of " +
                                  std::to_string(LEVEL_SMALLEST_CELL) + " pixels on " +
                                  std::to_string(LEVEL_SCREEN_WIDTH) + " x " + std::to_string(LEVEL_SCREEN_HEIGHT) + ")");
    s.gridSize = ZS_POINT(int(grid.x), int(grid.y));
    ZS_VECTOR2 block(float(s.blockSize.x), float(s.blockSize.y));
    if (!pair("block", &block) || !within(block, 1.0f, 1000.0f))
        return refuse("block", "is not a block of 1 to 1000 cells a side");
    s.blockSize = ZS_POINT(int(block.x), int(block.y));
    ZS_VECTOR2 shift(float(s.blockShift.x), float(s.blockShift.y));
    if (!pair("shiftBlock", &shift) || !within(shift, -1024.0f, 1024.0f))
        return refuse("shiftBlock", "is not a shift of -1024 to 1024 pixels");
    s.blockShift = ZS_POINT(int(shift.x), int(shift.y));
    ZS_VECTOR2 position = s.position;
    if (!pair("position", &position) || !within(position, -100000.0f, 100000.0f))
        return refuse("position", "lies far outside any screen");
    s.position = position;
    // Bonus cells are picture cells: no grid holds more than a million.
    if (!fReadWhole(element.attribute("bonuses"), 0, 1000000, &s.bonuses))
        return refuse("bonuses", "is not a count of 0 to 1000000 bonus cells");
    static const char* const kChildren[] = {"block", "selection", "selection_yes", "selection_no"};
    G_SPRITE* const sprites[] = {&s.blockSprite, &s.selection, &s.selectionYes, &s.selectionNo};
    for (size_t i = 0; i < 4; ++i)
    {
        pugi::xml_node child = element.child(kChildren[i]);
        if (!child)
        {
            startError = std::string("its \"settings\" lack the sprite \"") + kChildren[i] + "\"";
            return false;
        }
        // A sprite read anew starts from nothing, so no value of the last level shows through.
        *sprites[i] = G_SPRITE();
        sprites[i]->fLoadXml(child);
    }
    s.fUpdateDerived();
    return true;
}

void GG_GAMEPLAY::fChooseSkin()
{
    if (skins.size() < 2)
        return;
    // The smallest drawing at least as large as the cell, else the largest: shrinking a
    // little keeps lines crisp, stretching would blur them.
    const int cell = int(std::ceil(std::max(settings.cellSize.x, settings.cellSize.y)));
    const ZS_SKIN* chosen = skins.back().get();
    for (size_t i = 1; i < skins.size(); ++i)
        if (skins[i]->size >= cell)
        {
            chosen = skins[i].get();
            break;
        }
    settings.yes = chosen->yes;
    settings.no = chosen->no;
    settings.locked = chosen->locked;
}

void GG_GAMEPLAY::fSizeSkinsToCell()
{
    // Each level has its own cell size; the one effects file serves them all.
    fSizeTo(settings.yes, settings.cellSize);
    fSizeTo(settings.no, settings.cellSize);
    fSizeTo(settings.locked, settings.cellSize);
}

bool GG_GAMEPLAY::fStartLevel(const std::string& file)
{
    if (!levelFile.empty())
        fEndLevel();
    busy = false;
    levelEnded = false;
    startError.clear();
    fResetDrag();

    gGame* game = fGetGameInstance();
    const gPlayers* players = fGetPlayers();
    player = players ? players->fGetCurrentPlayer() : nullptr;
    if (!player)
        return fRefuse(file, "there is no current player", nullptr);
    const GG_PACK_DESC* desc = game ? game->fGetCurrentPack() : nullptr;
    pack = desc ? player->fGetPack(desc->fGetId()) : nullptr;
    if (!pack)
        return fRefuse(file, "the player has no record of its pack", nullptr);
    const GG_LEVEL* current = game ? game->fGetCurrentLevel() : nullptr;
    level = current ? pack->fGetLevel(current->fGetId()) : nullptr;
    if (!level)
        return fRefuse(file, "the player's pack has no record of the level", nullptr);

    pugi::xml_document* document = zcREPOSITORY ? zcREPOSITORY->fGetXml(file.c_str()) : nullptr;
    if (!document)
        return fRefuse(file, "the file is missing or is not XML", nullptr);
    levelFile = file;
    const pugi::xml_node root = document->document_element();
    if (!fReadLevelSettings(root.child("settings")))
        return fRefuse(file, startError, document);
    if (!process.fStart(root.child("gElements"), &settings))
        return fRefuse(file, process.fGetStartError(), document);
    // One numbers file serves every cell size: each clue is centred on its row or column,
    // whatever the file's first offset along the line says; its offset away from the grid
    // stays.
    process.fGetRowStrip().firstOffset.y = settings.cellSize.y * 0.5f;
    process.fGetColumnStrip().firstOffset.x = settings.cellSize.x * 0.5f;
    if (!ambient->fLoadXml(&settings))
        return fRefuse(file, ambient->fGetLoadError(), document);
    fChooseSkin();

    if (G_SPRITE* picture = desc->fGetBackground())
        background = *picture;
    selectionFont = ambient->fGetHighlight().fGetFont();
    result.packId = pack->fGetId();
    result.levelId = level->fGetId();
    fSetMistakeLimit(player->fGetItemCount(ITEM_ERRORS));
    const int startHints = player->fGetItemCount(ITEM_START_HINT);
    if (!result.inApp)
        result.hintsLeft = fAddClamped(result.hintsLeft, startHints);
    controls->fSetFillMode();
    fShowHints();
    started = true;
    paused = false;
    process.fSetOpenAnimation(winAnimation);
    zcREPOSITORY->fReleaseXml(document);
    return true;
}

void GG_GAMEPLAY::fReportRefusal(const std::string& reason)
{
    // One line in the log; the message box puts the reason below.
    fLogLine("This level cannot be played. " + reason);
    const std::string text = "This level cannot be played.\n" + reason;
    fShowMessageBox(zcGAME_WINDOW ? zcGAME_WINDOW->fGetHandle() : nullptr, "Nonogram", text.c_str());
}

void GG_GAMEPLAY::fSetMistakeLimit(int limit)
{
    errorLimit = limit;
    ambient->fSetErrorLimit(limit);
}

void GG_GAMEPLAY::fShowHints()
{
    controls->fSetHints(result.hintsLeft);
}

void GG_GAMEPLAY::fResetDrag()
{
    selectionLine.clear();
    hoverValid = false;
    dragging = false;
    startRow = startColumn = hoverRow = hoverColumn = -1;
}

void GG_GAMEPLAY::fDropEffects()
{
    // Every flight of the ended level goes with it: a hint or a coin must not land on the
    // cells of a level that is gone.
    effects.fClear();
    for (GG_EFFECT_BONUS* effect : bonusEffects)
        delete effect;
    bonusEffects.clear();
    hintSprite.fStop();
    hintSprite.fSetColor(0x00FFFFFFu);
    hintTrail.emitter.fStop();
    hintTrail.emitter.fClear();
    hintBurst.emitter.fStop();
    hintBurst.emitter.fClear();
}

bool GG_GAMEPLAY::fEndLevel()
{
    if (!started)
        return false;
    started = false;
    levelFile.clear();
    result.fClear();
    // The finish re-check and the music restore belong to the level: the music comes back
    // now, and no result window appears over whatever follows.
    timers.fDeleteAll();
    if (musicLowered)
        fRestoreMusicVolume();
    fDropEffects();
    fResetDrag();
    process.fClear();
    ambient->fEndLevel();
    player = nullptr;
    level = nullptr;
    pack = nullptr;
    selectionFont = nullptr;
    return true;
}

void GG_GAMEPLAY::fRestart()
{
    const std::string file = levelFile;
    const int32_t packId = result.packId;
    fEndLevel();
    fUnloadResources();
    if (fStartLevel(file))
    {
        fLoadResources();
        return;
    }
    // The file went bad since the level began: say so and go back to the level list rather
    // than leave an empty screen under the window that asked for the restart.
    fReportRefusal(startError);
    if (gGame* game = fGetGameInstance())
        game->fShowLevelsScene(packId, true);
}

void GG_GAMEPLAY::fPause()
{
    paused = true;
}

void GG_GAMEPLAY::fResume()
{
    if (started)
        paused = false;
}

int32_t GG_GAMEPLAY::fGetLevelId() const
{
    return started && level ? level->fGetId() : -1;
}

void GG_GAMEPLAY::fSetControlsBlocked(bool cells, bool hint, bool tool, bool store, bool reset)
{
    process.fSetCellsBlocked(cells);
    controls->fSetBlocked(hint, tool, store, reset);
}

void GG_GAMEPLAY::fAddControlDelegate(cControlDelegate* delegate)
{
    controls->fAddListener(delegate);
}

// ---------------------------------------------------------------- resources

void GG_GAMEPLAY::fLoadResources()
{
    background.fLoadTexture();
    background.fSetPosition(0.0f, 0.0f, 0.0f);
    background.fSetHotSpot(0, 0.0f, 0.0f);
    ambient->fLoadResources();
    controls->fLoadResources();
    settings.blockSprite.fLoadTexture();
    settings.yes.fLoadTexture();
    settings.no.fLoadTexture();
    settings.locked.fLoadTexture();
    settings.selection.fLoadTexture();
    settings.selectionYes.fLoadTexture();
    settings.selectionNo.fLoadTexture();
    fSizeSkinsToCell();
    process.fLoadResources();
    fLoadEffectResources();
}

void GG_GAMEPLAY::fUnloadResources()
{
    background.fUnloadTexture();
    ambient->fUnloadResources();
    controls->fUnloadResources();
    settings.blockSprite.fUnloadTexture();
    settings.yes.fUnloadTexture();
    settings.no.fUnloadTexture();
    settings.locked.fUnloadTexture();
    settings.selection.fUnloadTexture();
    settings.selectionYes.fUnloadTexture();
    settings.selectionNo.fUnloadTexture();
    process.fUnloadResources();
    fUnloadEffectResources();
}

void GG_GAMEPLAY::fLoadEffectResources()
{
    hintSprite.fLoadTexture();
    hintBurst.fLoadTexture();
    hintTrail.fLoadTexture();
    for (GG_EFFECT_BONUS* effect : bonusEffects)
        effect->fLoadResources();
}

void GG_GAMEPLAY::fUnloadEffectResources()
{
    hintSprite.fUnloadTexture();
    hintBurst.fUnloadTexture();
    hintTrail.fUnloadTexture();
    for (GG_EFFECT_BONUS* effect : bonusEffects)
        effect->fUnloadResources();
}

// ---------------------------------------------------------------- frame

void GG_GAMEPLAY::fUpdate()
{
    timers.fUpdate();
    if (!started || paused)
        return;
    // The clock stops when the level is decided: the time a win records as the best is the
    // time the result window shows, not that plus the sweep and the coins still flying.
    if (!levelEnded)
        result.time += zcFRAME_DELTA;
    ambient->fUpdate();
    controls->fUpdate();
    process.fUpdate();
    effects.fUpdate();
    hintBurst.fUpdate();
    hintTrail.fUpdate();
    hintSprite.fUpdate();
    for (GG_EFFECT_BONUS* effect : bonusEffects)
        effect->fUpdate();
}

void GG_GAMEPLAY::fDraw()
{
    if (!started)
        return;
    // A picture that is not there would be drawn as the renderer's white stand-in.
    if (background.fIsLoaded())
        background.fDraw();
    ambient->fDrawBlocks();
    ambient->fDrawEars();
    ambient->fDrawHighlight();
    process.fDraw();
    fDrawSelection();
    controls->fDrawHintButton();
    controls->fDrawStoreButton();
    ambient->fDrawFrame();
    ambient->fDrawErrorPanel();
    ambient->fDrawCounter();
    controls->fDrawResetSelection();
    controls->fDrawToggle();
    controls->fDrawPause();
    fDrawEffects();
}
}
