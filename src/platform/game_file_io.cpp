#include "platform/game_file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>

namespace quarlton {

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
constexpr size_t kTemporaryLetters = 6;
constexpr int kNameAttempts = 100;
constexpr int kMaxLinks = 40;  // the system's own limit for links in one path

constexpr char kNotFound[] = "File not found";

// Larger files are refused rather than read: no game file comes near it.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

std::string reason(int error) { return std::strerror(error); }

// Paths here use "/" between folders.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) { return path.substr(folderOf(path).size()); }

std::string openableFolder(const std::string& folder) { return folder.empty() ? "." : folder; }

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Some file systems report a failed write only when the file is closed.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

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

uint64_t randomBits() {
    static uint64_t count = 0;
    uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits))
        return bits;
    // The name only needs to be unlikely to be taken: the file is created exclusively.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<uint64_t>(::getpid()) << 40) ^ static_cast<uint64_t>(now.tv_nsec) ^
           (static_cast<uint64_t>(now.tv_sec) << 20) ^ ++count;
}

std::string temporaryName(const std::string& target) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    uint64_t bits = randomBits();
    std::string name = target + kTemporaryMark;
    for (size_t i = 0; i < kTemporaryLetters; ++i, bits /= sizeof kLetters - 1)
        name += kLetters[bits % (sizeof kLetters - 1)];
    return name;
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

// The file a name stands for: a symbolic link is followed to its target,
// so a table shared through a link stays shared and the link stays a link.
// A link the player may not trust is refused; links that go round in a
// loop give nothing.
std::optional<std::string> followLinks(std::string path) {
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        if (!mayFollow(path, st)) throw FileFault(reason(EACCES), false);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) throw FileFault(reason(errno), false);
        if (static_cast<size_t>(n) >= target.size()) throw FileFault(reason(ENAMETOOLONG), false);
        target.resize(static_cast<size_t>(n));
        path = target.front() == '/' ? target : folderOf(path) + target;
    }
    return std::nullopt;
}

// The permission bits a plain new file would get: what the umask leaves.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A fresh temporary file beside the target, created exclusively, never
// through a link and private to the player, and locked while it is written:
// a leftover that nobody holds a lock on was left by a write that was
// killed. Removed unless kept.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty() && !kept_) ::unlink(path_.c_str());
    }

    // False, with errno set, when no temporary file can be made there.
    bool create(const std::string& target) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            path_ = temporaryName(target);
            const int fd =
                ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                path_.clear();
                if (errno == EEXIST) continue;
                return false;
            }
            file_.reset(fd);
            if (lockedAndStillNamed()) return true;
            // Another write's clean-up took it away at once: try another name.
            file_.reset(-1);
            path_.clear();
        }
        errno = EEXIST;
        return false;
    }

    // The old file's owner; false when this user may not give the file that owner.
    bool takeOwner(const struct stat& old) {
        struct stat now {};
        if (::fstat(file_.get(), &now) != 0) return false;
        return (now.st_uid == old.st_uid && now.st_gid == old.st_gid) ||
               ::fchown(file_.get(), old.st_uid, old.st_gid) == 0;
    }

    // Written and on disk before it takes the old file's place, so a crash
    // cannot leave a short file behind the real name.
    bool write(const std::string& bytes) {
        return writeAll(file_.get(), bytes) && ::fsync(file_.get()) == 0;
    }

    // Given its final permission bits only now, so nobody else could open
    // it while it was written; still locked while it is renamed, so no other
    // write takes it for a leftover.
    bool moveTo(const std::string& target, mode_t mode) {
        if (::fchmod(file_.get(), mode) != 0) return false;
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        kept_ = true;
        file_.reset(-1);
        return true;
    }

private:
    bool lockedAndStillNamed() {
        // Held by another write's clean-up; or a file system without locks,
        // whose leftovers are never taken for dead.
        if (::flock(file_.get(), LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK;
        struct stat named {};
        struct stat held {};
        return ::lstat(path_.c_str(), &named) == 0 && ::fstat(file_.get(), &held) == 0 &&
               named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    }

    std::string path_;
    Descriptor file_;
    bool kept_ = false;
};

struct FolderCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Temporary files of earlier writes to the target whose writer has died.
void removeLeftovers(const std::string& target) {
    const std::string folder = folderOf(target), name = baseOf(target);
    std::unique_ptr<DIR, FolderCloser> dir(::opendir(openableFolder(folder).c_str()));
    if (!dir) return;  // a folder that cannot be listed keeps what it holds
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isTemporaryNameOf(entry->d_name, name)) continue;
        const std::string path = folder + entry->d_name;
        Descriptor file(
            ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    }
}

