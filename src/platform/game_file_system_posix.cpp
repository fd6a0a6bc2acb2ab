// The game file module's calls on Linux and other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include "platform/game_file_io.h"
#include "platform/game_file_system.h"

namespace quarlton {

namespace filesys {

namespace {

constexpr int kMaxLinks = 40;  // the system's own limit for links in one path

std::string reason(int error) { return std::strerror(error); }

int fd(const OpenFile& file) { return static_cast<int>(file.handle()); }

[[noreturn]] void failToOpen(int error) {
    const bool missing = error == ENOENT || error == ENOTDIR || error == ENXIO || error == ELOOP;
    throw FileFault(missing ? kNotFound : reason(error), missing);
}

bool writeAll(int fd, const std::string& bytes) {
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
bool mayFollow(const std::string& link, const struct stat& linkStat) {
    struct stat folder {};
    if (::stat(openableFolder(folderOf(link)).c_str(), &folder) != 0) return false;
    const bool shared = folder.st_mode & (S_IWGRP | S_IWOTH);
    return !shared || linkStat.st_uid == ::geteuid() || linkStat.st_uid == folder.st_uid;
}

// A table shared through another name for the same file (a hard link), or
// with other players named in an access list, stays shared only when it is
// written where it stands: a new file would have neither.
bool sharedBeyondItsName(const std::string& path, const struct stat& st) {
    return st.st_nlink > 1 || ::getxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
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

std::optional<std::string> followLinks(const std::string& path) {
    std::string name = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        if (!mayFollow(name, st)) throw FileFault(reason(EACCES), false);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
        if (n < 0) throw FileFault(reason(errno), false);
        if (static_cast<size_t>(n) >= target.size()) throw FileFault(reason(ENAMETOOLONG), false);
        target.resize(static_cast<size_t>(n));
        name = target.front() == '/' ? target : folderOf(name) + target;
    }
    return std::nullopt;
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
    return Target{true, sharedBeyondItsName(path, st)};
}

void rewriteInPlace(const std::string& path, const std::string& bytes) {
    OpenFile file(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) throw FileFault(reason(errno), false);
    struct stat st {};
    if (::fstat(fd(file), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileFault("Not a regular file", false);
    // The room is taken before the first byte changes: a full disk then
    // leaves the old file whole. (Not every file system can say so ahead.)
    const auto size = static_cast<off_t>(bytes.size());
    if (size > st.st_size && ::fallocate(fd(file), 0, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        throw FileFault(reason(errno), false);
    // Cut to length only after the new bytes stand, never before. Some file
    // systems report a failed write only when the file is closed.
    if (!writeAll(fd(file), bytes) || ::ftruncate(fd(file), size) != 0 || ::fsync(fd(file)) != 0 ||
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

bool NewFile::takeOver(const std::string& target) {
    struct stat old {};
    struct stat now {};
    if (::lstat(target.c_str(), &old) != 0 || ::fstat(fd(file_), &now) != 0) return false;
    oldPermissions_ = old.st_mode & 07777;
    return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) ||
           ::fchown(fd(file_), old.st_uid, old.st_gid) == 0;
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

}  // namespace filesys

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The lock is on the folder the file lies in: the file itself is replaced
// by a new one on every write, so a lock on it would not outlive the write,
// and a lock file beside it could not be made where players may change the
// table but not the folder.
std::optional<UpdateLock> tryLockForUpdate(const std::string& path) {
    const std::optional<std::string> target = filesys::followLinks(path);
    if (!target) throw FileFault(filesys::reason(ELOOP), false);
    const std::string folder = filesys::openableFolder(filesys::folderOf(*target));
    int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (handle < 0 && errno == EACCES) {
        // A folder the player may not list. Where he may not write to it
        // either, the file is written where it stands and can hold the lock
        // itself; where he may, nothing here can be locked, and the update
        // goes on as on a file system without locks.
        if (::access(folder.c_str(), W_OK) == 0) return UpdateLock(filesys::OpenFile::kNone);
        handle = ::open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    }
    if (handle < 0) throw FileFault(filesys::reason(errno), false);
    UpdateLock lock(handle);
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) return lock;
    // A file system without locks cannot keep two games apart; the update
    // goes on as it always did.
    if (errno == EWOULDBLOCK) return std::nullopt;
    return lock;
}

}  // namespace quarlton
