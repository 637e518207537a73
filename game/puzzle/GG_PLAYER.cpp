/*
 * Keeps a player's puzzle progress: counters over all levels played, a block of hearts that
 * refills on the wall clock, and the owned list of packs, each with an XML and a binary form.
 * GG_PLAYER owns one GG_STATISTIC, one GG_HEALTH whose owner pointer points back at it (so the
 * heart maximum is the player's "health" item count), and its packs as unique_ptrs. fLoseHeart
 * queues one wall-clock stamp per lost heart, fUpdateRefill turns elapsed refill periods back into
 * hearts, and fTick counts down frame by frame and calls fRefillHeart when the countdown ends.
 * fRecordWin sets a level's stars and opens what the win unlocks. fLoadBinary reads into locals
 * and changes this player only once the whole record has been read.
 */
#include "game/puzzle/GG_PLAYER.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ZC_TEXT_UTILS.h"
#include "engine/core/ZC_TIMER.h"
#include "engine/files/ZC_BINARY_STREAM.h"
#include "engine/platform/ZC_PLATFORM_SYSTEM.h"
#include "game/puzzle/GG_PLAYER_SHELL.h"

using ZOR::OUT_OF_RANGE_CLAMP;
using ZOR::OUT_OF_RANGE_REFUSE;
using ZOR::ZC_BINARY_STREAM;

