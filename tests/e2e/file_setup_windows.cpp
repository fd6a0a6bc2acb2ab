/*
 * Windows offers none of these, so each helper records a non-fatal test failure naming the path
 * and lets the test go on.
 */
#include <gtest/gtest.h>

#include "file_setup.h"

namespace quarlton::e2e {

// Never root, so callers that check this skip handing files to another owner.
bool runsAsRoot() { return false; }

void giveToOrdinaryUser(const std::filesystem::path& path) {
    ADD_FAILURE() << "no file owners to give on Windows: " << path;
}

void giveToRoot(const std::filesystem::path& path) {
    ADD_FAILURE() << "no file owners to give on Windows: " << path;
}

void makePipe(const std::filesystem::path& path) {
    ADD_FAILURE() << "no named pipes in a folder on Windows: " << path;
}

}  // namespace quarlton::e2e
