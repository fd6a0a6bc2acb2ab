/*
 * Tests writePng, which saves a palette-indexed Image as a PNG and reports whether it succeeded.
 * The first test reads the file back through libpng's simplified API as 8-bit RGB and checks each
 * of the 16 palette indices against kPalette. The second shows that a failed write leaves an
 * existing file as it was and that a missing folder fails. Each test works in its own temporary
 * folder, named from the run's random seed and the test name, and removed afterwards.
 */
#include "platform/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "file_size_limit.h"

namespace quarlton {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("quarlton_shot_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ScreenshotTest, WritesPaletteColoursAsRgb) {
    Image picture(17, 5);
    // Row 2 gets indices 0 to 15 in order; every other pixel keeps its initial index.
    for (int x = 0; x < 16; ++x) picture.set(x, 2, static_cast<uint8_t>(x));
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(writePng(picture, path));
    // A successful write leaves no file named path + .tmp behind.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    EXPECT_EQ(img.width, 17u);
    EXPECT_EQ(img.height, 5u);
    // Asking libpng for plain RGB makes each pixel three bytes, whatever format the file stores.
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * 17 + x) * 3];
        // Packs the three bytes as 0xRRGGBB, the form the kPalette entries are compared in.
        return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    };
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(x, 2), kPalette[x]) << x;
    // An untouched pixel reads back as RGB 0.
    EXPECT_EQ(pixel(16, 4), 0u);
}

TEST_F(ScreenshotTest, FailureLeavesOldFileAlone) {
    const fs::path path = dir / "old.png";
    std::ofstream(path) << "old";
    const testing::FileSizeLimit noRoom(0);  // the new file cannot be written
    EXPECT_FALSE(writePng(Image(4, 4), path.string()));
    std::ifstream in(path);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    // Writing into a folder that does not exist fails instead of creating it.
    EXPECT_FALSE(writePng(Image(4, 4), (dir / "missing" / "x.png").string()));
}

}  // namespace
}  // namespace quarlton
