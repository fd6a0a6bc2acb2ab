#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/draw.h"
#include "platform/draw_arguments.h"
#include "platform/fault.h"

namespace quarlton {

namespace {

class CommandReader {
public:
    explicit CommandReader(const std::string& s) : s_(s) {}

    void skipBlanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == ';')) ++i_;
    }
    bool done() {
        skipBlanks();
        return i_ >= s_.size();
    }
    char letter() { return static_cast<char>(std::toupper(static_cast<unsigned char>(s_[i_++]))); }
    bool next(char c) {
        skipBlanks();
        if (i_ < s_.size() && s_[i_] == c) return ++i_, true;
        return false;
    }
    // A decimal number after optional blanks and sign; `fallback` when none.
    double number(double fallback) {
        skipBlanks();
        size_t start = i_;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
        bool anyDigit = false;
        for (; i_ < s_.size(); ++i_) {
            unsigned char d = static_cast<unsigned char>(s_[i_]);
            if (std::isdigit(d))
                anyDigit = true;
            else if (d != '.')
                break;
        }
        if (!anyDigit) {
            i_ = start;
            return fallback;
        }
        return std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
    }

private:
    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

void drawCommands(Canvas& cv, const std::string& commands) {
    CommandReader in(commands);
    bool blind = false;
    // Moves go from the pen to its new place, drawing unless "B" came first.
    auto moveTo = [&](double x, double y) {
        if (!blind) drawLine(cv, cv.penX, cv.penY, x, y, cv.penColour);
        cv.penX = x;
        cv.penY = y;
        blind = false;
    };
    while (!in.done()) {
        char c = in.letter();
        switch (c) {
            case 'B':
                blind = true;
                break;
            case 'C':
                cv.penColour = colourArgument(pixelOf(in.number(cv.penColour)));
                break;
            case 'M': {
                double x = in.number(cv.penX);
                if (!in.next(',')) throw Fault("Illegal function call");
                double y = in.number(cv.penY);
                moveTo(x, y);
                break;
            }
            case 'U':
            case 'D':
            case 'L':
            case 'R':
            case 'E':
            case 'F':
            case 'G':
            case 'H': {
                double n = in.number(1);
                double dx = (c == 'R' || c == 'E' || c == 'F')   ? n
                            : (c == 'L' || c == 'G' || c == 'H') ? -n
                                                                 : 0;
                double dy = (c == 'D' || c == 'F' || c == 'G')   ? n
                            : (c == 'U' || c == 'E' || c == 'H') ? -n
                                                                 : 0;
                moveTo(cv.penX + dx, cv.penY + dy);
                break;
            }
            default:
                throw Fault("Illegal function call");
        }
    }
}

}  // namespace quarlton
