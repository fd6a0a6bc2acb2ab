#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/command_program.h"
#include "platform/draw.h"
#include "platform/draw_arguments.h"

namespace quarlton {

namespace {

// A string that moves only by whole pixels, never to a place given outright
// ("M"), and sets its colour before it draws, draws the same pixels relative
// to its start wherever a pen on a whole pixel starts it: stepping a line
// does not change when both ends shift by whole pixels, and the viewport
// only leaves points out. Such a string is drawn once onto a scratch picture
// around its start, and that kept drawing is then put down like an image.
struct KeptDrawing {
    struct Pixel {
        int dx, dy;
        uint8_t colour;
    };
    std::vector<Pixel> pixels;    // relative to the start
    double moveX = 0, moveY = 0;  // where the pen ends, from the start
    std::optional<int> colour;    // the pen's colour at the end, when set
};

// Beyond this a pen position may no longer add up exactly.
constexpr double kWholePen = 0x1p40;
// Larger drawings are not worth a scratch picture.
constexpr double kLargestKeptDrawing = 256;
constexpr uint8_t kUntouched = 0xFF;

std::optional<KeptDrawing> keepDrawing(const CommandProgram& program) {
    double x = 0, y = 0, left = 0, right = 0, top = 0, bottom = 0;
    bool coloured = false, blind = false;
    for (const DrawCommand& command : program) {
        switch (command.letter) {
            case 'B':
                blind = true;
                break;
            case 'C':
                if (!command.number) break;  // keeps the pen's colour
                if (pixelOf(*command.number) < 0 || pixelOf(*command.number) > 15)
                    return std::nullopt;  // a fault, reported when it is run
                coloured = true;
                break;
            case 'M':
            case 0:
                return std::nullopt;
            default: {
                const double n = command.number.value_or(1);
                if (!(std::fabs(n) <= kLargestKeptDrawing) || n != std::trunc(n))
                    return std::nullopt;
                if (!blind && !coloured) return std::nullopt;  // drawn in the caller's colour
                const auto [dx, dy] = relativeMove(command.letter, n);
                x += dx;
                y += dy;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                blind = false;
                if (right - left > kLargestKeptDrawing || bottom - top > kLargestKeptDrawing)
                    return std::nullopt;
            }
        }
    }

    // Lines stay within the box of their ends, so the pen's box holds them all.
    Canvas scratch;
    scratch.open(static_cast<int>(right - left) + 1, static_cast<int>(bottom - top) + 1);
    scratch.fill(kUntouched);
    scratch.penX = -left;
    scratch.penY = -top;
    runCommands(scratch, program);

    KeptDrawing kept;
    const Image& drawn = scratch.screen();
    for (int sy = 0; sy < drawn.h; ++sy)
        for (int sx = 0; sx < drawn.w; ++sx)
            if (drawn.at(sx, sy) != kUntouched)
                kept.pixels.push_back(
                    {sx + static_cast<int>(left), sy + static_cast<int>(top), drawn.at(sx, sy)});
    kept.moveX = x;
    kept.moveY = y;
    if (coloured) kept.colour = scratch.penColour;
    return kept;
}

bool penOnWholePixel(const Canvas& cv) {
    return std::fabs(cv.penX) <= kWholePen && std::fabs(cv.penY) <= kWholePen &&
           cv.penX == std::trunc(cv.penX) && cv.penY == std::trunc(cv.penY);
}

void putKeptDrawing(Canvas& cv, const KeptDrawing& kept) {
    const int64_t startX = static_cast<int64_t>(cv.penX), startY = static_cast<int64_t>(cv.penY);
    const int w = cv.viewWidth(), h = cv.viewHeight();
    ScatteredPixels pixels(cv);
    for (const KeptDrawing::Pixel& pixel : kept.pixels) {
        const int64_t x = startX + pixel.dx, y = startY + pixel.dy;
        if (x < 0 || y < 0 || x >= w || y >= h) continue;
        pixels.set(static_cast<int>(x), static_cast<int>(y), pixel.colour);
    }
    cv.penX += kept.moveX;
    cv.penY += kept.moveY;
    if (kept.colour) cv.penColour = *kept.colour;
}

struct CachedString {
    CommandProgram program;
    std::optional<KeptDrawing> drawing;
};

// The player figure's strings are drawn on every step: a string is parsed
// once and kept, the least recently used giving way to a new one. The game
// runs on one thread.
const CachedString& cached(const std::string& commands) {
    struct Entry {
        std::string commands;
        CachedString cached;
        uint64_t lastUse = 0;
    };
    constexpr size_t kEntries = 8;
    static std::vector<Entry> cache;
    static uint64_t uses = 0;
    ++uses;
    Entry* oldest = nullptr;
    for (Entry& entry : cache) {
        if (entry.commands == commands) {
            entry.lastUse = uses;
            return entry.cached;
        }
        if (oldest == nullptr || entry.lastUse < oldest->lastUse) oldest = &entry;
    }
    if (cache.size() < kEntries) oldest = &cache.emplace_back();
    CommandProgram program = parseCommands(commands);
    std::optional<KeptDrawing> drawing = keepDrawing(program);
    *oldest = {commands, {std::move(program), std::move(drawing)}, uses};
    return oldest->cached;
}

}  // namespace

void drawCommands(Canvas& cv, const std::string& commands) {
    const CachedString& string = cached(commands);
    if (string.drawing && penOnWholePixel(cv)) {
        putKeptDrawing(cv, *string.drawing);
        return;
    }
    runCommands(cv, string.program);
}

}  // namespace quarlton
