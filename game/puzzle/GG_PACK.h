#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/files/ZC_BINARY_STREAM.h"
#include "framework/gPlayer.h"

namespace game
{
// A real number as printf's "%g" writes it (six significant digits), the form the player
// files use for times.
std::string fFormatReal(double value);

// Times in the player files (a level's best time, the fastest level, a heart's countdown and
// refill period) lie within 0 to 10^8 seconds: more than three years, so no real time is
// refused, and far inside the int a window splits a time into when it shows it.
const double MAX_SECONDS = 1e8;
// Pack and level ids: the shipped packs count from 0 and their levels from 0 to 15; a million
// leaves wide room, and the next id (id + 1) is never beyond an int. -1 is the "no id" of a
// record that has none.
const int32_t MAX_ID = 1000000;

// fCheckNumber on a field of a record being read, its note given to the save's stream or, for
// the XML forms, to the list their reader logs. The text naming the field is only made for a
// note: a save holds millions of values at most, and nearly all are in range.
inline void fAddNote(ZOR::ZC_BINARY_STREAM* stream, const std::string& note)
{
    stream->fNote(note);
}

inline void fAddNote(std::vector<std::string>* notes, const std::string& note)
{
    if (notes)
        notes->push_back(note);
}

template <typename SINK, typename T>
void fCheckRead(SINK sink, T& field, double low, double high, double fallback, ZOR::ZE_OUT_OF_RANGE mode,
                const char* what, int32_t levelId = INT32_MIN)
{
    double value = double(field);
    if (value >= low && value <= high)
        return;
    std::string note;
    const std::string named = levelId == INT32_MIN ? what : std::string(what) + " of level " + std::to_string(levelId);
    ZOR::fCheckNumber(value, low, high, fallback, mode, named.c_str(), note);
    field = T(value);
    fAddNote(sink, note);
}

// A whole number (or a real one) of a record's XML form into value: an absent attribute leaves
// it as it is; one that is no such number ("2.5" or "1e30" for a whole one, "nan", "inf", "")
// is noted and leaves it too. fCheckRead then holds the value to its field's range.
void fReadRecordWhole(std::vector<std::string>* notes, pugi::xml_attribute a, int64_t& value, const char* what,
                      int32_t levelId = INT32_MIN);
void fReadRecordReal(std::vector<std::string>* notes, pugi::xml_attribute a, double& value, const char* what,
                     int32_t levelId = INT32_MIN);

// A player's progress in one level: lock, best stars and best time. Stars and times only
// improve; the lock only opens, except for the first level of a pack opened by stars.
class GG_LEVEL
{
public:
    explicit GG_LEVEL(int32_t number = 0) : number(number) {}

    // Keeps the larger of the old and the new value.
    void fSetStars(int32_t value);
    void fSetLock(uint8_t value) { lock = value; }
    // Keeps the shortest winning time; 0 means none yet.
    void fSetBestTime(float value);

    int32_t fGetId() const { return id; }
    int32_t fGetNumber() const { return number; }
    int32_t fGetStars() const { return stars; }
    float fGetBestTime() const { return bestTime; }
    std::string fGetFile() const { return file; }
    uint8_t fGetLock() const { return lock; }
    bool fIsOpen() const { return lock == 0; }

    // False, and nothing read, without an "id" (or with one beyond MAX_ID) or with a "file"
    // longer than a name can be. Values beyond their range are clamped or refused, and said
    // so in the notes when there are any.
    bool fLoadXml(pugi::xml_node element, std::vector<std::string>* notes = nullptr);
    void fSaveXml(pugi::xml_node element) const;
    // False when the record runs short or its file name is too long; the level is then left
    // as it was. Values beyond their range are clamped or refused, with a note in the stream.
    bool fLoadBinary(ZOR::ZC_BINARY_STREAM* stream);
    bool fSaveBinary(ZOR::ZC_BINARY_STREAM* stream) const;

    static constexpr int32_t MAX_STARS = 3;
    // number, lock, id, stars, best time and an empty file name.
    static constexpr uint32_t MIN_RECORD_BYTES = 4 + 1 + 4 + 4 + 4 + 4;

private:
    int32_t number = 0;
    uint8_t lock = 1;
    int32_t id = -1;
    int32_t stars = 0;
    float bestTime = 0.0f;
    std::string file;
};

// A player's progress in one pack: its levels in file order and, in editions with in-app
// purchases, the purchase lock and the product that lifts it.
class GG_PACK
{
public:
    GG_PACK() = default;
    GG_PACK(const GG_PACK& other) = default;
    GG_PACK& operator=(const GG_PACK& other);
    GG_PACK(GG_PACK&&) = default;
    GG_PACK& operator=(GG_PACK&&) = default;

    int32_t fGetId() const { return id; }
    // Recounts and stores the sum of the levels' stars.
    uint32_t fCountStars();
    uint32_t fGetStarTotal() const { return starTotal; }
    bool fHasOpenLevel() const;
    // Share of the levels with at least one star; 0 for a pack without levels.
    float fGetCompletion() const;
    void fUnlock() { lock = 0; }
    // Locked until bought: only set when the record carries a lock.
    bool fIsLocked() const { return lock != 0; }
    bool fHasLock() const { return hasLock != 0; }
    const std::string& fGetInAppKey() const { return inAppKey; }

    GG_LEVEL* fGetLevel(int32_t levelId) const;
    GG_LEVEL* fGetLevelAt(int index) const;
    int fGetLevelCount() const { return int(levels.size()); }
    bool fIsLastLevel(const GG_LEVEL* level) const;
    // The first level opens when the total reaches the pack's stars2pass. It never closes
    // again: a first level open below the total was bought, and stays bought. Nothing changes
    // without a description of this pack or without levels.
    void fUpdateFirstLevelLock(int32_t totalStars);

    // False without an "id" or when one of the levels fails; the pack is then left as it was.
    // Levels beyond MAX_LEVELS are left out, with a note.
    bool fLoadXml(pugi::xml_node element, std::vector<std::string>* notes = nullptr);
    void fSaveXml(pugi::xml_node element) const;
    // False when the record runs short or claims more levels than MAX_LEVELS or than its bytes
    // hold; the pack is then left as it was. Without a flag the record has lock and InAppKey
    // when the edition has in-app purchases.
    bool fLoadBinary(ZOR::ZC_BINARY_STREAM* stream);
    bool fLoadBinary(ZOR::ZC_BINARY_STREAM* stream, bool inApp);
    bool fSaveBinary(ZOR::ZC_BINARY_STREAM* stream) const;
    bool fSaveBinary(ZOR::ZC_BINARY_STREAM* stream, bool inApp) const;

    // The shipped packs hold 16 levels each.
    static constexpr uint32_t MAX_LEVELS = 4096;
    // id and the number of levels; with in-app purchases also the lock flag and an empty key.
    static uint32_t fGetMinRecordBytes(bool inApp) { return inApp ? 4 + 1 + 4 + 4 : 4 + 4; }

private:
    int32_t id = -1;
    uint8_t lock = 0;
    uint8_t hasLock = 0;
    std::string inAppKey;
    // By value, in one block: the levels change only when the whole pack is read, so the
    // pointers handed out stay valid as long as the pack.
    std::vector<GG_LEVEL> levels;
    uint32_t starTotal = 0;
};
}
