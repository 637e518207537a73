/*
 * Reads and writes a player's progress per level and per pack in two forms, XML attributes and a
 * binary save stream, and answers questions about it. Each loader reads into a fresh object and
 * assigns it to *this only after success, so a failing read leaves the old values in place. Values
 * outside a field's range go through fCheckRead, which clamps or refuses them and leaves a note in
 * the stream or the caller's list. In the binary form a pack record holds its id, then the in-app
 * lock and key in in-app editions, then a level count and each level's record.
 */
#include "game/puzzle/GG_PACK.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/ZC_NUMBERS.h"
#include "engine/files/ZC_BINARY_STREAM.h"
#include "game/puzzle/GG_PACK_DESC.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"

using ZOR::OUT_OF_RANGE_CLAMP;
using ZOR::OUT_OF_RANGE_REFUSE;
using ZOR::ZC_BINARY_STREAM;

namespace game
{
// Six significant digits fit the buffer: 12.5 gives "12.5", 1e8 gives "1e+08", and 123.4567 gives
// "123.457", so a time saved this way reads back rounded.
std::string fFormatReal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

namespace
{
// A value as the file wrote it, on one line and short.
std::string fShownValue(const char* text)
{
    // At most 40 characters are kept, and control characters and DEL become '?'. A 50-character
    // value shows its first 40 followed by "...".
    std::string shown;
    for (const char* p = text; *p && shown.size() < 40; ++p)
        shown += static_cast<unsigned char>(*p) < 32 || *p == 127 ? '?' : *p;
    return *text && std::strlen(text) > 40 ? shown + "..." : shown;
}

void fNoteUnread(std::vector<std::string>* notes, pugi::xml_attribute a, const char* kind, const char* what,
                 int32_t levelId, const std::string& kept)
{
    // The note reads, for example, "the stars of level 7 "abc" is not a whole number: 0 is used".
    // A levelId of INT32_MIN leaves out the level part.
    if (notes)
        notes->push_back(std::string("the ") + what +
                         (levelId == INT32_MIN ? std::string() : " of level " + std::to_string(levelId)) + " " +
                         fShownValue(a.value()) + " is not a " + kind + ": " + kept + " is used");
}
}

void fReadRecordWhole(std::vector<std::string>* notes, pugi::xml_attribute a, int64_t& value, const char* what,
                      int32_t levelId)
{
    long long read = 0;
    if (!a)
        return;
    // The full long long range is accepted here because only the form is checked; the caller's
    // fCheckRead holds the value to its field's range afterwards.
    if (ZOR::fReadWholeText(a.value(), LLONG_MIN, LLONG_MAX, &read))
        value = read;
    else
        fNoteUnread(notes, a, "whole number", what, levelId, std::to_string(value));
}

void fReadRecordReal(std::vector<std::string>* notes, pugi::xml_attribute a, double& value, const char* what,
                     int32_t levelId)
{
    double read = 0.0;
    if (!a)
        return;
    // The range -DBL_MAX to DBL_MAX turns away infinities, so "inf" is noted and the previous
    // value stays.
    if (ZOR::fReadRealText(a.value(), -DBL_MAX, DBL_MAX, &read))
        value = read;
    else
        fNoteUnread(notes, a, "number", what, levelId, fFormatReal(value));
}

namespace
{
// The lock bytes are kept as they are, not folded to 0 or 1.
void fWriteByte(ZC_BINARY_STREAM* stream, uint8_t value)
{
    stream->fWriteRaw(&value, 1);
}

void fReadByte(ZC_BINARY_STREAM* stream, uint8_t* value)
{
    stream->fReadRaw(value, 1);
}

// The "id" of a level or pack element when it lies within 0 to MAX_ID; false without one, and
// with a note when it lies beyond.
bool fReadXmlId(pugi::xml_node element, const char* what, std::vector<std::string>* notes, int32_t* id)
{
    const pugi::xml_attribute text = element.attribute("id");
    if (!text)
        return false;
    // A whole number: "-1" is no id 0 (nor a huge one), "1e30" no id 1.
    long long read = 0;
    // Because MAX_ID is a million, any value that passes fits the int32_t cast below.
    if (!ZOR::fReadWholeText(text.value(), 0, MAX_ID, &read))
    {
        if (notes)
            notes->push_back(std::string("the ") + what + " id \"" + fShownValue(text.value()) +
                             "\" is no whole number from 0 to " + std::to_string(MAX_ID) + ": the " + what +
                             " does not load");
        return false;
    }
    *id = int32_t(read);
    return true;
}
}

void GG_LEVEL::fSetStars(int32_t value)
{
    // Stars only rise: with 2 stored, 1 leaves 2 and 3 gives 3.
    if (value > stars)
        stars = value;
}

void GG_LEVEL::fSetBestTime(float value)
{
    // No time at all (a timer that went wrong) never replaces a time, nor stands for none.
    if (!(value >= 0.0f) || double(value) > MAX_SECONDS)
        return;
    // A stored 0 means no time yet, so the first valid time is always taken. After that only a
    // shorter one counts: 42.5 then 40 keeps 40.
    if (bestTime == 0.0f || value < bestTime)
        bestTime = value;
}

bool GG_LEVEL::fLoadXml(pugi::xml_node element, std::vector<std::string>* notes)
{
    // The id and the file length are checked before anything is stored, so a refused level leaves
    // this object untouched.
    int32_t readId = 0;
    if (!fReadXmlId(element, "level", notes, &readId))
        return false;
    const pugi::xml_attribute fileText = element.attribute("file");
    if (std::string(fileText.value()).size() > ZOR::gPlayer::MAX_TEXT)
    {
        if (notes)
            notes->push_back("level " + std::to_string(readId) + " names a file of more than " +
                             std::to_string(ZOR::gPlayer::MAX_TEXT) + " bytes: the level does not load");
        return false;
    }
    id = int32_t(readId);
    // The stars start at 0 and pass through fSetStars, so a missing or unreadable value can never
    // lower stars already held. "7" is clamped to 3.
    int64_t stars = 0;
    fReadRecordWhole(notes, element.attribute("stars"), stars, "stars", id);
    fCheckRead(notes, stars, 0, MAX_STARS, 0, OUT_OF_RANGE_CLAMP, "stars", id);
    fSetStars(int32_t(stars));
    // Without a "lock" attribute the current lock stays, which for a new level is 1 (locked).
    if (const pugi::xml_attribute lockText = element.attribute("lock"))
        fSetLock(lockText.as_bool() ? 1 : 0);
    if (const pugi::xml_attribute timeText = element.attribute("best_time"))
    {
        // A refused time such as "-5" falls back to 0. fSetBestTime keeps 0 only when no time was
        // held before.
        double time = 0.0;
        fReadRecordReal(notes, timeText, time, "best time", id);
        fCheckRead(notes, time, 0.0, MAX_SECONDS, 0.0, OUT_OF_RANGE_REFUSE, "best time", id);
        fSetBestTime(float(time));
    }
    // An absent "file" leaves the name as it was.
    if (fileText)
        file = fileText.value();
    return true;
}

void GG_LEVEL::fSaveXml(pugi::xml_node element) const
{
    element.append_attribute("id") = id;
    element.append_attribute("stars") = stars;
    element.append_attribute("lock") = lock ? "true" : "false";
    element.append_attribute("best_time") = fFormatReal(bestTime).c_str();
    element.append_attribute("file") = file.c_str();
}

bool GG_LEVEL::fLoadBinary(ZC_BINARY_STREAM* stream)
{
    if (!stream || stream->fHasFailed())
        return false;
    // The copy keeps this level's number, so a refused number at the check below falls back to the
    // place the reader gave.
    GG_LEVEL read(*this);
    // The fields are read in the same order fSaveBinary writes them, and the two must change
    // together.
    stream->fReadInt(&read.number);
    fReadByte(stream, &read.lock);
    stream->fReadInt(&read.id);
    stream->fReadInt(&read.stars);
    stream->fReadFloat(&read.bestTime);
    stream->fReadString(read.file, ZOR::gPlayer::MAX_TEXT, "bytes in a level's file name");
    // A short record fails here before any range check, with nothing assigned.
    if (stream->fHasFailed())
        return false;
    // An id beyond the range is no level the game knows: the record keeps its place but
    // answers to no id.
    fCheckRead(stream, read.id, -1, MAX_ID, -1, OUT_OF_RANGE_REFUSE, "level id");
    // The number is the level's place in its pack (the result window shows it plus one): one
    // that no pack reaches gives way to the place the reader gave.
    fCheckRead(stream, read.number, 0, GG_PACK::MAX_LEVELS - 1, number, OUT_OF_RANGE_REFUSE, "number", read.id);
    // Out-of-range stars are clamped (5 becomes 3). Out-of-range times are refused to 0, meaning
    // none.
    fCheckRead(stream, read.stars, 0, MAX_STARS, 0, OUT_OF_RANGE_CLAMP, "stars", read.id);
    fCheckRead(stream, read.bestTime, 0.0, MAX_SECONDS, 0.0, OUT_OF_RANGE_REFUSE, "best time", read.id);
    *this = std::move(read);
    return true;
}

bool GG_LEVEL::fSaveBinary(ZC_BINARY_STREAM* stream) const
{
    if (!stream || !stream->fIsOpen())
        return false;
    stream->fWriteInt(&number);
    fWriteByte(stream, lock);
    stream->fWriteInt(&id);
    stream->fWriteInt(&stars);
    stream->fWriteFloat(&bestTime);
    stream->fWriteString(file);
    return !stream->fHasFailed();
}

GG_PACK& GG_PACK::operator=(const GG_PACK& other)
{
    if (this != &other)
    {
        // Copy assignment is built from the copy constructor and the move assignment. The self
        // check avoids copying a pack onto itself.
        GG_PACK copy(other);
        *this = std::move(copy);
    }
    return *this;
}

uint32_t GG_PACK::fCountStars()
{
    // Summed in full: a total wrapped to a byte would lock packs the player has earned.
    uint32_t total = 0;
    // Even 4096 levels at 3 stars each make 12288, well within uint32_t. The sum is cached for
    // fGetStarTotal.
    for (const GG_LEVEL& level : levels)
        total += uint32_t(level.fGetStars());
    starTotal = total;
    return total;
}

bool GG_PACK::fHasOpenLevel() const
{
    for (const GG_LEVEL& level : levels)
        if (level.fIsOpen())
            return true;
    return false;
}

float GG_PACK::fGetCompletion() const
{
    // An empty pack returns 0 instead of dividing by zero. With 4 of 16 levels starred the result
    // is 0.25.
    if (levels.empty())
        return 0.0f;
    int done = 0;
    for (const GG_LEVEL& level : levels)
        if (level.fGetStars() > 0)
            ++done;
    return float(done) / float(levels.size());
}

GG_LEVEL* GG_PACK::fGetLevel(int32_t levelId) const
{
    // This is a linear search that returns the first level with that id, or null. The pointer
    // points into the levels vector.
    for (const GG_LEVEL& level : levels)
        if (level.fGetId() == levelId)
            return const_cast<GG_LEVEL*>(&level);
    return nullptr;
}

GG_LEVEL* GG_PACK::fGetLevelAt(int index) const
{
    if (index < 0 || size_t(index) >= levels.size())
        return nullptr;
    return const_cast<GG_LEVEL*>(&levels[size_t(index)]);
}

bool GG_PACK::fIsLastLevel(const GG_LEVEL* level) const
{
    // Addresses are compared, so only a pointer taken from this pack's own vector matches. A copy
    // of the last level does not.
    return level && !levels.empty() && &levels.back() == level;
}

void GG_PACK::fUpdateFirstLevelLock(int32_t totalStars)
{
    const GG_PLAYER_SHELL& shell = fGetPlayerShell();
    // The description comes through the shell's findPackDesc callback, if one is set.
    const GG_PACK_DESC* desc = shell.findPackDesc ? shell.findPackDesc(id) : nullptr;
    if (!desc || levels.empty())
        return;
    // With stars2pass 30, a total of 30 opens the first level. A lower total leaves the lock as it
    // is and never closes it.
    if (totalStars >= desc->fGetStarsToPass())
        levels.front().fSetLock(0);
}

bool GG_PACK::fLoadXml(pugi::xml_node element, std::vector<std::string>* notes)
{
    GG_PACK read;
    if (!fReadXmlId(element, "pack", notes, &read.id))
        return false;
    const std::string where = "pack " + std::to_string(read.id) + ": ";
    // Outside in-app editions the lock and InAppKey attributes are ignored. hasLock is set only
    // when a "lock" attribute is present.
    if (fGetPlayerShell().inApp)
    {
        if (const pugi::xml_attribute lockText = element.attribute("lock"))
        {
            read.hasLock = 1;
            read.lock = lockText.as_bool() ? 1 : 0;
        }
        if (const pugi::xml_attribute keyText = element.attribute("InAppKey"))
            read.inAppKey = keyText.value();
        if (read.inAppKey.size() > ZOR::gPlayer::MAX_TEXT)
        {
            if (notes)
                notes->push_back(where + "an InAppKey of more than " + std::to_string(ZOR::gPlayer::MAX_TEXT) +
                                 " bytes: the pack does not load");
            return false;
        }
    }
    // Every child is a level, numbered by its position; one bad level spoils the pack.
    std::vector<std::string> levelNotes;
    bool failed = false;
    // Only element children count, and each is numbered by how many levels came before it. The
    // child's tag name is not checked.
    for (pugi::xml_node child : element.children())
    {
        if (child.type() != pugi::node_element)
            continue;
        if (read.levels.size() >= MAX_LEVELS)
        {
            levelNotes.push_back("more than " + std::to_string(MAX_LEVELS) + " levels: the rest are left out");
            break;
        }
        GG_LEVEL level(int32_t(read.levels.size()));
        if (!level.fLoadXml(child, &levelNotes))
        {
            failed = true;
            break;
        }
        read.levels.push_back(std::move(level));
    }
    // Level notes are passed on, prefixed with "pack N: ", before the failure check, so the reason
    // a pack failed still reaches the caller.
    if (notes)
        for (const std::string& note : levelNotes)
            notes->push_back(where + note);
    if (failed)
        return false;
    *this = std::move(read);
    return true;
}

void GG_PACK::fSaveXml(pugi::xml_node element) const
{
    element.append_attribute("id") = id;
    if (fGetPlayerShell().inApp)
    {
        if (hasLock)
            element.append_attribute("lock") = lock ? "true" : "false";
        if (!inAppKey.empty())
            element.append_attribute("InAppKey") = inAppKey.c_str();
    }
    // Levels are written as "level" children in vector order, so reading them back gives the same
    // numbers.
    for (const GG_LEVEL& level : levels)
        level.fSaveXml(element.append_child("level"));
}

bool GG_PACK::fLoadBinary(ZC_BINARY_STREAM* stream)
{
    return fLoadBinary(stream, fGetPlayerShell().inApp);
}

bool GG_PACK::fLoadBinary(ZC_BINARY_STREAM* stream, bool inApp)
{
    if (!stream || stream->fHasFailed())
        return false;
    GG_PACK read;
    // The order of id, then hasLock, then lock (only when hasLock is nonzero), then key must match
    // fSaveBinary.
    stream->fReadInt(&read.id);
    if (inApp)
    {
        fReadByte(stream, &read.hasLock);
        if (read.hasLock)
            fReadByte(stream, &read.lock);
        stream->fReadString(read.inAppKey, ZOR::gPlayer::MAX_TEXT, "bytes in a pack's InAppKey");
    }
    uint32_t count = 0;
    stream->fReadUInt(&count);
    // Checked before anything is made for it: a damaged count fails here, not in memory.
    if (!stream->fCheckCount(count, GG_LEVEL::MIN_RECORD_BYTES, MAX_LEVELS, "levels in one pack"))
        return false;
    // A pack id out of range is refused to -1 and noted, and the rest of the record is still read.
    fCheckRead(stream, read.id, -1, MAX_ID, -1, OUT_OF_RANGE_REFUSE, "pack id");

    // The levels' notes say which pack they belong to.
    const std::string outer = stream->fGetSubject();
    stream->fSetSubject((outer.empty() ? "" : outer + ", ") + "pack " + std::to_string(read.id));
    // One block for the pack's levels: a record each would cost more than its bytes again.
    read.levels.reserve(count);
    for (uint32_t i = 0; i < count && !stream->fHasFailed(); ++i)
    {
        read.levels.emplace_back(int32_t(i));
        if (!read.levels.back().fLoadBinary(stream))
            break;
    }
    // The outer subject is restored before returning, even on failure, so later notes are not
    // credited to this pack.
    stream->fSetSubject(outer);
    if (stream->fHasFailed())
        return false;
    *this = std::move(read);
    return true;
}

bool GG_PACK::fSaveBinary(ZC_BINARY_STREAM* stream) const
{
    return fSaveBinary(stream, fGetPlayerShell().inApp);
}

bool GG_PACK::fSaveBinary(ZC_BINARY_STREAM* stream, bool inApp) const
{
    if (!stream || !stream->fIsOpen())
        return false;
    stream->fWriteInt(&id);
    if (inApp)
    {
        fWriteByte(stream, hasLock);
        if (hasLock)
            fWriteByte(stream, lock);
        stream->fWriteString(inAppKey);
    }
    // This count must match the number of level records written below it.
    const uint32_t count = uint32_t(levels.size());
    stream->fWriteUInt(&count);
    for (const GG_LEVEL& level : levels)
        level.fSaveBinary(stream);
    stream->fEndRecord();
    return !stream->fHasFailed();
}
}
