#pragma once

#include <initializer_list>
#include <string>

#include "game/globals.h"
#include "platform/layout.h"

namespace quarlton::visittext {

// The bank and the hospital print their pages item by item, as the game
// always has: each item gets the text screen's own fit test.
inline void printItems(Game& g, std::initializer_list<std::string> items, bool newline) {
    size_t left = items.size();
    for (const std::string& item : items) g.P.text.print(item, newline && --left == 0);
}

// A line of text at an interior position, ended with a line break.
inline void printLine(Game& g, float row, float column, const std::string& text) {
    LOCATEI(g.P, row, column);
    g.P.text.print(text, true);
}

// A double-lined box around `title`, three rows from `row`, `column`.
inline void drawTitleBox(Game& g, float row, float column, const std::string& title) {
    const std::string bar(title.size(), '\xCD');
    printLine(g, row, column, "\xC9" + bar + "\xBB");
    printLine(g, row + 1, column, "\xBA" + title + "\xBA");
    printLine(g, row + 2, column, "\xC8" + bar + "\xBC");
}

}  // namespace quarlton::visittext
