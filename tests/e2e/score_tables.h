#pragma once

#include <string>

namespace quarlton::e2e {

// Ten entries the starting balance of $1,500 beats.
inline std::string lowTable() {
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text += " " + std::to_string(1100 - 100 * i) + " ,\"Low" + std::to_string(i) + "\", 0 \r\n";
    return text;
}

// Ten entries the starting balance of $1,500 does not beat.
inline std::string highTable() {
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text +=
            " " + std::to_string(20000 - 1000 * i) + " ,\"High" + std::to_string(i) + "\", 0 \r\n";
    return text;
}

}  // namespace quarlton::e2e
