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
// Released when it goes, on the thread that took it. It belongs to the
// file, never to the name a game reached it by: games that come to one
// table through a link, through hard links in two installations, or
// through a folder they may not list all take the same lock. (How each
// system keeps it: tryLock in game_file_system_*.cpp.)
class UpdateLock {
public:
    enum class Outcome {
        Locked,         // nobody else may update the file until this goes
        NothingToLock,  // no file yet, or a file system without locks: update unlocked
        Busy,           // another game holds it
    };

    static UpdateLock held(intptr_t handle) { return UpdateLock(Outcome::Locked, handle); }
    static UpdateLock nothingToLock() { return UpdateLock(Outcome::NothingToLock, 0); }
    static UpdateLock heldByAnother() { return UpdateLock(Outcome::Busy, 0); }
    ~UpdateLock();
    // The lock moves on; the one left behind holds nothing.
    UpdateLock(UpdateLock&& other) noexcept
        : outcome_(std::exchange(other.outcome_, Outcome::NothingToLock)), handle_(other.handle_) {}
    UpdateLock& operator=(UpdateLock&& other) noexcept {
        std::swap(outcome_, other.outcome_);  // the other lets go of this one's
        std::swap(handle_, other.handle_);
        return *this;
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool busy() const { return outcome_ == Outcome::Busy; }

private:
    UpdateLock(Outcome outcome, intptr_t handle) : outcome_(outcome), handle_(handle) {}

    Outcome outcome_;
    intptr_t handle_;  // the system's, while Locked
};

// A game file, found once: its path is followed (links included, as far as
// the player may trust them) to the folder that holds the file, which is
// held open, and every read, write and lock goes to the file of that name
// in that folder. Whatever happens to the way there afterwards (a folder
// renamed, a link put in its place) takes none of them anywhere else (on
// Windows, as far as the system keeps the folders above the held one in
// place). What finding the file met (a link that may not be followed, a
// folder on the way that is not there) is thrown by its first read, write
// or lock.
//
// A file that another holds a lease on is FileLeased: opening it has asked
// the holder to let go, and the same call works again once it has.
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

    // Replaces the file's bytes whole: they go to a fresh temporary file
    // beside it, which is synced and then renamed over it, so the name
    // always holds the whole old or the whole new file. The new file takes
    // over what the old one had (owner, permission bits or attributes, its
    // own access list on Windows), and temporary files that killed writes
    // left behind are removed first. A file the player may not write is
    // refused; one that no new file could stand in for (shared through a
    // second name or an access list, in a folder the player may not write
    // to, another player's whose owner, or on Windows access list, a new
    // file could not take) is rewritten in place. Such a rewrite that fails
    // before it overwrites an old byte leaves the old file as it was;
    // killed after it wrote beyond the old end, it leaves the old bytes
    // with part of the new ones behind them.
    void replace(const std::string& bytes) const;

    // Takes the lock for updating the file (see UpdateLock) unless another
    // game holds it. Where there is nothing to lock (no file yet on Linux, a
    // file system without locks) the update goes on unlocked, as it always did.
    UpdateLock tryLock() const;

private:
    // Where the file is; what finding it met is thrown at its first use.
    const filesys::Place& place() const;

    std::unique_ptr<filesys::Place> place_;
    std::optional<FileFault> fault_;
};

// Whether `name` is one of the temporary names GameFile::replace uses for `file`.
bool isTemporaryNameOf(const std::string& name, const std::string& file);

}  // namespace quarlton
