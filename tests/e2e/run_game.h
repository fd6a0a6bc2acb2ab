#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarlton::e2e {

// What to run: the real program, headless, in a fresh folder of its own.
struct GameRunOptions {
    std::string script;             // QUARLTON_SCRIPT
    std::string time;               // QUARLTON_TIME ("" leaves it unset)
    std::vector<std::string> args;  // e.g. "/CLASSIC"
    double timeoutSeconds = 30;
    // Run a copy of the program with copies of the data files found beside
    // it, so the run's data folder is its own and the build stays untouched
    // (the end of a game rewrites the score file). Off: the program is run
    // where it was built, from the scratch folder.
    bool copyProgram = true;
    // The program to run in place of the build's (with copyProgram off):
    // games started from one copy share its data files.
    std::filesystem::path program;
    // With copyProgram: whether the data files come along too.
    bool copyDataFiles = true;
    // With copyProgram: the folder inside the run's folder that the program
    // (and its data files) go to; "" for the run's folder itself. The
    // program always starts in the run's folder.
    std::string programFolder;
    // The program's name as it is started (its argv[0]) when that is not
    // its path: a name without "/" is looked for in the folders that PATH
    // names, as a shell does; one with a "/" is a path from the run's folder
    // (a link to the program, say).
    std::string startAs;
    // Further files put in the run's folder first: name and contents.
    std::vector<std::pair<std::string, std::string>> files;
    // Further environment variables, "NAME=value", in place of the test's own.
    std::vector<std::string> environment;
    // Variables of the test's environment the run does without, by name.
    std::vector<std::string> unset;
    // SDL_VIDEODRIVER=dummy. Off: SDL picks a video driver as it would for
    // a player, unless `environment` names one.
    bool dummyVideo = true;
    // Run as an ordinary user when the tests run as root, who would read and
    // write whatever the permission bits say. The run's folder and files are
    // then the ordinary user's. (Windows: the test's own user.)
    bool asOrdinaryUser = false;
    // Called with the run's folder once its files are in place, right
    // before the program starts.
    std::function<void(const std::filesystem::path&)> prepare;
};

// Runs the program with SDL's dummy video and sound drivers in a fresh
// folder and waits for it, killing it after the timeout. The folder is
// removed with this object.
class GameRun {
public:
    explicit GameRun(const GameRunOptions& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    GameRun(GameRun&&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file(const std::string& name) const { return folder_ / name; }

    bool timedOut = false;
    int exitStatus = -1;  // the exit code, or -1 when killed by a signal
    int signal = 0;       // the signal that ended it, 0 when it exited
    std::string errorOutput;

    // How a program is started, for the system's half of the runner
    // (run_game_posix.cpp, run_game_windows.cpp).
    struct Start {
        std::filesystem::path program;
        std::vector<std::string> args;         // argv, from argv[0]
        std::vector<std::string> environment;  // NAME=value
        std::filesystem::path folder;          // the current folder
        std::filesystem::path errorFile;       // takes standard error
        double timeoutSeconds = 30;
        bool searchPath = false;  // the program is args[0], looked for through PATH
        bool asOrdinaryUser = false;
    };

private:
    void run(const GameRunOptions& options);
    std::filesystem::path folder_;
};

// A PNG file read back as 0xRRGGBB pixels, row by row.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
bool readPng(const std::filesystem::path& path, PngPicture& picture);

std::string readFileBytes(const std::filesystem::path& path);

}  // namespace quarlton::e2e
