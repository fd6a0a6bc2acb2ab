#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "game/files/data_file.h"
#include "game/files/field_reader.h"
#include "game/screens/screens.h"
#include "game/turn_loop.h"
#include "platform/fault.h"
#include "platform/game_file_io.h"
#include "platform/layout.h"
#include "platform/line_entry.h"
#include "platform/text_screen.h"

namespace quarlton {

namespace {

constexpr int kSlots = 10;
constexpr size_t kNameLength = 20;
constexpr float kWinnerFlag = 1;

// The score file ends a name at its first double quote and knows no escape,
// so a quote becomes an apostrophe, and a line end a blank to keep one entry
// a line.
std::string storableName(std::string name) {
    for (char& c : name) {
        if (c == '"') c = '\'';
        if (c == '\r' || c == '\n') c = ' ';
    }
    return name;
}

void printAt(Game& g, float row, float column, int colour, const std::string& text, bool newline) {
    LOCATES(g.P, row, column);
    g.P.text.setColour(colour);
    g.P.text.print(text, newline);
}

// A score file that cannot be read or written is told on the page, and the
// end of the game goes on: the file is left as it was, never replaced by a
// table made up here.
void reportFileFault(Game& g, float row, const std::string& what, const Fault& fault) {
    printAt(g, row, 5, 12, what, true);
    printAt(g, row + 1, 5, 12, fault.what(), true);
}

// The whole table is read before any of it is taken. Returns the file's bytes.
std::string readTable(Game& g, DataFile& table) {
    std::string bytes = table.read();
    FieldReader in(bytes, kScoreFileName);
    auto score = g.HSCORE;
    auto name = g.HNAME;
    auto flag = g.HFLAG;
    for (int i = 1; i <= kSlots; ++i) {
        score[i] = in.single();
        name[i] = in.name();
        flag[i] = in.single();
    }
    g.HSCORE = score;
    g.HNAME = std::move(name);
    g.HFLAG = flag;
    return bytes;
}

std::string tableText(const Game& g) {
    std::string text;
    for (int i = 1; i <= kSlots; ++i)
        text += numberWithBlank(g.HSCORE[i]) + ",\"" + storableName(g.HNAME[i]) + "\"," +
                numberWithBlank(g.HFLAG[i]) + kLineEnd;
    return text;
}

// The first slot whose entry `score` beats, 0 for none. Strictly: an equal
// score goes below the older entry.
int slotFor(const Game& g, float score) {
    for (int i = 1; i <= kSlots; ++i)
        if (score > g.HSCORE[i]) return i;
    return 0;
}

std::string askName(Game& g) {
    SCENEBEGIN(g.P);
    LOCATES(g.P, 20, 5);
    g.P.text.print("You have a high score!  Please Enter your name.");
    return storableName(LINEIN(g.P).substr(0, kNameLength));
}

// Puts the entry in `slot`, the entries from there on moving down one place.
void insertEntry(Game& g, int slot, float score, const std::string& name) {
    for (int i = kSlots; i > slot; --i) {
        g.HSCORE[i] = g.HSCORE[i - 1];
        g.HNAME[i] = g.HNAME[i - 1];
        g.HFLAG[i] = g.HFLAG[i - 1];
    }
    g.HSCORE[slot] = score;
    g.HNAME[slot] = name;
    g.HFLAG[slot] = g.winnerMark;
}

// Another game may have ended while the name was typed: the entry goes
// into the table as it stands on disk now, by the same rule, and nobody
// else writes the table between this read and this write. Without an entry
// there is only the table to put into the written form, which a game that
// holds the lock is doing anyway: it is left to that game.
void recordEntry(Game& g, DataFile& table, float score, const std::optional<std::string>& name) {
    const UpdateLock lock = name ? table.lock() : table.tryLock();
    if (lock.busy()) return;
    readTable(g, table);
    if (name) {
        if (const int slot = slotFor(g, score)) insertEntry(g, slot, score, *name);
    }
    table.write(tableText(g));
}

void drawTable(Game& g) {
    const std::string bar(53, '\xCD');
    printAt(g, 3, 23, 15, "Quarlton Top Ten Scores", true);
    printAt(g, 5, 8, 15, "\xC9" + bar + "\xBB", true);
    for (int i = 1; i <= kSlots; ++i) {
        const float row = static_cast<float>(5 + i);
        printAt(g, row, 8, 15, "\xBA", true);
        printAt(g, row, 62, 15, "\xBA", true);
        printAt(g, row, 10, i, numberWithBlank(g.HSCORE[i]), true);
        printAt(g, row, 20, i, g.HNAME[i], false);
        if (g.HFLAG[i] == kWinnerFlag) printAt(g, row, 50, i, "With Rize!", true);
    }
    printAt(g, 16, 8, 15, "\xC8" + bar + "\xBC", true);
}

void waitAndClear(Game& g) {
    printAt(g, 25, 15, 15, "press any key to continue", false);
    GETKEY(g);
    SCENEBEGIN(g.P);
}

}  // namespace

void HIGHSCORES(Game& g) {
    DataFile table(g.P, kScoreFileName);
    bool alreadyWritten = false;
    try {
        const std::string onDisk = readTable(g, table);
        alreadyWritten = onDisk == tableText(g);
    } catch (const Fault& fault) {
        reportFileFault(g, 20, "The high scores cannot be read:", fault);
        waitAndClear(g);
        return;
    }
    const float score = g.BANK;
    // A game makes one entry at most, and asks for the name only when it has one.
    std::optional<std::string> name;
    if (const int slot = slotFor(g, score)) {
        name = askName(g);
        insertEntry(g, slot, score, *name);
    }
    // Without an entry, a table that is in the written form already is left
    // alone: writing it would change nothing, and where the player may not
    // write it (one table for every player of the machine) it would only
    // tell him it cannot be saved.
    std::optional<Fault> failure;
    if (name || !alreadyWritten) {
        try {
            recordEntry(g, table, score, name);
        } catch (const Fault& fault) {
            failure = fault;  // the page shows the entry all the same
        }
    }
    drawTable(g);
    if (failure) reportFileFault(g, 22, "The high scores cannot be saved:", *failure);
    waitAndClear(g);
}

}  // namespace quarlton
