#include "game/buildings/buildings.h"
#include "game/view/view.h"

namespace quarlton {

namespace {

// The door columns of the street.
constexpr float kOuthouseDoor = 3, kHospitalDoor = 6, kBankDoor = 12, kSaloonDoor = 20,
                kStoreDoor = 26;

// The saloon lets in only a player with this much in the bank.
constexpr float kSaloonEntry = 5000;

// Every visit is framed the same way: the page, the building, then the street
// comes back and the house says goodbye.
void visit(Game& g, void (*building)(Game&), const char* farewell, float colour) {
    OPENINTERIOR(g);
    building(g);
    DRAWVIEW(g);
    DRAWFIGURE(g);
    g.message(farewell, colour);
}

}  // namespace

void ENTERBUILDING(Game& g) {
    if (g.Y > kStreetRow) {
        g.message("Only valid;on surface;", 10);
        return;
    }
    // Only the column counts: the tile under the player is not looked at.
    if (g.X == kOuthouseDoor) {
        g.message("You feel..;relieved..;", 6);
    } else if (g.X == kHospitalDoor) {
        visit(g, HOSPITALVISIT, "Take two  ;aspirin & ;don't call;", 4);
    } else if (g.X == kBankDoor) {
        visit(g, BANKVISIT, "Thanks for;Banking at;Community.;", 2);
    } else if (g.X == kSaloonDoor) {
        if (g.BANK >= kSaloonEntry) {
            visit(g, SALOONVISIT, "Y'all come;back now, ; y'heah?  ;", 2);
        } else {
            g.message("The Saloon;is closed.;", 1);
        }
    } else if (g.X == kStoreDoor) {
        visit(g, STOREVISIT, "Thanks for; Shopping ; at Dode' ;", 5);
    } else {
        g.message("Try using ;a door, eh;", 10);
    }
}

}  // namespace quarlton
