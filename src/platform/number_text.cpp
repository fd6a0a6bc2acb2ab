#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text_screen.h"

namespace quarlton {

// The game's numbers are single precision: at most 7 significant digits.
std::string numberText(double value) {
    const float f = static_cast<float>(value);
    if (f == 0) return " 0";
    const std::string sign = f < 0 ? "-" : " ";

    // Seven significant digits, rounded: d.dddddde±x.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(f)));
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 6);
    const int exponent = std::atoi(buf + 9);  // position of the first digit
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
