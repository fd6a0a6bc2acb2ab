#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"

namespace quarlton {

// One command of the drawing-command language as read from its string. A
// number left out takes its default when the command runs: the pen's colour
// for "C", its position for "M", 1 for a move.
struct DrawCommand {
    char letter = 0;  // B, C, M, U, D, L, R, E, F, G or H; 0: the string goes wrong here
    std::optional<double> number;  // C's colour, a move's count, M's x
    std::optional<double> second;  // M's y
};

using CommandProgram = std::vector<DrawCommand>;

// Reads a whole string; at its first error the list ends with a command of
// letter 0.
CommandProgram parseCommands(const std::string& commands);

// How far a move U, D, L, R, E, F, G or H of `count` pixels takes the pen,
// across and down.
std::pair<double, double> relativeMove(char letter, double count);

// Runs the commands with the canvas's pen; the error, when the program
// reaches one, goes to the fault report after what came before it is drawn.
void runCommands(Canvas& cv, const CommandProgram& program);

}  // namespace quarlton
