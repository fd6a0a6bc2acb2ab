#pragma once

// The calls of the game file module that differ between systems. The rules
// that use them (when a file is replaced and when it is rewritten where it
// stands, the temporary names, the size limit) are in game_file_io.cpp; the
// calls are in game_file_system_posix.cpp (Linux) and
// game_file_system_windows.cpp, one of which the build takes. Paths are
// UTF-8 and may end their folders in "/" (and "\" on Windows). Faults are
// FileFaults with the system's words; each call says what it counts as
// missing (nothing there, a folder, a pipe, a device): kNotFound, marked as
// missing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "platform/game_file_io.h"

namespace quarlton::filesys {

inline constexpr char kNotFound[] = "File not found";

// Closes a handle of the system's (a descriptor, or a Windows HANDLE).
void closeHandle(intptr_t handle);

// A file or folder the system holds open for the module; closed when it goes.
class OpenFile {
public:
    static constexpr intptr_t kNone = -1;  // no descriptor, and INVALID_HANDLE_VALUE

    OpenFile() = default;
    explicit OpenFile(intptr_t handle) : handle_(handle) {}
    ~OpenFile() {
        if (valid()) closeHandle(handle_);
    }
    OpenFile(OpenFile&& other) noexcept : handle_(other.release()) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            if (valid()) closeHandle(handle_);
            handle_ = other.release();
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool valid() const { return handle_ != kNone; }
    intptr_t handle() const { return handle_; }
    // Lets go of the handle without closing it.
    intptr_t release() {
        const intptr_t handle = handle_;
        handle_ = kNone;
        return handle;
    }

private:
    intptr_t handle_ = kNone;
};

// Where a file's name stands: the folder that holds the name, held open,
// and the name in it. Every call below works in that folder: on Linux in
// the folder itself, so nothing done to the way there meanwhile (a folder
// renamed, a link put in its place) takes the file anywhere else; on
// Windows through the folder's path as the system gives it at that moment
// (or as it was opened, while that still leads there), which holds as far
// as the folders above it stay in place. The name may stand for nothing yet.
struct Place {
    OpenFile folder;
    std::string name;
    std::string folderPath = {};  // as it was opened (Windows)
};

// The place of the file a path stands for. Every link on the way is
// followed, and the name too when it is a link, as far as the system lets
// the player trust it. A link he may not trust is a fault; a folder on the
// way that is not there, links in a loop, and a path of folders only ("/",
// ".") are faults marked missing. A name that stands for a folder is a
// place like any other: reading counts it as missing, a write or a lock
// refuses it.
Place locate(const std::string& path);

// Whether a regular file stands under the place's name.
bool isRegularFile(const Place& place);

// Opens the regular file under the name for reading, never waiting on
// whatever else may stand there (a folder, a pipe, a device counts as
// missing).
OpenFile openForReading(const Place& place);
uint64_t sizeOf(const OpenFile& file);
// Reads up to `size` bytes; 0 at the end of the file.
size_t readSome(const OpenFile& file, char* buffer, size_t size);

// What replacing a file needs to know of it. A file that may not be
// replaced (no regular file, read-only, not the player's to write) is a
// fault.
struct Target {
    bool exists = false;
    // Shared through a second name or an access list: only a write where it
    // stands keeps it shared.
    bool sharedBeyondItsName = false;
    // What a new file takes over from it, as it was when it was looked at:
    // its permission bits (on Windows its attributes) and owner.
    uint32_t permissions = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
};
Target inspectTarget(const Place& place);

// Writes the file over where it stands; not safe from a crash in the middle.
void rewriteInPlace(const Place& place, const std::string& bytes);

// Takes the update lock of the file under the place's name (see
// UpdateLock): Locked with a handle for unlock(), NothingToLock where there
// is no file or no lock to take, Busy while another game holds it.
UpdateLock tryLock(const Place& place);
// Lets go of an update lock and its handle.
void unlock(intptr_t handle);

// The names in the place's folder; none when it cannot be listed.
std::vector<std::string> namesIn(const Place& place);
// Removes the temporary file `name` beside the place's name unless a write
// that is still going on holds it.
void removeIfAbandoned(const Place& place, const std::string& name);

// The new file that takes an old one's place: created exclusively under a
// fresh name beside it and marked as in use while it is written, then put
// in the old one's place in one step. Removed unless it got there.
class NewFile {
public:
    enum class Outcome {
        Created,
        NameTaken,  // try another name
        Denied,     // the folder does not let the player make files
        Failed,
    };

    // A new file beside the place's name, which must outlive it.
    explicit NewFile(const Place& beside) : beside_(beside) {}
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates it under `name`. One that replaces an old file stays private
    // to the player until it is complete (on Windows it takes its folder's
    // access list); one that replaces nothing is made the way any new file
    // of the player's would be.
    Outcome create(const std::string& name, bool replacesAFile);
    // Gives the new file the old one's owner (on Windows also its own access
    // list) and keeps its permissions (or attributes) for later; false when
    // it cannot take all of that, and the old file is rewritten in place.
    bool takeOver(const Target& old);
    // Written and on disk.
    bool write(const std::string& bytes);
    // The permissions (or attributes) taken over, then the place's name.
    bool replace();
    // What went wrong last, in the system's words.
    std::string error() const { return error_; }

private:
    const Place& beside_;
    OpenFile file_;
    std::string name_;
    std::string error_;
    bool placed_ = false;
    std::optional<uint32_t> oldPermissions_;
};

// Makes a rename in the place's folder last through a power cut.
void syncFolder(const Place& place);

}  // namespace quarlton::filesys
