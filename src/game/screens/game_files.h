#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/game_file_io.h"
#include "platform/platform.h"

namespace quarlton {

// The score file and the save file: plain text, CR LF line ends, numbers in
// number text followed by one blank.
inline constexpr char kScoreFileName[] = "QUARLTON.SCR";
inline constexpr char kSaveFileName[] = "QUARLTON.SAV";
inline constexpr char kLineEnd[] = "\r\n";

// One of the game's files in the data folder, found when it is made and
// from then on held (see GameFile): its reads, writes and lock all go to
// the file its name led to then. Faults name the file the way the player
// knows it. A file that a file server holds a lease on is waited for while
// the window stays alive, until the server lets go (the system gives it
// lease-break-time, 45 s unless set otherwise, then takes the lease back).
class DataFile {
public:
    DataFile(Platform& p, std::string name);

    // The whole file; a file that cannot be read is a FileFault naming it.
    std::string read();
    // Replaces the file whole (see GameFile::replace), so a failed write
    // leaves the old file as it was. A failure is a fault naming the file.
    void write(const std::string& bytes);
    // The right to update the file while other games wait (see UpdateLock),
    // waited for a few seconds; a game that holds it longer is a fault
    // naming the file, as a failed write is.
    UpdateLock lock();
    // The same without waiting for another game: nothing while one holds it.
    std::optional<UpdateLock> tryLock();

private:
    template <typename Step>
    auto waitingOutLeases(Step step);
    [[noreturn]] void failToWrite(const Fault& fault) const;

    Platform& p_;
    std::string name_;
    GameFile file_;
};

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
