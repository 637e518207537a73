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
};

gPlayers::ZE_READ gPlayers::fReadList(const std::string& path, const GG_SAVE_LAYOUT& layout, ZS_READ_LIST& list)
{
    // Read from the file through the stream's buffer: the bytes are never held whole, and a
    // count that cannot be is refused before the rest is even read.
    ZC_BINARY_STREAM stream;
    if (!stream.fOpenRead(path.c_str()))
        return READ_FAILED;
    uint8_t hasCurrent = 0;
    stream.fReadRaw(&hasCurrent, 1);
    if (hasCurrent == 1)
        stream.fReadString(list.currentName, ZOR::gPlayer::MAX_TEXT, "bytes in the current player's name");
    uint32_t count = 0;
    stream.fReadUInt(&count);
    ZE_READ result = READ_FAILED;
    if (stream.fCheckCount(count, GG_PLAYER::fGetMinRecordBytes(layout), gPlayers::MAX_PLAYERS, "players"))
    {
        list.players.reserve(count);
        for (uint32_t i = 0; i < count && !stream.fHasFailed(); ++i)
        {
            auto player = std::make_unique<GG_PLAYER>();
            if (!player->fLoadBinary(&stream, layout))
                break;
            list.players.push_back(std::move(player));
        }
        char end = 0;
        stream.fReadRaw(&end, 1);
        if (!stream.fHasFailed() && end == END_BYTE)
            result = stream.fCountBytesLeft() == 0 ? READ_EXACT : READ_WITH_TAIL;
    }
    if (result == READ_FAILED)
    {
        list.players.clear();
        list.failure = stream.fGetFailure();
        return READ_FAILED;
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
    // No file: nothing to read. A folder of that name can be neither read nor replaced.
    if (ZOR::fGetPathKind(path.c_str()) != 1)
        return false;

    // Only a regular file: opening anything else (a pipe) could wait for ever.
    uint64_t size = 0;
    std::string why;
    if (!ZOR::fPlatformGetFileSize(path.c_str(), size))
        why = "it is no regular file";
    else if (size > MAX_SAVE_SIZE)
        why = "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(MAX_SAVE_SIZE) +
              " a list of players can take";
    else
    {
        // The expected layout first; then the other version, as after a lost or unreadable
        // user game.xml; then the other edition's pack records. One list is held at a time:
        // the first layout that reads the file exactly is kept; failing that, the first that
        // reads it up to an end byte with more bytes behind is read again.
        const GG_SAVE_LAYOUT expected = fGetExpectedLayout();
        const GG_SAVE_LAYOUT layouts[4] = {expected,
                                           {!expected.maxScore, expected.inApp},
                                           {expected.maxScore, !expected.inApp},
                                           {!expected.maxScore, !expected.inApp}};
        ZS_READ_LIST chosen;
        int withTail = -1;
        bool exact = false;
        for (int i = 0; i < 4 && !exact; ++i)
        {
            ZS_READ_LIST list;
            const ZE_READ result = fReadList(path, layouts[i], list);
            if (result == READ_EXACT)
            {
                chosen = std::move(list);
                exact = true;
            }
            else if (result == READ_WITH_TAIL && withTail < 0)
                withTail = i;
            else if (i == 0)
                why = list.failure;
        }
        // A wrong layout that happens to meet a 10 where an end byte belongs rarely ends on
        // the file's last byte as well, so a layout that does is taken first.
        if (exact || (withTail >= 0 && fReadList(path, layouts[withTail], chosen) != READ_FAILED))
        {
            if (blockedPath == path)
                blockedPath.clear();
            fTakeList(chosen, path);
            return true;
        }
    }
    fMoveAside(path, std::string("players.save could not be read") + (why.empty() ? "" : " (" + why + ")"));
    return false;
}

void gPlayers::fTakeList(ZS_READ_LIST& list, const std::string& path)
{
    for (const std::string& note : list.notes)
        fLogLine(note);
    if (list.noteCount > list.notes.size())
        fLogLine(path + ": " + std::to_string(list.noteCount - list.notes.size()) +
                 " more values beyond their range were clamped or refused as above");

    // The first of two equal names wins. The other is not saved again, so the file as read is
    // kept beside the list first: the next save would otherwise take that player with it.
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
                          " has the name of an earlier player once read as text");
    }
    if (!refused.empty())
    {
        const std::string kept = fKeepCopy(path);
        for (const std::string& why : refused)
            fLogLine(path + ": " + why + ": it is left out of the list; " +
                     (kept.empty() ? "the file could not be kept aside, and the players are not saved over it"
                                   : "the file as read is kept as " + kept));
    }

    // The saved name as a wide string: bytes that convert to nothing name nobody.
    const std::wstring currentName = pugi::as_wide(list.currentName);
    if (!currentName.empty())
        fSelectPlayerByName(currentName);
}

std::string gPlayers::fKeepCopy(const std::string& path)
{
    // Written whole and durably under a name of its own, then moved to a name nothing holds:
    // a copy never comes out short, and never replaces an earlier one.
    const std::string staging = path + ".keeping";
    std::string bytes;
    if (ZOR::fPlatformReadFile(path.c_str(), bytes, MAX_SAVE_SIZE) && ZOR::fPlatformWriteFileDurably(staging, bytes))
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
    // The only copy of the refused players is the file itself: it must not be saved over.
    blockedPath = path;
    blockedHeadline = "players.save holds a player left out of the list";
    return std::string();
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