namespace game
{
// Keys into the profile's item counts; of these, only ITEM_HEALTH is read here, by
// GG_HEALTH::fGetMaximum.
const char* const ITEM_START_HINT = "start_hint";
const char* const ITEM_REFILL_HINT = "refill_hint";
const char* const ITEM_HEALTH = "health";
const char* const ITEM_REFILL_HEALTH = "refill_health";
const char* const ITEM_ERRORS = "errors";
const char* const ITEM_SECOND_CHANCE = "second_chance";

// ---- statistics ----

void GG_STATISTIC::fAddScore(uint32_t value)
{
    // Held where the save's reader holds it, rather than wrapped to a few coins.
    score = uint32_t(std::min<uint64_t>(uint64_t(score) + value, MAX_COUNTER));
    // Only raises the peak: a score lowered elsewhere leaves maxScore where it was.
    maxScore = std::max(maxScore, score);
}

std::wstring GG_STATISTIC::fFormatScore() const
{
    return ZOR::fCountToWString(score);
}

void GG_STATISTIC::fOnLevelWon(uint32_t hintsUsed, uint32_t errors, uint32_t levelScore, float levelTime)
{
    // A win with a hint breaks the no-hint run; a win without one extends it, and a run going from
    // 4 to 5 against a best of 4 raises the best to 5.
    if (hintsUsed != 0)
        withoutHint = 0;
    else
        withoutHintMax = std::max(withoutHintMax, ++withoutHint);
    if (errors != 0)
        withoutError = 0;
    else
        withoutErrorMax = std::max(withoutErrorMax, ++withoutError);
    // A win ends the run of lost levels, while badLevelMax keeps its best.
    badLevel = 0;
    fAddScore(levelScore);
    // A time that is no time (a timer gone wrong) is never the fastest.
    if (levelTime >= 0.0f && double(levelTime) <= MAX_SECONDS && (minLevelTime == 0.0f || levelTime < minLevelTime))
        minLevelTime = levelTime;
}

// A loss extends the losing run and ends both clean runs, but their maxima stay.
void GG_STATISTIC::fOnLevelLost()
{
    badLevelMax = std::max(badLevelMax, ++badLevel);
    withoutError = 0;
    withoutHint = 0;
}

void GG_STATISTIC::fLoadXml(pugi::xml_node element, std::vector<std::string>* notes)
{
    if (!element)
        return;
    // Read wide and refused, not clamped, when outside int32, with 0 given as the fallback.
    int64_t read = 0;
    fReadRecordWhole(notes, element.attribute("health"), read, "health");
    fCheckRead(notes, read, INT32_MIN, INT32_MAX, 0, OUT_OF_RANGE_REFUSE, "health");
    health = int32_t(read);
    // Read wide, so that a negative or an over-long number is seen for what it is.
    const auto counter = [&](const char* attribute, int64_t fallback) {
        int64_t value = fallback;
        fReadRecordWhole(notes, element.attribute(attribute), value, attribute);
        fCheckRead(notes, value, 0, MAX_COUNTER, 0, OUT_OF_RANGE_CLAMP, attribute);
        return uint32_t(value);
    };
    score = counter("score", 0);
    // The fallback is the score read just before, so a file without "max_score" takes its balance
    // as the peak; score must therefore be read first.
    maxScore = counter("max_score", score);
    hintUse = counter("hint_use", 0);
    withoutHintMax = counter("without_hint_max", 0);
    withoutHint = counter("without_hint", 0);
    withoutErrorMax = counter("without_error_max", 0);
    withoutError = counter("without_error", 0);
    badLevelMax = counter("bad_level_max", 0);
    badLevel = counter("bad_level", 0);
    // Read as a double and stored as a float, refused outside [0, MAX_SECONDS].
    double time = 0.0;
    fReadRecordReal(notes, element.attribute("min_level_time"), time, "min_level_time");
    fCheckRead(notes, time, 0.0, MAX_SECONDS, 0.0, OUT_OF_RANGE_REFUSE, "min_level_time");
    minLevelTime = float(time);
}

// Writes the same attribute names that fLoadXml reads, the time through fFormatReal.
void GG_STATISTIC::fSaveXml(pugi::xml_node element) const
{
    element.append_attribute("health") = health;
    element.append_attribute("score") = score;
    element.append_attribute("max_score") = maxScore;
    element.append_attribute("hint_use") = hintUse;
    element.append_attribute("without_hint_max") = withoutHintMax;
    element.append_attribute("without_hint") = withoutHint;
    element.append_attribute("without_error_max") = withoutErrorMax;
    element.append_attribute("without_error") = withoutError;
    element.append_attribute("bad_level_max") = badLevelMax;
    element.append_attribute("bad_level") = badLevel;
    element.append_attribute("min_level_time") = fFormatReal(minLevelTime).c_str();
}

// ---- hearts ----

namespace
{
// The test clock set by fSetClock; null means the system's Unix time.
int32_t (*zcHEART_CLOCK)() = nullptr;
}

// Every stamp and every comparison in fUpdateRefill use this one clock, so a test clock moves both
// together.
int32_t GG_HEALTH::fNow()
{
    // The stamps are 32-bit in the save file.
    return zcHEART_CLOCK ? zcHEART_CLOCK() : int32_t(ZOR::fGetUnixTime());
}

void GG_HEALTH::fSetClock(int32_t (*clock)())
{
    zcHEART_CLOCK = clock;
}

// The copy reads its maximum from the new owner's items, not from the player it was copied from.
GG_HEALTH::GG_HEALTH(const GG_HEALTH& other, GG_PLAYER* owner)
    : refilling(other.refilling), count(other.count), refillPeriod(other.refillPeriod), countdown(other.countdown),
      stamps(other.stamps), owner(owner)
{
}

// The owner is left untouched, so a player assigned from another keeps reading its own items.
GG_HEALTH& GG_HEALTH::operator=(const GG_HEALTH& other)
{
    refilling = other.refilling;
    count = other.count;
    refillPeriod = other.refillPeriod;
    countdown = other.countdown;
    stamps = other.stamps;
    return *this;
}

int32_t GG_HEALTH::fGetMaximum() const
{
    // Without an owner, as with the block fLoadBinary reads into, the maximum is 0 and the block
    // counts as full.
    return owner ? owner->fGetItemCount(ITEM_HEALTH) : 0;
}

bool GG_HEALTH::fLoseHeart()
{
    // No heart to lose: nothing is queued and the timer stays as it was.
    if (count <= 0)
        return false;
    // A full block has no timer to queue behind: stamps left from earlier (a block that was
    // refilled past them, or a file written so) would date this heart in the past and give
    // it back at once.
    if (count >= fGetMaximum())
        stamps.clear();
    --count;
    // Timers run one after another: a heart lost while another refills waits for it.
    const int64_t stamp = stamps.empty() ? int64_t(fNow()) : int64_t(stamps.back()) + refillPeriod;
    // A stamp past what 32 bits hold (early 2038) would wrap to one long due.
    stamps.push_back(int32_t(std::min<int64_t>(stamp, INT32_MAX)));
    // Sets refilling and the countdown: a first loss at now = 1000 with a period of 600 stamps
    // 1000 and counts down 600; a second loss then stamps 1600.
    fUpdateRefill();
    return true;
}

// Full: no heart is added and no stamp is dropped; leftover stamps are cleared by the next
// fLoseHeart from a full block.
bool GG_HEALTH::fRefillHeart()
{
    if (count >= fGetMaximum())
        return false;
    ++count;
    // The oldest stamp is the one whose timer this heart ends, whether fTick's countdown ran out
    // or an item gave the heart early.
    if (!stamps.empty())
        stamps.pop_front();
    fUpdateRefill();
    return true;
}

// Several hearts may come back in one call after a long absence.
bool GG_HEALTH::fUpdateRefill()
{
    const int64_t now = fNow();
    const int32_t maximum = fGetMaximum();
    // A loop, not the refill's recursion: a long absence or a damaged file may hold many stamps.
    for (;;)
    {
        // At the maximum the timer stops, but any stamps left stay queued until fLoseHeart clears
        // them.
        if (count >= maximum)
        {
            refilling = false;
            countdown = 0.0;
            return false;
        }
        // Below the maximum with no stamp (a block read from XML): refilling is kept as it was,
        // and fTick's countdown alone then paces the hearts.
        if (stamps.empty())
            return refilling;
        // 64-bit, so that a stamp far in the past or future cannot overflow.
        const int64_t oldest = stamps.front();
        // With now = 2000, a period of 600 and stamps {1000, 1600}: 1000 is 1000 s old, so a heart
        // comes back and it is dropped; 1600 is 400 s old, so the countdown is 200.
        if (now - oldest < refillPeriod)
        {
            refilling = true;
            // A stamp far in the future (a clock set back a long way) waits no longer than
            // any time the game shows.
            countdown = std::min(double(oldest + refillPeriod - now), MAX_SECONDS);
            return true;
        }
        ++count;
        stamps.pop_front();
    }
}

// Only a running timer counts down; the wall-clock catch-up is fUpdateRefill's.
void GG_HEALTH::fTick()
{
    if (!refilling)
        return;
    // zcFRAME_DELTA is taken as this frame's seconds.
    countdown -= ZOR::zcFRAME_DELTA;
    if (countdown > 0.0)
        return;
    // A block read from XML may say it refills with every heart there: it just stops, and
    // gains no stamp that a later loss would queue behind.
    if (!fRefillHeart())
    {
        // Stops the timer: refilling false and countdown 0 once the block is full.
        fUpdateRefill();
        return;
    }
    // Without a stamp (a block read from XML) nothing would reset the countdown, and every
    // frame would then give a heart; the next heart's timer starts now instead.
    if (refilling && stamps.empty() && count < fGetMaximum() && countdown <= 0.0)
    {
        stamps.push_back(fNow());
        fUpdateRefill();
    }
}

void GG_HEALTH::fLoadXml(pugi::xml_node element, std::vector<std::string>* notes)
{
    // "increment" is the saved name of refilling.
    refilling = element.attribute("increment").as_bool();
    int64_t hearts = 0;
    fReadRecordWhole(notes, element.attribute("count"), hearts, "heart count");
    // Heart counts are clamped into [0, MAX_ITEM_COUNT], with the note naming "heart count".
    fCheckRead(notes, hearts, 0, ZOR::gPlayer::MAX_ITEM_COUNT, 0, OUT_OF_RANGE_CLAMP, "heart count");
    count = int32_t(hearts);
    countdown = 0.0;
    fReadRecordReal(notes, element.attribute("countdown"), countdown, "heart countdown");
    fCheckRead(notes, countdown, 0.0, MAX_SECONDS, 0.0, OUT_OF_RANGE_CLAMP, "heart countdown");
    // A float, as the saves have always held it.
    countdown = double(float(countdown));
    // Read as a real number and cut toward zero: a period of whole seconds, but "1.5" was
    // always 1.
    double period = 0.0;
    fReadRecordReal(notes, element.attribute("time_refill_heart"), period, "heart refill period");
    fCheckRead(notes, period, 0.0, MAX_SECONDS, 0.0, OUT_OF_RANGE_CLAMP, "heart refill period");
    refillPeriod = int32_t(period);
    // The XML form holds no stamps, so a block read here refills only by its countdown and the
    // stamp fTick adds when none is left.
    stamps.clear();
}

// Writes no stamps, matching fLoadXml.
void GG_HEALTH::fSaveXml(pugi::xml_node element) const
{
    element.append_attribute("increment") = refilling ? "true" : "false";
    element.append_attribute("count") = count;
    element.append_attribute("countdown") = fFormatReal(countdown).c_str();
    element.append_attribute("time_refill_heart") = refillPeriod;
}

// ---- player ----

GG_PLAYER::GG_PLAYER(const GG_PLAYER& other)
    : gPlayer(other), statistic(other.statistic), health(other.health, this)
{
    // Each pack is copied into a new one, and the hearts are bound to this player.
    packs.reserve(other.packs.size());
    for (const auto& pack : other.packs)
        packs.push_back(std::make_unique<GG_PACK>(*pack));
}

GG_PLAYER& GG_PLAYER::operator=(const GG_PLAYER& other)
{
    if (this == &other)
        return *this;
    // Every copy is made before any member changes, so a copy that throws leaves this player as it
    // was.
    std::vector<std::unique_ptr<GG_PACK>> copied;
    copied.reserve(other.packs.size());
    for (const auto& pack : other.packs)
        copied.push_back(std::make_unique<GG_PACK>(*pack));
    gPlayer::operator=(other);
    statistic = other.statistic;
    // GG_HEALTH's assignment keeps the hearts bound to this player.
    health = other.health;
    // The old packs are freed when copied goes out of scope.
    packs.swap(copied);
    return *this;
}

GG_PACK* GG_PLAYER::fGetPack(int32_t packId) const
{
    // A linear search; with duplicate ids the first pack in the list wins.
    for (const auto& pack : packs)
        if (pack->fGetId() == packId)
            return pack.get();
    return nullptr;
}

GG_PACK* GG_PLAYER::fGetPackAt(int index) const
{
    if (index < 0 || size_t(index) >= packs.size())
        return nullptr;
    return packs[size_t(index)].get();
}

// A pack counts as open when it has at least one open level.
bool GG_PLAYER::fIsPackOpen(int32_t packId) const
{
    const GG_PACK* pack = fGetPack(packId);
    return pack && pack->fHasOpenLevel();
}

GG_LEVEL* GG_PLAYER::fGetLevel(int32_t packId, int32_t levelId) const
{
    const GG_PACK* pack = fGetPack(packId);
    return pack ? pack->fGetLevel(levelId) : nullptr;
}

uint32_t GG_PLAYER::fGetTotalStars() const
{
    uint32_t total = 0;
    for (const auto& pack : packs)
        total += pack->fCountStars();
    return total;
}

int GG_PLAYER::fCountThreeStarLevels() const
{
    int found = 0;
    for (const auto& pack : packs)
        for (int i = 0; i < pack->fGetLevelCount(); ++i)
            if (pack->fGetLevelAt(i)->fGetStars() == 3)
                ++found;
    return found;
}

// Exact string comparison: an empty product id finds the packs whose key is empty.
std::vector<GG_PACK*> GG_PLAYER::fGetPacksByInAppKey(const std::string& productId) const
{
    std::vector<GG_PACK*> found;
    for (const auto& pack : packs)
        if (pack->fGetInAppKey() == productId)
            found.push_back(pack.get());
    return found;
}

void GG_PLAYER::fAddPack(std::unique_ptr<GG_PACK> pack)
{
    // A null pack is ignored.
    if (pack)
        packs.push_back(std::move(pack));
}

bool GG_PLAYER::fRecordWin(int32_t packId, int32_t levelId, int errors, float levelTime)
{
    GG_PACK* pack = fGetPack(packId);
    GG_LEVEL* level = pack ? pack->fGetLevel(levelId) : nullptr;
    if (!level)
        return false;
    // Stars by mistakes: none gives 3, one gives 2, and any other count gives 1.
    level->fSetStars(errors == 0 ? 3 : errors == 1 ? 2 : 1);
    level->fSetBestTime(levelTime);

    const bool last = pack->fIsLastLevel(level);
    // The next level is taken as the one whose id follows; a gap in the ids opens nothing.
    if (!last)
        if (GG_LEVEL* next = pack->fGetLevel(levelId + 1))
            next->fSetLock(0);

    // Star logic: each pack with consecutive ids after this one checks its first level's lock
    // against the new total, stopping at the first missing id.
    if (fGetPlayerShell().packLogicStars)
    {
        const int32_t total = int32_t(fGetTotalStars());
        for (int32_t id = packId + 1; GG_PACK* later = fGetPack(id); ++id)
            later->fUpdateFirstLevelLock(total);
    }
    else if (last)
    {
        // Otherwise only the last level of a pack opens the first level of the pack with the next
        // id.
        if (GG_PACK* following = fGetPack(packId + 1))
            if (GG_LEVEL* first = following->fGetLevelAt(0))
                first->fSetLock(0);
    }
    return true;
}

void GG_PLAYER::fLoadXml(pugi::xml_node element)
{
    // An empty name: the notes name no file.
    fLoadXml(element, std::string());
}

void GG_PLAYER::fLoadXml(pugi::xml_node element, const std::string& fileName)
{
    // The profile's part is read before the packs, hearts and statistics.
    gPlayer::fLoadXml(element, fileName);
    std::vector<std::string> notes;
    for (pugi::xml_node child : element.child("packs").children())
    {
        if (packs.size() >= MAX_PACKS)
        {
            // Only the cap is noted: MAX_PACKS packs are kept, counting those the player already
            // held.
            notes.push_back("more than " + std::to_string(MAX_PACKS) + " packs: the rest are left out");
            break;
        }
        auto pack = std::make_unique<GG_PACK>();
        // A pack that fails is dropped, though its notes are kept.
        if (pack->fLoadXml(child, &notes))
            packs.push_back(std::move(pack));
    }
    health.fLoadXml(element.child("health"), &notes);
    // "statisctic" is the name fSaveXml writes; changing either one alone loses the statistics of
    // every saved file.
    statistic.fLoadXml(element.child("statisctic"), &notes);
    // All notes are reported after every part has been read, each with the file name.
    for (const std::string& note : notes)
        fReportXml(fileName, note);
}

void GG_PLAYER::fSaveXml(pugi::xml_node element) const
{
    gPlayer::fSaveXml(element);
    pugi::xml_node list = element.append_child("packs");
    for (const auto& pack : packs)
        pack->fSaveXml(list.append_child("pack"));
    statistic.fSaveXml(element.append_child("statisctic"));
    // The children are found by name when read, so their order here does not matter to fLoadXml.
    health.fSaveXml(element.append_child("health"));
}

bool GG_PLAYER::fSaveBinary(ZC_BINARY_STREAM* stream) const
{
    // Written in the current layout, which may differ from the one fLoadBinary expects.
    return fSaveBinary(stream, fGetWriteLayout());
}

// The field order must match fLoadBinary's exactly: hearts, stamp count and stamps, statistics,
// optional max score, pack count and packs.
bool GG_PLAYER::fSaveBinary(ZC_BINARY_STREAM* stream, const GG_SAVE_LAYOUT& layout) const
{
    if (!gPlayer::fSaveBinary(stream))
        return false;
    stream->fWriteBool(&health.refilling);
    stream->fWriteInt(&health.count);
    stream->fWriteInt64(&health.countdown);
    stream->fWriteInt(&health.refillPeriod);
    const uint32_t stampCount = uint32_t(health.stamps.size());
    stream->fWriteUInt(&stampCount);
    for (const int32_t stamp : health.stamps)
        stream->fWriteInt(&stamp);

    stream->fWriteInt(&statistic.health);
    // The same counters in the same order as the table in fLoadBinary.
    for (const uint32_t* value : {&statistic.score, &statistic.hintUse, &statistic.withoutHintMax,
                                  &statistic.withoutHint, &statistic.withoutErrorMax, &statistic.withoutError,
                                  &statistic.badLevelMax, &statistic.badLevel})
        stream->fWriteUInt(value);
    stream->fWriteFloat(&statistic.minLevelTime);
    // Only layouts that carry max score write it; older ones rebuild it from the score on read.
    if (layout.maxScore)
        stream->fWriteUInt(&statistic.maxScore);

    const uint32_t packCount = uint32_t(packs.size());
    stream->fWriteUInt(&packCount);
    for (const auto& pack : packs)
        pack->fSaveBinary(stream, layout.inApp);
    // Single writes are not checked; the result is the stream's failure state after everything has
    // been written.
    return !stream->fHasFailed();
}

bool GG_PLAYER::fLoadBinary(ZC_BINARY_STREAM* stream)
{
    // Reads in the layout the shell's settings expect.
    return fLoadBinary(stream, fGetExpectedLayout());
}

bool GG_PLAYER::fLoadBinary(ZC_BINARY_STREAM* stream, const GG_SAVE_LAYOUT& layout)
{
    if (!stream || stream->fHasFailed())
        return false;
    // Read into parts of their own, so that a record cut short leaves this player as it was,
    // and taken over whole (moved, not copied) once it has read.
    gPlayer profile;
    if (!profile.gPlayer::fLoadBinary(stream))
        return false;
    // No owner, so nothing reads this player's items while the record is half read.
    GG_HEALTH hearts(nullptr);
    GG_STATISTIC read;
    std::vector<std::unique_ptr<GG_PACK>> readPacks;

    stream->fReadBool(&hearts.refilling);
    stream->fReadInt(&hearts.count);
    stream->fReadInt64(&hearts.countdown);
    stream->fReadInt(&hearts.refillPeriod);
    uint32_t stampCount = 0;
    stream->fReadUInt(&stampCount);
    // Refuses a count above MAX_STAMPS, or one the remaining bytes could not hold at 4 bytes each.
    if (!stream->fCheckCount(stampCount, 4, MAX_STAMPS, "heart stamps of one player"))
        return false;
    // The loop stops as soon as the stream fails; the failed read refuses the record further on.
    for (uint32_t i = 0; i < stampCount && !stream->fHasFailed(); ++i)
    {
        int32_t stamp = 0;
        stream->fReadInt(&stamp);
        hearts.stamps.push_back(stamp);
    }
    fCheckRead(stream, hearts.count, 0, MAX_ITEM_COUNT, 0, OUT_OF_RANGE_CLAMP, "heart count");
    fCheckRead(stream, hearts.countdown, 0.0, MAX_SECONDS, 0.0, OUT_OF_RANGE_CLAMP, "heart countdown");
    // Stamps themselves are not range-checked, only the scalar heart fields.
    fCheckRead(stream, hearts.refillPeriod, 0, MAX_SECONDS, 0, OUT_OF_RANGE_CLAMP, "heart refill period");

    stream->fReadInt(&read.health);
    const std::pair<uint32_t*, const char*> counters[] = {
        {&read.score, "score"},
        {&read.hintUse, "hint_use"},
        {&read.withoutHintMax, "without_hint_max"},
        {&read.withoutHint, "without_hint"},
        {&read.withoutErrorMax, "without_error_max"},
        {&read.withoutError, "without_error"},
        {&read.badLevelMax, "bad_level_max"},
        {&read.badLevel, "bad_level"},
    };
    for (const auto& counter : counters)
        stream->fReadUInt(counter.first);
    stream->fReadFloat(&read.minLevelTime);
    if (layout.maxScore)
        stream->fReadUInt(&read.maxScore);
    else
        read.maxScore = read.score;
    // A short record is refused before any value is clamped, so no notes are added for it.
    if (stream->fHasFailed())
        return false;
    // Each counter is clamped to [0, MAX_COUNTER] under its own name in the notes.
    for (const auto& counter : counters)
        fCheckRead(stream, *counter.first, 0, GG_STATISTIC::MAX_COUNTER, 0, OUT_OF_RANGE_CLAMP, counter.second);
    fCheckRead(stream, read.maxScore, 0, GG_STATISTIC::MAX_COUNTER, 0, OUT_OF_RANGE_CLAMP, "max_score");
    fCheckRead(stream, read.minLevelTime, 0.0, MAX_SECONDS, 0.0, OUT_OF_RANGE_REFUSE, "min_level_time");

    uint32_t packCount = 0;
    stream->fReadUInt(&packCount);
    // The smallest pack record depends on whether the layout carries in-app keys.
    if (!stream->fCheckCount(packCount, GG_PACK::fGetMinRecordBytes(layout.inApp), MAX_PACKS, "packs of one player"))
        return false;
    readPacks.reserve(packCount);
    for (uint32_t i = 0; i < packCount && !stream->fHasFailed(); ++i)
    {
        auto pack = std::make_unique<GG_PACK>();
        // A pack that returns false ends the loop; whether the record is still taken then rests on
        // the stream's failed state checked below.
        if (!pack->fLoadBinary(stream, layout.inApp))
            break;
        readPacks.push_back(std::move(pack));
    }
    if (stream->fHasFailed())
        return false;

    // From here on this player changes: every read has succeeded.
    fTakeRecord(std::move(profile));
    // Only the data fields are copied; the hearts stay bound to this player.
    health.refilling = hearts.refilling;
    health.count = hearts.count;
    health.countdown = hearts.countdown;
    health.refillPeriod = hearts.refillPeriod;
    // Stamps read are appended to any already queued, oldest first only within each group.
    if (health.stamps.empty())
        health.stamps.swap(hearts.stamps);
    else
        health.stamps.insert(health.stamps.end(), hearts.stamps.begin(), hearts.stamps.end());
    // The statistics are replaced, not added to.
    statistic = read;
    // Packs read are appended after those the player already holds.
    if (packs.empty())
        packs.swap(readPacks);
    else
        for (auto& pack : readPacks)
            packs.push_back(std::move(pack));
    return true;
}
}
