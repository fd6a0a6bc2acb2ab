/*
 * Plays music strings on the backend's tone queue. PLAYMUSIC reads the string through MusicReader,
 * which skips blanks and upper-cases letters, and each command either queues a note or rest or
 * changes the octave, default length, tempo, articulation or foreground mode, all kept in Platform
 * so they carry into the next string. Any malformed command throws a Fault; notes queued before it
 * stay queued. In foreground mode PLAYMUSIC returns only after the queue has drained.
 */
#include "platform/music.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "platform/fault.h"
#include "platform/input.h"
#include "platform/upper_case.h"

namespace quarlton {

namespace {

// Semitones from A in octave 2 (440 Hz) for each letter in octave 0.
constexpr int kLetterOffset[7] = {-24, -22, -33, -31, -29, -28, -26};  // A to G

// Share of a note's length that sounds: normal, staccato and legato.
constexpr double kNormal = 7.0 / 8.0, kStaccato = 3.0 / 4.0, kLegato = 1.0;

// Every syntax or range error in a music string ends in this one Fault.
[[noreturn]] void badMusic() { throw Fault("Illegal function call"); }

class MusicReader {
public:
    explicit MusicReader(const std::string& text) : text_(text) {}

    // Skips blanks first, so trailing spaces count as the end.
    bool atEnd() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    // Callers check atEnd first; next has no end check of its own.
    char next() {
        skipBlanks();
        return upperCase(text_[pos_++]);
    }
    // Takes `c` when it comes next.
    bool take(char c) {
        skipBlanks();
        if (pos_ < text_.size() && upperCase(text_[pos_]) == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::optional<int> number() {
        skipBlanks();
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) return std::nullopt;
        long value = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            value = value * 10 + (text_[pos_++] - '0');
            // Stops before the value can grow past int16_t range: 40000 faults on its fifth digit.
            if (value > 32767) badMusic();
        }
        return static_cast<int>(value);
    }
    // A missing number faults just as one out of range does.
    int numberIn(int low, int high) {
        const std::optional<int> n = number();
        if (!n || *n < low || *n > high) badMusic();
        return *n;
    }
    int dots() {
        int count = 0;
        while (take('.')) ++count;
        return count;
    }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    // Only a reference: the string must outlive the reader.
    const std::string& text_;
    size_t pos_ = 0;
};

// A whole note is 4 beats: length 4 at tempo 120 gives 1 x 0.5 = 0.5 s, one dot 0.75 s, two dots
// 1.125 s.
double lengthSeconds(const Platform& p, int length, int dots) {
    return (4.0 / length) * (60.0 / p.MUSICT) * std::pow(1.5, dots);
}

// A note sounds for its share of the time and is silent for the rest.
void queueNote(Platform& p, int semitone, double seconds) {
    // Semitone 0 is 440 Hz; 12 is 880 Hz.
    const double hz = 440.0 * std::pow(2.0, semitone / 12.0);
    const double sounding = seconds * p.MUSICART;
    p.backend.queueTone(hz, sounding);
    // Normal articulation splits 0.5 s into 0.4375 s of tone and 0.0625 s of silence; legato
    // queues no silence.
    if (seconds - sounding > 0) p.backend.queueTone(0, seconds - sounding);
}

void queueRest(Platform& p, double seconds) { p.backend.queueTone(0, seconds); }

void readOption(Platform& p, MusicReader& in) {
    if (in.atEnd()) badMusic();
    switch (in.next()) {
        case 'B':
            // -1 plays in the background; 0 makes PLAYMUSIC wait for the queue to empty.
            p.MUSICBG = -1;
            break;
        case 'F':
            p.MUSICBG = 0;
            break;
        case 'N':
            p.MUSICART = kNormal;
            break;
        case 'S':
            p.MUSICART = kStaccato;
            break;
        case 'L':
            p.MUSICART = kLegato;
            break;
        default:
            badMusic();
    }
}

}  // namespace

void PLAYMUSIC(Platform& p, const std::string& music) {
    MusicReader in(music);
    while (!in.atEnd()) {
        const char c = in.next();
        switch (c) {
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G': {
                // Octave 2 A gives 24 - 24 = 0, 440 Hz; octave 2 C gives 24 - 33 = -9.
                int semitone = 12 * p.MUSICO + kLetterOffset[c - 'A'];
                if (in.take('#') || in.take('+')) {
                    ++semitone;
                } else if (in.take('-')) {
                    --semitone;
                }
                const std::optional<int> length = in.number();
                // Without a number the default length MUSICL is used.
                if (length && (*length < 1 || *length > 64)) badMusic();
                const int dots = in.dots();
                queueNote(p, semitone, lengthSeconds(p, length.value_or(p.MUSICL), dots));
                break;
            }
            case 'N': {
                // N counts semitones up from C in octave 0: N37 gives -33 + 36 = 3, the C of
                // octave 3, independent of the current octave.
                const int n = in.numberIn(0, 84);
                const int dots = in.dots();
                const double seconds = lengthSeconds(p, p.MUSICL, dots);
                // N1 is C in octave 0.
                if (n == 0) {
                    queueRest(p, seconds);
                } else {
                    queueNote(p, kLetterOffset['C' - 'A'] + n - 1, seconds);
                }
                break;
            }
            case 'P': {
                const int length = in.numberIn(1, 64);
                queueRest(p, lengthSeconds(p, length, in.dots()));
                break;
            }
            case 'O':
                p.MUSICO = static_cast<int16_t>(in.numberIn(0, 6));
                break;
            case '>':
                // Stepping past octave 0 or 6 is ignored rather than a fault.
                if (p.MUSICO < 6) ++p.MUSICO;
                break;
            case '<':
                if (p.MUSICO > 0) --p.MUSICO;
                break;
            case 'L':
                p.MUSICL = static_cast<int16_t>(in.numberIn(1, 64));
                break;
            case 'T':
                p.MUSICT = static_cast<int16_t>(in.numberIn(32, 255));
                break;
            case 'M':
                readOption(p, in);
                break;
            default:
                badMusic();
        }
    }
    // waitSeconds keeps presenting and pumping events while the music plays out.
    if (p.MUSICBG == 0) waitSeconds(p, MUSICQUEUED(p));
}

double MUSICQUEUED(Platform& p) { return p.backend.queuedSeconds(); }

}  // namespace quarlton
