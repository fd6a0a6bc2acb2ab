#include "game/globals.h"

#include "game/mine/mine.h"
#include "game/view/view.h"

namespace quarlton {

Game::Game(Backend& backend) : P(backend) {
    P.M = &M;
    P.OFFX = &OFFX;
    P.OFFY = &OFFY;
    P.SOUNDON = &SOUNDON;
}

void Game::message(const std::string& text, float colour) {
    MS = text;
    MSCOL = colour;
    SHOWMESSAGE(*this);
}

void Game::sound(int effect) {
    SFX = static_cast<float>(effect);
    PLAYSFX(*this);
}

void MAXPAIR(Game& g) { g.MXR = g.MXA > g.MXB ? g.MXA : g.MXB; }

void MINPAIR(Game& g) { g.MNR = g.MNA < g.MNB ? g.MNA : g.MNB; }

}  // namespace quarlton
