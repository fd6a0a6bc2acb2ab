#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "game/buildings/buildings.h"
#include "game/data.h"
#include "platform/layout.h"
#include "platform/random_time.h"

namespace quarlton {

void TELLRUMOR(Game& g) {
    const bool atTheBar = g.K == "B";
    if (!atTheBar && g.K != "S") return;
    const std::span<const std::string_view> rumours =
        atTheBar ? std::span<const std::string_view>(kBarRumours) : kNightRumours;
    g.P.text.setColour(13);
    const auto pick =
        static_cast<size_t>(std::floor(QRND(g.P) * static_cast<float>(rumours.size())));
    const std::string rumour(rumours[pick]);
    // Blank the stretch first: the longest rumour ends inside it.
    LOCATEI(g.P, 28, 5);
    g.P.text.print(std::string(61, ' '));
    LOCATEI(g.P, 28, 4);
    g.P.text.print("Rumor:");
    g.P.text.print(rumour);
}

}  // namespace quarlton
