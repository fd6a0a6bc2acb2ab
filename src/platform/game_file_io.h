#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/fault.h"

namespace quarlton {

// A file that cannot be read or written. The text says what happened
// ("File not found", "Permission denied", ...); the caller names the file
// the way the player knows it.
struct FileFault : Fault {
    FileFault(const std::string& what, bool isMissing) : Fault(what), missing(isMissing) {}
    bool missing;  // there is no regular file of that name: nothing, a folder, a pipe, a device
};

// The whole of a regular file. Anything else under the name (a folder, a
// pipe, a device) counts as missing, and nothing here ever waits on it.
std::string readWholeFile(const std::string& path);

// Whether a regular file stands under the name (a link there followed).
bool isRegularFile(const std::string& path);

// Replaces the file's bytes whole. A name that is a symbolic link writes
// the link's target and keeps the link (on Windows, a link to nothing is
// replaced by the file). The bytes go to a fresh temporary
// file beside the target (keeping its permission bits and owner, or on
// Windows its attributes), which is synced and then renamed over it, so the name always holds the
// whole old or the whole new file. Temporary files that a killed write left behind are removed
// first. A file the player may not write is refused; one that no new file could stand in for
// (shared through a hard link or an access list, or in a folder the player may not write to) is
// rewritten in place.
void replaceFile(const std::string& path, const std::string& bytes);

// The right to update a file that several games may update at once (one
// score table shared by players who finish together): whoever holds it
// reads the file, changes it and writes it back before anyone else may.
// Released when it goes, on the thread that took it. On Linux it covers
// every game file in the file's folder: take one at a time.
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
std::optional<UpdateLock> tryLockForUpdate(const std::string& path);

// Whether `name` is one of the temporary names replaceFile uses for `file`.
bool isTemporaryNameOf(const std::string& name, const std::string& file);

}  // namespace quarlton
