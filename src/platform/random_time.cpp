#include "platform/random_time.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/read_number.h"

namespace quarlton {

namespace {

constexpr uint64_t kMultiplier = 16598013;
constexpr uint64_t kIncrement = 12820163;
constexpr uint64_t kMask = 0xFFFFFF;
constexpr double kRange = 16777216.0;

// A clock field: "0" before its shortest form, keeping the last two characters.
std::string field(long value) {
    const std::string text = "0" + std::to_string(value);
    return text.substr(text.size() - 2);
}

std::string clockText(long s) {
    return field((s / 3600) % 24) + ":" + field((s / 60) % 60) + ":" + field(s % 60);
}

std::string piece(const std::string& text, size_t from) {
    return from < text.size() ? text.substr(from, 2) : "";
}

}  // namespace

double QRND(Platform& p) {
    // Unsigned wrap-around keeps the low 24 bits exact.
    const uint64_t s = static_cast<uint64_t>(static_cast<int64_t>(p.QSEED));
    p.QSEED = static_cast<int32_t>((s * kMultiplier + kIncrement) & kMask);
    return p.QSEED / kRange;
}

double QRND0(const Platform& p) { return p.QSEED / kRange; }

void QRANDOMIZE(Platform& p, double seed) {
    uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    const uint32_t a = (bits >> 32) & 0xFFFF;
    const uint32_t b = (bits >> 48) & 0xFFFF;
    p.QSEED = static_cast<int32_t>((static_cast<uint32_t>(p.QSEED) & 0xFF) | ((a ^ b) << 8));
}

// The time of day, or the override in QUARLTON_TIME: a list "a,b,c" handed
// out one entry per call (the last one repeating), a running clock "HH:MM:SS+",
// or any other text returned as it stands.
std::string QTIME(Platform& p) {
    const std::string e = p.env("QUARLTON_TIME");
    if (e.empty()) {
        return clockText(static_cast<long>(std::floor(p.backend.secondsSinceMidnight())));
    }
    if (e.find(',') != std::string::npos) {
        size_t start = 0;
        for (int i = 0; i < p.USED; ++i) {
            const size_t comma = e.find(',', start);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (p.USED < INT16_MAX) ++p.USED;
        return start < e.size() ? e.substr(start, 8) : "";
    }
    if (e.back() != '+') return e;
    if (p.T0 == 0) p.T0 = p.backend.secondsSinceMidnight();
    const double elapsed = std::floor(p.backend.secondsSinceMidnight() - p.T0);
    const double total = readNumber(piece(e, 0)) * 3600 + readNumber(piece(e, 3)) * 60 +
                         readNumber(piece(e, 6)) + elapsed;
    return clockText(static_cast<int32_t>(std::nearbyint(total)));
}

double secondsField(const std::string& time) {
    return readNumber(time.size() > 6 ? std::string_view(time).substr(6, 2) : std::string_view());
}

}  // namespace quarlton
