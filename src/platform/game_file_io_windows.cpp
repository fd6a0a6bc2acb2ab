// A stand-in for the Windows half of the file module, until the module is
// split into its portable rules and a file per system: whole reads, and
// replacement through a temporary file renamed over the old one.
#include <windows.h>

#include <cctype>
#include <random>

#include "platform/game_file_io.h"

namespace quarlton {

namespace {

constexpr char kTemporaryMark[] = ".tmp-";
constexpr size_t kTemporaryLetters = 6;
constexpr int kNameAttempts = 100;
constexpr char kNotFound[] = "File not found";
constexpr size_t kMaxFileBytes = size_t{64} << 20;

std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}

// The words the game shows, as the C library says them on other systems.
std::string reason(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return kNotFound;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "Permission denied";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "No space left on device";
        default:
            return "Input/output error";
    }
}

[[noreturn]] void fail(DWORD error) {
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                         error == ERROR_INVALID_NAME;
    throw FileFault(reason(error), missing);
}

// Game paths may hold either separator.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

std::string temporaryName(const std::string& target) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device random;
    std::string name = target + kTemporaryMark;
    for (size_t i = 0; i < kTemporaryLetters; ++i)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// Temporary files of earlier writes that died. One that a living write
// holds open cannot be deleted, and stays.
void removeLeftovers(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string name = target.substr(folder.size());
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(wide(target + kTemporaryMark + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        std::string entry;
        for (const wchar_t* c = found.cFileName; *c; ++c)
            entry += *c < 128 ? static_cast<char>(*c) : '?';
        if (isTemporaryNameOf(entry, name) && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW(wide(folder + entry).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

bool isTemporaryNameOf(const std::string& name, const std::string& file) {
    const std::string prefix = file + kTemporaryMark;
    if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix))
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

std::string readWholeFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) fail(GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileFault(kNotFound, true);
    Handle file(CreateFileW(wide(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) fail(GetLastError());
    if (GetFileType(file.get()) != FILE_TYPE_DISK) throw FileFault(kNotFound, true);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) fail(GetLastError());
    if (static_cast<uint64_t>(size.QuadPart) > kMaxFileBytes)
        throw FileFault("File too large", false);

    std::string text;
    char buffer[1 << 16];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) fail(GetLastError());
        if (n == 0) return text;
        if (text.size() + n > kMaxFileBytes) throw FileFault("File too large", false);
        text.append(buffer, n);
    }
}

void replaceFile(const std::string& path, const std::string& bytes) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw FileFault("Is a directory", false);
        // A file the player made read-only stays as it is.
        if (attributes & FILE_ATTRIBUTE_READONLY)
            throw FileFault(reason(ERROR_ACCESS_DENIED), false);
    }
    removeLeftovers(path);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::wstring temp = wide(temporaryName(path));
        // Nobody else may open it while it is written.
        Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            fail(GetLastError());
        }
        DWORD written = 0;
        const bool ok =
            (bytes.empty() || (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                                         &written, nullptr) &&
                               written == bytes.size())) &&
            FlushFileBuffers(file.get()) && file.close() &&
            MoveFileExW(temp.c_str(), wide(path).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (ok) return;
        const DWORD error = GetLastError();
        if (file.valid()) file.close();
        DeleteFileW(temp.c_str());
        throw FileFault(reason(error), false);
    }
    throw FileFault(reason(ERROR_FILE_EXISTS), false);
}

}  // namespace quarlton
