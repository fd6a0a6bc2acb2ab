/*
 * Shows the pause menu over the current screen and returns the chosen entry's key. PADPAUSE keeps
 * a copy of the screen image, the cursor and the colours, draws a boxed menu of six entries
 * centred on the map field, then redraws the entries after every key. Up and down cycle the
 * choice, A takes it, and Escape, B or Start leave with nothing. Afterwards the screen, colours
 * and cursor are restored, so the menu leaves no trace.
 */
#include <array>
#include <string>

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/pad_menu.h"

namespace quarlton {
namespace {

constexpr int kEntries = 6;
// Indexed by entry - 1; entry 1 is never used, since Resume returns an empty key.
constexpr const char* kEntryKeys = "-HQSRX";  // what each entry gives; Resume gives nothing
constexpr int kBoxColour = 14;
constexpr int kPlainColour = 7;
constexpr int kTextWidth = 21;
const std::string kEsc = "\x1B";

// Box-drawing characters of code page 437.
const std::string kBar(24, '\xCD');
const std::string kTop = "\xC9" + kBar + "\xBB";
const std::string kTitle = "\xBA         Paused         \xBA";
const std::string kRule = "\xCC" + kBar + "\xB9";
const std::string kEmpty = "\xBA" + std::string(24, ' ') + "\xBA";
const std::string kBottom = "\xC8" + kBar + "\xBC";

std::string entryText(const Platform& p, int entry) {
    // A null SOUNDON counts as sound off.
    const bool soundOn = p.SOUNDON != nullptr && *p.SOUNDON != 0;
    static const std::array<const char*, kEntries> texts = {
        "Resume", "Help", "", "Save and quit", "Restore saved game", "Quit (game is lost)"};
    // The third entry's text follows the current sound state.
    if (entry == 3) return soundOn ? "Turn sound off" : "Turn sound on";
    return texts[entry - 1];
}

void drawFrame(TextScreen& text, int top, int left) {
    text.setColours(kBoxColour, 0);
    auto line = [&](int row, const std::string& s) {
        text.locate(row, left);
        text.print(s);
    };
    line(top, kTop);
    line(top + 1, kTitle);
    line(top + 2, kRule);
    // Six blank rows, one per entry, at top + 3 to top + 8.
    for (int r = top + 3; r <= top + 8; ++r) line(r, kEmpty);
    line(top + 9, kBottom);
}

void drawEntries(Platform& p, int top, int left, int selected) {
    for (int i = 1; i <= kEntries; ++i) {
        const bool chosen = i == selected;
        p.text.setColours(chosen ? kBoxColour : kPlainColour, 0);
        p.text.locate(top + i + 2, left + 2);
        std::string s = entryText(p, i);
        // Padded to 21 so a shorter text or a moved marker leaves no old characters behind.
        s.resize(kTextWidth, ' ');
        // Two marker columns plus 21 fill 23 of the box's 24 inner columns.
        p.text.print((chosen ? "\x10 " : "  ") + s);
    }
}

}  // namespace

std::string PADPAUSE(Platform& p) {
    const Image saved = copyScreen(p.canvas);
    TextScreen& text = p.text;
    const int row = text.row(), column = text.column();
    const int fg = text.foreground(), bg = text.background();

    // Centred on the map field, in whole text cells.
    const int centreColumn = (p.FX0 + p.VC * 8) / 8 + 1;
    const int centreRow = (p.FY0 + p.VR * 12) / 16 + 1;
    // The box is 26 columns wide, so it begins 13 left of the centre.
    const int left = centreColumn - 13;
    // Ten rows tall: frame, title, rule, six entries, frame; so it starts 5 rows above the centre.
    const int top = centreRow - (kEntries + 4) / 2;

    drawFrame(text, top, left);
    int selected = 1;
    std::string result;
    for (;;) {
        drawEntries(p, top, left, selected);
        const std::string key = INPUTWAIT(p);
        if (key == kEsc || key == padEvent(PAD_B) || key == padEvent(PAD_START)) break;
        if (key == padEvent(PAD_A)) {
            // The second entry gives "H", the sixth "X".
            if (selected > 1) result = std::string(1, kEntryKeys[selected - 1]);
            break;
        }
        // Up from the first entry wraps to the sixth, and down from the sixth wraps to the first.
        if (key == padEvent(PAD_UP)) selected = selected == 1 ? kEntries : selected - 1;
        if (key == padEvent(PAD_DOWN)) selected = selected == kEntries ? 1 : selected + 1;
    }

    // The saved copy covers the whole screen, so the box vanishes without redrawing the view.
    restoreScreen(p.canvas, saved);
    text.setColours(fg, bg);
    text.locate(row, column);
    return result;
}

}  // namespace quarlton
