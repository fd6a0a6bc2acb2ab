// Preloaded into the real program by the file tests. It watches the steps
// of reading and writing one game file (QUARLTON_STEP_FILE, matched
// anywhere in a path, so its temporary files count too) and either
//  - kills the program with SIGKILL at step QUARLTON_KILL_AT, as a kill -9
//    or a power cut would at that moment. The steps: opening such a file;
//    before each write to it and halfway through that write; after taking
//    room for it; each fsync; before and after a rename onto it; or
//  - holds the program before its first write to the file, as a slow disk
//    would, while another game goes on: it makes the file "held" in the
//    folder QUARLTON_HOLD_FOLDER and waits until a file "go" appears there
//    (10 s at most).
// Besides, for the update lock on the file:
//  - QUARLTON_BUSY_FOLDER: the first time a lock on the file is refused as
//    held by another, it makes the file "trying" in that folder;
//  - QUARLTON_SWAP_IN: right before it first locks the file, the file of
//    this name takes its place, as when another game has just replaced it;
//  - QUARLTON_TAKE_NEW: right before the first temporary file of a write
//    is locked, it is removed, as another game's clean-up could have taken
//    it for a leftover in that moment;
//  - QUARLTON_NO_LOCKS: every lock on such a file fails as on a file
//    system without locks.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr int kMaxWatched = 1024;
bool watchedFd[kMaxWatched];
long stepsTaken = 0;

long killAt() {
    static const long at = [] {
        const char* text = std::getenv("QUARLTON_KILL_AT");
        return text ? std::atol(text) : 0L;
    }();
    return at;
}

bool isWatched(const char* path) {
    static const char* const name = std::getenv("QUARLTON_STEP_FILE");
    return path && name && *name && std::strstr(path, name);
}

void step() {
    if (++stepsTaken == killAt()) ::kill(::getpid(), SIGKILL);
}

bool nextStepKills() { return stepsTaken + 1 == killAt(); }

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Makes the file `name` in the folder the variable names, the first time only.
void makeOnce(const char* variable, const char* name, bool& made) {
    const char* const folder = std::getenv(variable);
    if (made || !folder) return;
    made = true;
    ::close(::creat((std::string(folder) + "/" + name).c_str(), 0644));
}

void holdOnce() {
    static bool held = false;
    const char* const folder = std::getenv("QUARLTON_HOLD_FOLDER");
    if (held || !folder) return;
    makeOnce("QUARLTON_HOLD_FOLDER", "held", held);
    for (int i = 0; i < 1000 && !exists(std::string(folder) + "/go"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The path the descriptor was opened by.
std::string pathOf(int fd) {
    char path[4096];
    const ssize_t n =
        ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

bool isTemporary(const std::string& path) { return path.find(".tmp-") != std::string::npos; }

void takeNewOnce(int fd) {
    static bool taken = false;
    if (taken || !std::getenv("QUARLTON_TAKE_NEW")) return;
    const std::string path = pathOf(fd);
    if (!isTemporary(path)) return;
    taken = true;
    ::unlink(path.c_str());
}

void swapInOnce(int fd) {
    static bool swapped = false;
    const char* const replacement = std::getenv("QUARLTON_SWAP_IN");
    if (swapped || !replacement) return;
    swapped = true;
    ::rename(replacement, pathOf(fd).c_str());
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void watch(int fd) {
    if (fd >= 0 && fd < kMaxWatched) watchedFd[fd] = true;
}

bool isWatchedFd(int fd) { return fd >= 0 && fd < kMaxWatched && watchedFd[fd]; }

mode_t modeArgument(int flags, va_list args) {
    // O_TMPFILE includes the bits of O_DIRECTORY: only the whole of it counts.
    const bool takesMode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
    return takesMode ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);

int watchedOpen(const char* name, const char* path, int flags, mode_t mode) {
    const bool watched = isWatched(path);
    if (watched) step();
    static OpenFunction open = nullptr;
    static OpenFunction open64 = nullptr;
    OpenFunction& function = std::strcmp(name, "open") == 0 ? open : open64;
    if (!function) function = real<OpenFunction>(name);
    const int fd = function(path, flags, mode);
    if (watched) watch(fd);
    return fd;
}

int watchedOpenAt(const char* name, int dir, const char* path, int flags, mode_t mode) {
    const bool watched = isWatched(path);
    if (watched) step();
    static OpenAtFunction openat = nullptr;
    static OpenAtFunction openat64 = nullptr;
    OpenAtFunction& function = std::strcmp(name, "openat") == 0 ? openat : openat64;
    if (!function) function = real<OpenAtFunction>(name);
    const int fd = function(dir, path, flags, mode);
    if (watched) watch(fd);
    return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return watchedOpen("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return watchedOpen("open64", path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return watchedOpenAt("openat", dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeArgument(flags, args);
    va_end(args);
    return watchedOpenAt("openat64", dir, path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto function = real<ssize_t (*)(int, const void*, size_t)>("write");
    if (isWatchedFd(fd)) {
        holdOnce();
        step();
        // Half of the bytes land, then the kill: a write cut off in the middle.
        if (nextStepKills() && count > 1) function(fd, bytes, count / 2);
        step();
    }
    return function(fd, bytes, count);
}

int fsync(int fd) {
    static const auto function = real<int (*)(int)>("fsync");
    step();
    return function(fd);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
    static const auto function = real<int (*)(int, int, off_t, off_t)>("fallocate");
    const int result = function(fd, mode, offset, length);
    if (isWatchedFd(fd)) step();
    return result;
}

int fallocate64(int fd, int mode, off_t offset, off_t length) {
    static const auto function = real<int (*)(int, int, off_t, off_t)>("fallocate64");
    const int result = function(fd, mode, offset, length);
    if (isWatchedFd(fd)) step();
    return result;
}

int flock(int fd, int operation) {
    static const auto function = real<int (*)(int, int)>("flock");
    if (isWatchedFd(fd)) {
        if (std::getenv("QUARLTON_NO_LOCKS")) {
            errno = ENOLCK;
            return -1;
        }
        takeNewOnce(fd);
        if (!isTemporary(pathOf(fd))) swapInOnce(fd);
    }
    const int result = function(fd, operation);
    if (result != 0 && errno == EWOULDBLOCK && isWatchedFd(fd)) {
        const int error = errno;
        static bool busy = false;
        makeOnce("QUARLTON_BUSY_FOLDER", "trying", busy);
        errno = error;
    }
    return result;
}

int close(int fd) {
    static const auto function = real<int (*)(int)>("close");
    if (fd >= 0 && fd < kMaxWatched) watchedFd[fd] = false;
    return function(fd);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    static const auto function = real<int (*)(int, const char*, int, const char*)>("renameat");
    const bool watched = isWatched(to);
    if (watched) step();
    const int result = function(fromFolder, from, toFolder, to);
    if (watched) step();
    return result;
}

}  // extern "C"
