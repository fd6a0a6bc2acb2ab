#include "platform/screenshot.h"

#include <png.h>

#include <new>
#include <string>
#include <vector>

#include "platform/game_file_io.h"

namespace quarlton {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    // No exception may cross libpng's C frames: it is turned into libpng's error.
    try {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void flushNothing(png_structp) {}

// libpng reports errors by longjmp; kept in its own function so no C++
// object with a destructor lives across the setjmp.
bool encode(std::string* out, const Image& picture, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_IHDR(png, info, picture.w, picture.h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const Image& picture, const std::string& path) {
    if (picture.w <= 0 || picture.h <= 0) return false;
    std::vector<png_byte> rgb(static_cast<size_t>(picture.w) * picture.h * 3);
    for (size_t i = 0; i < picture.px.size(); ++i) {
        uint32_t c = kPalette[picture.px[i] & 15];
        rgb[i * 3] = static_cast<png_byte>(c >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(c >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(c);
    }
    std::vector<png_bytep> rows(picture.h);
    for (int y = 0; y < picture.h; ++y) rows[y] = &rgb[static_cast<size_t>(y) * picture.w * 3];

    std::string bytes;
    if (!encode(&bytes, picture, rows)) return false;
    try {
        GameFile(path).replace(bytes);
    } catch (const FileFault&) {
        return false;
    }
    return true;
}

}  // namespace quarlton
