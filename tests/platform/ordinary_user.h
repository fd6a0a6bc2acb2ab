#pragma once

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace quarlton::testing {

// Root reads and writes whatever the permission bits say; the tests of
// unreadable files and read-only folders run as this user instead.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

// Turns a process that runs as root into the ordinary user for good; a
// process that is no root already is one. Raw system calls, so that it can
// run between fork and exec. False when it failed.
inline bool becomeOrdinaryUser() {
    if (::geteuid() != 0) return true;
    return ::syscall(SYS_setgroups, 0, nullptr) == 0 &&
           ::syscall(SYS_setresgid, kOrdinaryGroup, kOrdinaryGroup, kOrdinaryGroup) == 0 &&
           ::syscall(SYS_setresuid, kOrdinaryUser, kOrdinaryUser, kOrdinaryUser) == 0;
}

// Runs `body` in a child process as an ordinary user and returns what it
// returned; 125 when the child could not become that user, -1 when it did
// not exit.
inline int runAsOrdinaryUser(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(becomeOrdinaryUser() ? body() : 125);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace quarlton::testing
