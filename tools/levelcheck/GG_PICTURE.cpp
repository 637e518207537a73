/*
 * Reads a picture grid into a GG_PICTURE, either from a text picture or from a level XML file, and
 * derives the run-length clue of each row and column. fReadFile looks at the first non-blank
 * character: '<' sends the whole content to fReadLevelXml, and anything else goes to fReadText.
 * Both readers build the cells in a local vector. They swap it, with columns, rows and title, into
 * the object only after every check passes, so a failed read leaves the earlier picture as it was.
 * Cells are stored row by row, one byte each, with 1 for filled; fRowClue and fColumnClue walk
 * that layout through fRuns.
 */
#include "tools/levelcheck/GG_PICTURE.h"

#include <climits>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/core/ZC_TEXT_UTILS.h"
#include "game/puzzle/GG_LEVEL_LIMITS.h"

namespace game
{
namespace
{
// The error pointer may be null, as fSuggest passes nullptr, so a message is written only when the
// caller asked for one.
void fSetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// The level screen refuses a grid larger than the screen shows; so does the check, before a
// cell is read.
bool fFitsScreen(long long columns, long long rows, std::string* error)
{
    // fReadText calls this once per row with height + 1, so reading stops at the first row too
    // many rather than after the whole file.
    if (columns <= LEVEL_MAX_COLUMNS && rows <= LEVEL_MAX_ROWS)
        return true;
    fSetError(error, "a grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                         " is more than the screen shows: at most " + std::to_string(LEVEL_MAX_COLUMNS) +
                         " columns and " + std::to_string(LEVEL_MAX_ROWS) + " rows");
    return false;
}

std::string fTrim(const std::string& text)
{
    // This strips spaces, tabs and the '\r' a CRLF line ending leaves after getline; a line of
    // only these becomes empty and is skipped.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Runs of filled cells along a line given by its first index and step.
std::vector<int> fRuns(const std::vector<uint8_t>& cells, int first, int step, int length)
{
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i < length; ++i)
    {
        // A row uses first = row * columns with step 1, and a column uses first = column with step
        // columns. For example, row 1 of a 3-wide grid reads indices 3, 4 and 5.
        if (cells[size_t(first + i * step)])
            ++run;
        else if (run)
        {
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that reaches the end of the line is pushed here, so "##.#" gives {2, 1}, and an
    // all-empty line gives an empty clue.
    if (run)
        runs.push_back(run);
    return runs;
}
}

bool GG_PICTURE::fReadText(const std::string& text, std::string* error)
{
    std::istringstream stream(text);
    std::string line;
    std::string readTitle;
    std::vector<uint8_t> read;
    int width = 0;
    int height = 0;
    int lineNumber = 0;
    while (std::getline(stream, line))
    {
        ++lineNumber;
        line = fTrim(line);
        if (line.empty())
            continue;
        if (line[0] == ';')
        {
            // Only the first comment with text before any row becomes the title; comments between
            // or after rows are ignored.
            if (readTitle.empty() && height == 0)
                readTitle = fTrim(line.substr(1));
            continue;
        }
        // The first row sets the width, and every later row must match it.
        if (height > 0 && int(line.size()) != width)
        {
            fSetError(error, "line " + std::to_string(lineNumber) + ": row of " + std::to_string(line.size()) +
                                 " cells, the rows above have " + std::to_string(width));
            return false;
        }
        width = int(line.size());
        if (!fFitsScreen(width, height + 1, error))
            return false;
        for (const char c : line)
        {
            if (c != '#' && c != '.')
            {
                fSetError(error, "line " + std::to_string(lineNumber) + ": '" + std::string(1, c) +
                                     "' is neither '#' nor '.'");
                return false;
            }
            // Cells are appended row by row, so cell (r, c) lands at r * width + c.
            read.push_back(c == '#' ? 1 : 0);
        }
        ++height;
    }
    // This also catches a file of only blank lines and comments.
    if (height == 0)
    {
        fSetError(error, "no rows");
        return false;
    }
    columns = width;
    rows = height;
    cells.swap(read);
    title = readTitle;
    return true;
}

bool GG_PICTURE::fReadLevelXml(const std::string& xml, std::string* error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
    {
        fSetError(error, std::string("not XML: ") + parsed.description());
        return false;
    }
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node settings = root.child("settings");
    const pugi::xml_node elements = root.child("gElements");
    if (!settings || !elements)
    {
        fSetError(error, "no \"settings\" or no \"gElements\"");
        return false;
    }
    int width = 0;
    int height = 0;
    // Two whole numbers, as the game's numbers are read: "2.5 3" is no grid of 2 columns.
    long long size[2] = {0, 0};
    const std::vector<std::string> grid = ZOR::fSplitString(settings.attribute("grid").value(), ' ', true);
    // Each size must be a whole number from 1 to INT_MAX, and fields after the first two are
    // ignored.
    if (grid.size() < 2 || !ZOR::fReadWholeText(grid[0].c_str(), 1, INT_MAX, &size[0]) ||
        !ZOR::fReadWholeText(grid[1].c_str(), 1, INT_MAX, &size[1]))
    {
        fSetError(error, "\"grid\" is not two sizes above 0");
        return false;
    }
    width = int(size[0]);
    height = int(size[1]);
    if (!fFitsScreen(width, height, error))
        return false;
    std::vector<uint8_t> read;
    for (pugi::xml_node element : elements.children())
    {
        if (element.type() != pugi::node_element)
            continue;
        // A missing or unreadable type stays -1, which fails the test below like any unknown type.
        long long type = -1;
        if (const pugi::xml_attribute a = element.attribute("type");
            a && !ZOR::fReadWholeText(a.value(), INT_MIN, INT_MAX, &type))
            type = -1;
        // Only types 100, 101 and 103 count as cells, with 100 filled and the other two empty; any
        // other element ends the read.
        if (type != 100 && type != 101 && type != 103)
        {
            fSetError(error, "cell " + std::to_string(read.size()) + " has type \"" +
                                 element.attribute("type").value() + "\"");
            return false;
        }
        read.push_back(type == 100 ? 1 : 0);
    }
    // The product is taken in size_t, and every element that passed the type test counts,
    // including any past width * height.
    if (read.size() != size_t(width) * size_t(height))
    {
        fSetError(error, std::to_string(read.size()) + " cells for a grid of " + std::to_string(width) + " x " +
                             std::to_string(height));
        return false;
    }
    columns = width;
    rows = height;
    cells.swap(read);
    // pugixml gives an empty string when the root has no name attribute.
    title = root.attribute("name").value();
    return true;
}

bool GG_PICTURE::fReadFile(const std::string& path, std::string* error)
{
    // Binary mode keeps '\r' bytes, which fTrim later removes from text pictures.
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        fSetError(error, "cannot open " + path);
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    // Leading blanks and newlines are skipped before choosing, so an empty file goes to fReadText
    // and fails with "no rows".
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text[first] == '<')
        return fReadLevelXml(text, error);
    return fReadText(text, error);
}

int GG_PICTURE::fCountFilled() const
{
    int count = 0;
    for (const uint8_t cell : cells)
        count += cell ? 1 : 0;
    return count;
}

std::vector<int> GG_PICTURE::fRowClue(int row) const
{
    return fRuns(cells, row * columns, 1, columns);
}

std::vector<int> GG_PICTURE::fColumnClue(int column) const
{
    return fRuns(cells, column, columns, rows);
}
}
