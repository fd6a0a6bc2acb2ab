#include <cmath>
#include <string>

#include "game/screens/screens.h"
#include "game/screens/title_letters.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/random_time.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {

// The first five letters are coloured from the generator, the last three
// in fixed colours.
constexpr int kRandomLetters = 5;
constexpr int kFixedColours[] = {12, 13, 14};
constexpr double kTitleSeconds = 3;

// A random colour 1-12 from a generator value.
float colourFrom(double value) { return static_cast<float>(std::floor(value * 12) + 1); }

void drawLetter(Canvas& cv, const TitleLetter& letter, int colour) {
    auto line = [&](LetterPoint a, LetterPoint b) {
        drawLine(cv, letter.left + a.x, kTitleBaseline + a.y, letter.left + b.x,
                 kTitleBaseline + b.y, colour);
    };
    for (const auto& loop : letter.loops)
        for (size_t i = 0; i < loop.size(); ++i) line(loop[i], loop[(i + 1) % loop.size()]);
    for (const auto& cut : letter.cuts)
        for (size_t i = 1; i < cut.size(); ++i) line(cut[i - 1], cut[i]);
}

void print(Platform& p, int colour, const std::string& text, bool newline = false) {
    p.text.setColour(colour);
    p.text.print(text, newline);
}

}  // namespace

void DRAWTITLE(Game& g) {
    Platform& p = g.P;
    QRANDOMIZE(p, secondsField(QTIME(p)) * 10);
    SCENEBEGIN(p);

    const auto& letters = titleLetters();
    for (size_t i = 0; i < letters.size(); ++i) {
        const TitleLetter& letter = letters[i];
        const bool random = i < kRandomLetters;
        // QRND0 repeats the last fill, so each letter's outline takes the
        // colour of the piece filled just before it.
        const int outline =
            random ? static_cast<int>(colourFrom(QRND0(p))) : kFixedColours[i - kRandomLetters];
        drawLetter(p.canvas, letter, outline);
        if (!random) continue;
        for (const LetterPoint& at : letter.fills) {
            const int fill = static_cast<int>(colourFrom(QRND(p)));
            floodFill(p.canvas, letter.left + at.x, kTitleBaseline + at.y, fill, outline);
        }
    }

    LOCATES(p, 15, 20);
    print(p, 6, "Quarl");
    print(p, 12, "t");
    print(p, 13, "o");
    print(p, 14, "n");
    print(p, 15, " - A sprite based game for VGA only", true);

    LOCATES(p, 25, 25);
    print(p, 15, "Deep in the hills lies your fortune.", true);
    LOCATES(p, 26, 15);
    print(p, 15, "Dig for silver, gold and platinum, ");
    print(p, 2, "but mind the water!", true);
    LOCATES(p, 27, 24);
    print(p, 11, "Version 1.0  -  December 14, 2026", true);

    LOCATES(p, 28, 17);
    print(p, 12, "Please wait while I load in the sprite library.", true);
}

void SHOWTITLE(Game& g) {
    Platform& p = g.P;
    DRAWTITLE(g);
    g.TITLET = static_cast<float>(p.backend.secondsSinceMidnight());
    // Show the page before the library is read: it asks the player to wait.
    presentIfChanged(p);
    LOADSPRITES(p);
    for (;;) {
        const double now = p.backend.secondsSinceMidnight();
        // A clock that wrapped past midnight ends the wait too.
        if (!(now - g.TITLET < kTitleSeconds && static_cast<float>(now) >= g.TITLET)) break;
        // A key cuts the wait short; it is not a command.
        if (!KEYIN(p).empty()) break;
        IDLE(p);
    }
}

}  // namespace quarlton
