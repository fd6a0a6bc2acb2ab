/*
 * Checks PLAYMUSIC's music strings by the tones it queues on a headless backend, each a frequency
 * and a duration, with 0 Hz meaning silence. The tests cover pitch from letters, octaves, sharps,
 * flats and N numbers, and length from L, tempo and dots. They also cover how MN, MS and ML split
 * a note into sound and silence, settings kept from one string to the next, MB returning at once
 * against MF waiting, and malformed strings throwing Fault. The play helper prefixes MB so nothing
 * waits.
 */
#include "platform/music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/fault.h"
#include "platform/headless_backend.h"

namespace quarlton {
namespace {

struct Tone {
    double hz, seconds;
};

// Plays `music` in the background from the default settings and returns the
// tones queued.
std::vector<Tone> play(const std::string& music) {
    HeadlessBackend backend;
    Platform p(backend);
    PLAYMUSIC(p, "MB" + music);
    std::vector<Tone> tones;
    for (const auto& t : backend.tones) tones.push_back({t.hz, t.seconds});
    return tones;
}

struct PitchCase {
    const char* music;
    double hz;
};

TEST(MusicPitch, NotesOctavesAndAccidentals) {
    // Middle C is nine semitones below A 440 in octave 2, and each octave doubles, so O1A is 220
    // and O4A is 1760. With N1 as the C of octave 0, the C of octave 2 is N25 and the A nine
    // semitones above it is N34.
    const double c2 = 440 * std::pow(2.0, -9 / 12.0);  // middle C
    for (const PitchCase& c : {
             PitchCase{"O2A", 440},
             PitchCase{"O2C", c2},
             PitchCase{"O3C", 2 * c2},
             PitchCase{"O1A", 220},
             PitchCase{"O4A", 1760},
             PitchCase{"O2A#", 440 * std::pow(2.0, 1 / 12.0)},
             PitchCase{"O2B-", 440 * std::pow(2.0, 1 / 12.0)},
             PitchCase{"O2C+", c2 * std::pow(2.0, 1 / 12.0)},
             PitchCase{"O2G", 440 * std::pow(2.0, -2 / 12.0)},
             PitchCase{"O2E", 440 * std::pow(2.0, -5 / 12.0)},
             PitchCase{"O1>A", 440},
             PitchCase{"O3<A", 440},
             PitchCase{"N34", 440},  // N1 is C in octave 0
             PitchCase{"o2a", 440},
         }) {
        const auto tones = play(c.music);
        ASSERT_FALSE(tones.empty()) << c.music;
        EXPECT_NEAR(tones[0].hz, c.hz, 1e-9) << c.music;
    }
}

struct LengthCase {
    const char* music;
    double seconds;  // the note's (or rest's) whole time
};

TEST(MusicLength, LengthTempoAndDots) {
    for (const LengthCase& c : {
             // A quarter is one beat, 60 / tempo seconds, and a whole note is four beats. So C56
             // at tempo 155 lasts 4 / 56 × 60 / 155, and a dot adds half again, making C4. at 120
             // last 0.75 s.
             LengthCase{"T120L4ML C", 0.5},   // a quarter at 120
             LengthCase{"T120ML C8", 0.25},   // length after the note wins
             LengthCase{"T60ML C2", 2},       // a half at 60
             LengthCase{"T120ML C4.", 0.75},  // a dot: half as long again
             LengthCase{"T155L16ML C", 60.0 / 155 / 4},
             LengthCase{"T155ML C56", 4.0 / 56 * 60 / 155}, LengthCase{"T120L8ML C", 0.25},
             LengthCase{"T120 P4", 0.5},  // a rest
             LengthCase{"T120 P8.", 0.375},
             LengthCase{"T120L2 N0", 1},  // N0 rests the default length
             LengthCase{"ML C", 0.5},     // defaults: a quarter at 120
         }) {
        double total = 0;
        for (const Tone& t : play(c.music)) total += t.seconds;
        EXPECT_NEAR(total, c.seconds, 1e-12) << c.music;
    }
}

struct ArticulationCase {
    const char* music;
    double soundingFraction;
};

TEST(MusicArticulation, SilentTailOfEachNote) {
    // A quarter at 120 lasts 0.5 s. Normal articulation sounds 7/8 of it, 0.4375 s, then 0.0625 s
    // of silence; staccato sounds 3/4; legato is one tone with no silence.
    for (const ArticulationCase& c :
         {ArticulationCase{"T120 C4", 7.0 / 8},  // normal by default
          ArticulationCase{"T120 MN C4", 7.0 / 8}, ArticulationCase{"T120 MS C4", 3.0 / 4},
          ArticulationCase{"T120 ML C4", 1.0}}) {
        const auto tones = play(c.music);
        ASSERT_EQ(tones.size(), c.soundingFraction < 1 ? 2u : 1u) << c.music;
        EXPECT_GT(tones[0].hz, 0);
        EXPECT_DOUBLE_EQ(tones[0].seconds, 0.5 * c.soundingFraction) << c.music;
        if (tones.size() == 2) {
            EXPECT_EQ(tones[1].hz, 0);
            EXPECT_DOUBLE_EQ(tones[1].seconds, 0.5 * (1 - c.soundingFraction)) << c.music;
        }
    }
    // A rest is one silence, whatever the articulation.
    const auto rest = play("T120 MS P4");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].hz, 0);
    EXPECT_DOUBLE_EQ(rest[0].seconds, 0.5);
}

TEST(MusicSettings, CarryOverFromOneStringToTheNext) {
    HeadlessBackend backend;
    Platform p(backend);
    PLAYMUSIC(p, "MBT60L8O3MS");
    EXPECT_TRUE(backend.tones.empty());
    PLAYMUSIC(p, "A");
    ASSERT_EQ(backend.tones.size(), 2u);
    // The A of octave 3 is 880 Hz. An eighth at tempo 60 lasts 0.5 s, and staccato sounds 3/4 of
    // it.
    EXPECT_DOUBLE_EQ(backend.tones[0].hz, 880);
    EXPECT_DOUBLE_EQ(backend.tones[0].seconds, 0.5 * 3 / 4);
    EXPECT_EQ(backend.nowMs, 0);  // still in the background
}

TEST(MusicPlay, BackgroundReturnsAtOnceForegroundWaits) {
    HeadlessBackend backend;
    Platform p(backend);
    PLAYMUSIC(p, "MBT120C4C4");
    EXPECT_EQ(backend.nowMs, 0);
    EXPECT_DOUBLE_EQ(MUSICQUEUED(p), 1.0);
    PLAYMUSIC(p, "MFC4");  // waits for all three notes
    // The two quarters already queued plus this one make 1.5 s. The upper bound allows at most one
    // 1000/60 ms pass beyond that.
    EXPECT_GE(backend.nowMs, 1500);
    EXPECT_LT(backend.nowMs, 1500 + 1000.0 / 60);
    EXPECT_EQ(MUSICQUEUED(p), 0);
}

TEST(MusicPlay, MalformedStringsAreFaults) {
    for (const char* music :
         {"Z", "O7", "L0", "L65", "T31", "T256", "P", "P0", "M", "MX", "C65", "N85"}) {
        HeadlessBackend backend;
        Platform p(backend);
        EXPECT_THROW(PLAYMUSIC(p, music), Fault) << music;
    }
}

}  // namespace
}  // namespace quarlton
