#include "game/puzzle/gPlayers.h"

#include "engine/files/ZC_BINARY_STREAM.h"
#include "engine/files/ZC_FILE_SYSTEM.h"
#include "engine/platform/ZC_PLATFORM_FILES.h"
#include "engine/platform/ZC_PLATFORM_SYSTEM.h"
#include "game/shell/gLog.h"

using ZOR::ZC_BINARY_STREAM;

namespace game
{
namespace
{
const char* const SAVE_FILE = "players.save";
const char* const DAMAGED_SUFFIX = ".damaged-";
const char* const KEEPING_SUFFIX = ".keeping";
const char END_BYTE = '\n';
}

struct gPlayers::ZS_READ_LIST
{
    std::string currentName;
    std::vector<std::unique_ptr<GG_PLAYER>> players;
    // What the readers refused or clamped, and how many such values there were.
    std::vector<std::string> notes;
    uint64_t noteCount = 0;
    // Why the read failed, when a reader said (a count beyond its limit).
    std::string failure;
    // The count the file states, and the bytes after the end byte of a list read with a tail.
    uint32_t stated = 0;
    uint64_t tail = 0;
};

gPlayers::ZE_READ gPlayers::fReadList(const std::string& bytes, const std::string& path, const GG_SAVE_LAYOUT& layout,
                                      bool beyondCount, ZS_READ_LIST& list)
{
    ZC_BINARY_STREAM stream;
    stream.fOpenBytes(bytes);
    stream.fSetName(path);
    // The byte the stream reads next (-1 at the end); the list ends where the last byte of
    // the file is an end byte.
    auto next = [&]() -> int {
        const uint64_t left = stream.fCountBytesLeft();
        return left == 0 ? -1 : static_cast<unsigned char>(bytes[size_t(bytes.size() - left)]);
    };
    auto atLastByte = [&]() { return stream.fCountBytesLeft() == 1 && next() == END_BYTE; };
    auto readPlayer = [&]() {
        auto player = std::make_unique<GG_PLAYER>();
        if (!player->fLoadBinary(&stream, layout) || stream.fHasFailed())
            return false;
        list.players.push_back(std::move(player));
        return true;
    };

    uint8_t hasCurrent = 0;
    stream.fReadRaw(&hasCurrent, 1);
    if (hasCurrent == 1)
        stream.fReadString(list.currentName, ZOR::gPlayer::MAX_TEXT, "bytes in the current player's name");
    uint32_t count = 0;
    stream.fReadUInt(&count);
    ZE_READ result = READ_FAILED;
    if (stream.fCheckCount(count, GG_PLAYER::fGetMinRecordBytes(layout), gPlayers::MAX_PLAYERS, "players"))
    {
        list.stated = count;
        list.players.reserve(count);
        while (list.players.size() < count && readPlayer())
        {
        }
        if (list.players.size() == count)
        {
            if (atLastByte())
                result = READ_EXACT;
            else if (next() == END_BYTE)
            {
                result = READ_WITH_TAIL;
                list.tail = stream.fCountBytesLeft() - 1;
            }
            // A count damaged to less than the records: the records after it, read on up to
            // the end byte that ends the file. Anything else there (the tail an older writer
            // left behind a shorter list) does not read so, and the list is the counted one.
            if (beyondCount && result != READ_EXACT)
            {
                while (list.players.size() < gPlayers::MAX_PLAYERS && !atLastByte() && readPlayer())
                {
                }
                if (atLastByte() && !stream.fHasFailed())
                    result = READ_BEYOND_COUNT;
            }
        }
    }
    if (result == READ_FAILED || (beyondCount && result == READ_WITH_TAIL))
    {
        list.players.clear();
        list.failure = stream.fGetFailure();
        return result;
    }
    list.notes = stream.fGetNotes();
    list.noteCount = stream.fCountNotes();
    return result;
}

bool gPlayers::fAddPlayer(GG_PLAYER* player)
{
    // Beyond the limit the list would be written in a file that does not read back.
    if (!player || players.size() >= MAX_PLAYERS || fFindPlayer(player->fGetName()))
        return false;
    players.emplace_back(player);
    if (players.size() == 1)
        current = player;
    return true;
}

bool gPlayers::fRemovePlayer(const std::wstring& name)
{
    for (auto it = players.begin(); it != players.end(); ++it)
    {
        if ((*it)->fGetName() != name)
            continue;
        if (current == it->get())
            current = nullptr;
        players.erase(it);
        return true;
    }
    return false;
}

bool gPlayers::fSelectPlayer(const GG_PLAYER* player)
{
    return player && fSelectPlayerByName(player->fGetName());
}

bool gPlayers::fSelectPlayerByName(const std::wstring& name)
{
    GG_PLAYER* found = fFindPlayer(name);
    if (!found)
        return false;
    current = found;
    return true;
}

GG_PLAYER* gPlayers::fFindPlayer(const std::wstring& name) const
{
    for (const auto& player : players)
        if (player->fGetName() == name)
            return player.get();
    return nullptr;
}

std::vector<std::wstring> gPlayers::fGetNames() const
{
    std::vector<std::wstring> names;
    names.reserve(players.size());
    for (const auto& player : players)
        names.push_back(player->fGetName());
    return names;
}

bool gPlayers::fLoad(const std::string& folder)
{
    const std::string path = folder + SAVE_FILE;
    if (ZOR::fPlatformIsLink(path.c_str()))
    {
        fKeepLink(path);
        return false;
    }
    // No file: nothing to read. A folder of that name can be neither read nor replaced.
    if (ZOR::fGetPathKind(path.c_str()) != 1)
        return false;

    // Once, whole, and only a regular file: opening anything else (a pipe) could wait for ever.
    // Every layout reads these bytes, and a copy kept aside is what was read.
    std::string bytes, why;
    if (ZOR::fPlatformReadFile(path.c_str(), bytes, MAX_SAVE_SIZE, &why))
    {
        // The expected layout first; then the other version, as after a lost or unreadable
        // user game.xml; then the other edition's pack records. One list is held at a time:
        // the first layout that reads the file exactly is kept; failing that, the first that
        // reads more records than counted up to the file's end byte, and then the first that
        // reads up to an end byte with more bytes behind, is read again.
        const GG_SAVE_LAYOUT expected = fGetExpectedLayout();
        const GG_SAVE_LAYOUT layouts[4] = {expected,
                                           {!expected.maxScore, expected.inApp},
                                           {expected.maxScore, !expected.inApp},
                                           {!expected.maxScore, !expected.inApp}};
        int beyond = -1, withTail = -1;
        for (int i = 0; i < 4; ++i)
        {
            ZS_READ_LIST list;
            const ZE_READ result = fReadList(bytes, path, layouts[i], true, list);
            if (result == READ_EXACT)
            {
                if (blockedPath == path)
                    blockedPath.clear();
                fTakeList(list, path, bytes, std::string());
                return true;
            }
            if (result == READ_BEYOND_COUNT && beyond < 0)
                beyond = i;
            else if (result == READ_WITH_TAIL && withTail < 0)
                withTail = i;
            else if (i == 0)
                why = list.failure;
        }
        // A wrong layout that happens to meet a 10 where an end byte belongs rarely ends on
        // the file's last byte as well, so a layout that does is taken first.
        ZS_READ_LIST chosen;
        std::string damage;
        if (beyond >= 0 && fReadList(bytes, path, layouts[beyond], true, chosen) == READ_BEYOND_COUNT)
            damage = "it states " + std::to_string(chosen.stated) + " players, but " +
                     std::to_string(chosen.players.size()) + " lie before its end byte: all are read";
        else if (withTail >= 0 && fReadList(bytes, path, layouts[withTail], false, chosen) == READ_WITH_TAIL)
            damage = std::to_string(chosen.tail) + " bytes follow the end byte of its " +
                     std::to_string(chosen.stated) + " players: the players are read, the bytes after them are not";
        if (!damage.empty())
        {
            if (blockedPath == path)
                blockedPath.clear();
            fTakeList(chosen, path, bytes, damage);
            return true;
        }
    }
    fMoveAside(path, std::string("players.save could not be read") + (why.empty() ? "" : " (" + why + ")"));
    return false;
}

void gPlayers::fTakeList(ZS_READ_LIST& list, const std::string& path, const std::string& bytes,
                         const std::string& damage)
{
    for (const std::string& note : list.notes)
        fLogLine(note);
    if (list.noteCount > list.notes.size())
        fLogLine(path + ": " + std::to_string(list.noteCount - list.notes.size()) +
                 " more values beyond their range were clamped or refused as above");

    // The first of two equal names wins. The other is not saved again, so the file as read is
    // kept beside the list first: the next save would otherwise take that player with it. So
    // is a damaged file: what its damage hides may be more than could be read.
    std::vector<std::string> refused;
    size_t record = 0;
    for (auto& player : list.players)
    {
        ++record;
        if (fAddPlayer(player.get()))
        {
            player.release();
            continue;
        }
        refused.push_back("the player \"" + player->fGetNameUtf8() + "\" of record " + std::to_string(record) +
                          " has the name of an earlier player once read as text: it is left out of the list");
    }
    if (!damage.empty() || !refused.empty())
    {
        const std::string kept = fKeepCopy(path, bytes,
                                           damage.empty() ? "players.save holds a player left out of the list"
                                                          : "players.save is damaged");
        const std::string where = kept.empty()
                                      ? "the file could not be kept aside, and the players are not saved over it"
                                      : "the file as read is kept as " + kept;
        if (!damage.empty())
            fLogLine(path + ": " + damage + "; " + where);
        for (const std::string& why : refused)
            fLogLine(path + ": " + why + "; " + where);
    }

    // The saved name as a wide string: bytes that convert to nothing name nobody.
    const std::wstring currentName = pugi::as_wide(list.currentName);
    if (!currentName.empty())
        fSelectPlayerByName(currentName);
}

std::string gPlayers::fKeepCopy(const std::string& path, const std::string& bytes, const std::string& headline)
{
    // Written whole and durably under a name of its own, then moved to a name nothing holds:
    // a copy never comes out short, and never replaces an earlier one.
    const std::string staging = path + KEEPING_SUFFIX;
    if (ZOR::fPlatformWriteFileDurably(staging, bytes))
    {
        const std::string stem = path + DAMAGED_SUFFIX + std::to_string(static_cast<long long>(ZOR::fGetUnixTime()));
        for (int n = 1; n <= 1000; ++n)
        {
            const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
            const int moved = ZOR::fPlatformMoveFileNoReplace(staging.c_str(), aside.c_str());
            if (moved > 0)
                return aside;
            if (moved < 0)
                break;
        }
        ZOR::fPlatformDeleteFile(staging.c_str());
    }
    // The only copy of what was read is the file itself: it must not be saved over.
    blockedPath = path;
    blockedHeadline = headline;
    return std::string();
}

void gPlayers::fKeepLink(const std::string& path)
{
    // Not read: a link may lead anywhere. What it points at is copied aside, so that the save
    // that puts a file of its own in the link's place loses nothing; what cannot be copied
    // (nothing there, a pipe, a file past the limit) keeps the link itself aside.
    std::string bytes, why;
    if (ZOR::fPlatformReadFile(path.c_str(), bytes, MAX_SAVE_SIZE, &why, true))
    {
        const std::string kept = fKeepCopy(path, bytes, "players.save is a symbolic link, which is not followed");
        if (!kept.empty())
        {
            fLogLine("players.save is a symbolic link, which is not followed: its players are not read; what it "
                     "points at is kept as " + kept + ", and the next save puts a file of its own in its place");
            return;
        }
        // The link itself is kept aside instead: the save is not blocked by it.
        blockedPath.clear();
        why = "what it points at could not be copied";
    }
    fMoveAside(path, "players.save is a symbolic link, which is not followed, and " + why +
                         ": its players are not read");
}

bool gPlayers::fMoveAside(const std::string& path, const std::string& headline)
{
    // A rename, not a copy: nothing can come out short, and a name already taken (an
    // earlier damaged file) is never replaced.
    const std::string stem = path + DAMAGED_SUFFIX + std::to_string(static_cast<long long>(ZOR::fGetUnixTime()));
    for (int n = 1; n <= 1000; ++n)
    {
        const std::string aside = n == 1 ? stem : stem + "-" + std::to_string(n);
        const int moved = ZOR::fPlatformMoveFileNoReplace(path.c_str(), aside.c_str());
        if (moved == 0)
            continue;
        if (moved < 0)
            break;
        blockedPath.clear();
        fLogLine(headline + "; it is kept as " + aside);
        return true;
    }
    // Said once: the saves that find it still in the way say nothing more.
    if (blockedPath != path)
        fLogLine(headline + ", and it could not be moved aside; it is kept where it is, " + path +
                 ", and the players are not saved over it");
    blockedPath = path;
    blockedHeadline = headline;
    return false;
}

std::string gPlayers::fGetSaveBytes(const GG_SAVE_LAYOUT& layout) const
{
    ZC_BINARY_STREAM stream;
    stream.fOpenBuffer();
    const bool hasCurrent = current != nullptr;
    stream.fWriteBool(&hasCurrent);
    if (hasCurrent)
        stream.fWriteString(current->fGetNameUtf8());
    const uint32_t count = uint32_t(players.size());
    stream.fWriteUInt(&count);
    for (const auto& player : players)
        player->fSaveBinary(&stream, layout);
    stream.fWriteEndLine();
    return stream.fGetBytes();
}

bool gPlayers::fSave(const std::string& folder)
{
    if (ZOR::fGetPathKind(folder.c_str()) == 0)
        ZOR::fCreateFolders(folder.c_str());
    const std::string path = folder + SAVE_FILE;
    // A file that could not be read is never saved over: out of the way first, or no save.
    if (path == blockedPath)
    {
        if (ZOR::fGetPathKind(path.c_str()) == 0)
            blockedPath.clear();
        else if (!fMoveAside(path, blockedHeadline))
            return false;
    }
    return ZOR::fPlatformWriteFileDurably(path, fGetSaveBytes(fGetWriteLayout()));
}
}
