// Builds src/platform/font_cp437.cpp, the 8x16 code page 437 text font, from
// the VGA console fonts of Debian's console-setup-linux package. Run once and
// check the result in; the build never needs the package.
//
//   g++ -std=c++20 -O2 -Wall -Wextra tools/make_font.cpp -lz -o /tmp/make_font
//   F=/usr/share/consolefonts
//   /tmp/make_font $F/FullGreek-VGA16.psf.gz $F/Uni2-VGA16.psf.gz > src/platform/font_cp437.cpp
//
// Each code is mapped to its Unicode character(s), then looked up in the
// fonts' Unicode tables in the order given: FullGreek-VGA16 has all but four
// accented letters, which Uni2-VGA16 supplies. A code no font holds stops the
// converter.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Glyph = std::vector<uint8_t>;  // 16 rows, bit 7 = leftmost pixel

// Code page 437 to Unicode; later entries are fallbacks tried in order.
// clang-format off
const std::vector<std::vector<char32_t>> kCp437 = {
    /*   0 */ {0x0000, 0x0020}, {0x263A}, {0x263B}, {0x2665}, {0x2666}, {0x2663}, {0x2660}, {0x2022},
    /*   8 */ {0x25D8}, {0x25CB}, {0x25D9}, {0x2642}, {0x2640}, {0x266A}, {0x266B}, {0x263C},
    /*  16 */ {0x25BA, 0x25B6}, {0x25C4, 0x25C0}, {0x2195}, {0x203C}, {0x00B6}, {0x00A7}, {0x25AC}, {0x21A8},
    /*  24 */ {0x2191}, {0x2193}, {0x2192}, {0x2190}, {0x221F}, {0x2194}, {0x25B2}, {0x25BC},
    /*  32 */ {0x0020}, {0x0021}, {0x0022}, {0x0023}, {0x0024}, {0x0025}, {0x0026}, {0x0027},
    /*  40 */ {0x0028}, {0x0029}, {0x002A}, {0x002B}, {0x002C}, {0x002D}, {0x002E}, {0x002F},
    /*  48 */ {0x0030}, {0x0031}, {0x0032}, {0x0033}, {0x0034}, {0x0035}, {0x0036}, {0x0037},
    /*  56 */ {0x0038}, {0x0039}, {0x003A}, {0x003B}, {0x003C}, {0x003D}, {0x003E}, {0x003F},
    /*  64 */ {0x0040}, {0x0041}, {0x0042}, {0x0043}, {0x0044}, {0x0045}, {0x0046}, {0x0047},
    /*  72 */ {0x0048}, {0x0049}, {0x004A}, {0x004B}, {0x004C}, {0x004D}, {0x004E}, {0x004F},
    /*  80 */ {0x0050}, {0x0051}, {0x0052}, {0x0053}, {0x0054}, {0x0055}, {0x0056}, {0x0057},
    /*  88 */ {0x0058}, {0x0059}, {0x005A}, {0x005B}, {0x005C}, {0x005D}, {0x005E}, {0x005F},
    /*  96 */ {0x0060}, {0x0061}, {0x0062}, {0x0063}, {0x0064}, {0x0065}, {0x0066}, {0x0067},
    /* 104 */ {0x0068}, {0x0069}, {0x006A}, {0x006B}, {0x006C}, {0x006D}, {0x006E}, {0x006F},
    /* 112 */ {0x0070}, {0x0071}, {0x0072}, {0x0073}, {0x0074}, {0x0075}, {0x0076}, {0x0077},
    /* 120 */ {0x0078}, {0x0079}, {0x007A}, {0x007B}, {0x007C}, {0x007D}, {0x007E}, {0x2302},
    /* 128 */ {0x00C7}, {0x00FC}, {0x00E9}, {0x00E2}, {0x00E4}, {0x00E0}, {0x00E5}, {0x00E7},
    /* 136 */ {0x00EA}, {0x00EB}, {0x00E8}, {0x00EF}, {0x00EE}, {0x00EC}, {0x00C4}, {0x00C5},
    /* 144 */ {0x00C9}, {0x00E6}, {0x00C6}, {0x00F4}, {0x00F6}, {0x00F2}, {0x00FB}, {0x00F9},
    /* 152 */ {0x00FF}, {0x00D6}, {0x00DC}, {0x00A2}, {0x00A3}, {0x00A5}, {0x20A7}, {0x0192},
    /* 160 */ {0x00E1}, {0x00ED}, {0x00F3}, {0x00FA}, {0x00F1}, {0x00D1}, {0x00AA}, {0x00BA},
    /* 168 */ {0x00BF}, {0x2310}, {0x00AC}, {0x00BD}, {0x00BC}, {0x00A1}, {0x00AB}, {0x00BB},
    /* 176 */ {0x2591}, {0x2592}, {0x2593}, {0x2502}, {0x2524}, {0x2561}, {0x2562}, {0x2556},
    /* 184 */ {0x2555}, {0x2563}, {0x2551}, {0x2557}, {0x255D}, {0x255C}, {0x255B}, {0x2510},
    /* 192 */ {0x2514}, {0x2534}, {0x252C}, {0x251C}, {0x2500}, {0x253C}, {0x255E}, {0x255F},
    /* 200 */ {0x255A}, {0x2554}, {0x2569}, {0x2566}, {0x2560}, {0x2550}, {0x256C}, {0x2567},
    /* 208 */ {0x2568}, {0x2564}, {0x2565}, {0x2559}, {0x2558}, {0x2552}, {0x2553}, {0x256B},
    /* 216 */ {0x256A}, {0x2518}, {0x250C}, {0x2588}, {0x2584}, {0x258C}, {0x2590}, {0x2580},
    /* 224 */ {0x03B1}, {0x00DF, 0x03B2}, {0x0393}, {0x03C0}, {0x03A3}, {0x03C3}, {0x00B5, 0x03BC}, {0x03C4},
    /* 232 */ {0x03A6}, {0x0398}, {0x03A9}, {0x03B4}, {0x221E}, {0x03C6, 0x03D5}, {0x03B5, 0x2208}, {0x2229},
    /* 240 */ {0x2261}, {0x00B1}, {0x2265}, {0x2264}, {0x2320}, {0x2321}, {0x00F7}, {0x2248},
    /* 248 */ {0x00B0}, {0x2219}, {0x00B7}, {0x221A}, {0x207F}, {0x00B2}, {0x25A0}, {0x00A0, 0x0020},
};
// clang-format on

