#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "game/buildings/title_box.h"
#include "game/globals.h"
#include "platform/layout.h"

namespace quarlton::visittext {

// The buildings print their pages item by item, as the game always has:
// each item gets the text screen's own fit test.
inline void printItems(Game& g, std::initializer_list<std::string> items, bool newline) {
    size_t left = items.size();
    for (const std::string& item : items) g.P.text.print(item, newline && --left == 0);
}

// A line of text at an interior position, ended with a line break.
inline void printLine(Game& g, float row, float column, const std::string& text) {
    LOCATEI(g.P, row, column);
    g.P.text.print(text, true);
}

// A fixed text of a building page.
struct PageText {
    float row, column;
    const char* text;
};

inline void printTexts(Game& g, std::span<const PageText> texts) {
    for (const PageText& t : texts) printLine(g, t.row, t.column, t.text);
}

// A double-lined box around `title`, three rows from `row`, `column`.
inline void drawTitleBox(Game& g, float row, float column, const std::string& title) {
    float r = row;
    for (const std::string& line : titleBoxLines(title)) printLine(g, r++, column, line);
}

}  // namespace quarlton::visittext
