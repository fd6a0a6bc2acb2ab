/*
 * Checks that INITDATADIR takes the program folder as the data folder only when a file named
 * QUARLTON.LBR lies in it, and leaves it empty otherwise; DATAPATH then puts that folder before a
 * file name. Each test gets its own fresh temporary folder as the program folder, removed
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless_backend.h"
#include "platform/sprites.h"

namespace quarlton {
namespace {

namespace fs = std::filesystem;

class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time from sharing a folder.
        dir_ = fs::temp_directory_path() / ("quarlton_data_folder_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        p_.programFolder = dir_.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir_); }

    HeadlessBackend backend_;
    Platform p_{backend_};
    fs::path dir_;
};

TEST_F(DataFolder, IsTheProgramFolderWhenTheLibraryLiesThere) {
    std::ofstream(dir_ / "QUARLTON.LBR") << "x,-1\r\n";
    INITDATADIR(p_);
    EXPECT_EQ(p_.DATADIR, dir_.string() + "/");
    EXPECT_EQ(DATAPATH(p_, "QUARLTON.SCR"), dir_.string() + "/QUARLTON.SCR");
}

TEST_F(DataFolder, IsTheCurrentFolderOtherwise) {
    INITDATADIR(p_);
    EXPECT_EQ(p_.DATADIR, "");
    EXPECT_EQ(DATAPATH(p_, "QUARLTON.SAV"), "QUARLTON.SAV");

    fs::create_directory(dir_ / "QUARLTON.LBR");  // a folder is not the library
    INITDATADIR(p_);
    EXPECT_EQ(p_.DATADIR, "");

    p_.programFolder = "";  // the system could not tell
    INITDATADIR(p_);
    EXPECT_EQ(p_.DATADIR, "");
}

}  // namespace
}  // namespace quarlton
