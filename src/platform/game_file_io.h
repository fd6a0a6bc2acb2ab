#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/fault.h"

namespace quarlton {

namespace filesys {
struct Place;
}

// The right to update a file that several games may update at once (one
// score table shared by players who finish together): whoever holds it
// reads the file, changes it and writes it back before anyone else may.
// Released when it goes, on the thread that took it.
//
// The lock belongs to the file, never to the name a game reached it by:
// games that come to one table through a link, through hard links in two
// installations, or through a folder they may not list all take the same
// lock. A game that finds it taken tries again a little later, until it is
// free or the game gives up.
//
// On Linux it is a lock on the file itself. A write replaces the file with
// a new one, so a game that took the lock may find that by then the name
// leads to another file; it then takes that one's instead: a holder's
// update is done once it has written, and the new file is the next game's
// to lock. On Windows, where a file held open cannot be replaced, it is a
// mutex of the system's named after the file: after its volume and file
// number when it has more than one name (such a file is always rewritten
// where it stands, so it keeps them), after its folder's number and its own
// long name otherwise, so that neither the form of the path (short names,
// junctions, substituted drives) nor whether the file exists yet changes
// the name.
class UpdateLock {
public:
    explicit UpdateLock(intptr_t handle) : handle_(handle) {}
    ~UpdateLock();
    UpdateLock(UpdateLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;
    UpdateLock& operator=(UpdateLock&& other) noexcept {
        std::swap(handle_, other.handle_);  // the other lets go of this one's
        return *this;
    }

private:
    intptr_t handle_;  // the system's, -1 for none
};

// A game file, found once: its path is followed (links included) to the
// folder that holds the file, which is held open, and every read, write and
// lock goes to the file of that name in that folder. Whatever happens to the
// way there afterwards (a folder renamed, a link put in its place) takes
// none of them anywhere else (on Windows, as far as the system keeps the
// folders above the held one in place).
//
// On Linux, a link anywhere on the way (the file's own name, or a folder's)
// that lies in a folder other users may write to is followed only when it
// is the player's own or that folder owner's: anyone else could have
// planted it there to have the game read or write one of the player's
// files. A link that may not be followed is a fault ("Permission denied"),
// as is a folder on the way that is not there. Such a fault is thrown by
// the first read, write or lock.
//
// A file that a file server holds a lease on is FileLeased: the system has
// asked the server to let go, and the same call made again will work.
class GameFile {
public:
    explicit GameFile(const std::string& path);
    ~GameFile();
    GameFile(GameFile&&) noexcept;
    GameFile& operator=(GameFile&&) noexcept;

    // The whole of the regular file. Anything else under the name (a
    // folder, a pipe, a device) counts as missing, and nothing here ever
    // waits on it.
    std::string read() const;

    // Whether a regular file stands under the name.
    bool isRegular() const;

    // Replaces the file's bytes whole. The bytes go to a fresh temporary
    // file beside it, which is synced and then renamed over it, so the name
    // always holds the whole old or the whole new file. The new file takes
    // the old one's owner and permission bits as they were when it was
    // looked at, without set-user-id, set-group-id or sticky bits (on
    // Windows, its attributes and its own access list); on Linux it is the
    // player's alone until then. Temporary files that a killed write left
    // behind are removed first. A file the player may not write is refused; one
    // that no new file could stand in for (shared through a hard link or an
    // access list, in a folder the player may not write to, or one whose
    // owner or access list a new file cannot take) is rewritten in place.
    // A rewrite in place that fails before it overwrites an old byte (while
    // it takes room, or writes what goes beyond the old end) leaves the old
    // file as it was; killed after it wrote beyond the old end, it leaves
    // the old bytes with part of the new ones behind them.
    void replace(const std::string& bytes) const;

    // Takes the lock for updating the file (see UpdateLock) when nobody
    // else holds it; nothing while another game does. Where there is
    // nothing to lock (no file yet on Linux, a file system without locks)
    // the update goes on unlocked, as it always did.
    std::optional<UpdateLock> tryLock() const;

private:
    // Where the file is; what finding it met is thrown at its first use.
    const filesys::Place& place() const;

    std::unique_ptr<filesys::Place> place_;
    std::optional<FileFault> fault_;
};

// The same for a file that is used once.
std::string readWholeFile(const std::string& path);
// False also when the way to the name cannot be followed.
bool isRegularFile(const std::string& path);
void replaceFile(const std::string& path, const std::string& bytes);
std::optional<UpdateLock> tryLockForUpdate(const std::string& path);

// Whether `name` is one of the temporary names replaceFile uses for `file`.
bool isTemporaryNameOf(const std::string& name, const std::string& file);

}  // namespace quarlton
