/*
 * Reads one line of typed text. LINEIN draws a marker at the cursor, waits for a key, erases the
 * marker and handles the key. A controller spells letters on a wheel: up and down turn it, right
 * or A types its letter, left or B deletes and Start ends the line. Once any controller event
 * arrives the marker shows the wheel's letter in highlight colours instead of an underscore. The
 * caller's colours are put back after each highlighted letter.
 */
#include "platform/line_entry.h"

#include <string_view>

#include "platform/input.h"

namespace quarlton {
namespace {

// The wheel's order, 37 entries; up from A wraps round to 9.
constexpr std::string_view kWheel = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
constexpr int kWheelSize = static_cast<int>(kWheel.size());
const std::string kEnter = "\r";
const std::string kBackspace = "\b";
constexpr int kWheelForeground = 0;  // black on yellow, so the wheel stands out
constexpr int kWheelBackground = 14;

}  // namespace

std::string LINEIN(Platform& p) {
    TextScreen& text = p.text;
    int wheel = 0;
    bool showWheel = false;
    // Saved so the text colours go back after each highlighted wheel letter.
    const int fg = text.foreground(), bg = text.background();
    std::string line;

    for (;;) {
        const int row = text.row(), column = text.column();
        if (showWheel) {
            text.setColours(kWheelForeground, kWheelBackground);
            text.print(std::string(1, kWheel[wheel]));
            text.setColours(fg, bg);
        } else {
            text.print("_");
        }
        // The cursor goes back so the typed character overwrites the marker.
        text.locate(row, column);

        std::string key = INPUTWAIT(p);

        // Erases the marker before the key is handled.
        text.print(" ");
        text.locate(row, column);

        if (isPadEvent(key)) {
            // The second byte of a controller event holds the button.
            switch (static_cast<unsigned char>(key[1])) {
                case PAD_UP:
                    // Adding kWheelSize - 1 keeps the value non-negative: at 0, up gives 36, the
                    // digit 9.
                    wheel = (wheel + kWheelSize - 1) % kWheelSize;
                    key.clear();
                    break;
                case PAD_DOWN:
                    wheel = (wheel + 1) % kWheelSize;
                    key.clear();
                    break;
                case PAD_RIGHT:
                case PAD_A:
                    key = std::string(1, kWheel[wheel]);
                    break;
                case PAD_LEFT:
                case PAD_B:
                    key = kBackspace;
                    break;
                case PAD_START:
                    key = kEnter;
                    break;
                default:
                    key.clear();
                    break;
            }
            // From the first controller event on, the marker is the wheel letter.
            showWheel = true;
        }

        if (key == kEnter) break;
        if (key == kBackspace) {
            if (!line.empty()) {
                line.pop_back();
                // The cursor steps back one column and the freed cell is blanked.
                text.locate(row, column - 1);
                text.print(" ");
                text.locate(row, column - 1);
            }
        } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) {
            // The last two columns stay free.
            if (text.column() < text.columns() - 1) {
                // Only printable single characters are kept; control keys other than Enter and
                // Backspace are ignored.
                line += key;
                text.print(key);
            }
        }
    }
    // Enter moves to the next line; the Enter itself is not part of the result.
    text.newLine();
    return line;
}

}  // namespace quarlton
