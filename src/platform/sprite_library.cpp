#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/fault.h"
#include "platform/game_file_io.h"
#include "platform/read_number.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {

constexpr int kSpriteWidth = 16;
constexpr int kSpriteHeight = 24;
constexpr int kPlanes = 4;
constexpr int kHeaderValues = 2;

// The library's lines, ended by CR LF, LF or CR alone; the last needs no end.
class LineReader {
public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}

    std::string next() {
        if (pos_ >= text_.size()) throw Fault("Input past end of file");
        const size_t end = text_.find_first_of("\r\n", pos_);
        if (end == std::string::npos) {
            std::string line = text_.substr(pos_);
            pos_ = text_.size();
            return line;
        }
        std::string line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return line;
    }

private:
    std::string text_;
    size_t pos_ = 0;
};

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return 99;
}

// Digits in the given base, up to the first one that does not belong.
double readDigits(const std::string& s, size_t pos, int base) {
    double value = 0;
    for (; pos < s.size() && digitValue(s[pos]) < base; ++pos)
        value = value * base + digitValue(s[pos]);
    return value;
}

// A field's number: blanks and tabs anywhere are skipped, "&H", "&O" and "&B"
// bring other bases, and no number gives 0.
double fieldNumber(const std::string& field) {
    std::string s;
    for (char c : field)
        if (c != ' ' && c != '\t') s += c;
    if (s.size() >= 2 && s[0] == '&') {
        switch (std::toupper(static_cast<unsigned char>(s[1]))) {
            case 'H':
                return readDigits(s, 2, 16);
            case 'O':
                return readDigits(s, 2, 8);
            case 'B':
                return readDigits(s, 2, 2);
            default:
                return 0;
        }
    }
    return readNumber(s);
}

// The number in single precision, rounded half to even, keeping its low 16 bits.
uint16_t low16(double number) {
    const float rounded = std::nearbyint(static_cast<float>(number));
    if (!std::isfinite(rounded)) return 0;
    double m = std::fmod(static_cast<double>(rounded), 65536.0);
    if (m < 0) m += 65536.0;
    return static_cast<uint16_t>(m);
}

// A record's values: the fields between commas after the quoted name. An
// empty field adds nothing; one of blanks adds 0.
std::vector<uint16_t> recordValues(const std::string& line) {
    size_t start = 1;
    const size_t q1 = line.find('"');
    const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
    if (q2 != std::string::npos) start = q2 + 2;

    std::vector<uint16_t> values;
    if (start > line.size()) return values;
    size_t pos = start;
    while (true) {
        const size_t comma = line.find(',', pos);
        const std::string field =
            line.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (!field.empty()) values.push_back(low16(fieldNumber(field)));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return values;
}

Image decodeSprite(const std::vector<uint16_t>& values) {
    Image image(kSpriteWidth, kSpriteHeight);
    for (int y = 0; y < kSpriteHeight; ++y) {
        for (int x = 0; x < kSpriteWidth; ++x) {
            const int bit = x < 8 ? 7 - x : 15 - (x - 8);
            int colour = 0;
            for (int p = 0; p < kPlanes; ++p) {
                const size_t index = kHeaderValues + kPlanes * y + p;
                if (index >= values.size()) throw Fault("Illegal function call");
                if (values[index] >> bit & 1) colour |= 1 << p;
            }
            image.set(x, y, static_cast<uint8_t>(colour));
        }
    }
    return image;
}

void loadLibrary(Platform& p, const std::string& path) {
    LineReader lines{GameFile(path).read()};

    const std::string first = lines.next();
    const size_t comma = first.rfind(',');
    const auto n = static_cast<int16_t>(
        low16(fieldNumber(comma == std::string::npos ? first : first.substr(comma + 1))));

    for (int i = 0; i <= n; ++i) {
        Image image = decodeSprite(recordValues(lines.next()));
        // Records past the table are read like the others, then dropped.
        if (i < static_cast<int>(p.SPRIMG.size())) p.SPRIMG[i] = std::move(image);
    }
    p.SPRCOUNT = static_cast<int16_t>(n + 1);
}

// The library's path as the player should look for it: the data folder is
// the current one when it is not the program's, and a bare name would not
// say which folder that was.
std::string pathToShow(const Platform& p, const std::string& path) {
    if (!p.DATADIR.empty()) return path;
    try {
        std::error_code error;
        const std::u8string name = std::filesystem::current_path(error).u8string();
        std::string folder(name.begin(), name.end());  // UTF-8, as the fault is shown
        if (error || folder.empty()) return path;
        // Joined to the name as the program's folder is, by the system's
        // separator, which a root (/ or C:\) already ends in.
        const char separator = std::filesystem::path::preferred_separator;
        if (folder.back() != separator && folder.back() != '/') folder += separator;
        return folder + path;
    } catch (const std::exception&) {
        return path;  // a folder name Windows cannot put in UTF-8
    }
}

}  // namespace

// A fault while reading names the library, so the player knows which file is at fault.
void LOADSPRITES(Platform& p) {
    const std::string path = DATAPATH(p, "QUARLTON.LBR");
    try {
        loadLibrary(p, path);
    } catch (const Fault& fault) {
        std::string where = pathToShow(p, path);
        // Missing from the current folder, it was looked for beside the program first.
        const auto* file = dynamic_cast<const FileFault*>(&fault);
        const std::string beside = p.programFolder + path;
        if (file && file->missing && p.DATADIR.empty() && !p.programFolder.empty() &&
            beside != where)
            where = beside + " or " + where;
        throw Fault(std::string(fault.what()) + " (" + where + ")");
    }
}

}  // namespace quarlton
