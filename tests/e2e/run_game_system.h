#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "run_game.h"

// What the end-to-end runner needs from the system: run_game_posix.cpp and
// run_game_windows.cpp.
namespace quarlton::e2e::system {

// The test's own environment, NAME=value.
std::vector<std::string> environment();

// Hands the folder and all in it to the ordinary user (tests/platform/ordinary_user.h).
void handOver(const std::filesystem::path& folder);

// Runs the program and waits for it, killing it at the deadline; fills in
// how it ended (timedOut, exitStatus, signal).
void run(const GameRun::Start& start, GameRun& result);

}  // namespace quarlton::e2e::system
