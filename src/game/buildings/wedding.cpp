#include <cmath>
#include <string>
#include <string_view>

#include "game/buildings/buildings.h"
#include "game/buildings/title_box.h"
#include "game/data.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/music.h"
#include "platform/random_time.h"

namespace quarlton {

namespace {

constexpr float kBurstSteps = 100, kTrail = 30, kDrawnPoints = 70;
// Queue the next phrase only when this little music is left, so the tune
// never runs dry while a burst is drawn.
constexpr double kQueueAhead = 3;

// A spiral around (CC, RR), drawn point by point; each point fades 30 steps
// after it appeared.
void fireworkBurst(Game& g) {
    Platform& p = g.P;
    for (float step = 1; step <= kBurstSteps; step += 1) {
        if (step > kTrail) {
            const float m = step - kTrail;
            const float fadingX = std::cos(m) * m + g.CC;
            const float fadingY = std::sin(m) * m + g.RR;
            drawPixel(p.canvas, fadingX, fadingY, 0);
        }
        if (step <= kDrawnPoints) {
            const float m = step;
            const float newX = std::cos(m) * m + g.CC;
            const float newY = std::sin(m) * m + g.RR;
            drawPixel(p.canvas, newX, newY, static_cast<int>(std::floor(QRND(p) * 15)));
        }
        IDLE(p);
    }
}

}  // namespace

void WINGAME(Game& g) {
    Platform& p = g.P;
    SCENEBEGIN(p);
    p.text.setColour(14);
    float row = 11;
    for (const std::string& line : titleBoxLines(" You have won the game! ")) {
        LOCATES(p, row++, 28);
        p.text.print(line, true);
    }
    LOCATES(p, 20, 25);
    p.text.print("And Later.. In Your Nuptial Bed...", true);

    PLAYMUSIC(p, "MBL16T155");
    for (const std::string_view phrase : kWeddingTune) {
        PLAYMUSIC(p, std::string(phrase));
        while (MUSICQUEUED(p) > kQueueAhead) IDLE(p);
        g.CC = static_cast<float>(std::floor(QRND(p) * 640));
        g.RR = static_cast<float>(std::floor(QRND(p) * 480));
        // A key ends the page; it is not passed on, and the tune plays on.
        if (!KEYIN(p).empty()) return;
        fireworkBurst(g);
    }
}

}  // namespace quarlton
