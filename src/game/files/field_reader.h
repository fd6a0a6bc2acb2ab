#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace quarlton {

// The score file and the save file: plain text, CR LF line ends, numbers in
// number text followed by one blank.
inline constexpr char kLineEnd[] = "\r\n";

// Reads the files' fields one after another, whatever the line layout: a
// field ends at a comma or a line end (CR, LF, CR LF or LF CR). Running out
// of fields, or a number too large for its variable, is a fault naming the file.
class FieldReader {
public:
    FieldReader(std::string text, std::string fileName)
        : text_(std::move(text)), fileName_(std::move(fileName)) {}

    // Single precision, as the game keeps its numbers.
    float single();
    // Rounded to a whole number that must fit 16 bits.
    int16_t integer();
    // A name: in double quotes (commas and line ends inside it included), or
    // up to the field's end without trailing blanks and tabs.
    std::string name();

private:
    double number();
    void startField();
    void skipToFieldEnd();
    [[noreturn]] void fail(const std::string& what) const;

    std::string text_;
    std::string fileName_;
    size_t pos_ = 0;
    bool afterComma_ = false;  // an empty field may stand at the very end
};

}  // namespace quarlton
