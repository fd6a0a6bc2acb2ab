#include "game/files/data_file.h"

#include <algorithm>
#include <utility>

#include "platform/fault.h"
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
            // The holder has been asked to let go.
            limiterPass(p_);
            leaseGoneMs_ = p_.backend.monotonicMs();
        }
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
    UpdateLock lock = lockWithin(kLockWaitSeconds);
    if (lock.busy()) throw Fault("Cannot write " + name_ + ": in use by another game");
    return lock;
}

UpdateLock DataFile::tryLock() { return lockWithin(0); }

// The seconds count from the end of the last lease: until then another game
// could not have had the file either.
UpdateLock DataFile::lockWithin(double seconds) {
    const double start = p_.backend.monotonicMs();
    try {
        for (;;) {
            UpdateLock lock = waitingOutLeases([&] { return file_.tryLock(); });
            const double waited = p_.backend.monotonicMs() - std::max(start, leaseGoneMs_);
            if (!lock.busy() || waited >= seconds * 1000) return lock;
            limiterPass(p_);
        }
    } catch (const FileFault& fault) {
        failToWrite(fault);
    }
}

}  // namespace quarlton
