#pragma once

// The calls of the game file module that differ between systems. The rules
// (what counts as missing, when a file is replaced and when it is rewritten
// where it stands, the temporary names, the size limit) are in
// game_file_io.cpp; these calls are in game_file_system_posix.cpp and
// game_file_system_windows.cpp, one of which the build takes. Paths are
// UTF-8 and may end their folders in "/" (and "\" on Windows). Faults are
// FileFaults with the system's words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/fault.h"

namespace quarlton::filesys {

inline constexpr char kNotFound[] = "File not found";

// Whether `c` ends a folder's name in a path.
bool isSeparator(char c);

// The folder part of a path, up to and including its last separator ("" for
// none), and the name after it. Portable: game_file_io.cpp.
std::string folderOf(const std::string& path);
std::string baseOf(const std::string& path);
// A folder part as the system's calls take it: "." for the current folder.
std::string openableFolder(const std::string& folder);

// The file a name stands for: a symbolic link (or a junction) is followed
// to its target, as far as the system lets the player trust it; a link he
// may not trust is a fault. Nothing when the links go round in a loop.
std::optional<std::string> followLinks(const std::string& path);

// Whether a regular file stands under the name (a link there followed).
bool isRegularFile(const std::string& path);

// Closes a handle of the system's (a descriptor, or a Windows HANDLE).
void closeHandle(intptr_t handle);

// A file the system holds open for the module; closed when it goes.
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

// Opens a regular file for reading, never waiting on whatever else may
// stand under the name (a folder, a pipe, a device counts as missing).
OpenFile openForReading(const std::string& path);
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
Target inspectTarget(const std::string& path);

// Writes the file over where it stands; not safe from a crash in the middle.
void rewriteInPlace(const std::string& path, const std::string& bytes);

// Takes the update lock of the file at `target`, whose links are followed
// already (see tryLockForUpdate): a handle for unlock(), OpenFile::kNone
// when there is nothing to lock, nothing while another game holds it.
std::optional<intptr_t> tryLock(const std::string& target);
// Lets go of an update lock and its handle.
void unlock(intptr_t handle);

// The names in a folder ("" is the current one); none when it cannot be listed.
std::vector<std::string> namesIn(const std::string& folder);
// Removes a temporary file unless a write that is still going on holds it.
void removeIfAbandoned(const std::string& path);

// The new file that takes an old one's place: created exclusively under a
// fresh name, private to the player where the system allows (on Windows
// it takes its folder's access list) and marked as in use while it is
// written, then put in the old one's place in one step. Removed unless it
// got there.
class NewFile {
public:
    enum class Outcome {
        Created,
        NameTaken,  // try another name
        Denied,     // the folder does not let the player make files
        Failed,
    };

    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    Outcome create(const std::string& path);
    // Gives the new file the old one's owner and keeps its permissions (or
    // attributes) for later; false when the player may not give it that owner.
    bool takeOver(const Target& old);
    // Written and on disk.
    bool write(const std::string& bytes);
    // The permissions (or attributes) taken over, or a fresh file's, then
    // the old file's place.
    bool replace(const std::string& target);
    // What went wrong last, in the system's words.
    std::string error() const { return error_; }

private:
    OpenFile file_;
    std::string path_;
    std::string error_;
    bool placed_ = false;
    std::optional<uint32_t> oldPermissions_;
};

// Makes a rename in the folder last through a power cut.
void syncFolder(const std::string& folder);

}  // namespace quarlton::filesys
