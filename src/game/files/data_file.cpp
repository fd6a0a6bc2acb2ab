#include "game/files/data_file.h"

#include <optional>
#include <utility>

#include "platform/fault.h"
#include "platform/game_file_io.h"
#include "platform/input.h"
#include "platform/sprites.h"

namespace quarlton {

namespace {

// Another game finishing at the same moment holds the lock for no longer
// than it takes to read and write the file.
constexpr double kLockWaitSeconds = 3;

}  // namespace

DataFile::DataFile(Platform& p, std::string name)
    : p_(p), name_(std::move(name)), file_(DATAPATH(p, name_)) {}

template <typename Step>
auto DataFile::waitingOutLeases(Step step) {
    for (;;) {
        try {
            return step();
        } catch (const FileLeased&) {
            // The system has asked the lease's holder to let go.
        }
        limiterPass(p_);
    }
}

void DataFile::failToWrite(const Fault& fault) const {
    throw Fault("Cannot write " + name_ + ": " + fault.what());
}

std::string DataFile::read() {
    try {
        return waitingOutLeases([&] { return file_.read(); });
    } catch (const FileFault& fault) {
        throw FileFault(std::string(fault.what()) + ": " + name_, fault.missing);
    }
}

void DataFile::write(const std::string& bytes) {
    try {
        waitingOutLeases([&] { file_.replace(bytes); });
    } catch (const FileFault& fault) {
        failToWrite(fault);
    }
}

UpdateLock DataFile::lock() {
    double start = p_.backend.monotonicMs();
    try {
        for (;;) {
            try {
                if (std::optional<UpdateLock> lock = file_.tryLock()) return std::move(*lock);
                if (p_.backend.monotonicMs() - start >= kLockWaitSeconds * 1000) break;
            } catch (const FileLeased&) {
                // Another game's seconds count once the lease is gone.
                start = p_.backend.monotonicMs();
            }
            limiterPass(p_);
        }
    } catch (const FileFault& fault) {
        failToWrite(fault);
    }
    throw Fault("Cannot write " + name_ + ": in use by another game");
}

std::optional<UpdateLock> DataFile::tryLock() {
    try {
        return waitingOutLeases([&] { return file_.tryLock(); });
    } catch (const FileFault& fault) {
        failToWrite(fault);
    }
}

}  // namespace quarlton
