#include "run_game.h"

#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "../platform/ordinary_user.h"

extern char** environ;

namespace quarlton::e2e {

namespace fs = std::filesystem;

namespace {

const char* const kOwnVariables[] = {
    "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "QUARLTON_SCRIPT=", "QUARLTON_TIME="};

bool sameName(const char* variable, const std::string& setting) {
    const size_t equals = setting.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("not NAME=value: " + setting);
    const size_t length = equals + 1;
    return std::strncmp(variable, setting.c_str(), length) == 0;
}

// The test's environment without the variables the run sets itself.
std::vector<std::string> childEnvironment(const GameRunOptions& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        bool own = false;
        for (const char* name : kOwnVariables)
            if (std::strncmp(*e, name, std::strlen(name)) == 0) own = true;
        for (const std::string& setting : options.environment)
            if (sameName(*e, setting)) own = true;
        for (const std::string& name : options.unset)
            if (sameName(*e, name + "=")) own = true;
        if (!own) env.emplace_back(*e);
    }
    if (options.dummyVideo) env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    env.emplace_back("QUARLTON_SCRIPT=" + options.script);
    if (!options.time.empty()) env.emplace_back("QUARLTON_TIME=" + options.time);
    env.insert(env.end(), options.environment.begin(), options.environment.end());
    return env;
}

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

// Gives the run's folder and everything in it to the ordinary user, who
// must also be let through the folder above it.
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

}  // namespace

GameRun::GameRun(const GameRunOptions& options) {
    std::string pattern = (fs::temp_directory_path() / "quarlton-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = fs::path(pattern) / "run";
    fs::create_directory(folder_);
    run(options);
}

GameRun::~GameRun() {
    std::error_code ignored;
    fs::remove_all(folder_.parent_path(), ignored);
}

// The files the program keeps beside itself.
const char* const kDataFiles[] = {"QUARLTON.LBR", "QUARLTON.SCR"};

void GameRun::run(const GameRunOptions& options) {
    fs::path program = options.program.empty() ? fs::path(QUARLTON_BINARY) : options.program;
    if (options.copyProgram) {
        fs::path copy = folder_ / program.filename();
        fs::copy_file(program, copy);
        fs::permissions(copy, fs::status(program).permissions());
        for (const char* name : kDataFiles)
            if (options.copyDataFiles && fs::exists(program.parent_path() / name))
                fs::copy_file(program.parent_path() / name, folder_ / name);
        program = copy;
    }
    for (const auto& [name, contents] : options.files)
        std::ofstream(folder_ / name, std::ios::binary) << contents;
    if (options.asOrdinaryUser) handOver(folder_);
    if (options.prepare) options.prepare(folder_);
    std::vector<std::string> argStrings{program.string()};
    argStrings.insert(argStrings.end(), options.args.begin(), options.args.end());
    std::vector<std::string> envStrings = childEnvironment(options);
    std::vector<char*> argv = pointers(argStrings);
    std::vector<char*> envp = pointers(envStrings);
    std::string folder = folder_.string();
    std::string errorPath = (folder_.parent_path() / "stderr.txt").string();

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = open("/dev/null", O_RDWR);
        if (err < 0 || null < 0 || chdir(folder.c_str()) != 0) _exit(126);
        if (options.asOrdinaryUser && !testing::becomeOrdinaryUser()) _exit(125);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }

    int status = 0;
    if (!waitUntil(pid, options.timeoutSeconds, status)) {
        timedOut = true;
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    if (WIFEXITED(status)) exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) signal = WTERMSIG(status);
    errorOutput = readFileBytes(errorPath);
}

bool readPng(const fs::path& path, PngPicture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] =
            uint32_t{bytes[3 * i]} << 16 | uint32_t{bytes[3 * i + 1]} << 8 | bytes[3 * i + 2];
    return true;
}

std::string readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quarlton::e2e