struct Font {
    std::string file;
    std::vector<Glyph> glyphs;
    std::map<char32_t, int> index;  // Unicode -> glyph number
};

bool readFont(const std::string& path, Font& font) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return false;
    std::vector<uint8_t> data;
    uint8_t buf[4096];
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(in);
    // PSF version 1: magic 36 04, mode, height; mode bit 0 = 512 glyphs,
    // bit 1 = a Unicode table follows the glyphs.
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04 || data[3] != 16) return false;
    int count = (data[2] & 1) ? 512 : 256;
    if (!(data[2] & 2)) return false;
    size_t pos = 4;
    if (data.size() < pos + count * 16) return false;
    for (int g = 0; g < count; ++g, pos += 16)
        font.glyphs.emplace_back(data.begin() + pos, data.begin() + pos + 16);
    // Table: per glyph, code points (16-bit LE) up to FFFF; FFFE starts
    // sequences, which are skipped.
    for (int g = 0; g < count && pos + 1 < data.size(); ++g) {
        bool inSequence = false;
        while (pos + 1 < data.size()) {
            char32_t u = data[pos] | (data[pos + 1] << 8);
            pos += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) inSequence = true;
            if (!inSequence) font.index.emplace(u, g);
        }
    }
    font.file = path;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Font> fonts;
    for (int i = 1; i < argc; ++i) {
        Font f;
        if (!readFont(argv[i], f)) {
            std::fprintf(stderr, "cannot read PSF font %s\n", argv[i]);
            return 1;
        }
        fonts.push_back(std::move(f));
    }
    if (fonts.empty() || kCp437.size() != 256) {
        std::fprintf(stderr, "usage: make_font FONT.psf.gz...\n");
        return 2;
    }

    std::vector<Glyph> table(256);
    std::vector<std::string> source(256);
    for (int code = 0; code < 256; ++code) {
        if (code == 0) {  // the null character is blank
            table[code] = Glyph(16, 0);
            source[code] = "blank";
            continue;
        }
        for (char32_t u : kCp437[code]) {
            for (const Font& f : fonts) {
                auto it = f.index.find(u);
                if (it == f.index.end()) continue;
                table[code] = f.glyphs[it->second];
                char name[16];
                std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(u));
                source[code] = std::string(name) + " " + f.file.substr(f.file.rfind('/') + 1);
                break;
            }
            if (!table[code].empty()) break;
        }
        if (table[code].empty()) {
            std::fprintf(stderr, "no glyph for code %d\n", code);
            return 1;
        }
    }

    std::printf(
        "// Generated by tools/make_font.cpp; do not edit. The 8x16 code page 437\n"
        "// text font, row by row, bit 7 the leftmost pixel.\n"
        "//\n"
        "// Glyphs from the VGA console fonts of Debian's console-setup-linux\n"
        "// package (/usr/share/consolefonts):\n");
    for (const Font& f : fonts) std::printf("//   %s\n", f.file.c_str());
    std::printf(
        "// whose copyright file says: \"All console fonts are public domain by\n"
        "// nature.\" (/usr/share/doc/console-setup-linux/copyright; their BDF\n"
        "// sources, such as u_vga16.bdf by Dmitry Bolkhovityanov under an MIT-style\n"
        "// licence, are listed in copyright.fonts.gz there.)\n"
        "//\n"
        "// Regenerate, with the fonts above in that order as FONTS:\n"
        "//   g++ -std=c++20 -O2 -Wall -Wextra tools/make_font.cpp -lz -o /tmp/make_font\n"
        "//   /tmp/make_font FONTS > src/platform/font_cp437.cpp\n"
        "#include \"platform/font_cp437.h\"\n\n"
        "namespace quarlton {\n\n"
        "// clang-format off\n"
        "extern constexpr uint8_t kFontCp437[256][16] = {\n");
    for (int code = 0; code < 256; ++code) {
        std::printf("    {");
        for (int r = 0; r < 16; ++r) std::printf("0x%02X%s", table[code][r], r < 15 ? ", " : "");
        std::printf("},  // %d %s\n", code, source[code].c_str());
    }
    std::printf("};\n// clang-format on\n\n}  // namespace quarlton\n");
    return 0;
}