// The file is written over where it stands. A crash in the middle leaves a
// mix of old and new, so this is only for a file that cannot be replaced.
void rewriteInPlace(const std::string& target, const std::string& bytes) {
    Descriptor file(
        ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) throw FileFault(reason(errno), false);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileFault("Not a regular file", false);
    // The room is taken before the first byte changes: a full disk then
    // leaves the old file whole. (Not every file system can say so ahead.)
    const auto size = static_cast<off_t>(bytes.size());
    if (size > st.st_size && ::fallocate(file.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        throw FileFault(reason(errno), false);
    // Cut to length only after the new bytes stand, never before.
    if (!writeAll(file.get(), bytes) ||
        ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(file.get()) != 0 || !file.close())
        throw FileFault(reason(errno), false);
}

// The rename lasts through a power cut only once the folder is on disk too.
void syncFolder(const std::string& folder) {
    Descriptor dir(::open(openableFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Some file systems cannot sync a folder; the file is written all the same.
    if (dir.valid()) ::fsync(dir.get());
}

// A table shared through another name for the same file (a hard link), or
// with other players named in an access list, stays shared only when it is
// written where it stands: a new file would have neither.
bool sharedBeyondItsName(const std::string& target, const struct stat& st) {
    return st.st_nlink > 1 || ::getxattr(target.c_str(), "system.posix_acl_access", nullptr, 0) > 0;
}

}  // namespace

bool isTemporaryNameOf(const std::string& name, const std::string& file) {
    const std::string prefix = file + kTemporaryMark;
    if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix))
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

std::string readWholeFile(const std::string& path) {
    const std::optional<std::string> target = followLinks(path);
    if (!target) throw FileFault(kNotFound, true);
    // Looked at before it is opened: opening a device can set it going.
    struct stat st {};
    if (::lstat(target->c_str(), &st) != 0) failToOpen(errno);
    if (!S_ISREG(st.st_mode)) throw FileFault(kNotFound, true);
    // Whatever stands under the name by now, the open neither waits for it
    // nor follows a link put there since.
    Descriptor file(
        ::open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) failToOpen(errno);
    if (::fstat(file.get(), &st) != 0) throw FileFault(reason(errno), false);
    if (!S_ISREG(st.st_mode)) throw FileFault(kNotFound, true);
    if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) throw FileFault(reason(EFBIG), false);
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);

    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileFault(reason(errno), false);
        if (n == 0) return text;
        if (text.size() + static_cast<size_t>(n) > kMaxFileBytes)
            throw FileFault(reason(EFBIG), false);
        text.append(buffer, static_cast<size_t>(n));
    }
}

void replaceFile(const std::string& path, const std::string& bytes) {
    const std::optional<std::string> followed = followLinks(path);
    if (!followed) throw FileFault(reason(ELOOP), false);
    const std::string& target = *followed;
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) throw FileFault(reason(errno), false);
    if (exists && !S_ISREG(old.st_mode))
        throw FileFault(S_ISDIR(old.st_mode) ? reason(EISDIR) : "Not a regular file", false);
    // A file the player made read-only stays as it is, whatever the folder
    // allows; its bits alone decide, so root, whom no access check stops,
    // leaves it alone too.
    if (exists && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw FileFault(reason(EACCES), false);
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileFault(reason(errno), false);
    if (exists && sharedBeyondItsName(target, old)) return rewriteInPlace(target, bytes);

    removeLeftovers(target);
    TemporaryFile temp;
    if (!temp.create(target)) {
        const int error = errno;
        // A folder the player may not write to can still hold a file he may
        // write: rewrite it in place, as the game always did, the only way to
        // keep such a table. Any other failure (a full disk) keeps the old file.
        if (exists && (error == EACCES || error == EPERM)) return rewriteInPlace(target, bytes);
        throw FileFault(reason(error), false);
    }
    // So is a file whose owner this user may not give a new file: a table
    // shared between players must stay theirs to write.
    if (exists && !temp.takeOwner(old)) return rewriteInPlace(target, bytes);
    const mode_t mode = exists ? old.st_mode & 07777 : newFileMode();
    if (!temp.write(bytes) || !temp.moveTo(target, mode)) throw FileFault(reason(errno), false);
    syncFolder(folderOf(target));
}

UpdateLock::~UpdateLock() {
    if (handle_ >= 0) ::close(handle_);  // closing lets the lock go
}

// The lock is on the folder the file lies in: the file itself is replaced
// by a new one on every write, so a lock on it would not outlive the write,
// and a lock file beside it could not be made where players may change the
// table but not the folder. Where the player may not even list the folder,
// the file is locked instead.
std::optional<UpdateLock> tryLockForUpdate(const std::string& path) {
    const std::optional<std::string> target = followLinks(path);
    if (!target) throw FileFault(reason(ELOOP), false);
    int handle = ::open(openableFolder(folderOf(*target)).c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    if (handle < 0 && errno == EACCES)
        handle = ::open(target->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) throw FileFault(reason(errno), false);
    UpdateLock lock(handle);
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) return lock;
    // A file system without locks cannot keep two games apart; the update
    // goes on as it always did.
    if (errno == EWOULDBLOCK) return std::nullopt;
    return lock;
}

}  // namespace quarlton
