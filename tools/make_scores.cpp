// Builds the high-score file that comes with the game from its readable
// source: ten lines "score | name | flag", best first.
//
//   make_scores <highscores.txt> <QUARLTON.SCR>
//
// Each entry becomes one line of the game's score file: the score's number
// text and a blank, a comma, the name in double quotes, a comma, the flag's
// number text and a blank, CR LF. Scores and flags are whole numbers below
// 10,000,000, whose number text is just a sign place ("-" or a blank) and
// the digits.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kEntries = 10;
constexpr size_t kNameLength = 20;
constexpr long kLargestWhole = 9'999'999;  // the last whole number without an exponent

struct Entry {
    long score = 0;
    std::string name;
    long flag = 0;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    std::cerr << "make_scores: " << where << ": " << what << '\n';
    std::exit(1);
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

long wholeNumber(const std::string& text, const std::string& where) {
    const std::string t = trimmed(text);
    char* end = nullptr;
    const long value = std::strtol(t.c_str(), &end, 10);
    if (t.empty() || *end != '\0') fail(where, "\"" + t + "\" is not a whole number");
    if (value < -kLargestWhole || value > kLargestWhole) fail(where, "\"" + t + "\" is too large");
    return value;
}

Entry parseEntry(const std::string& line, const std::string& where) {
    const size_t bar1 = line.find('|');
    const size_t bar2 = bar1 == std::string::npos ? bar1 : line.find('|', bar1 + 1);
    if (bar2 == std::string::npos || line.find('|', bar2 + 1) != std::string::npos)
        fail(where, "expected \"score | name | flag\"");
    Entry e;
    e.score = wholeNumber(line.substr(0, bar1), where);
    e.name = trimmed(line.substr(bar1 + 1, bar2 - bar1 - 1));
    e.flag = wholeNumber(line.substr(bar2 + 1), where);
    if (e.name.size() > kNameLength) fail(where, "the name is longer than 20 characters");
    // The game ends a name at its first double quote.
    if (e.name.find('"') != std::string::npos) fail(where, "a name cannot hold a double quote");
    return e;
}

std::string numberWithBlank(long value) {
    return (value < 0 ? "-" : " ") + std::to_string(std::labs(value)) + " ";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_scores <highscores.txt> <QUARLTON.SCR>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) fail(argv[1], "cannot open");

    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == '#') continue;
        const std::string where = std::string(argv[1]) + ":" + std::to_string(number);
        entries.push_back(parseEntry(t, where));
        if (entries.size() > 1 && entries.back().score > entries[entries.size() - 2].score)
            fail(where, "the entries must be best first");
    }
    if (entries.size() != kEntries)
        fail(argv[1], "expected 10 entries, found " + std::to_string(entries.size()));

    std::ostringstream out;
    for (const Entry& e : entries)
        out << numberWithBlank(e.score) << ",\"" << e.name << "\"," << numberWithBlank(e.flag)
            << "\r\n";

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        std::remove(argv[2]);  // no half-written file for the build to take as done
        fail(argv[2], "cannot write");
    }
    return 0;
}
