#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

namespace ZOR
{
class ZC_BINARY_STREAM;

// How a number read from a player's file is taken when it lies beyond its range.
enum ZE_OUT_OF_RANGE
{
    OUT_OF_RANGE_CLAMP,  // to the nearer end
    OUT_OF_RANGE_REFUSE, // the fallback instead
};

// Checks a number read from a player's file against [low, high]. True when it is finite and in
// range. Otherwise false, the value replaced and `note` saying what was read and what is used:
// a value that is not a number or infinite takes the fallback; a finite one out of range is
// clamped or refused as `mode` says. Every type a record holds (int32, uint32, float) fits a
// double exactly.
bool fCheckNumber(double& value, double low, double high, double fallback, ZE_OUT_OF_RANGE mode, const char* what,
                  std::string& note);

// The framework's part of a player profile: name, volumes, tutorial and cursor flags and
// the item counts by item name. The game's player derives from it and appends its own
// fields after this record, in both the XML and the binary form.
class gPlayer
{
public:
    explicit gPlayer(const std::wstring& name = std::wstring());
    // Empty name and no items, then the element's attributes; absent ones read as 0 or false.
    explicit gPlayer(pugi::xml_node element);
    gPlayer(const gPlayer& other) = default;
    gPlayer& operator=(const gPlayer& other) = default;
    gPlayer(gPlayer&& other) = default;
    gPlayer& operator=(gPlayer&& other) = default;
    virtual ~gPlayer() = default;

    // Limits of what a record may hold, with wide room over anything the game makes: the game
    // knows six item names, the store sells counts below ten, names typed in are 15 characters.
    // A record beyond a count or a length does not read; a value beyond its range is clamped or
    // refused, with a note.
    static constexpr uint32_t MAX_ITEMS = 256;
    static constexpr int32_t MAX_ITEM_COUNT = 1000000;
    static constexpr uint32_t MAX_TEXT = 4096; // bytes of a name, an item name or a file name
    // The smallest record: an empty name, no items.
    static constexpr uint32_t MIN_RECORD_BYTES = 4 + 4 + 4 + 1 + 1 + 4;
    static constexpr float DEFAULT_VOLUME = 50.0f;
    static constexpr float MAX_VOLUME = 100.0f;

    // Sets every field from the element's attributes and adds its "playeritems" to the
    // items already held. A value beyond its range is logged, naming the player's file.
    virtual void fLoadXml(pugi::xml_node element);
    // The same, naming the file the element comes from in the log lines.
    void fLoadXml(pugi::xml_node element, const std::string& fileName);
    // Appends the attributes and a "playeritems" child to the element.
    virtual void fSaveXml(pugi::xml_node element) const;
    // False when the record runs short or the stream is unusable; the profile is then
    // left exactly as it was, and the stream stays failed for whatever reads after it.
    virtual bool fLoadBinary(ZC_BINARY_STREAM* stream);
    // False when the stream is missing, closed or failed.
    virtual bool fSaveBinary(ZC_BINARY_STREAM* stream) const;

    std::wstring fGetName() const { return name; }
    std::string fGetNameUtf8() const;
    void fSetName(const std::wstring& value) { name = value; }

    float fGetSoundVolume() const { return soundVolume; }
    void fSetSoundVolume(float value) { soundVolume = value; }
    float fGetMusicVolume() const { return musicVolume; }
    void fSetMusicVolume(float value) { musicVolume = value; }
    bool fGetGameCursor() const { return gameCursor; }
    void fSetGameCursor(bool value) { gameCursor = value; }
    bool fGetPassedTutorial() const { return passedTutorial; }
    // The tutorial sets it when the player finishes it.
    void fSetPassedTutorial(bool value) { passedTutorial = value; }

    // 0 for an item the player has no entry for.
    int fGetItemCount(const std::string& item) const;
    // A negative count is ignored.
    void fSetItemCount(const std::string& item, int count);

protected:
    // The fields of a record read whole into `read` (a profile of its own) become this
    // profile's; its items join those held, replacing counts of the same names.
    void fTakeRecord(gPlayer&& read);
    // One log line about a value of this player's XML form.
    void fReportXml(const std::string& fileName, const std::string& text) const;

    // Ordered by the names' bytes, which is the order both forms are written in.
    std::map<std::string, int> items;
    bool passedTutorial = false;
    float soundVolume = 50.0f;
    float musicVolume = 50.0f;
    bool gameCursor = true;
    std::wstring name;
};
}

namespace ZOR_GF
{
using ZOR::gPlayer;
}
