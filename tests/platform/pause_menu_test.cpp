/*
 * Tests PADPAUSE, the pause menu. It draws a box of six entries over the screen, reads pad events
 * from the key queue, and returns the chosen entry's key, or an empty string to resume. Before
 * returning it puts back the picture, cursor and colours it covered. The fixture draws a picture
 * with a diagonal line, sets the cursor and colours, and adds a z after each key sequence to show
 * the menu reads nothing past its closing key. SnapshotBackend keeps the screen at each key read,
 * so the drawn menu can be compared with one printed by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/pad_menu.h"
#include "screen_snapshots.h"

namespace quarlton {
namespace {

const std::string kEsc = "\x1B";

class PauseMenu : public ::testing::Test {
protected:
    // Builds the same starting state in either layout; the menu takes its sound entry's text from
    // the value SOUNDON points to.
    void open(int16_t wide) {
        GFXINIT(p, wide);
        p.SOUNDON = &soundOn;
        // With the platform set, every key read records a copy of the screen.
        backend.platform = &p;
        backend.keys.clear();
        // Something to cover and bring back.
        drawFilledBox(p.canvas, 0, 0, p.canvas.width() - 1, p.canvas.height() - 1, 1);
        drawLine(p.canvas, 0, 0, p.canvas.width() - 1, p.canvas.height() - 1, 12);
        p.text.setColours(2, 4);
        p.text.locate(7, 9);
        // Taken after the cursor and colours are set, so expectRestored can compare the whole
        // picture.
        before = p.canvas.screen();
    }
    std::string run(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) backend.pushKey(k);
        backend.pushKey("z");  // must stay unread
        return PADPAUSE(p);
    }
    // The screen, cursor position, colours and queue must all be as they were, with only the
    // trailing z left unread.
    void expectRestored() {
        EXPECT_EQ(p.canvas.screen().px, before.px);
        EXPECT_EQ(p.text.row(), 7);
        EXPECT_EQ(p.text.column(), 9);
        EXPECT_EQ(p.text.foreground(), 2);
        EXPECT_EQ(p.text.background(), 4);
        ASSERT_EQ(backend.keys.size(), 1u);
        EXPECT_EQ(backend.keys.front(), "z");
    }

    SnapshotBackend backend;
    Platform p{backend};
    // A value of 1 makes the third entry read Turn sound off.
    float soundOn = 1;
    Image before;
};

TEST_F(PauseMenu, KeysChooseAndCloseAndScreenComesBack) {
    const std::string up = padEvent(PAD_UP), down = padEvent(PAD_DOWN), a = padEvent(PAD_A);
    struct Case {
        std::vector<std::string> keys;
        std::string result;
    };
    // Entries from the top answer empty, H, Q, S, R and X. UP from the first entry wraps to the
    // last, and six DOWNs wrap back to Resume. B, START and Esc close the menu with an empty
    // answer whatever is selected.
    const Case cases[] = {
        {{a}, ""},
        {{down, a}, "H"},
        {{down, down, a}, "Q"},
        {{down, down, down, a}, "S"},
        {{down, down, down, down, a}, "R"},
        {{up, a}, "X"},
        {{up, down, a}, ""},
        {{down, down, down, down, down, down, a}, ""},
        {{padEvent(PAD_B)}, ""},
        {{down, padEvent(PAD_START)}, ""},
        {{down, kEsc}, ""},
        // Everything else is ignored: keyboard arrows, Enter, other buttons.
        {{kKeyUp, kKeyDown, "\r", "q", padEvent(PAD_X), padEvent(PAD_RIGHT), a}, ""},
    };
    for (int16_t wide : {-1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "wide " << wide << ", case " << (&c - cases));
            open(wide);
            EXPECT_EQ(run(c.keys), c.result);
            expectRestored();
        }
    }
}

TEST_F(PauseMenu, BoxAndEntriesAreDrawnOverTheMapField) {
    struct Case {
        int16_t wide;
        float sound;
        int top, left;
        std::string soundEntry;
    };
    // The -1 layout places the box's top left at row 12, column 30, and the 0 layout at row 11,
    // column 22; a sound value of 0 changes the third entry's text.
    const Case cases[] = {{-1, 1, 12, 30, "Turn sound off"}, {0, 0, 11, 22, "Turn sound on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wide);
        soundOn = c.sound;
        open(c.wide);
        backend.shots.clear();
        EXPECT_EQ(run({padEvent(PAD_DOWN), padEvent(PAD_A)}), "H");
        // One shot per key read. The second is taken while the menu waits for A, after DOWN has
        // moved the selection to Help.
        ASSERT_EQ(backend.shots.size(), 2u);

        // The same picture drawn by hand, with entry 2 selected.
        HeadlessBackend b;
        Platform q{b};
        GFXINIT(q, c.wide);
        restoreScreen(q.canvas, before);
        // The box is 26 cells wide, a border character on each side of 24 inner cells, with a
        // title row and a divider above six entry rows.
        const std::string bar(24, '\xCD');
        const std::string blank = "\xBA" + std::string(24, ' ') + "\xBA";
        const std::string lines[] = {"\xC9" + bar + "\xBB",
                                     "\xBA         Paused         \xBA",
                                     "\xCC" + bar + "\xB9",
                                     blank,
                                     blank,
                                     blank,
                                     blank,
                                     blank,
                                     blank,
                                     "\xC8" + bar + "\xBC"};
        q.text.setColours(14, 0);
        for (int i = 0; i < 10; ++i) {
            q.text.locate(c.top + i, c.left);
            q.text.print(lines[i]);
        }
        const std::string entries[] = {"Resume",
                                       "Help",
                                       c.soundEntry,
                                       "Save and quit",
                                       "Restore saved game",
                                       "Quit (game is lost)"};
        for (int i = 0; i < 6; ++i) {
            std::string text = entries[i];
            // Each entry is padded to 21 characters so that it overwrites a whole line of the box.
            text.resize(21, ' ');
            // The selected entry is drawn in colour 14 behind a marker character, and the others
            // in colour 7, both on colour 0.
            q.text.setColours(i == 1 ? 14 : 7, 0);
            q.text.locate(c.top + 3 + i, c.left + 2);
            q.text.print((i == 1 ? "\x10 " : "  ") + text);
        }
        EXPECT_TRUE(backend.shots[1].px == q.canvas.screen().px);
        expectRestored();
    }
}

}  // namespace
}  // namespace quarlton
