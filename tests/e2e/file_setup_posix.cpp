/*
 * Each helper wraps one system call and records a non-fatal test failure naming the path when the
 * call does not return 0.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../platform/ordinary_user.h"
#include "file_setup.h"

namespace quarlton::e2e {

// Goes by the effective user ID.
bool runsAsRoot() { return ::geteuid() == 0; }

void giveToOrdinaryUser(const std::filesystem::path& path) {
    EXPECT_EQ(::chown(path.c_str(), testing::kOrdinaryUser, testing::kOrdinaryGroup), 0) << path;
}

// User and group 0 are root's.
void giveToRoot(const std::filesystem::path& path) {
    EXPECT_EQ(::chown(path.c_str(), 0, 0), 0) << path;
}

void makePipe(const std::filesystem::path& path) {
    // mkfifo applies the umask to 0666.
    EXPECT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
}

}  // namespace quarlton::e2e
