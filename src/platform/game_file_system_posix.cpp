// The game file module's calls on Linux and other POSIX systems.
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

[[noreturn]] void failToOpen(int error) {
    const bool missing = error == ENOENT || error == ENOTDIR || error == ENXIO || error == ELOOP;
    throw FileFault(missing ? kNotFound : reason(error), missing);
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
bool mayFollow(const std::string& folder, const struct stat& link) {
    struct stat st {};
    if (::stat(openableFolder(folder).c_str(), &st) != 0) return false;
    const bool shared = st.st_mode & (S_IWGRP | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == st.st_uid;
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

// The folder above a path in which every link is followed already.
std::string parentOf(const std::string& path) {
    const std::string base = baseOf(path);
    if (path.empty() || base == "..") return path + (path.empty() ? ".." : "/..");
    std::string folder = folderOf(path);
    if (folder.size() > 1) folder.pop_back();  // the separator, but not the root's
    return folder;
}

// A table shared through another name for the same file (a hard link), or
// with other players named in an access list, stays shared only when it is
// written where it stands: a new file would have neither.
bool sharedBeyondItsName(const std::string& path, const struct stat& st) {
    return st.st_nlink > 1 || ::lgetxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

// The permission bits a plain new file would get: what the umask leaves.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Whether the temporary file's name still leads to the file held open.
bool stillNamed(const std::string& path, int fd) {
    struct stat named {};
    struct stat held {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

struct FolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool isSeparator(char c) { return c == '/'; }

// Every link on the way is followed here, one name at a time, so that each
// is looked at in the folder it lies in.
std::optional<std::string> followLinks(const std::string& path) {
    std::string resolved = !path.empty() && path.front() == '/' ? "/" : "";
    std::vector<std::string> pending;
    pushParts(path, pending);
    int links = 0;
    while (!pending.empty()) {
        const std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == "..") {
            resolved = parentOf(resolved);
            continue;
        }
        const std::string name =
            resolved + (resolved.empty() || resolved.back() == '/' ? "" : "/") + part;
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = name;  // what is not there yet is the open's to report
            continue;
        }
        if (++links > kMaxLinks) return std::nullopt;
        if (!mayFollow(resolved, st)) throw FileFault(reason(EACCES), false);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
        if (n < 0) throw FileFault(reason(errno), false);
        if (static_cast<size_t>(n) >= target.size()) throw FileFault(reason(ENAMETOOLONG), false);
        target.resize(static_cast<size_t>(n));
        if (!target.empty() && target.front() == '/') resolved = "/";
        pushParts(target, pending);
    }
    return resolved.empty() ? "." : resolved;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void closeHandle(intptr_t handle) { ::close(static_cast<int>(handle)); }

// Closing the lock's descriptor lets the lock go.
void unlock(intptr_t handle) { closeHandle(handle); }

OpenFile openForReading(const std::string& path) {
    // Looked at before it is opened: opening a device can set it going.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) failToOpen(errno);
    if (!S_ISREG(st.st_mode)) throw FileFault(kNotFound, true);
    // Whatever stands under the name by now, the open neither waits for it
    // nor follows a link put there since.
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) failToOpen(errno);
    if (::fstat(fd(file), &st) != 0) throw FileFault(reason(errno), false);
    if (!S_ISREG(st.st_mode)) throw FileFault(kNotFound, true);
    ::fcntl(fd(file), F_SETFL, ::fcntl(fd(file), F_GETFL) & ~O_NONBLOCK);
    return file;
}

uint64_t sizeOf(const OpenFile& file) {
    struct stat st {};
    if (::fstat(fd(file), &st) != 0) throw FileFault(reason(errno), false);
    return static_cast<uint64_t>(st.st_size);
}

size_t readSome(const OpenFile& file, char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd(file), buffer, size);
        if (n >= 0) return static_cast<size_t>(n);
        if (errno != EINTR) throw FileFault(reason(errno), false);
    }
}

Target inspectTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) throw FileFault(reason(errno), false);
        return Target{};
    }
    if (!S_ISREG(st.st_mode))
        throw FileFault(S_ISDIR(st.st_mode) ? reason(EISDIR) : "Not a regular file", false);
    // A file the player made read-only stays as it is, whatever the folder
    // allows; its bits alone decide, so root, whom no access check stops,
    // leaves it alone too.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FileFault(reason(EACCES), false);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileFault(reason(errno), false);
    // Set-user-id, set-group-id and sticky bits are the system's to clear
    // on a write; a new file never takes them on.
    return Target{true, sharedBeyondItsName(path, st), st.st_mode & 0777u, st.st_uid, st.st_gid};
}

