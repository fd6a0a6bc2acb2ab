#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "../platform/ordinary_user.h"
#include "run_game_system.h"

extern char** environ;

namespace quarlton::e2e::system {

namespace fs = std::filesystem;

namespace {

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Waits for the child until the deadline; true when it ended in time.
bool waitUntil(pid_t pid, double seconds, int& status) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            if (pidfd >= 0) close(pidfd);
            return false;
        }
        if (pidfd >= 0) {
            pollfd fd{pidfd, POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        } else {
            // Old kernels have no process descriptors: look again shortly.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (pidfd >= 0) close(pidfd);
    return true;
}

// The program a shell in `folder` would start for a bare name: the first
// executable of that name in the folders the environment's PATH names.
std::string searchPath(const std::string& name, const std::vector<std::string>& environment,
                       const fs::path& folder) {
    for (const std::string& variable : environment) {
        if (variable.rfind("PATH=", 0) != 0) continue;
        std::string folders = variable.substr(5);
        for (size_t from = 0; from <= folders.size();) {
            size_t colon = folders.find(':', from);
            if (colon == std::string::npos) colon = folders.size();
            const fs::path listed = folders.substr(from, colon - from);
            const std::string candidate = (folder / listed / name).string();
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
            from = colon + 1;
        }
    }
    throw std::runtime_error(name + " is not found through PATH");
}

}  // namespace

std::vector<std::string> environment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    return env;
}

// The ordinary user must also be let through the folder above it.
void handOver(const fs::path& folder) {
    if (geteuid() != 0) return;
    fs::permissions(folder.parent_path(),
                    fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    auto give = [](const fs::path& path) {
        if (lchown(path.c_str(), testing::kOrdinaryUser, testing::kOrdinaryGroup) != 0)
            throw std::runtime_error("cannot hand over " + path.string());
    };
    give(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) give(entry.path());
}

void run(const GameRun::Start& start, GameRun& result) {
    std::vector<std::string> argStrings = start.args;
    std::vector<std::string> envStrings = start.environment;
    std::vector<char*> argv = pointers(argStrings);
    std::vector<char*> envp = pointers(envStrings);
    const std::string program =
        start.searchPath ? searchPath(start.args.front(), start.environment, start.folder)
                         : start.program.string();
    const std::string folder = start.folder.string();
    const std::string errorPath = start.errorFile.string();

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDWR);
        if (err < 0 || null < 0 || chdir(folder.c_str()) != 0) _exit(126);
        if (start.asOrdinaryUser && !testing::becomeOrdinaryUser()) _exit(125);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }

    int status = 0;
    if (!waitUntil(pid, start.timeoutSeconds, status)) {
        result.timedOut = true;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

}  // namespace quarlton::e2e::system
