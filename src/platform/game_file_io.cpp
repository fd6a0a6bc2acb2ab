#include "platform/game_file_io.h"

#include <cctype>
#include <chrono>
#include <cstdint>
#include <random>

#include "platform/game_file_system.h"

namespace quarlton {

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
constexpr size_t kTemporaryLetters = 6;
constexpr int kNameAttempts = 100;

// Larger files are refused rather than read: no game file comes near it.
constexpr uint64_t kMaxFileBytes = uint64_t{64} << 20;
constexpr char kTooLarge[] = "File too large";

uint64_t randomBits() {
    try {
        std::random_device device;
        return uint64_t{device()} << 32 ^ device();
    } catch (const std::exception&) {
        // The name only needs to be unlikely to be taken: the file is created exclusively.
        static uint64_t count = 0;
        return static_cast<uint64_t>(
                   std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
               ++count << 48;
    }
}

std::string temporaryName(const std::string& target) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    uint64_t bits = randomBits();
    std::string name = target + kTemporaryMark;
    for (size_t i = 0; i < kTemporaryLetters; ++i, bits /= sizeof kLetters - 1)
        name += kLetters[bits % (sizeof kLetters - 1)];
    return name;
}

// Temporary files of earlier writes to the file whose writer has died.
void removeLeftovers(const filesys::Place& target) {
    for (const std::string& entry : filesys::namesIn(target))
        if (isTemporaryNameOf(entry, target.name)) filesys::removeIfAbandoned(target, entry);
}

}  // namespace

UpdateLock::~UpdateLock() {
    if (outcome_ == Outcome::Locked) filesys::unlock(handle_);
}

GameFile::GameFile(const std::string& path) {
    try {
        place_ = std::make_unique<filesys::Place>(filesys::locate(path));
    } catch (const FileFault& fault) {
        fault_ = fault;
    }
}
GameFile::~GameFile() = default;
GameFile::GameFile(GameFile&&) noexcept = default;
GameFile& GameFile::operator=(GameFile&&) noexcept = default;

// To a write or a lock, a name that leads nowhere is a fault like any other.
const filesys::Place& GameFile::place() const {
    if (fault_) throw FileFault(fault_->what(), false);
    return *place_;
}

bool GameFile::isRegular() const { return !fault_ && filesys::isRegularFile(*place_); }

UpdateLock GameFile::tryLock() const { return filesys::tryLock(place()); }

std::string GameFile::read() const {
    // To a reader, a name that leads nowhere is a file not found.
    if (fault_ && fault_->missing) throw FileFault(filesys::kNotFound, true);
    const filesys::OpenFile file = filesys::openForReading(place());
    if (filesys::sizeOf(file) > kMaxFileBytes) throw FileFault(kTooLarge, false);
    std::string text;
    char buffer[1 << 16];
    while (const size_t n = filesys::readSome(file, buffer, sizeof buffer)) {
        // The file may have grown since its size was looked at.
        if (text.size() + n > kMaxFileBytes) throw FileFault(kTooLarge, false);
        text.append(buffer, n);
    }
    return text;
}

void GameFile::replace(const std::string& bytes) const {
    const filesys::Place& target = place();
    const filesys::Target old = filesys::inspectTarget(target);
    if (old.sharedBeyondItsName) return filesys::rewriteInPlace(target, bytes);

    removeLeftovers(target);
    filesys::NewFile file(target);
    filesys::NewFile::Outcome made = filesys::NewFile::Outcome::NameTaken;
    for (int attempt = 0; attempt < kNameAttempts && made == filesys::NewFile::Outcome::NameTaken;
         ++attempt)
        made = file.create(temporaryName(target.name), old.exists);
    if (made == filesys::NewFile::Outcome::Denied && old.exists) {
        // A folder the player may not write to can still hold a file he may
        // write: rewrite it in place, as the game always did, the only way to
        // keep such a table.
        return filesys::rewriteInPlace(target, bytes);
    }
    // Any other failure (a full disk) keeps the old file.
    if (made != filesys::NewFile::Outcome::Created) throw FileFault(file.error(), false);
    // Rewritten in place, too: a file whose owner or access list a new file
    // cannot take, as a table shared between players must stay theirs.
    if (old.exists && !file.takeOver(old)) return filesys::rewriteInPlace(target, bytes);
    if (!file.write(bytes) || !file.replace()) throw FileFault(file.error(), false);
    filesys::syncFolder(target);
}

bool isTemporaryNameOf(const std::string& name, const std::string& file) {
    const std::string prefix = file + kTemporaryMark;
    if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix))
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace quarlton
