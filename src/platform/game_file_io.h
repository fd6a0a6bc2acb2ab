#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/fault.h"

namespace quarlton {

// The whole of a regular file. Anything else under the name (a folder, a
// pipe, a device) counts as missing, and nothing here ever waits on it.
std::string readWholeFile(const std::string& path);

// Whether a regular file stands under the name (a link there followed).
bool isRegularFile(const std::string& path);

// Replaces the file's bytes whole. A name that is a symbolic link writes
// the link's target and keeps the link (on Windows, a link to nothing is
// replaced by the file). The bytes go to a fresh temporary file beside the
// target, which is synced and then renamed over it, so the name always
// holds the whole old or the whole new file. The new file takes the old
// one's owner and permission bits as they were when it was looked at,
// without set-user-id, set-group-id or sticky bits (on Windows, its
// attributes). Temporary files that a killed write left behind are removed
// first. A file the player may not write is refused; one that no new file
// could stand in for (shared through a hard link or an access list, or in a
// folder the player may not write to) is rewritten in place; a rewrite in
// place that fails before it overwrites an old byte (while it takes room,
// or writes what goes beyond the old end) leaves the old file as it was.
//
// On Linux, a link anywhere on the way to a game file (the file's own name,
// or a folder's) that lies in a folder other users may write to is
// followed only when it is the player's own or that folder owner's, for
// reading and writing alike: anyone else could have planted it there to
// have the game read or write one of the player's files.
void replaceFile(const std::string& path, const std::string& bytes);

// The right to update a file that several games may update at once (one
// score table shared by players who finish together): whoever holds it
// reads the file, changes it and writes it back before anyone else may.
// Released when it goes, on the thread that took it.
//
// The lock belongs to the file, never to the name a game reached it by:
// games that come to one table through a link, through hard links in two
// installations, or through a folder they may not list all take the same
// lock. On Linux it is a lock on the file itself. A write replaces the
// file with a new one, so a game that was waiting finds, once it has the
// lock, that the name leads to another file by now, and takes that one's
// instead: a holder's update is done once it has written, and the new file
// is the next game's to lock. On Windows, where a file held open cannot be
// replaced, it is a mutex of the system's named after the file: after its
// volume and file number when it has more than one name (such a file is
// always rewritten where it stands, so it keeps them), after its folder's
// and its own name otherwise, so that neither the form of the path (short
// names, junctions, substituted drives) nor whether the file exists yet
// changes the name.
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

// Takes the lock for updating the file at `path` (the file a link there
// leads to) when nobody else holds it; nothing while another game does.
// Where there is nothing to lock (no file yet on Linux, a file system
// without locks) the update goes on unlocked, as it always did.
std::optional<UpdateLock> tryLockForUpdate(const std::string& path);

// Whether `name` is one of the temporary names replaceFile uses for `file`.
bool isTemporaryNameOf(const std::string& name, const std::string& file);

}  // namespace quarlton
