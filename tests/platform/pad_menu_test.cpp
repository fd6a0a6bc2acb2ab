/*
 * Tests the controller menu layer. PADMENU parses a menu string of five-character pieces into the
 * key, row and column arrays PADMK, PADMR and PADMC, sets PADMN and resets PADMSEL to 1. It also
 * draws a mark beside the selected entry when a controller, real or scripted, is present. PADKEY
 * turns a pad button into a key string according to the view chosen by SETVIEW, and moves the
 * selection in the building view. The fixture runs a platform on a headless backend, and markAt
 * finds the mark by looking for colour 14 in a text cell.
 */
#include "platform/pad_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/pad.h"
#include "screen_snapshots.h"

namespace quarlton {
namespace {

class PadMenu : public ::testing::Test {
protected:
    // Every test starts in the -1 layout, where the mark sits in column 29 instead of 21.
    void SetUp() override { GFXINIT(p, -1); }
    // Any pixel of colour 14 in the 8 by 16 cell counts as the mark being drawn there.
    bool markAt(int row, int column) { return cellPixels(p.canvas.screen(), row, column, 14) > 0; }

    HeadlessBackend backend;
    Platform p{backend};
};

TEST_F(PadMenu, ButtonsBecomeKeysByViewKind) {
    struct Row {
        int16_t button;
        std::string mine, menu;
    };
    // An empty string means the button gives no key in that view. In the mine view the d-pad
    // becomes arrow keys and the other buttons become letters. In a building with a menu, A gives
    // the selected entry's key and B gives X.
    const Row rows[] = {
        {PAD_UP, kKeyUp, ""},       {PAD_DOWN, kKeyDown, ""}, {PAD_LEFT, kKeyLeft, ""},
        {PAD_RIGHT, kKeyRight, ""}, {PAD_A, "E", "A"},        {PAD_B, "", "X"},
        {PAD_X, "D", ""},           {PAD_Y, "P", ""},         {PAD_LB, "T", ""},
        {PAD_RB, "B", ""},          {PAD_RT, "Y", ""},        {PAD_START, "", ""},
        {PAD_BACK, "H", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "button " << r.button);
        // Esc is queued first so that, if START opens the pause menu, the menu reads it and
        // closes. Esc left unread afterwards shows that no menu opened.
        backend.keys.assign({"\x1B"});  // closes the pause menu if one opens

        PADMENU(p, "");
        SETVIEW(p, VIEW_MINE);
        EXPECT_EQ(PADKEY(p, r.button), r.mine);
        EXPECT_EQ(backend.keys.empty(), r.button == PAD_START);  // only START pauses
        backend.keys.assign({"\x1B"});

        SETVIEW(p, VIEW_INTERIOR);
        // An interior view with an empty menu, as for the help page, answers a blank for every
        // button.
        EXPECT_EQ(PADKEY(p, r.button), " ");  // the help page: no menu
        PADMENU(p, "A1813 B2013 C2213");
        // Selecting the first entry makes A answer A, that entry's key.
        p.PADMSEL = 1;
        EXPECT_EQ(PADKEY(p, r.button), r.menu);
        // The Esc is still queued, so no button, not even START, opened the pause menu in this
        // view.
        EXPECT_EQ(backend.keys.size(), 1u);  // no pause menu in a building

        SETVIEW(p, VIEW_PAGE);
        // The page view answers a blank for every button, with or without a menu.
        EXPECT_EQ(PADKEY(p, r.button), " ");
    }
}

TEST_F(PadMenu, MenuStringsAreParsed) {
    struct Case {
        std::string menu;
        std::vector<std::string> keys;
        std::vector<int16_t> rows, columns;
    };
    // Pieces are a key character, a two-digit row and a two-digit column, each followed by one
    // separator of any kind. Digits that do not parse count as 0, so Rab12 gives row 0 and column
    // 12. Only the first ten pieces are kept, so k is dropped, and a piece shorter than five
    // characters at the end is ignored.
    const Case cases[] = {
        {"", {}, {}, {}},
        {"X1221 A1813 P2013 G2213 S2413 D2613",
         {"X", "A", "P", "G", "S", "D"},
         {12, 18, 20, 22, 24, 26},
         {21, 13, 13, 13, 13, 13}},
        {"X1221 A181", {"X"}, {12}, {21}},  // a short last piece is ignored
        {"Q 5 7-Rab12", {"Q", "R"}, {5, 0}, {7, 12}},
        {"a0101 b0202 c0303 d0404 e0505 f0606 g0707 h0808 i0909 j1010 k1111",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // Setting the selection to 3 beforehand shows that parsing resets it to the first entry.
        p.PADMSEL = 3;
        PADMENU(p, c.menu);
        EXPECT_EQ(p.PADMSEL, 1);
        // A fatal check, so that a wrong count never indexes past the expected vectors.
        ASSERT_EQ(p.PADMN, static_cast<int16_t>(c.keys.size()));
        // The menu arrays are indexed from 1, so element i matches expected entry i - 1.
        for (int i = 1; i <= p.PADMN; ++i) {
            EXPECT_EQ(p.PADMK[i], c.keys[i - 1]);
            EXPECT_EQ(p.PADMR[i], c.rows[i - 1]);
            EXPECT_EQ(p.PADMC[i], c.columns[i - 1]);
        }
    }
}

TEST_F(PadMenu, MarkIsPlacedInInteriorColumnsAndLeavesCursorAlone) {
    for (int16_t wide : {-1, 0}) {
        SCOPED_TRACE(wide);
        GFXINIT(p, wide);
        // The first entry's column is 21; in the -1 layout the mark lands eight cells further
        // right, at 29.
        const int column = wide ? 29 : 21;
        // A script that uses the pad counts as a controller, so the mark is drawn without a real
        // one.
        p.SCRIPTPAD = -1;
        // The cursor and colours are set to odd values so the checks below show that drawing the
        // mark puts them back.
        p.text.locate(5, 7);
        p.text.setColours(3, 1);
        PADMENU(p, "X1221 A1813");
        EXPECT_TRUE(markAt(12, column));
        EXPECT_EQ(p.markShown, -1);
        EXPECT_EQ(p.text.row(), 5);
        EXPECT_EQ(p.text.column(), 7);
        EXPECT_EQ(p.text.foreground(), 3);
        EXPECT_EQ(p.text.background(), 1);

        PADMENU(p, "");  // leaving the building erases it
        EXPECT_FALSE(markAt(12, column));
        // All 8 * 16 = 128 pixels of the cell are colour 0 again, so erasing leaves no trace of
        // the mark.
        EXPECT_EQ(cellPixels(p.canvas.screen(), 12, column, 0), 8 * 16);
        EXPECT_EQ(p.markShown, 0);
        SETVIEW(p, VIEW_INTERIOR);
        // With the menu emptied, A no longer answers a key in the building view.
        EXPECT_EQ(PADKEY(p, PAD_A), " ");
    }
}

// Without a controller the menu is kept but never drawn, and moving the selection draws nothing
// either.
TEST_F(PadMenu, NoMarkWithoutController) {
    const Image before = p.canvas.screen();
    PADMENU(p, "X1221 A1813");
    EXPECT_EQ(p.canvas.screen().px, before.px);
    SETVIEW(p, VIEW_INTERIOR);
    PADKEY(p, PAD_DOWN);
    EXPECT_EQ(p.canvas.screen().px, before.px);
    EXPECT_EQ(PADKEY(p, PAD_A), "A");  // the menu still works

    // A state in slot 1 plugs in a controller, and the next poll finds it; the menu drawn after
    // that shows the mark.
    backend.pads[1] = PadState{};  // a controller turns up
    PADPOLL(p);
    PADMENU(p, "X1221 A1813");
    EXPECT_TRUE(markAt(12, 29));
}

TEST_F(PadMenu, SelectionWrapsAndMarkFollows) {
    p.SCRIPTPAD = -1;
    SETVIEW(p, VIEW_INTERIOR);
    PADMENU(p, "A1013 B1213 C1413");
    // Index 0 is unused so that rowOf[e] is the screen row of entry e.
    const int rowOf[] = {0, 10, 12, 14};
    for (int16_t expected : {2, 3, 1}) {
        // DOWN only moves the selection and gives no key; from the third entry it wraps to the
        // first, and UP from the first wraps back to the third.
        EXPECT_EQ(PADKEY(p, PAD_DOWN), "");
        EXPECT_EQ(p.PADMSEL, expected);
        for (int e = 1; e <= 3; ++e) EXPECT_EQ(markAt(rowOf[e], 21), e == expected) << e;
    }
    EXPECT_EQ(PADKEY(p, PAD_UP), "");
    EXPECT_EQ(p.PADMSEL, 3);
    EXPECT_TRUE(markAt(14, 21));
    EXPECT_FALSE(markAt(10, 21));
    EXPECT_EQ(PADKEY(p, PAD_A), "C");
}

}  // namespace
}  // namespace quarlton
