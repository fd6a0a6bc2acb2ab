// The game file module's calls on Linux. Every call works relative to a
// folder held open (Place), with the *at calls, and never walks a path to
// it again.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/game_file_system.h"

namespace quarlton {

namespace filesys {

namespace {

constexpr int kMaxLinks = 40;  // the system's own limit for links in one path
// Times a lock is taken afresh because the file was replaced meanwhile.
constexpr int kLockAttempts = 100;

std::string reason(int error) { return std::strerror(error); }

int fd(const OpenFile& file) { return static_cast<int>(file.handle()); }

[[noreturn]] void fail(int error) { throw FileFault(reason(error), false); }

// What an open says of a name that stands for no file it could open.
bool isMissing(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENXIO || error == ELOOP;
}

// The files are opened without waiting, so that a pipe under the name can
// never hold the game. The one other thing that refuses such an open is a
// lease on the file (a file server's, for a client: Samba, an NFS server),
// which the open has asked the holder to give up: FileLeased, to be tried
// again. The system takes a lease back itself after lease-break-time (45 s
// unless set otherwise); a write lease is first broken to a read lease, so
// a read and then a write can each wait that long.
[[noreturn]] void failToOpen(int error) {
    if (error == EWOULDBLOCK) throw FileLeased(reason(error));
    fail(error);
}

OpenFile openAt(int folder, const std::string& name, int flags, mode_t mode = 0) {
    return OpenFile(::openat(folder, name.c_str(), flags | O_CLOEXEC, mode));
}

// The name of a place as the file it stands for, looked at and not followed.
bool statAt(const Place& place, const std::string& name, struct stat& st) {
    return ::fstatat(fd(place.folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether `name` in the place's folder still leads to the file held open.
bool stillNamed(const Place& place, const std::string& name, int file) {
    struct stat named {};
    struct stat held {};
    return statAt(place, name, named) && ::fstat(file, &held) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // a write that makes no progress would never end
        done += static_cast<size_t>(n);
    }
    return true;
}

// A link in a folder that other users may write to (such as /tmp, or a
// folder shared by a group of players) is followed only when it is the
// player's own or the folder owner's: anyone else could have planted it
// there to have the game read or write one of the player's files. The
// system keeps the same rule for the links it follows in sticky folders.
bool mayFollow(const OpenFile& folder, const struct stat& link) {
    struct stat st {};
    if (::fstat(fd(folder), &st) != 0) return false;
    const bool shared = st.st_mode & (S_IWGRP | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
}

// The text of a link held open by itself: the very link that was looked at.
std::string linkText(const OpenFile& link) {
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(fd(link), "", text.data(), text.size());
    if (n < 0) fail(errno);
    if (static_cast<size_t>(n) >= text.size()) fail(ENAMETOOLONG);
    text.resize(static_cast<size_t>(n));
    return text;
}

OpenFile openFolder(const char* path) {
    OpenFile folder = openAt(AT_FDCWD, path, O_PATH | O_DIRECTORY);
    if (!folder.valid()) fail(errno);
    return folder;
}

// The folders and the name of a path, in order; "." and empty ones left out.
void pushParts(std::string_view path, std::vector<std::string>& pending) {
    // Pushed last first, so that the first comes off the back first.
    size_t end = path.size();
    while (end > 0) {
        size_t start = path.rfind('/', end - 1);
        start = start == std::string_view::npos ? 0 : start + 1;
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") pending.emplace_back(part);
        end = start > 0 ? start - 1 : 0;
    }
}

// A table shared with other players named in an access list stays shared
// only when it is written where it stands: a new file would not have it.
// The list is read through the system's name for the file held open, or
// where the system shows no such names (no /proc), through the file opened
// to be read; one that cannot be opened so may have a list all the same.
bool hasAccessList(const Place& place, const OpenFile& file) {
    constexpr char kList[] = "system.posix_acl_access";
    const std::string held = "/proc/self/fd/" + std::to_string(fd(file));
    if (::getxattr(held.c_str(), kList, nullptr, 0) > 0) return true;
    if (errno != ENOENT) return false;  // none, or none on this file system
    const OpenFile readable =
        openAt(fd(place.folder), place.name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    struct stat opened {};
    struct stat looked {};
    if (!readable.valid() || ::fstat(fd(readable), &opened) != 0 ||
        ::fstat(fd(file), &looked) != 0 || opened.st_dev != looked.st_dev ||
        opened.st_ino != looked.st_ino)
        return true;
    return ::fgetxattr(fd(readable), kList, nullptr, 0) > 0;
}

struct FolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

// One name at a time, each opened in the folder held open before it, so
// that every link is looked at in the folder it lies in and is followed
// only as the link it was when it was looked at.
Place locate(const std::string& path) {
    OpenFile folder = openFolder(!path.empty() && path.front() == '/' ? "/" : ".");
    std::vector<std::string> pending;
    pushParts(path, pending);
    int links = 0;
    while (!pending.empty()) {
        std::string part = std::move(pending.back());
        pending.pop_back();
        // A folder on the way is opened as one, which mounts what an
        // automounter keeps there; a link, or anything else, as itself.
        OpenFile found;
        if (!pending.empty()) found = openAt(fd(folder), part, O_PATH | O_NOFOLLOW | O_DIRECTORY);
        if (!found.valid() && (pending.empty() || errno == ENOTDIR))
            found = openAt(fd(folder), part, O_PATH | O_NOFOLLOW);
        struct stat st {};
        if (!found.valid()) {
            const int error = errno;
            // The file need not be there yet, but the folders on the way must.
            if (error == ENOENT && pending.empty())
                return Place{std::move(folder), std::move(part)};
            throw FileFault(reason(error), isMissing(error));
        }
        if (::fstat(fd(found), &st) != 0) fail(errno);
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) throw FileFault(reason(ELOOP), true);
            if (!mayFollow(folder, st)) fail(EACCES);
            const std::string text = linkText(found);
            if (text.empty()) throw FileFault(reason(ENOENT), true);
            if (text.front() == '/') folder = openFolder("/");
            pushParts(text, pending);
        } else if (pending.empty()) {
            return Place{std::move(folder), std::move(part)};
        } else if (S_ISDIR(st.st_mode)) {
            folder = std::move(found);
        } else {
            throw FileFault(reason(ENOTDIR), true);
        }
    }
    // A path of folders only ("/", "." or a link to one) names no file.
    throw FileFault(reason(EISDIR), true);
}

bool isRegularFile(const Place& place) {
    struct stat st {};
    return statAt(place, place.name, st) && S_ISREG(st.st_mode);
}

void closeHandle(intptr_t handle) { ::close(static_cast<int>(handle)); }

// Closing the lock's descriptor lets the lock go.
void unlock(intptr_t handle) { closeHandle(handle); }

OpenFile openForReading(const Place& place) {
    // Looked at before it is opened: opening a device can set it going.
    struct stat st {};
    if (!statAt(place, place.name, st)) {
        if (!isMissing(errno)) fail(errno);
        throw FileFault(kNotFound, true);
    }
    if (!S_ISREG(st.st_mode)) throw FileFault(kNotFound, true);
    // Whatever stands under the name by now, the open neither waits for it
    // nor follows a link put there since.
    OpenFile file =
        openAt(fd(place.folder), place.name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (!file.valid() && isMissing(errno)) throw FileFault(kNotFound, true);
    if (!file.valid()) failToOpen(errno);
    if (::fstat(fd(file), &st) != 0) fail(errno);
    if (!S_ISREG(st.st_mode)) throw FileFault(kNotFound, true);
    ::fcntl(fd(file), F_SETFL, ::fcntl(fd(file), F_GETFL) & ~O_NONBLOCK);
    return file;
}

uint64_t sizeOf(const OpenFile& file) {
    struct stat st {};
    if (::fstat(fd(file), &st) != 0) fail(errno);
    return static_cast<uint64_t>(st.st_size);
}

size_t readSome(const OpenFile& file, char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd(file), buffer, size);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) fail(errno);
    }
}

Target inspectTarget(const Place& place) {
    const OpenFile file = openAt(fd(place.folder), place.name, O_PATH | O_NOFOLLOW);
    if (!file.valid()) {
        if (errno != ENOENT) fail(errno);
        return Target{};
    }
    struct stat st {};
    if (::fstat(fd(file), &st) != 0) fail(errno);
    if (!S_ISREG(st.st_mode))
        throw FileFault(S_ISDIR(st.st_mode) ? reason(EISDIR) : "Not a regular file", false);
    // A file the player made read-only stays as it is, whatever the folder
    // allows; its bits alone decide, so root, whom no access check stops,
    // leaves it alone too.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail(EACCES);
    // Not told to keep off links (it was just seen to be none), the system
    // itself answers, access lists and all.
    if (::faccessat(fd(place.folder), place.name.c_str(), W_OK, AT_EACCESS) != 0) fail(errno);
    // Set-user-id, set-group-id and sticky bits are the system's to clear
    // on a write; a new file never takes them on. Another name for the same
    // file (a hard link) sees what is written only where it stands.
    return Target{true, st.st_nlink > 1 || hasAccessList(place, file), st.st_mode & 0777u,
                  st.st_uid, st.st_gid};
}

void rewriteInPlace(const Place& place, const std::string& bytes) {
    OpenFile file =
        openAt(fd(place.folder), place.name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (!file.valid()) failToOpen(errno);
    struct stat st {};
    if (::fstat(fd(file), &st) != 0) fail(errno);
    if (!S_ISREG(st.st_mode)) throw FileFault("Not a regular file", false);
    const auto size = static_cast<off_t>(bytes.size());
    const std::string_view whole(bytes);
    if (size > st.st_size) {
        // The room is taken before the first byte changes, and the length
        // stays as it is: a full disk then leaves the old file whole. (Not
        // every file system can say so ahead.)
        if (::fallocate(fd(file), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
            errno != ENOSYS)
            fail(errno);
        // What goes beyond the old end is written first: a write refused
        // there (a size limit) is cut off again before any old byte changed.
        if (::lseek(fd(file), st.st_size, SEEK_SET) < 0 ||
            !writeAll(fd(file), whole.substr(static_cast<size_t>(st.st_size)))) {
            const int error = errno;
            if (::ftruncate(fd(file), st.st_size) != 0) {
                // The old bytes stand all the same; the error is the write's.
            }
            fail(error);
        }
    }
    // Cut to length only after the new bytes stand, never before. Some file
    // systems report a failed write only when the file is closed.
    if (::lseek(fd(file), 0, SEEK_SET) < 0 ||
        !writeAll(fd(file), whole.substr(0, std::min(bytes.size(), size_t(st.st_size)))) ||
        ::ftruncate(fd(file), size) != 0 || ::fsync(fd(file)) != 0 ||
        ::close(static_cast<int>(file.release())) != 0)
        fail(errno);
}

std::vector<std::string> namesIn(const Place& place) {
    std::vector<std::string> names;
    OpenFile listed = openAt(fd(place.folder), ".", O_RDONLY | O_DIRECTORY);
    if (!listed.valid()) return names;  // a folder that cannot be listed keeps what it holds
    std::unique_ptr<DIR, FolderCloser> dir(::fdopendir(fd(listed)));
    if (!dir) return names;
    listed.release();  // the listing's now
    while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
    return names;
}

// A write going on holds a lock on its temporary file.
void removeIfAbandoned(const Place& place, const std::string& name) {
    const OpenFile file =
        openAt(fd(place.folder), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (!file.valid() || ::fstat(fd(file), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (::flock(fd(file), LOCK_EX | LOCK_NB) == 0 && stillNamed(place, name, fd(file)))
        ::unlinkat(fd(place.folder), name.c_str(), 0);
}

NewFile::~NewFile() {
    if (!name_.empty() && !placed_) ::unlinkat(fd(beside_.folder), name_.c_str(), 0);
}

NewFile::Outcome NewFile::create(const std::string& name, bool replacesAFile) {
    // Never through a link. In an old file's place it is private to the
    // player until it is complete; a file of its own gets from the system
    // the bits any new file of the player's gets (his umask, or the
    // folder's default access list).
    OpenFile file = openAt(fd(beside_.folder), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW,
                           replacesAFile ? 0600 : 0666);
    if (!file.valid()) {
        const int error = errno;
        error_ = reason(error);
        if (error == EEXIST) return Outcome::NameTaken;
        return error == EACCES || error == EPERM ? Outcome::Denied : Outcome::Failed;
    }
    name_ = name;
    // Locked while it is written: a leftover that nobody holds a lock on was
    // left by a write that was killed. Taken by another write's clean-up
    // before it was locked, it is gone or about to go. A file system
    // without locks keeps its leftovers.
    if ((::flock(fd(file), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
        !stillNamed(beside_, name, fd(file))) {
        name_.clear();  // the clean-up's to remove
        error_ = reason(EEXIST);
        return Outcome::NameTaken;
    }
    file_ = std::move(file);
    return Outcome::Created;
}

bool NewFile::takeOver(const Target& old) {
    struct stat now {};
    if (::fstat(fd(file_), &now) != 0) return false;
    oldPermissions_ = old.permissions;
    return (now.st_uid == old.owner && now.st_gid == old.group) ||
           ::fchown(fd(file_), old.owner, old.group) == 0;
}

bool NewFile::write(const std::string& bytes) {
    // On disk before it takes the old file's place, so a crash cannot leave
    // a short file behind the real name.
    if (writeAll(fd(file_), bytes) && ::fsync(fd(file_)) == 0) return true;
    error_ = reason(errno);
    return false;
}

bool NewFile::replace() {
    // Still locked while it is renamed, so no other write takes it for a leftover.
    const int folder = fd(beside_.folder);
    if ((oldPermissions_ && ::fchmod(fd(file_), *oldPermissions_) != 0) ||
        ::renameat(folder, name_.c_str(), folder, beside_.name.c_str()) != 0) {
        error_ = reason(errno);
        return false;
    }
    placed_ = true;
    file_ = OpenFile();
    return true;
}

void syncFolder(const Place& place) {
    const OpenFile folder = openAt(fd(place.folder), ".", O_RDONLY | O_DIRECTORY);
    // Some file systems cannot sync a folder; the file is written all the same.
    if (folder.valid()) ::fsync(fd(folder));
}

// A lock on the file itself. Another game's write replaces the file: a lock
// taken on the file it replaced is taken afresh on the new one, as that
// game's update is done.
UpdateLock tryLock(const Place& place) {
    const int folder = fd(place.folder);
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        // Opened for writing where the player may: a lock over the network
        // needs it.
        constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY;
        OpenFile file = openAt(folder, place.name, O_RDWR | kFlags);
        if (!file.valid() && (errno == EACCES || errno == EROFS || errno == ETXTBSY))
            file = openAt(folder, place.name, O_RDONLY | kFlags);
        // No file (yet): the update finds nothing to read, as it would have.
        if (!file.valid() && isMissing(errno)) return UpdateLock::nothingToLock();
        if (!file.valid()) failToOpen(errno);
        struct stat held {};
        if (::fstat(fd(file), &held) != 0) fail(errno);
        if (!S_ISREG(held.st_mode)) return UpdateLock::nothingToLock();
        if (::flock(fd(file), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return UpdateLock::heldByAnother();
            // A file system without locks cannot keep two games apart; the
            // update goes on as it always did.
            return UpdateLock::nothingToLock();
        }
        if (stillNamed(place, place.name, fd(file))) return UpdateLock::held(file.release());
    }
    return UpdateLock::heldByAnother();  // replaced again and again: others are busy
}

}  // namespace filesys

}  // namespace quarlton
