/*
 * Checks the puzzle packs and their levels from the resource root. fRun reads the clue panel sizes
 * and clue spacing first, then the pack list and the player template. It cross-checks ids, locks,
 * star thresholds and level files, and calls fCheckLevel on each level file it names. fCheckLevel
 * reads the level with GG_PICTURE and checks its settings, whether the grid and its clue panels
 * fit the screen, and whether the line solver can solve the level. Problems go to one list, which
 * fRun empties at its start.
 */
#include "tools/levelcheck/GG_LEVEL_DATA_CHECK.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "game/puzzle/GG_LEVEL_LIMITS.h"
#include "tools/levelcheck/GG_LINE_SOLVER.h"
#include "tools/levelcheck/GG_PICTURE.h"

namespace game
{
namespace
{
// The level screen size, which bounds the grid's layout in fCheckLevel.
const int SCREEN_WIDTH = LEVEL_SCREEN_WIDTH;
const int SCREEN_HEIGHT = LEVEL_SCREEN_HEIGHT;
// Paths below the resource root. A run stops without the pack list or the player template. The
// ambient and numbers files are optional: when they do not load, their values are not read again.
const char* const DESCRIPTIONS = "data/share/main/other/packs_description.xml";
const char* const PLAYER = "data/share/main/other/player.xml";
const char* const AMBIENT = "data/share/main/GameProcess ambient.xml";
const char* const NUMBERS = "data/share/main/GameProcess numbers.xml";

// Reads the file as raw bytes; false only when it cannot be opened.
bool fReadText(const std::string& path, std::string* text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    *text = content.str();
    return true;
}

// Two numbers of an attribute ("48 48"); false when it is missing, holds fewer, or one of the
// first two is no number ("nan", "inf", "2x").
bool fReadPair(pugi::xml_node element, const char* name, double* first, double* second)
{
    // Empty pieces are dropped, so "48  48" with two spaces still gives two numbers.
    std::vector<std::string> pieces;
    for (std::string& piece : ZOR::fSplitString(element.attribute(name).value(), ' ', true))
        if (!piece.empty())
            pieces.push_back(std::move(piece));
    return pieces.size() >= 2 && ZOR::fReadRealText(pieces[0].c_str(), -DBL_MAX, DBL_MAX, first) &&
           ZOR::fReadRealText(pieces[1].c_str(), -DBL_MAX, DBL_MAX, second);
}

// A whole number of an attribute, read as the game reads its whole numbers; fallback when the
// attribute is absent or holds none ("2.5", "1e30", "").
int fWhole(pugi::xml_attribute a, int fallback)
{
    // "7" gives 7; "2.5", "x" or a value beyond int gives the fallback.
    long long value = 0;
    return a && ZOR::fReadWholeText(a.value(), INT_MIN, INT_MAX, &value) ? int(value) : fallback;
}
}

GG_LEVEL_DATA_CHECK::GG_LEVEL_DATA_CHECK(std::string resourceRoot) : root(std::move(resourceRoot)) {}

// Checks the packs in order, then each pack of the player template with its levels and pack
// folder. True when no problem was told.
bool GG_LEVEL_DATA_CHECK::fRun()
{
    // Per-run results are emptied so that a second run does not add to the first.
    problems.clear();
    packPaths.clear();
    levelFiles.clear();
    packCount = 0;
    levelCount = 0;

    pugi::xml_document ambient;
    if (ambient.load_file((root + "/" + AMBIENT).c_str()))
    {
        // 160 is used when the element or its size is missing or not whole.
        earLeft = fWhole(ambient.document_element().child("left_ear").attribute("size"), 160);
        earUp = fWhole(ambient.document_element().child("up_ear").attribute("size"), 160);
    }

    pugi::xml_document numbers;
    // Stays false unless both shift pairs read. The clue length check in fCheckLevel is then
    // skipped.
    hasNumbers = false;
    if (numbers.load_file((root + "/" + NUMBERS).c_str()))
    {
        const pugi::xml_node left = numbers.document_element().child("numbersLeft");
        const pugi::xml_node up = numbers.document_element().child("numbersUp");
        double unused = 0;
        rowInterval = fWhole(left.attribute("interval"), 0);
        columnInterval = fWhole(up.attribute("interval"), 0);
        // The row offset is the first number of the left panel's shift, and the column offset the
        // second number of the upper panel's.
        hasNumbers = fReadPair(left, "shift_first", &rowOffset, &unused) &&
                     fReadPair(up, "shift_first", &unused, &columnOffset);
    }

    pugi::xml_document descriptions;
    // Without the pack list nothing further can be matched, so the run ends here.
    if (!descriptions.load_file((root + "/" + DESCRIPTIONS).c_str()))
    {
        fProblem(std::string(DESCRIPTIONS) + ": missing or not XML");
        return false;
    }
    std::vector<std::string> paths;
    std::vector<int> starsToPass;
    for (pugi::xml_node pack : descriptions.document_element().children())
    {
        if (pack.type() != pugi::node_element)
            continue;
        // paths grows by one per pack element, so its size is this pack's index.
        const std::string where = "packs_description.xml: pack " + std::to_string(paths.size());
        for (const char* name : {"id", "key", "stars2pass", "price", "path"})
            if (!pack.attribute(name))
                fProblem(where + " lacks \"" + name + "\"");
        const int id = fWhole(pack.attribute("id"), -1);
        // For example, a second pack with id "2" is told, since it must be "1".
        if (id != int(paths.size()))
            fProblem(where + " has id \"" + pack.attribute("id").value() + "\": ids must count from 0 in file order");
        // An empty paths means this is the first pack.
        if (paths.empty() && fWhole(pack.attribute("stars2pass"), 0) != 0)
            fProblem(where + " asks for stars: the first pack must be open from the start");
        const std::string path = pack.attribute("path").value();
        if (!std::filesystem::is_directory(root + "/" + path))
            fProblem(where + ": its path \"" + path + "\" is no folder");
        // The path is kept even when it is wrong, so indices stay in step with the packs of
        // player.xml.
        paths.push_back(path);
        starsToPass.push_back(fWhole(pack.attribute("stars2pass"), 0));
    }
    packCount = int(paths.size());
    packPaths = paths;
    if (paths.empty())
        fProblem("packs_description.xml: no packs");

    pugi::xml_document player;
    if (!player.load_file((root + "/" + PLAYER).c_str()))
    {
        fProblem(std::string(PLAYER) + ": missing or not XML");
        return false;
    }
    const pugi::xml_node templatePlayer = player.document_element();
    int errors = 0;
    // With several "errors" items the last one counts; with none, errors stays 0 and is told.
    for (pugi::xml_node item : templatePlayer.child("playeritems").children())
        if (std::string(item.attribute("name").value()) == "errors")
            errors = fWhole(item.attribute("count"), 0);
    if (errors < 1)
        fProblem("player.xml: the \"errors\" item must allow at least one mistake");

    int packIndex = 0;
    // The levels of the packs already walked, which bound the stars a later pack may ask for.
    int levelsBefore = 0;
    for (pugi::xml_node pack : templatePlayer.child("packs").children())
    {
        if (pack.type() != pugi::node_element)
            continue;
        const std::string where = "player.xml: pack " + std::to_string(packIndex);
        const int id = fWhole(pack.attribute("id"), -1);
        if (id != packIndex)
            fProblem(where + " has id \"" + pack.attribute("id").value() + "\": ids must count from 0");
        // starsToPass and paths hold packCount entries, so a template pack beyond them cannot be
        // indexed.
        if (packIndex >= packCount)
        {
            fProblem(where + " has no pack description");
            ++packIndex;
            continue;
        }
        // Packs open by stars: three a level at best, earned in the packs before.
        if (starsToPass[size_t(packIndex)] > 3 * levelsBefore)
            fProblem("packs_description.xml: pack " + std::to_string(packIndex) + " asks for " +
                     std::to_string(starsToPass[size_t(packIndex)]) + " stars, but the packs before it give at most " +
                     std::to_string(3 * levelsBefore) + ": it could never open");
        const std::string& path = paths[size_t(packIndex)];
        // The level files this pack names, for the folder scan below.
        std::set<std::string> named;
        int levelIndex = 0;
        for (pugi::xml_node level : pack.children())
        {
            if (level.type() != pugi::node_element)
                continue;
            const std::string at = where + " level " + std::to_string(levelIndex);
            const int levelId = fWhole(level.attribute("id"), -1);
            if (levelId != levelIndex)
                fProblem(at + " has id \"" + level.attribute("id").value() + "\": ids must count from 0");
            // A missing lock reads as locked.
            const bool locked = !level.attribute("lock") || level.attribute("lock").as_bool();
            // Only the first level of the first pack may start open; every other level must start
            // locked.
            const bool first = packIndex == 0 && levelIndex == 0;
            if (first && locked)
                fProblem(at + " is locked: nothing could be played");
            else if (!first && !locked)
                fProblem(at + " is open from the start");
            const std::string file = level.attribute("file").value();
            if (file.empty())
                fProblem(at + " names no file");
            else
            {
                named.insert(file);
                // Kept as "folder file", the same form the problems use.
                levelFiles.push_back(path + " " + file);
                // Relies on the panel and clue values read at the start of fRun.
                fCheckLevel(path + " " + file, root + "/" + path + "/" + file);
            }
            ++levelIndex;
            ++levelCount;
        }
        if (levelIndex == 0)
            fProblem(where + " has no levels");
        // For example, a first pack of 20 levels lets the second pack ask for at most 60 stars.
        levelsBefore += levelIndex;
        // With the error_code overload, a folder that cannot be read gives no entries instead of
        // throwing. A missing folder was already told above.
        std::error_code failure;
        for (const auto& entry : std::filesystem::directory_iterator(root + "/" + path, failure))
        {
            const std::string file = entry.path().filename().string();
            // Only files ending in ".xml" are compared, and the match is case-sensitive.
            if (entry.path().extension() == ".xml" && !named.count(file))
                fProblem(path + " " + file + ": a level file that player.xml does not name");
        }
        ++packIndex;
    }
    // packIndex counts every template pack, including those without a description.
    if (packIndex != packCount)
        fProblem("player.xml has " + std::to_string(packIndex) + " packs, packs_description.xml " +
                 std::to_string(packCount));
    return problems.empty();
}

// name labels the problems; path is the file on disk. Reading or picture faults end the check
// early, since the later steps need the picture.
void GG_LEVEL_DATA_CHECK::fCheckLevel(const std::string& name, const std::string& path)
{
    std::string text;
    if (!fReadText(path, &text))
    {
        fProblem(name + ": missing");
        return;
    }
    GG_PICTURE picture;
    std::string error;
    if (!picture.fReadLevelXml(text, &error))
    {
        fProblem(name + ": " + error);
        return;
    }
    // Later steps assume at least one filled cell.
    if (picture.fCountFilled() == 0)
    {
        fProblem(name + ": no picture cell");
        return;
    }

    pugi::xml_document document;
    // The same text is read again here to reach the settings that GG_PICTURE does not keep.
    document.load_buffer(text.data(), text.size());
    const pugi::xml_node settings = document.document_element().child("settings");
    double cellWidth = 0, cellHeight = 0, blockColumns = 0, blockRows = 0, shiftX = 0, shiftY = 0, x = 0, y = 0;
    // On failure the values stay 0 or as partly read, and the layout check below is then skipped.
    if (!fReadPair(settings, "elSize", &cellWidth, &cellHeight) || cellWidth <= 0 || cellHeight <= 0)
        fProblem(name + ": \"elSize\" is not two sizes above 0");
    if (!fReadPair(settings, "block", &blockColumns, &blockRows) || blockColumns < 1 || blockRows < 1)
        fProblem(name + ": \"block\" is not two sizes above 0");
    if (!fReadPair(settings, "shiftBlock", &shiftX, &shiftY))
        fProblem(name + ": \"shiftBlock\" is not two numbers");
    if (!fReadPair(settings, "position", &x, &y))
        fProblem(name + ": \"position\" is not two numbers");
    // Three cases: absent; not a whole count ("abc" falls back to -1, and "-2" is negative); more
    // than the filled cells.
    if (!settings.attribute("bonuses"))
        fProblem(name + ": no \"bonuses\"");
    else if (fWhole(settings.attribute("bonuses"), -1) < 0)
        fProblem(name + ": \"bonuses\" is no count of cells");
    else if (fWhole(settings.attribute("bonuses"), 0) > picture.fCountFilled())
        fProblem(name + ": more bonuses than picture cells");
    // Each sprite needs a non-empty FILE child.
    for (const char* sprite : {"block", "selection", "selection_yes", "selection_no"})
        if (std::string(settings.child(sprite).child_value("FILE")).empty())
            fProblem(name + ": the \"" + sprite + "\" sprite names no file");

    // The layout is computed only when cell and block sizes are usable.
    if (blockColumns >= 1 && blockRows >= 1 && cellWidth > 0 && cellHeight > 0)
    {
        const int columns = picture.fGetColumns();
        const int rows = picture.fGetRows();
        // Block sizes are truncated, so a block of 2.7 counts as 2.
        const int bx = int(blockColumns);
        const int by = int(blockRows);
        // A part block would still be laid out whole: the frame and the block pictures
        // would reach past the last cells.
        if (columns % bx != 0 || rows % by != 0)
            fProblem(name + ": the grid is not made of whole blocks");
        // The grid area as the level screen lays it out.
        const int nx = (columns + bx - 1) / bx;
        // Rounds up: 10 columns in blocks of 3 give nx 4.
        const int ny = (rows + by - 1) / by;
        // For example, with 10 columns, bx 5, a cell width of 48 and a shift of 2, nx is 2 and the
        // width is trunc(480 - 6), which is 474.
        const double width = std::trunc(bx * cellWidth * nx - (nx + 1) * shiftX);
        const double height = std::trunc(by * cellHeight * ny - (ny + 1) * shiftY);
        // position is the grid's centre.
        const double left = x - width * 0.5;
        const double top = y - height * 0.5;
        // The clue panels sit left of and above the grid, so the grid must leave earLeft and earUp
        // of room there.
        if (left - earLeft < 0 || top - earUp < 0 || left + width > SCREEN_WIDTH || top + height > SCREEN_HEIGHT)
        {
            std::ostringstream where;
            where << name << ": the grid (" << left << ", " << top << ")-(" << left + width << ", " << top + height
                  << ") with its clue panels does not fit the screen";
            fProblem(where.str());
        }
    }

    if (hasNumbers)
    {
        // Row clues run leftwards from the grid, column clues upwards; the farthest number,
        // half a step wide, must stay on its panel. An empty line shows one "0".
        size_t rowClues = 1;
        // Counts start at 1 because an empty line still shows one number.
        size_t columnClues = 1;
        for (int row = 0; row < picture.fGetRows(); ++row)
            rowClues = std::max(rowClues, picture.fRowClue(row).size());
        for (int column = 0; column < picture.fGetColumns(); ++column)
            columnClues = std::max(columnClues, picture.fColumnClue(column).size());
        // For example, an offset of 10, 4 clues and an interval of 30 reach 10 + 3.5 × 30 = 115,
        // within a panel of 160.
        if (rowOffset + (double(rowClues) - 0.5) * rowInterval > earLeft)
            fProblem(name + ": a row of " + std::to_string(rowClues) + " clues reaches past the clue panel");
        if (columnOffset + (double(columnClues) - 0.5) * columnInterval > earUp)
            fProblem(name + ": a column of " + std::to_string(columnClues) + " clues reaches past the clue panel");
    }

    // Any verdict other than LINE_SOLVABLE is told in the solver's own words.
    GG_LINE_SOLVER solver;
    solver.fSetPicture(picture);
    const GG_LINE_SOLVER::VERDICT verdict = solver.fJudge();
    if (verdict != GG_LINE_SOLVER::LINE_SOLVABLE)
        fProblem(name + ": " + GG_LINE_SOLVER::fDescribe(verdict));
}
}
