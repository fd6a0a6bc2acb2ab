#include "game/files/field_reader.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "platform/fault.h"
#include "platform/read_number.h"

namespace quarlton {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void FieldReader::fail(const std::string& what) const { throw Fault(what + " in " + fileName_); }

void FieldReader::startField() {
    if (pos_ >= text_.size() && !afterComma_) fail("Input past end of file");
}

// Skips the rest of the field and its end: a comma, or one line end.
void FieldReader::skipToFieldEnd() {
    while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
    afterComma_ = false;
    if (pos_ >= text_.size()) return;
    const char end = text_[pos_++];
    if (end == ',') {
        afterComma_ = true;
    } else if (pos_ < text_.size() && isLineEnd(text_[pos_]) && text_[pos_] != end) {
        ++pos_;  // CR LF or LF CR is one line end
    }
}

double FieldReader::number() {
    startField();
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    // The number stops at the first character that cannot continue it; a
    // blank is such a character.
    size_t end = pos_;
    while (end < text_.size() && text_[end] != ',' && text_[end] != ' ' && !isLineEnd(text_[end]))
        ++end;
    const double value = readNumber(std::string_view(text_).substr(pos_, end - pos_));
    pos_ = end;
    skipToFieldEnd();
    return value;
}

float FieldReader::single() {
    const double value = number();
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) fail("Overflow");
    return static_cast<float>(value);
}

int16_t FieldReader::integer() {
    const double value = std::nearbyint(number());
    if (!(value >= -32768 && value <= 32767)) fail("Overflow");
    return static_cast<int16_t>(value);
}

std::string FieldReader::name() {
    startField();
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    std::string result;
    if (pos_ < text_.size() && text_[pos_] == '"') {
        const size_t close = text_.find('"', pos_ + 1);
        const size_t stop = close == std::string::npos ? text_.size() : close;
        result = text_.substr(pos_ + 1, stop - pos_ - 1);
        pos_ = close == std::string::npos ? stop : stop + 1;
    } else {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_])) ++pos_;
        result = text_.substr(start, pos_ - start);
        while (!result.empty() && (result.back() == ' ' || result.back() == '\t'))
            result.pop_back();
    }
    skipToFieldEnd();
    return result;
}

}  // namespace quarlton
