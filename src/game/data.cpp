#include "game/data.h"

namespace quarlton {

// clang-format off
const std::array<int16_t, 200> kSurfaceRows = {
    20, 20, 18, 20, 20, 20, 20, 20, 20, 21,  34, 22, 20, 20, 20, 20, 20, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20,  20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20,  20, 20, 20, 20, 20, 20, 20, 20, 21, 22,
    20, 20, 20, 18, 20, 20, 20, 20, 20, 20,  20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
    20, 20, 20, 24, 25, 25, 26, 20, 20, 20,  24, 25, 25, 26, 20, 20, 20, 24, 25, 25,
    25, 26, 20, 20, 24, 25, 25, 26, 20, 20,  20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
    19, 20, 35, 29, 23, 27, 23, 20, 20, 20,  23, 27, 23, 30, 20, 20, 20, 32, 23, 31,
    23, 36, 20, 20, 23, 27, 23, 28, 20, 33,  20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15,  15, 15, 15, 15, 15, 15, 15, 15, 15, 16,
};
// clang-format on

// A wedding march in C: fanfare, a singing middle, a staccato dance, a low
// fanfare, the march again and a grand close. Sixteenths at 155 a minute,
// 90 seconds in all; the dotted note is the first of the last phrase.
const std::array<std::string_view, 18> kWeddingTune = {
    "MNO2G4O3C4C8C8C4E4D8C8D4P4E4E8F8G4E4",
    "F4E8D8C4O2A4G4O3C4E4D4C2P4O2G4",
    "O3C4C8C8C4E4G4F8E8D4P4E4F4G4A4",
    "B4A8G8F#4A4G2F4D4C2P2",
    "MLO3E8F8G4G4A8G8F4E4D2D8E8F4F4G8F8",
    "E4D4C2O2A8B8O3C4C#4D4E2P4O2G4",
    "O3E8F8G4O4C4O3B8A8G4F4E2A8G8F4E4D8C8",
    "O2B4O3C4D2G#4A4B4O4C4O3G2P2",
    "MSO3C16D16E16F16G8G8A8F8O4C8O3A8G8E8C8E8G4P4F16G16A16B16O4C8O3A8G8F8E8D8",
    "C8D8E8F8G4G4A8G8F8E8D4G4C4O2G4O3C4P4",
    "MNO1C4G4O2C4E4G4E4C4O1G4A4B4O2C2",
    "O2F4A4O3C4O2A4G4E4D4G4C2P4O2G4",
    "O3C4C8C8C4E4G4F8E8D4P4E4E8F8G4E4",
    "F4E8D8C4O2A4G4O3C4E4D4C2P4O2G4",
    "MLO3G4O4C4C8C8C4E4D8C8D4P4E4F4G4A4",
    "G2E4C4MNO3C56D56E56F56G56A56B56O4C4O3G4E4C4D4G4O4C4P4",
    "MSO3C8E8G8O4C8O3G8E8C8E8F8A8O4C8F8C8O3A8F8A8G8B8O4D8G8D8O3B8G8B8"
    "O4C4O3G4E4C4D4E8F8G2",
    "MNO4C4.O3B8A4G4F4E4D4G4MLO4C2O3G2E4G4O4C4E4C2P2",
};

// clang-format off
const std::array<std::string_view, 10> kNightRumours = {
    "I heard that Rize lost her last ring in the outhouse!",
    "I heard that Rize never uses a condom.",
    "I heard that Dode is in love with Rize",
    "Blasting the cesspool could be a disgusting mess.",
    "Blasting the bank could be a rewarding experience.",
    "Dode used to sell pumps, but he lost them in the mine.",
    "Diamonds are a girl's best friend, if they are mounted.",
    "Mounting a diamond is a painful penetration.",
    "Rize likes whips, treat her rough, say bad things.",
    "There's no business like blow business!",
};

const std::array<std::string_view, 27> kBarRumours = {
    "All the glitters is not Gold!",
    "Springs can leave you all wet.",
    "Nurse Ratchett will put out for a diamond.",
    "Cave ins can really deflate your ego.",
    "Always carry both a torch and a lantern.",
    "Don't blast on the surface if you like our buildings.",
    "Lost?  Have you tried Hari Krishna?",
    "Always carry a condom, you just never know.",
    "Rize is secretly seeing the doctor.",
    "If $1000 buys you health, how much will buy you love?",
    "Killer bees notwithstanding, the mine is safe.",
    "Keep a light with you, lest you meet a grue.",
    "It is the unhealthy man that never see the sun again.",
    "Materialism and Sexism, what else is there in a game?",
    "Go too deep and you may meet Beezlebub.",
    "Plumbing the depths doesn't pay as well as plumbing.",
    "The girls that work here know more about Rize than I",
    "Rize only sees our wealthiest clients.",
    "Eating meals here can be an earth moving experience.",
    "Carry a Bucket in case you get flooded.",
    "Carry a Drill in case a cave in traps you.",
    "Never sell a diamond, you might need it.",
    "A clover gives you the luck of the Irish!",
    "More things get lost in the outhouse...",
    "Death is no spectre with a saved game!",
    "If you can find the warp door, you can play star trek.",
    "Never dig above your elevator.",
};
// clang-format on

}  // namespace quarlton