void rewriteInPlace(const std::string& path, const std::string& bytes) {
    OpenFile file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) throw FileFault(reason(errno), false);
    struct stat st {};
    if (::fstat(fd(file), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileFault("Not a regular file", false);
    const auto size = static_cast<off_t>(bytes.size());
    const std::string_view whole(bytes);
    if (size > st.st_size) {
        // The room is taken before the first byte changes, and the length
        // stays as it is: a full disk then leaves the old file whole. (Not
        // every file system can say so ahead.)
        if (::fallocate(fd(file), FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
            errno != ENOSYS)
            throw FileFault(reason(errno), false);
        // What goes beyond the old end is written first: a write refused
        // there (a size limit) is cut off again before any old byte changed.
        if (::lseek(fd(file), st.st_size, SEEK_SET) < 0 ||
            !writeAll(fd(file), whole.substr(static_cast<size_t>(st.st_size)))) {
            const int error = errno;
            if (::ftruncate(fd(file), st.st_size) != 0) {
                // The old bytes stand all the same; the error is the write's.
            }
            throw FileFault(reason(error), false);
        }
    }
    // Cut to length only after the new bytes stand, never before. Some file
    // systems report a failed write only when the file is closed.
    if (::lseek(fd(file), 0, SEEK_SET) < 0 ||
        !writeAll(fd(file), whole.substr(0, std::min(bytes.size(), size_t(st.st_size)))) ||
        ::ftruncate(fd(file), size) != 0 || ::fsync(fd(file)) != 0 ||
        ::close(static_cast<int>(file.release())) != 0)
        throw FileFault(reason(errno), false);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, FolderCloser> dir(::opendir(openableFolder(folder).c_str()));
    if (!dir) return names;  // a folder that cannot be listed keeps what it holds
    while (const dirent* entry = ::readdir(dir.get())) names.emplace_back(entry->d_name);
    return names;
}

// A write going on holds a lock on its temporary file.
void removeIfAbandoned(const std::string& path) {
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!file.valid() || ::fstat(fd(file), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (::flock(fd(file), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
}

NewFile::~NewFile() {
    if (!path_.empty() && !placed_) ::unlink(path_.c_str());
}

NewFile::Outcome NewFile::create(const std::string& path) {
    // Never through a link, and private to the player until it is complete.
    OpenFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.valid()) {
        const int error = errno;
        error_ = reason(error);
        if (error == EEXIST) return Outcome::NameTaken;
        return error == EACCES || error == EPERM ? Outcome::Denied : Outcome::Failed;
    }
    path_ = path;
    // Locked while it is written: a leftover that nobody holds a lock on was
    // left by a write that was killed. Held by another write's clean-up, it
    // is about to go; a file system without locks keeps its leftovers.
    if ((::flock(fd(file), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
        !stillNamed(path, fd(file))) {
        path_.clear();  // the clean-up's to remove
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

bool NewFile::replace(const std::string& target) {
    // Still locked while it is renamed, so no other write takes it for a leftover.
    if (::fchmod(fd(file_), oldPermissions_ ? *oldPermissions_ : newFileMode()) != 0 ||
        ::rename(path_.c_str(), target.c_str()) != 0) {
        error_ = reason(errno);
        return false;
    }
    placed_ = true;
    file_ = OpenFile();
    return true;
}

void syncFolder(const std::string& folder) {
    OpenFile dir(::open(openableFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a folder; the file is written all the same.
    if (dir.valid()) ::fsync(fd(dir));
}

// Another game's write replaces the file: the lock taken on the file it
// replaced is taken afresh on the new one.
std::optional<intptr_t> tryLock(const std::string& target) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        // Opened for writing where the player may: a lock over the network
        // needs it.
        constexpr int kFlags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
        OpenFile file(::open(target.c_str(), O_RDWR | kFlags));
        if (!file.valid() && (errno == EACCES || errno == EROFS || errno == ETXTBSY))
            file = OpenFile(::open(target.c_str(), O_RDONLY | kFlags));
        // No file (yet): the update finds nothing to read, as it would have.
        if (!file.valid() && (errno == ENOENT || errno == ENOTDIR || errno == ELOOP))
            return OpenFile::kNone;
        if (!file.valid()) throw FileFault(reason(errno), false);
        struct stat held {};
        if (::fstat(fd(file), &held) != 0 || !S_ISREG(held.st_mode)) return OpenFile::kNone;
        if (::flock(fd(file), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK) return std::nullopt;
            // A file system without locks cannot keep two games apart; the
            // update goes on as it always did.
            return OpenFile::kNone;
        }
        struct stat named {};
        if (::lstat(target.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino)
            return file.release();
    }
    return std::nullopt;  // replaced again and again: others are busy with it
}

}  // namespace filesys

}  // namespace quarlton
