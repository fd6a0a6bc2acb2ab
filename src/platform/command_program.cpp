#include "platform/command_program.h"

#include <cctype>
#include <cstdlib>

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
    // A decimal number after optional blanks and sign; none when no digit follows.
    std::optional<double> number() {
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
            return std::nullopt;
        }
        return std::strtod(s_.substr(start, i_ - start).c_str(), nullptr);
    }

private:
    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

CommandProgram parseCommands(const std::string& commands) {
    CommandReader in(commands);
    CommandProgram program;
    while (!in.done()) {
        DrawCommand command;
        command.letter = in.letter();
        switch (command.letter) {
            case 'B':
                break;
            case 'C':
            case 'U':
            case 'D':
            case 'L':
            case 'R':
            case 'E':
            case 'F':
            case 'G':
            case 'H':
                command.number = in.number();
                break;
            case 'M':
                command.number = in.number();
                if (!in.next(',')) {
                    command.letter = 0;
                    break;
                }
                command.second = in.number();
                break;
            default:
                command.letter = 0;
        }
        program.push_back(command);
        if (command.letter == 0) break;
    }
    return program;
}

std::pair<double, double> relativeMove(char letter, double count) {
    const char c = letter;
    const double dx = (c == 'R' || c == 'E' || c == 'F')   ? count
                      : (c == 'L' || c == 'G' || c == 'H') ? -count
                                                           : 0;
    const double dy = (c == 'D' || c == 'F' || c == 'G')   ? count
                      : (c == 'U' || c == 'E' || c == 'H') ? -count
                                                           : 0;
    return {dx, dy};
}

void runCommands(Canvas& cv, const CommandProgram& program) {
    bool blind = false;
    // Moves go from the pen to its new place, drawing unless "B" came first.
    auto moveTo = [&](double x, double y) {
        if (!blind) drawLine(cv, cv.penX, cv.penY, x, y, cv.penColour);
        cv.penX = x;
        cv.penY = y;
        blind = false;
    };
    for (const DrawCommand& command : program) {
        const char c = command.letter;
        switch (c) {
            case 'B':
                blind = true;
                break;
            case 'C':
                cv.penColour = colourArgument(pixelOf(command.number.value_or(cv.penColour)));
                break;
            case 'M':
                moveTo(command.number.value_or(cv.penX), command.second.value_or(cv.penY));
                break;
            case 0:
                throw Fault("Illegal function call");
            default: {
                const auto [dx, dy] = relativeMove(c, command.number.value_or(1));
                moveTo(cv.penX + dx, cv.penY + dy);
                break;
            }
        }
    }
}

}  // namespace quarlton
