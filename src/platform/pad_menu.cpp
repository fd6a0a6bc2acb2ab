/*
 * Turns controller buttons into the game's keys and handles the building screens' on-screen menus.
 * PADKEY maps a button by view kind. PADMENU fills the 1-based PADMK/PADMR/PADMC tables from a
 * menu string and resets the choice to 1. PADMENUMOVE cycles the choice, and PADMARK draws or
 * erases the triangle beside it. PADMARK stores where it drew, so erasing still clears that cell
 * after the choice or menu has changed; this is why PADMENU and PADMENUMOVE erase before changing
 * anything.
 */
#include "platform/pad_menu.h"

#include "platform/basic_math.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/pad.h"
#include "platform/read_number.h"

namespace quarlton {
namespace {

constexpr int kMaxEntries = 10;
// Each entry's two-digit row and column are read as numbers: "A0512" puts key A at row 5, column
// 12.
constexpr int kEntryLength = 5;  // key, two-digit row, two-digit column
constexpr int kEntryStride = 6;  // one separator between entries
constexpr int kMarkColour = 14;
constexpr char kMarkGlyph = '\x10';  // right-pointing triangle

// Keys of the mine view, by button number 1-13 (START opens the pause menu).
const std::string kMineKeys[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, "E", "", "D",
                                 "P",    "T",      "B",      "Y",       "",  "H"};

std::string interiorMenuKey(Platform& p, int16_t button) {
    switch (button) {
        case PAD_UP:
            PADMENUMOVE(p, -1);
            return "";
        case PAD_DOWN:
            PADMENUMOVE(p, 1);
            return "";
        case PAD_A:
            // A picks the chosen entry's key.
            return p.PADMK[p.PADMSEL];
        case PAD_B:
            return "X";
        default:
            return "";
    }
}

}  // namespace

std::string PADKEY(Platform& p, int16_t button) {
    if (p.VIEWKIND == VIEW_MINE) {
        if (button == PAD_START) return PADPAUSE(p);
        // Buttons index kMineKeys from 0; empty entries give no key.
        if (button >= PAD_UP && button <= PAD_BACK) return kMineKeys[button - 1];
        return "";
    }
    // Without a menu (pages, the help page) every button is "any key".
    if (p.VIEWKIND == VIEW_INTERIOR && p.PADMN > 0) return interiorMenuKey(p, button);
    return " ";
}

void PADMENU(Platform& p, const std::string& menu) {
    PADMARK(p, 0);
    p.PADMN = 0;
    p.PADMSEL = 1;
    for (size_t pos = 0; pos < menu.size(); pos += kEntryStride) {
        // A trailing entry shorter than five characters and any entry past the tenth are skipped.
        if (menu.size() - pos < kEntryLength || p.PADMN >= kMaxEntries) continue;
        const int16_t n = ++p.PADMN;
        p.PADMK[n] = menu.substr(pos, 1);
        p.PADMR[n] = toInt16(readNumber(menu.substr(pos + 1, 2)));
        p.PADMC[n] = toInt16(readNumber(menu.substr(pos + 3, 2)));
    }
    PADMARK(p, -1);
}

void PADMENUMOVE(Platform& p, int16_t direction) {
    if (p.PADMN == 0) return;  // no menu, nothing to move through
    PADMARK(p, 0);
    // Wraps within 1..PADMN: with 3 entries, up from 1 gives (1 - 1 + 2) % 3 + 1 = 3, down from 3
    // gives 1.
    p.PADMSEL = static_cast<int16_t>((p.PADMSEL + direction + p.PADMN - 1) % p.PADMN + 1);
    PADMARK(p, -1);
}

void PADMARK(Platform& p, int16_t on) {
    // Nothing is shown, so there is nothing to erase.
    if (on == 0 && p.markShown == 0) return;
    if (on != 0) {
        // The mark is drawn only when PADPRESENT gives -1 and a menu exists.
        if (PADPRESENT(p) != -1 || p.PADMN == 0) return;
        p.markRow = p.PADMR[p.PADMSEL];
        // The column is shifted by IXC.
        p.markColumn = static_cast<int16_t>(p.PADMC[p.PADMSEL] + p.IXC);
    }
    TextScreen& text = p.text;
    const int row = text.row(), column = text.column();
    const int fg = text.foreground(), bg = text.background();
    text.setColours(kMarkColour, 0);
    text.locate(p.markRow, p.markColumn);
    text.print(on != 0 ? std::string(1, kMarkGlyph) : std::string(" "));
    // Erasing later uses the stored markRow and markColumn, not the current choice.
    p.markShown = on;
    text.setColours(fg, bg);
    // Cursor and colours go back so text output carries on where it was.
    text.locate(row, column);
}

}  // namespace quarlton
