#include <cmath>
#include <string>

#include "game/buildings/buildings.h"
#include "game/buildings/visit_text.h"
#include "game/turn_loop.h"
#include "game/view/view.h"
#include "platform/layout.h"
#include "platform/pad_menu.h"
#include "platform/random_time.h"
#include "platform/text_screen.h"

namespace quarlton {
namespace {

using visittext::PageText;
using visittext::printItems;
using visittext::printLine;

constexpr PageText kHospitalTexts[] = {
    {8, 5, "Welcome to St. Ruzer's.  We are pleased to take care of you."},
    {9, 5, "In God we trust, all others pay cash (No insurance accepted)"},
    {10, 20, "What type of service do you want?"},
    {12, 22, "Press X to Leave the Hospital"},
    {16, 15, "Our fees are quite reasonable, $100 per day."},
    {18, 15, "press A to stay until mostly healed."},
    {20, 15, "press D to stay one day and night."},
    {22, 15, "press S for Surgical procedures ($300)."},
};

// At 10 % or less only surgery is sold.
constexpr float kSurgeryOnly = 10;

// Rows 14-15: the diagnosis and the estimated days in bed.
void showDiagnosis(Game& g) {
    printLine(g, 14, 15,
              g.HEALTH <= kSurgeryOnly ? "You are in immediate need of Surgery!"
                                       : "You may be in need of Surgery.       ");
    LOCATEI(g.P, 15, 15);
    printItems(g,
               {"Your bedrest will probably be about ", numberWithBlank((100 - g.HEALTH) / 10),
                "day(s).   "},
               true);
}

void actOnKey(Game& g) {
    if (g.K == "D") {
        if (g.HEALTH > kSurgeryOnly) {
            g.BANK -= 100;
            g.HEALTH = g.HEALTH + static_cast<float>(std::floor(QRND(g.P) * 13)) + 2;
            g.message("1 day can ;do wonders;", 9);
        } else {
            g.message("Surgery is;required. ;", 9);
        }
    } else if (g.K == "S") {
        g.BANK -= 300;
        g.HEALTH += 15;
        g.message(" Ruzer's  ;razor was ;  rusty!  ;", 13);
    } else if (g.K == "A") {
        if (g.HEALTH > kSurgeryOnly) {
            // Bed rest sets the target, also below the present health.
            const float target = 101 - static_cast<float>(std::floor(QRND(g.P) * 5));
            g.BANK = g.BANK - (target - g.HEALTH) * 10;
            g.HEALTH = target;
            g.message("Bedrest is;wonderful.;", 9);
        } else {
            g.message("Surgery is;required. ;", 9);
        }
    }
}

}  // namespace

void HOSPITALVISIT(Game& g) {
    g.P.text.setColour(12);
    visittext::drawTitleBox(g, 3, 20, " St.Ruzer Memorial Hospital ");
    g.P.text.setColour(15);
    visittext::printTexts(g, kHospitalTexts);
    PADMENU(g.P, "X1220 A1813 D2013 S2213");

    g.K = "*";
    while (g.K != "X") {
        SHOWSTATUS(g);
        SHOWINVENTORY(g);
        g.P.text.setColour(15);
        showDiagnosis(g);
        GETKEY(g);
        // Above 100 % nothing is sold.
        if (g.HEALTH > 100 && g.K != "X") g.K = "*";
        actOnKey(g);
    }
    PADMENU(g.P, "");
}

}  // namespace quarlton
