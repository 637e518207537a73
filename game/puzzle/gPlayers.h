#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/GG_PLAYER.h"

namespace game
{
// The players' profiles in the order they were added, no two with the same name (exact,
// case-sensitive), and the current one; read and written as one file, players.save.
class gPlayers
{
public:
    gPlayers() = default;
    gPlayers(const gPlayers&) = delete;
    gPlayers& operator=(const gPlayers&) = delete;

    // No real list comes near: each player is a name typed in. A larger list would not read
    // back, and its file would hold more records than memory should be given for.
    static constexpr uint32_t MAX_PLAYERS = 1000;
    // A thousand players through the shipped packs write under 2 MiB; a larger file is set
    // aside unread, and one at the limit reads in a fraction of a second.
    static constexpr uint64_t MAX_SAVE_SIZE = 16u << 20;

    // Takes the player, unless one of that name is listed or the list is full (false: the
    // caller keeps it). The only player becomes current.
    bool fAddPlayer(GG_PLAYER* player);
    bool fRemovePlayer(const std::wstring& name);
    GG_PLAYER* fGetCurrentPlayer() const { return current; }
    bool fSelectPlayer(const GG_PLAYER* player);
    // False, and the current player kept, when no player has that name.
    bool fSelectPlayerByName(const std::wstring& name);
    GG_PLAYER* fFindPlayer(const std::wstring& name) const;
    int fGetCount() const { return int(players.size()); }
    std::vector<std::wstring> fGetNames() const;

    // The folder ends with "/". Reads players.save in the layout the shell's settings expect
    // or, when that one does not read the file exactly up to its end byte, in any other layout
    // that does (the save version or the edition may have changed since it was written). The
    // file is read whole, once, and only as a regular file of its own of at most MAX_SAVE_SIZE
    // bytes: never through a link, never a pipe or a device. False when there is no file or no
    // layout reads it; the list is then left as it was. A file that cannot be read is moved
    // aside under a name of its own, "players.save.damaged-<unix time>", and the log says where;
    // when even that fails it stays where it is, and fSave will not replace it. A link in its
    // place is not read: what it points at is copied aside under such a name (or, when it
    // cannot be, the link itself is moved aside), and the next save puts a file in its place.
    // Counts and lengths are checked against their limits and the bytes left before anything
    // is made for them, and one layout's list is held at a time, so a file at the size limit
    // reads (or is refused) within a few times its size in memory. Values beyond their range
    // are clamped or refused, one log line each.
    // A file that reads but is damaged keeps every player it holds: records beyond a count
    // that ends the list early are read on up to the end byte, and a list followed by bytes
    // after its end byte is taken as counted. Such a file, and one with a record the list
    // refuses (a name equal as text to an earlier one), is kept beside it as read, under such
    // a name, before anything is saved over it, and the log says so in one line.
    bool fLoad(const std::string& folder);
    // Writes the whole list durably in the current layout: a new file beside the old one,
    // flushed to the disk, renamed over it, and the folder flushed. Needs write access to the
    // folder only. False when the file could not be written (the old one is then left byte
    // for byte) or when an unreadable players.save is still in the way.
    bool fSave(const std::string& folder);
    // The bytes of players.save for this list in that layout.
    std::string fGetSaveBytes(const GG_SAVE_LAYOUT& layout) const;

private:
    // How a layout read the file: not at all; up to an end byte after the counted records that
    // more bytes follow; up to the end byte that ends the file after more records than counted;
    // or exactly as counted up to the end byte that ends the file.
    enum ZE_READ
    {
        READ_FAILED,
        READ_WITH_TAIL,
        READ_BEYOND_COUNT,
        READ_EXACT,
    };
    struct ZS_READ_LIST;
    // Reads the list from the bytes; beyondCount reads records on past the count when the
    // counted ones are not followed by the file's last byte, an end byte.
    static ZE_READ fReadList(const std::string& bytes, const std::string& path, const GG_SAVE_LAYOUT& layout,
                             bool beyondCount, ZS_READ_LIST& list);
    // The players of the read kept, its notes logged; a damaged file or a refused record keeps
    // the bytes aside.
    void fTakeList(ZS_READ_LIST& list, const std::string& path, const std::string& bytes, const std::string& damage);
    // A durable copy of the bytes beside the file; its name, or empty (the file then blocks
    // the saves, with that headline).
    std::string fKeepCopy(const std::string& path, const std::string& bytes, const std::string& headline);
    // The headline says why, in the log line that says where the file went.
    bool fMoveAside(const std::string& path, const std::string& headline);
    // A link in players.save's place: what it points at kept as a copy, else the link moved aside.
    void fKeepLink(const std::string& path);

    GG_PLAYER* current = nullptr;
    std::vector<std::unique_ptr<GG_PLAYER>> players;
    // A players.save that could not be moved aside (unread, or the only copy of a refused
    // player), and why, for the save that moves it at last.
    std::string blockedPath;
    std::string blockedHeadline;
};
}
