// Builds the sprite library QUARLTON.LBR from the readable pictures in
// data/sprites: one file NN_name.txt per sprite, 24 rows of 16 palette digits
// (0-9, A-F, "." for 0); lines starting with "#" are comments.
//
// Usage: make_sprites <sprite folder> <library file>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sprite numbers run from 0 to this value, 54 sprites in all; readSprites demands a picture for
// every one of them, and the library's header line carries this number itself, 53.
constexpr int kLastSprite = 53;
constexpr int kWidth = 16;
constexpr int kHeight = 24;
// Each palette index 0-15 is split into four bits, and plane p holds bit p of every pixel in a
// row.
constexpr int kPlanes = 4;

struct Sprite {
    fs::path file;
    std::string name;
    // Indexed [row][column]; every value is a palette index 0-15, and all start at zero.
    std::array<std::array<uint8_t, kWidth>, kHeight> pixels{};
};

// Every bad input and every failed write is thrown as this type; main catches std::exception,
// prints the message and exits with 1.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string where(const fs::path& file, int line) {
    return file.string() + ":" + std::to_string(line) + ": ";
}

// Lower-case hex digits are accepted as well, and "." reads the same as 0; any other character
// gives no value and fails the row.
std::optional<int> paletteIndex(char c) {
    if (c == '.') return 0;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// Stripping a trailing CR lets files with CR LF endings read the same as LF ones; leading blanks
// stay, so an indented row fails the width check.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// The checks run in order (blank line, too many rows, width, each character), so the first problem
// in a row is the one reported.
void readPicture(Sprite& sprite) {
    std::ifstream in(sprite.file, std::ios::binary);
    if (!in) throw SourceError(sprite.file.string() + ": cannot be read");
    std::string raw;
    int lineNo = 0;
    int rows = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trimRight(raw);
        // Comment lines are skipped anywhere, even between picture rows, but only when "#" is in
        // the very first column.
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) {
            // Blank lines may stand before the picture and after it, not inside it.
            if (rows == 0 || rows == kHeight) continue;
            throw SourceError(where(sprite.file, lineNo) + "blank line inside the picture (row " +
                              std::to_string(rows + 1) + " of " + std::to_string(kHeight) + ")");
        }
        // A 25th picture row fails here, before its width is looked at.
        if (rows == kHeight)
            throw SourceError(where(sprite.file, lineNo) + "more than " + std::to_string(kHeight) +
                              " rows");
        if (line.size() != kWidth)
            throw SourceError(where(sprite.file, lineNo) + "row has " +
                              std::to_string(line.size()) + " characters, expected " +
                              std::to_string(kWidth));
        for (int x = 0; x < kWidth; ++x) {
            const auto colour = paletteIndex(line[x]);
            if (!colour)
                throw SourceError(where(sprite.file, lineNo) + "character '" +
                                  std::string(1, line[x]) + "' in column " + std::to_string(x + 1) +
                                  " is not a palette index (0-9, A-F or .)");
            sprite.pixels[rows][x] = static_cast<uint8_t>(*colour);
        }
        ++rows;
    }
    // A file that ends early, or holds nothing but comments (rows 0), fails here.
    if (rows < kHeight)
        throw SourceError(sprite.file.string() + ": has " + std::to_string(rows) +
                          " rows, expected " + std::to_string(kHeight));
}

// All file names are checked before any picture is read, so naming errors are reported before
// drawing errors.
std::vector<Sprite> readSprites(const fs::path& folder) {
    if (!fs::is_directory(folder)) throw SourceError(folder.string() + ": not a folder");
    const std::regex pattern(R"(([0-9]{2})_([A-Za-z0-9_]+)\.txt)");
    // The map keeps sprites sorted by number, so the library order is 0 to 53 whatever order the
    // folder listing gives.
    std::map<int, Sprite> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Files that are not .txt are ignored, but any .txt whose name does not match the pattern
        // stops the build.
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        const std::string fileName = entry.path().filename().string();
        std::smatch m;
        if (!std::regex_match(fileName, m, pattern))
            throw SourceError(entry.path().string() +
                              ": name must be NN_name.txt with NN the sprite number");
        // Two digits allow 00-99; "07_rock.txt" gives 7, and anything above 53 is rejected next.
        const int number = std::stoi(m[1]);
        if (number > kLastSprite)
            throw SourceError(entry.path().string() + ": sprite number " + std::to_string(number) +
                              " is above " + std::to_string(kLastSprite));
        // Two files with the same number, such as 07_a.txt and 07_b.txt, are refused rather than
        // one silently winning.
        if (auto it = found.find(number); it != found.end())
            throw SourceError(entry.path().string() + ": sprite " + std::to_string(number) +
                              " is also drawn in " + it->second.file.string());
        Sprite sprite;
        sprite.file = entry.path();
        sprite.name = m[2];
        found.emplace(number, std::move(sprite));
    }
    std::string missing;
    for (int n = 0; n <= kLastSprite; ++n)
        if (!found.count(n)) missing += (missing.empty() ? "" : ", ") + std::to_string(n);
    if (!missing.empty())
        throw SourceError(folder.string() + ": no picture for sprite number(s) " + missing);

    std::vector<Sprite> sprites;
    for (auto& [number, sprite] : found) {
        readPicture(sprite);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

// Plane p of row y as the library stores it: low byte pixels 0-7, high byte
// pixels 8-15, the leftmost pixel of each byte in its top bit.
uint16_t planeWord(const Sprite& sprite, int y, int p) {
    uint16_t word = 0;
    for (int x = 0; x < kWidth; ++x) {
        // ">>" binds tighter than "&", so this tests bit p of the pixel; pixel 0 sets 0x80 (128),
        // pixel 8 sets 0x8000 (32768), pixel 15 sets 0x0100 (256).
        if (!(sprite.pixels[y][x] >> p & 1)) continue;
        word |= static_cast<uint16_t>(x < 8 ? 1u << (7 - x) : 1u << (15 - (x - 8)));
    }
    return word;
}

// One header line, then per sprite the quoted name, 16, 24 and 96 plane words, row by row with
// planes 0-3 inside each row, every line ending CR LF.
std::string libraryText(const std::vector<Sprite>& sprites) {
    std::ostringstream out;
    out << "Quarlton sprite library," << kLastSprite << "\r\n";
    for (const Sprite& sprite : sprites) {
        out << '"' << sprite.name << "\"," << kWidth << ',' << kHeight;
        for (int y = 0; y < kHeight; ++y)
            for (int p = 0; p < kPlanes; ++p) out << ',' << planeWord(sprite, y, p);
        out << "\r\n";
    }
    return out.str();
}

// Written aside and renamed, so a failed run never leaves a half library.
void writeLibrary(const fs::path& target, const std::string& text) {
    // For a target QUARLTON.LBR the text first goes to QUARLTON.LBR.tmp beside it.
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing first makes a failed flush show in the stream state checked below.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            throw SourceError(temp.string() + ": cannot be written");
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw SourceError(target.string() + ": cannot be written");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_sprites <sprite folder> <library file>\n";
        return 2;
    }
    try {
        const std::vector<Sprite> sprites = readSprites(argv[1]);
        writeLibrary(argv[2], libraryText(sprites));
    } catch (const std::exception& e) {
        std::error_code ec;
        // Any old library is removed too, so a failed build leaves no earlier file that looks
        // current; the error_code form does not throw when none exists.
        fs::remove(argv[2], ec);
        std::cerr << "make_sprites: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
