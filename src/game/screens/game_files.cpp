#include "game/screens/game_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/fault.h"
#include "platform/read_number.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Closes the descriptor and removes the temporary file unless it was kept.
class TempFile {
public:
    explicit TempFile(std::string path) : path_(std::move(path)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool opened() const { return fd_ >= 0; }
    bool write(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;  // a write that makes no progress would never end
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // On disk before it takes the old file's place, so a crash cannot leave a
    // short file behind the real name.
    bool close() {
        const bool synced = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return synced && closed;
    }
    bool moveTo(const std::string& path) {
        if (std::rename(path_.c_str(), path.c_str()) != 0) return false;
        kept_ = true;
        return true;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
};

}  // namespace

std::string readGameFile(const Platform& p, const std::string& name) {
    std::ifstream file(DATAPATH(p, name), std::ios::binary);
    if (!file) throw Fault("File not found: " + name);
    std::string text{std::istreambuf_iterator<char>(file), {}};
    if (file.bad()) throw Fault("Cannot read " + name);
    return text;
}

void writeGameFile(const Platform& p, const std::string& name, const std::string& bytes) {
    const std::string path = DATAPATH(p, name);
    TempFile temp(path + ".tmp");
    if (!temp.opened() || !temp.write(bytes) || !temp.close() || !temp.moveTo(path))
        throw Fault("Cannot write " + name + ": " + std::strerror(errno));
}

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
