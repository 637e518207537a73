/*
 * Holds one player's profile, made of a name, two volumes, two flags and a map of item counts, and
 * moves it to and from XML and a binary stream. Numbers read from either source go through
 * fCheckNumber, which clamps or replaces them and writes a note. XML problems go to the log
 * through fReportXml, while binary ones go to the stream's notes. fLoadXml writes straight into
 * the profile, but fLoadBinary reads into a separate gPlayer and hands it over through fTakeRecord
 * only once the whole record has been read.
 */
#include "framework/gPlayer.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/ZC_LOG.h"
#include "engine/core/ZC_NUMBERS.h"
#include "engine/files/ZC_BINARY_STREAM.h"

namespace ZOR
{
namespace
{
// Whole values below 1e15 in size print with %.0f in at most 16 digits plus a sign, well inside
// the buffer; all others, inf and nan included, take %g.
std::string fFormatNumber(double value)
{
    char text[40];
    // Whole numbers in full (a count of 4294967295 is more telling than 4.29497e+09).
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A name from a file as one line of the log: valid UTF-8, no control characters, not too long.
std::string fPrintable(const std::string& bytes)
{
    std::string text = pugi::as_utf8(pugi::as_wide(bytes.substr(0, 64)));
    // Bytes below 0x20 and DEL become '?', so a name cannot break the log line.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return bytes.size() > 64 ? text + "..." : text;
}
}

// Returns true and leaves value alone when it lies in [low, high]. NaN fails both comparisons and
// reaches the replacing branch. Otherwise value becomes fallback for NaN, for infinity or under
// OUT_OF_RANGE_REFUSE, and the nearer bound in every other case. Note tells what was read and what
// is used. With low 0, high 100 and clamping, 150 becomes 100 and the note reads "the sound volume
// 150 lies beyond 0 to 100: 100 is used".
bool fCheckNumber(double& value, double low, double high, double fallback, ZE_OUT_OF_RANGE mode, const char* what,
                  std::string& note)
{
    if (value >= low && value <= high)
        return true;
    const double read = value;
    std::string why;
    if (std::isnan(read))
    {
        why = "is not a number";
        value = fallback;
    }
    else
    {
        why = "lies beyond " + fFormatNumber(low) + " to " + fFormatNumber(high);
        if (std::isinf(read) || mode == OUT_OF_RANGE_REFUSE)
            value = fallback;
        else
            value = read < low ? low : high;
    }
    note = std::string("the ") + what + " " + fFormatNumber(read) + " " + why + ": " + fFormatNumber(value) +
           " is used";
    return false;
}

gPlayer::gPlayer(const std::wstring& playerName) : name(playerName)
{
}

gPlayer::gPlayer(pugi::xml_node element)
{
    fLoadXml(element);
}

std::string gPlayer::fGetNameUtf8() const
{
    return pugi::as_utf8(name);
}

int gPlayer::fGetItemCount(const std::string& item) const
{
    const auto found = items.find(item);
    // find, not operator[], so asking about an absent item neither adds it nor changes the map;
    // the item reads as 0.
    return found == items.end() ? 0 : found->second;
}

void gPlayer::fSetItemCount(const std::string& item, int count)
{
    // A negative count leaves any held count unchanged. 0 is stored, so the item stays in the map
    // and still counts toward MAX_ITEMS when a file is loaded.
    if (count < 0)
        return;
    items[item] = count;
}

void gPlayer::fLoadXml(pugi::xml_node element)
{
    // With no file name, reports name the file "(unnamed)".
    fLoadXml(element, std::string());
}

void gPlayer::fReportXml(const std::string& fileName, const std::string& text) const
{
    fLogLine("player file \"" + (fileName.empty() ? std::string("(unnamed)") : fileName) + "\", player \"" +
             fGetNameUtf8() + "\": " + text);
}

void gPlayer::fLoadXml(pugi::xml_node element, const std::string& fileName)
{
    const char* nameText = element.attribute("name").value();
    // The limit is in bytes of the UTF-8 text, checked before the conversion to wide characters.
    if (std::strlen(nameText) <= MAX_TEXT)
        name = pugi::as_wide(nameText);
    else
    {
        name.clear();
        fReportXml(fileName, "a name of " + std::to_string(std::strlen(nameText)) + " bytes, more than the " +
                                 std::to_string(MAX_TEXT) + " a name can have: the name is left empty");
    }
    // Absent volumes read as 0; a text that is no number ("nan", "inf", "") is the default
    // volume.
    const auto volume = [&](const char* attribute, const char* what) {
        double value = 0.0;
        std::string note;
        const pugi::xml_attribute a = element.attribute(attribute);
        // A value that is present but unparsed gives DEFAULT_VOLUME at once. A parsed or absent
        // value then goes through clamping, so -5 becomes 0 and one above MAX_VOLUME becomes
        // MAX_VOLUME, each with a note.
        if (a && !fReadRealText(a.value(), -DBL_MAX, DBL_MAX, &value))
        {
            value = DEFAULT_VOLUME;
            fReportXml(fileName, std::string("the ") + what + " \"" + fPrintable(a.value()) + "\" is not a number: " +
                                     fFormatNumber(value) + " is used");
        }
        else if (!fCheckNumber(value, 0.0, MAX_VOLUME, DEFAULT_VOLUME, OUT_OF_RANGE_CLAMP, what, note))
            fReportXml(fileName, note);
        return float(value);
    };
    soundVolume = volume("sound_volume", "sound volume");
    musicVolume = volume("music_volume", "music volume");
    passedTutorial = element.attribute("passed_tutorial").as_bool(false);
    gameCursor = element.attribute("game_cursor").as_bool(false);

    // The list starts at the first "item" and takes every element after it, whatever its name.
    for (pugi::xml_node item = element.child("playeritems").child("item"); item;
         item = item.next_sibling())
    {
        if (item.type() != pugi::node_element)
            continue;
        const std::string itemName = item.attribute("name").value();
        // Items already held are not cleared, so the file adds to them or overwrites them. At
        // MAX_ITEMS a name already held is still taken, since it replaces a count instead of
        // adding an entry.
        if (itemName.size() > MAX_TEXT || (items.size() >= MAX_ITEMS && items.count(itemName) == 0))
        {
            fReportXml(fileName, "the item \"" + fPrintable(itemName) + "\" is left out: a player holds at most " +
                                     std::to_string(MAX_ITEMS) + " items, with names of at most " +
                                     std::to_string(MAX_TEXT) + " bytes");
            continue;
        }
        // A negative count is ignored, as fSetItemCount ignores it; so is one that is no whole
        // number ("2.5", "1e30", ""). An absent count is 0.
        long long raw = 0;
        const pugi::xml_attribute countText = item.attribute("count");
        // Parsing over the whole long long range lets a negative count be told apart from text
        // that is no number.
        if (countText && !fReadWholeText(countText.value(), LLONG_MIN, LLONG_MAX, &raw))
        {
            fReportXml(fileName, "the count of \"" + fPrintable(itemName) + "\" \"" + fPrintable(countText.value()) +
                                     "\" is no whole number: the item is left as it was");
            continue;
        }
        if (raw < 0)
        {
            fReportXml(fileName, "the count of \"" + fPrintable(itemName) + "\" " + std::to_string(raw) +
                                     " is below 0: the item is left as it was");
            continue;
        }
        double count = double(raw);
        std::string note;
        const std::string what = "count of \"" + fPrintable(itemName) + "\"";
        // Clamped, not refused: a count of 1000000000000 is a whole number, so it is stored as
        // MAX_ITEM_COUNT with a note.
        if (!fCheckNumber(count, 0.0, double(MAX_ITEM_COUNT), 0.0, OUT_OF_RANGE_CLAMP, what.c_str(), note))
            fReportXml(fileName, note);
        // When a name appears twice in the file, the later entry's count wins.
        items[itemName] = int(count);
    }
}

namespace
{
std::string fFormatG(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}
}

void gPlayer::fSaveXml(pugi::xml_node element) const
{
    element.append_attribute("name") = fGetNameUtf8().c_str();
    // %g keeps six significant digits, so a volume may be saved slightly rounded.
    element.append_attribute("sound_volume") = fFormatG(soundVolume).c_str();
    element.append_attribute("music_volume") = fFormatG(musicVolume).c_str();
    element.append_attribute("passed_tutorial") = passedTutorial ? "true" : "false";
    element.append_attribute("game_cursor") = gameCursor ? "true" : "false";

    pugi::xml_node list = element.append_child("playeritems");
    for (const auto& entry : items)
    {
        pugi::xml_node item = list.append_child("item");
        item.append_attribute("name") = entry.first.c_str();
        char count[16];
        // Sixteen bytes hold any 32-bit int in decimal with its sign.
        std::snprintf(count, sizeof count, "%d", entry.second);
        item.append_attribute("count") = count;
    }
}

bool gPlayer::fSaveBinary(ZC_BINARY_STREAM* stream) const
{
    if (!stream || !stream->fIsOpen())
        return false;
    // The field order here must match the reads in fLoadBinary. The writes go on even after a
    // failure, and only the stream's failed state at the end decides the result.
    stream->fWriteString(fGetNameUtf8());
    stream->fWriteFloat(&soundVolume);
    stream->fWriteFloat(&musicVolume);
    stream->fWriteBool(&passedTutorial);
    stream->fWriteBool(&gameCursor);
    const uint32_t count = uint32_t(items.size());
    stream->fWriteUInt(&count);
    for (const auto& entry : items)
    {
        stream->fWriteString(entry.first);
        const int32_t value = entry.second;
        stream->fWriteInt(&value);
    }
    return !stream->fHasFailed();
}

bool gPlayer::fLoadBinary(ZC_BINARY_STREAM* stream)
{
    if (!stream || stream->fHasFailed())
        return false;
    // Read into a profile of its own so that a record cut short changes nothing.
    gPlayer read;
    std::string nameUtf8;
    uint32_t count = 0;
    stream->fReadString(nameUtf8, MAX_TEXT, "bytes in a player's name");
    stream->fSetSubject("player \"" + fPrintable(nameUtf8) + "\"");
    stream->fReadFloat(&read.soundVolume);
    stream->fReadFloat(&read.musicVolume);
    stream->fReadBool(&read.passedTutorial);
    stream->fReadBool(&read.gameCursor);
    stream->fReadUInt(&count);
    // A count the stream refuses ends the load before any item is read, and this profile is left
    // unchanged.
    if (!stream->fCheckCount(count, 4 + 4, MAX_ITEMS, "items of one player"))
        return false;

    // Volumes are checked only after the reads and only on the copy. A NaN from the stream becomes
    // DEFAULT_VOLUME, and an out-of-range value becomes the nearer bound.
    for (float* volume : {&read.soundVolume, &read.musicVolume})
    {
        double value = *volume;
        std::string note;
        if (!fCheckNumber(value, 0.0, MAX_VOLUME, DEFAULT_VOLUME, OUT_OF_RANGE_CLAMP,
                          volume == &read.soundVolume ? "sound volume" : "music volume", note))
            stream->fNote(note);
        *volume = float(value);
    }
    for (uint32_t i = 0; i < count && !stream->fHasFailed(); ++i)
    {
        std::string item;
        int32_t value = 0;
        stream->fReadString(item, MAX_TEXT, "bytes in an item's name");
        stream->fReadInt(&value);
        // A name or count cut short stops the loop, and the check after it then returns false.
        if (stream->fHasFailed())
            break;
        if (value < 0)
        {
            // The game never holds one (fSetItemCount refuses it).
            stream->fNote("the count of \"" + fPrintable(item) + "\" " + std::to_string(value) +
                          " is below 0: it is left out");
            continue;
        }
        double checked = value;
        std::string note;
        const std::string what = "count of \"" + fPrintable(item) + "\"";
        if (!fCheckNumber(checked, 0.0, double(MAX_ITEM_COUNT), 0.0, OUT_OF_RANGE_CLAMP, what.c_str(), note))
            stream->fNote(note);
        // When a name repeats in the record, the last count read is kept.
        read.items[std::move(item)] = int(checked);
    }
    if (stream->fHasFailed())
        return false;

    // The name is converted only once every read has succeeded.
    read.name = pugi::as_wide(nameUtf8);
    fTakeRecord(std::move(read));
    return true;
}

// The scalar fields are replaced and the items merge. With {a:3, b:1} held and a record of {a:5},
// the profile ends with {a:5, b:1}. An empty map instead swaps with the record's map, so read is
// left holding the empty one.
void gPlayer::fTakeRecord(gPlayer&& read)
{
    name = std::move(read.name);
    soundVolume = read.soundVolume;
    musicVolume = read.musicVolume;
    passedTutorial = read.passedTutorial;
    gameCursor = read.gameCursor;
    // A fresh profile takes the map whole; one that holds items keeps those the record lacks.
    if (items.empty())
        items.swap(read.items);
    else
        for (auto& entry : read.items)
            items[entry.first] = entry.second;
}
}
