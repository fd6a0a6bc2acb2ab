#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/text_screen.h"

namespace quarlton {

// The game's numbers are single precision: at most 7 significant digits.
std::string numberText(double value) {
    const float f = static_cast<float>(value);
    if (f == 0) return " 0";
    const std::string sign = f < 0 ? "-" : " ";
    // The game faults before it would show one; said plainly all the same.
    if (std::isnan(f)) return " nan";
    if (std::isinf(f)) return sign + "inf";
    // A whole number below ten million is its own seven digits: no rounding.
    if (std::fabs(f) < 1e7f && f == std::trunc(f))
        return sign + std::to_string(static_cast<long>(std::fabs(f)));

    // Seven significant digits, halves away from zero: printf would round an
    // exact tie to even, so take the float's exact expansion (at most 112
    // digits) and round it here.
    char buf[160] = {};
    std::snprintf(buf, sizeof buf, "%.120e", std::fabs(static_cast<double>(f)));
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 6);
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);  // position of the first digit
    if (buf[8] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits.insert(digits.begin(), '1');  // 9999999.5 becomes 10000000
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int lastPlace = static_cast<int>(digits.size()) - 1 - exponent;  // behind the point

    if (exponent >= 7 || lastPlace > 7) {
        std::string text = sign + digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + tail;
    }
    if (exponent < 0) return sign + "." + std::string(-exponent - 1, '0') + digits;
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string integerText(long value) {
    return (value < 0 ? "-" : " ") + std::to_string(std::labs(value));
}

std::string numberWithBlank(double value) { return numberText(value) + " "; }

// "$##,###.00": whole dollars, halves away from zero, right-aligned in six
// places; the cents are part of the picture and always read 00.
std::string moneyPicture(double amount) {
    const double dollars = std::round(amount);
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(dollars));
    const std::string digits = buf;
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (dollars < 0) grouped = "-" + grouped;
    constexpr size_t kPlaces = 6;  // "##,###"
    if (grouped.size() > kPlaces) return "$%" + grouped + ".00";
    return "$" + std::string(kPlaces - grouped.size(), ' ') + grouped + ".00";
}

}  // namespace quarlton
