/*
 * Gives setup, layout, input, timing, random, clock and sound calls minimal bodies. GFXINIT always
 * opens a 960 by 540 canvas, whatever kind it is passed. The view calls only store a kind in
 * VIEWKIND through SETVIEW: 0 for none, 1 for interior, 2 for scene. Every key-reading call ends
 * in INPUTNEXT and so in the backend's readKey.
 */
#include "platform/input.h"
#include "platform/layout.h"
#include "platform/random_time.h"
#include "platform/sound.h"
namespace quarlton {
void GFXINIT(Platform& p, int16_t) { p.canvas.open(960, 540); }
void FITWINDOW(Platform&) {}
void SETVIEW(Platform& p, int16_t k) { p.VIEWKIND = k; }
void VIEWNONE(Platform& p) { SETVIEW(p, 0); }
void INTERIORBEGIN(Platform& p) { SETVIEW(p, 1); }
void SCENEBEGIN(Platform& p) { SETVIEW(p, 2); }
void LOCATEI(Platform&, float, float) {}
void LOCATES(Platform&, float, float) {}
float VIEWOFFX(const Platform&) { return 0; }
float CELLX(const Platform&, float) { return 0; }
float CELLY(const Platform&, float) { return 0; }
// A pad event is the byte 0xFF followed by the button number as one byte; for example, button 3
// gives 0xFF then 0x03.
std::string padEvent(int b) { return std::string(1, '\xFF') + static_cast<char>(b); }
void INPUTINIT(Platform&) {}
std::string INPUTNEXT(Platform& p) { return p.backend.readKey(); }
std::string KEYIN(Platform& p) { return INPUTNEXT(p); }
std::string WAITKEY(Platform& p) { return KEYIN(p); }
std::string INPUTWAIT(Platform& p) { return INPUTNEXT(p); }
void IDLE(Platform&) {}
std::string SCRIPTKEY(Platform&) { return ""; }
int16_t PADID(const std::string&) { return 0; }
void limiterPass(Platform&) {}
void waitSeconds(Platform&, double) {}
void presentIfChanged(Platform&) {}
// Random numbers are always 0 and the clock always reads midnight, so these results never vary
// between runs.
double QRND(Platform&) { return 0; }
double QRND0(const Platform&) { return 0; }
void QRANDOMIZE(Platform&, double) {}
std::string QTIME(Platform&) { return "00:00:00"; }
void SOUNDTONE(Platform&, double, double) {}
void SOUNDBEEP(Platform&) {}
}  // namespace quarlton
