#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "game/files/data_file.h"
#include "game/files/field_reader.h"
#include "game/screens/screens.h"
#include "game/view/view.h"
#include "platform/fault.h"
#include "platform/game_file_io.h"
#include "platform/text_screen.h"

namespace quarlton {

namespace {

constexpr int kFirstSlot = 1, kLastSlot = 12;
constexpr int kFirstRow = 6, kLastRow = 118;  // the mine below the surface rows
constexpr int kFirstColumn = 1, kLastColumn = 39;
constexpr int kRowCount = kLastRow - kFirstRow + 1;
constexpr int kColumnCount = kLastColumn - kFirstColumn + 1;
// Shallower, the view after the ride down would start above the map.
constexpr float kShallowestShaft = 10;

// The saved game's first line, in its order.
constexpr std::array<float Game::*, 13> kLineOne = {
    &Game::PT,   &Game::AU,    &Game::AG,    &Game::BANK,  &Game::HEALTH, &Game::X,       &Game::Y,
    &Game::OFFX, &Game::SHAFT, &Game::LIGHT, &Game::TOOLS, &Game::TORCHT, &Game::LANTERNT};

// Places in the first line.
constexpr size_t kFieldX = 5, kFieldY = 6, kFieldOFFX = 7, kFieldSHAFT = 8;

// Everything a saved game holds, read in full before any of it is used.
struct SavedGame {
    std::array<float, kLineOne.size()> values{};
    std::array<int16_t, kLastSlot + 1> INV{};
    std::array<int16_t, kRowCount * kColumnCount> cells{};
};

// Saving and restoring work only on the street.
bool refusedBelowStreet(Game& g) {
    if (g.Y <= kStreetRow) return false;
    g.message("Only from ; the top. ;", 15);
    return true;
}

std::string savedText(Game& g) {
    std::string text;
    for (size_t i = 0; i < kLineOne.size(); ++i) {
        if (i > 0) text += ',';
        text += numberWithBlank(g.*kLineOne[i]);
    }
    text += kLineEnd;
    // Every later field is followed by a comma, so each line ends with an empty field.
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot)
        text += numberWithBlank(g.INV[slot]) + ',';
    text += kLineEnd;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        for (int column = kFirstColumn; column <= kLastColumn; ++column)
            text += numberWithBlank(g.M(column, row)) + ',';
        text += kLineEnd;
    }
    return text;
}

bool isWhole(float v) { return v == std::trunc(v); }

// A saved game that cannot be drawn or played would fault once it had
// replaced the running one: the position and the view must lie on the map,
// every item and cell must be a sprite number, and the shaft must end in
// the mine.
bool playable(const Platform& p, const SavedGame& saved) {
    const float x = saved.values[kFieldX], y = saved.values[kFieldY];
    if (!(isWhole(x) && isWhole(y) && x >= 1 && x <= MapGrid::kColumns - 1 && y >= kStreetRow &&
          y <= kLastRow))
        return false;
    // The ride to the bottom puts the player on the shaft's last row with
    // the view's top row ten rows above it, and a step down from there moves
    // the cage one row further and marks the cell below it.
    const float shaft = saved.values[kFieldSHAFT];
    if (!(isWhole(shaft) && shaft >= kShallowestShaft && shaft <= kLastRow)) return false;
    // Only the classic layout shifts the view by OFFX.
    const float offx = saved.values[kFieldOFFX];
    if (p.WIDE == 0 && !(isWhole(offx) && offx >= -1 && offx + p.VC <= MapGrid::kColumns - 1))
        return false;
    const auto isSprite = [&](int16_t n) { return n >= 0 && n < std::ssize(p.SPRIMG); };
    return std::all_of(saved.INV.begin() + kFirstSlot, saved.INV.end(), isSprite) &&
           std::all_of(saved.cells.begin(), saved.cells.end(), isSprite);
}

SavedGame readSavedGame(const std::string& text) {
    FieldReader in(text, kSaveFileName);
    SavedGame saved;
    for (float& value : saved.values) value = in.single();
    // Each line after the first ends with an empty field, read and let go.
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) saved.INV[slot] = in.integer();
    in.single();
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < kColumnCount; ++column)
            saved.cells[row * kColumnCount + column] = in.integer();
        in.single();
    }
    return saved;
}

void useSavedGame(Game& g, const SavedGame& saved) {
    for (size_t i = 0; i < kLineOne.size(); ++i) g.*kLineOne[i] = saved.values[i];
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) g.INV[slot] = saved.INV[slot];
    for (int row = 0; row < kRowCount; ++row)
        for (int column = 0; column < kColumnCount; ++column)
            g.M(column + kFirstColumn, row + kFirstRow) = saved.cells[row * kColumnCount + column];
}

}  // namespace

void SAVEGAME(Game& g) {
    if (refusedBelowStreet(g)) return;
    // A save that cannot be written keeps the game going rather than losing it.
    try {
        DataFile(g.P, kSaveFileName).write(savedText(g));
    } catch (const Fault&) {
        g.message("Can't save;the game. ;", 12);
        return;
    }
    g.message("Saving the;Game now. ;", 15);
    ENDGAME(g);
}

void RESTOREGAME(Game& g) {
    if (refusedBelowStreet(g)) return;
    // The running game stays as it is unless the whole saved game reads well.
    std::string text;
    try {
        text = DataFile(g.P, kSaveFileName).read();
    } catch (const FileFault& fault) {
        g.message(fault.missing ? "Can't find;saved game;" : "Saved game;unreadable;", 12);
        return;
    }
    SavedGame saved;
    bool readable = false;
    try {
        saved = readSavedGame(text);
        readable = playable(g.P, saved);
    } catch (const Fault&) {
    }
    if (!readable) {
        g.message("Saved game;unreadable;", 12);
        return;
    }
    g.message("Restoring ;Your Game.;", 15);
    useSavedGame(g, saved);
    SHOWSTATUS(g);
    SHOWINVENTORY(g);
    DRAWVIEW(g);
    DRAWFIGURE(g);
}

}  // namespace quarlton
