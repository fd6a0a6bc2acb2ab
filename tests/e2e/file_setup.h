#pragma once

#include <filesystem>

// Files set up as only some systems allow: owners and named pipes
// (file_setup_posix.cpp). On Windows these fail the test that asks, and
// the tests that need them are not run there.
namespace quarlton::e2e {

bool runsAsRoot();
void giveToOrdinaryUser(const std::filesystem::path& path);
void giveToRoot(const std::filesystem::path& path);
void makePipe(const std::filesystem::path& path);

}  // namespace quarlton::e2e
