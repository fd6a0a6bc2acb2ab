// The game file module's calls on Windows. Paths arrive as UTF-8 and are
// turned into wide strings at each call. A game file's folder is held open
// from the moment it is located; every call finds that folder's path anew
// (see pathIn) and walks it again, so a folder renamed or a junction put on
// the way since takes no file elsewhere only as far as Windows keeps the
// folders above the held one in place (Wine lets them be renamed).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <aclapi.h>  // needs windows.h before it
#include <sddl.h>
// clang-format on

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwctype>
#include <memory>
#include <string_view>

#include "platform/game_file_system.h"

namespace quarlton {

namespace filesys {

namespace {

// A write that finds the old file held open by another program (a virus
// scanner, an editor) tries again for about this long.
constexpr int kSharingRetries = 40;
constexpr DWORD kSharingPauseMs = 25;

// What a new file takes over of the old one's attributes.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A write going on holds a lock on this byte of its temporary file, far
// beyond anything written, so readers are never stopped by it.
constexpr DWORD kMarkOffsetHigh = 0x40000000;

// The game's own error code (bit 29 marks those): the path a folder was
// opened by no longer leads to it.
constexpr DWORD kFolderMoved = 1u << 29;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE win(const OpenFile& file) { return reinterpret_cast<HANDLE>(file.handle()); }
intptr_t handleOf(HANDLE handle) { return reinterpret_cast<intptr_t>(handle); }

// Where the name in a path starts: after its last separator, or at 0 for
// none (npos + 1 is 0). What comes before is the folder, separator included.
size_t nameAt(const std::string& path) { return path.find_last_of("/\\") + 1; }
std::string folderOf(const std::string& path) { return path.substr(0, nameAt(path)); }
std::string baseOf(const std::string& path) { return path.substr(nameAt(path)); }

std::wstring wide(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int n =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), n);
    return result;
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), n,
                          nullptr, nullptr);
    return result;
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
           error == ERROR_CANT_RESOLVE_FILENAME;
}

// What a file system or the system says of a call it does not have. Wine
// answers SetFileInformationByHandle(FileAllocationInfo) with "not
// implemented"; its LockFileEx locks by itself where the file system cannot.
// "Invalid parameter" is a real fault, never taken for one of these.
bool isUnsupported(DWORD error) {
    return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION ||
           error == ERROR_CALL_NOT_IMPLEMENTED;
}

bool isSharingViolation(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// The words the game shows for a failure: the same as on other systems
// where there are such, the system's own otherwise.
std::string reason(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "No such file or directory";
        case ERROR_ACCESS_DENIED:
            return "Permission denied";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "File in use by another program";
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return "File exists";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "No space left on device";
        case ERROR_WRITE_PROTECT:
            return "Read-only file system";
        case ERROR_CANT_RESOLVE_FILENAME:
            return "Too many levels of symbolic links";
        case kFolderMoved:
            return "Folder moved since the game found it";
        default:
            break;
    }
    wchar_t* text = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words = n > 0 && text ? std::wstring(text, n) : std::wstring();
    if (text) ::LocalFree(text);
    // The game's words end without a period, as the other systems' do.
    while (!words.empty() && (std::iswspace(words.back()) || words.back() == L'.'))
        words.pop_back();
    return words.empty() ? "System error " + std::to_string(error) : utf8(words);
}

[[noreturn]] void fail(DWORD error = ::GetLastError()) { throw FileFault(reason(error), false); }

// Keeps the system's words for what went wrong in `words`; false.
bool failed(std::string& words, DWORD error = ::GetLastError()) {
    words = reason(error);
    return false;
}

[[noreturn]] void failToOpen(DWORD error) {
    if (isMissing(error)) throw FileFault(kNotFound, true);
    fail(error);
}

// CON, NUL, COM1 and their kin name devices in every folder, with any
// extension: never one of the game's files.
bool isReservedDeviceName(const std::string& path) {
    std::string stem = baseOf(path);
    stem = stem.substr(0, stem.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" ||
        stem == "CONOUT$")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

// The path a handle's file or folder has now, with the "\\?\" the system
// puts in front, which lets every call take it however long it is. A
// volume that has no drive letter is named by its GUID.
std::optional<std::wstring> finalPathOf(HANDLE handle) {
    for (const DWORD volume : {VOLUME_NAME_DOS, VOLUME_NAME_GUID}) {
        std::wstring path(MAX_PATH, L'\0');
        DWORD n = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | volume);
        if (n >= path.size()) {
            path.resize(n);
            n = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                            FILE_NAME_NORMALIZED | volume);
        }
        if (n == 0 || n >= path.size()) continue;
        path.resize(n);
        return path;
    }
    return std::nullopt;
}

// A file or folder that is there, opened sharing all with other programs.
OpenFile openShared(const std::wstring& path, DWORD access, DWORD flags) {
    return OpenFile(handleOf(
        ::CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr)));
}

// A file or folder (a link or junction followed), only to look at.
OpenFile openToLookAt(const std::wstring& path) {
    return openShared(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
}

// What tells a file or folder from every other on the machine, whatever
// path leads to it; "" when the system does not say.
std::wstring numberOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info)) return L"";
    return std::to_wstring(info.dwVolumeSerialNumber) + L":" +
           std::to_wstring(uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow);
}

// The path of `name` in the place's folder, found from the folder held
// open, as it stands at this moment. Where the system cannot say (Wine,
// beyond about 260 characters), the path the folder was opened by serves
// while it still leads there; nothing once it does not.
std::optional<std::wstring> pathIn(const Place& place, const std::string& name) {
    std::optional<std::wstring> path = finalPathOf(win(place.folder));
    if (!path) {
        const std::wstring held = numberOf(win(place.folder));
        if (held.empty()) return std::nullopt;  // with the system's words for why
        path = wide(place.folderPath);
        if (numberOf(win(openToLookAt(*path))) != held) {
            ::SetLastError(kFolderMoved);
            return std::nullopt;
        }
    }
    if (path->empty() || path->back() != L'\\') *path += L'\\';
    return *path + wide(name);
}

// The same for the calls that report what went wrong.
std::wstring pathOrFail(const Place& place, const std::string& name) {
    std::optional<std::wstring> path = pathIn(place, name);
    if (!path) fail();
    return *path;
}

bool seek(HANDLE handle, size_t offset) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(handle, at, nullptr, FILE_BEGIN);
}

// Removes the very file a handle holds, whatever may stand under its name
// by now; it goes once the last handle to it is closed.
bool removeThrough(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                        sizeof disposition);
}

bool lockMark(HANDLE handle) {
    OVERLAPPED at{};
    at.OffsetHigh = kMarkOffsetHigh;
    return ::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at);
}

// Whether another program holds the file open without letting it be
// replaced; the system says only "access denied" when a move fails on it.
bool heldByAnotherProgram(const std::wstring& path) {
    return !openShared(path, DELETE, 0).valid() && ::GetLastError() == ERROR_SHARING_VIOLATION;
}

bool writeAll(HANDLE handle, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// The full path of a file that may not exist yet: the current folder, "."
// and ".." and the trailing dots and blanks the system ignores all gone,
// and "\\?\" put in front (of "UNC\" for a path on a server), which lets
// every call take it however long it is.
std::wstring fullPathOf(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    const DWORD n = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (n == 0 || n >= size) return path;
    full.resize(n);
    if (full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0) return full;
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC" + full.substr(1);
    return L"\\\\?\\" + full;
}

// The file a full path's name stands for. The system follows the symbolic
// links and junctions on the way to it by itself; one under the name is
// followed here to what it leads to.
std::wstring followLink(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const OpenFile file = openShared(path, 0, FILE_FLAG_BACKUP_SEMANTICS);
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        // Links in a loop lead a reader to no file at all.
        if (error == ERROR_CANT_RESOLVE_FILENAME) throw FileFault(reason(error), true);
        return path;  // a link to nothing: the name itself is all there is
    }
    return finalPathOf(win(file)).value_or(path);
}

// The folder a file's name stands in, held open: while the game holds it,
// nobody renames or removes it. The system refuses those only to a folder
// held with a right to its contents (listing it or passing through it), so
// those are asked for first; one the player may do neither with is held
// only to be looked at. One that another program holds already with the
// right to remove it cannot be kept from him: it is held sharing that right.
OpenFile openFolder(const std::wstring& path) {
    constexpr DWORD kAccesses[] = {FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                   FILE_TRAVERSE | FILE_READ_ATTRIBUTES, FILE_READ_ATTRIBUTES};
    constexpr DWORD kSharing[] = {FILE_SHARE_READ | FILE_SHARE_WRITE, kShareAll};
    DWORD error = ERROR_SUCCESS;
    for (const DWORD access : kAccesses) {
        for (const DWORD sharing : kSharing) {
            OpenFile folder(
                handleOf(::CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
            if (win(folder) != INVALID_HANDLE_VALUE) {
                BY_HANDLE_FILE_INFORMATION info{};
                if (!::GetFileInformationByHandle(win(folder), &info)) fail();
                // A file on the way where a folder should be, as the system
                // itself says of a path through one.
                if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    throw FileFault(reason(ERROR_PATH_NOT_FOUND), true);
                return folder;
            }
            folder.release();
            error = ::GetLastError();
            if (error != ERROR_SHARING_VIOLATION) break;
        }
        if (error != ERROR_ACCESS_DENIED) break;
    }
    throw FileFault(reason(error), isMissing(error));
}

// One name for the same file whatever path a game reaches it by (short
// names, a junction or link to its folder, a substituted drive), and
// whether it exists yet or not, hashed to fit the system's names. A file
// with a second name is always rewritten where it stands, so it is named
// after its own number; any other is replaced by a new file on each write,
// and is named after its folder's number and its name there.
std::wstring mutexNameFor(const Place& place) {
    std::wstring name = wide(place.name);
    std::wstring key;
    const std::optional<std::wstring> path = pathIn(place, place.name);
    // A device is never opened, not even to be looked at.
    if (path && !isReservedDeviceName(place.name)) {
        const OpenFile file = openToLookAt(*path);
        BY_HANDLE_FILE_INFORMATION info{};
        if (file.valid() && ::GetFileInformationByHandle(win(file), &info) &&
            !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            if (info.nNumberOfLinks > 1) {
                key = L"file " + numberOf(win(file));
            } else if (const std::optional<std::wstring> final = finalPathOf(win(file))) {
                name = wide(baseOf(utf8(*final)));  // the long name, as the folder lists it
            }
        }
    }
    if (key.empty()) {
        ::CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
        if (const std::wstring folder = numberOf(win(place.folder)); !folder.empty()) {
            key = L"folder " + folder + L"\\" + name;
        } else {
            // A folder the system says nothing of: its path is the best name
            // left, the same at least for every game that comes the same way.
            key = path.value_or(name);
            ::CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
        }
    }
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const wchar_t c : key) hash = (hash ^ static_cast<uint16_t>(c)) * 1099511628211ull;
    std::wstring mutexName = L"quarlton-update-";
    for (int shift = 60; shift >= 0; shift -= 4)
        mutexName += L"0123456789abcdef"[(hash >> shift) & 15];
    return mutexName;
}

// Who owns a file and who may use it: its access list, and whether that
// list takes entries from its folder's or is cut off from them.
struct Security {
    std::unique_ptr<void, HLOCAL (*)(HLOCAL)> descriptor{nullptr, ::LocalFree};
    PSID owner = nullptr;
    PACL list = nullptr;  // none: anyone may do anything with it
    bool isProtected = false;
};

std::optional<Security> securityOf(HANDLE handle) {
    Security security;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = ::GetSecurityInfo(
        handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
        &security.owner, nullptr, &security.list, nullptr, &descriptor);
    if (error != ERROR_SUCCESS) {
        ::SetLastError(error);
        return std::nullopt;
    }
    security.descriptor.reset(descriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!::GetSecurityDescriptorControl(descriptor, &control, &revision)) return std::nullopt;
    security.isProtected = control & SE_DACL_PROTECTED;
    return security;
}

bool sameOwner(const Security& a, const Security& b) {
    if (!a.owner || !b.owner) return a.owner == b.owner;
    return ::EqualSid(a.owner, b.owner);
}

std::vector<const ACE_HEADER*> entriesOf(PACL list) {
    std::vector<const ACE_HEADER*> entries;
    for (DWORD i = 0; list && i < list->AceCount; ++i) {
        void* entry = nullptr;
        if (::GetAce(list, i, &entry)) entries.push_back(static_cast<const ACE_HEADER*>(entry));
    }
    return entries;
}

bool sameList(const Security& a, const Security& b) {
    if (a.isProtected != b.isProtected) return false;
    if (!a.list || !b.list) return a.list == b.list;
    const std::vector<const ACE_HEADER*> ours = entriesOf(a.list), theirs = entriesOf(b.list);
    return std::equal(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                      [](const ACE_HEADER* x, const ACE_HEADER* y) {
                          return x->AceSize == y->AceSize && std::memcmp(x, y, x->AceSize) == 0;
                      });
}

}  // namespace

// The old file's access list for the new one; nothing where it cannot be
// made, or would be empty where the old one is not (nobody could use the
// file then). A list cut off from its folder's inherits nothing: all its
// entries are its own, whatever their flags say, and are kept as its own.
// Any other keeps its own entries, and takes what the folder passes on now
// (which the new file took when it was made) in place of what it took
// once. Outside the unnamed namespace for its test.
std::vector<DWORD> listTakenOver(PACL old, bool cutOff, PACL now) {
    std::vector<const ACE_HEADER*> entries;
    for (const ACE_HEADER* entry : entriesOf(old))
        if (cutOff || !(entry->AceFlags & INHERITED_ACE)) entries.push_back(entry);
    if (!cutOff)
        for (const ACE_HEADER* entry : entriesOf(now))
            if (entry->AceFlags & INHERITED_ACE) entries.push_back(entry);
    if (entries.empty() && old->AceCount > 0) return {};
    DWORD size = sizeof(ACL);
    for (const ACE_HEADER* entry : entries) size += entry->AceSize;
    std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    const auto list = reinterpret_cast<PACL>(buffer.data());
    const DWORD revision = std::max<DWORD>(old->AclRevision, now ? now->AclRevision : ACL_REVISION);
    if (!::InitializeAcl(list, size, revision)) return {};
    for (const ACE_HEADER* entry : entries)
        if (!::AddAce(list, revision, MAXDWORD, const_cast<ACE_HEADER*>(entry), entry->AceSize))
            return {};
    if (cutOff)
        for (const ACE_HEADER* entry : entriesOf(list))
            const_cast<ACE_HEADER*>(entry)->AceFlags &= ~INHERITED_ACE;
    return buffer;
}

void unlock(intptr_t handle) {
    ::ReleaseMutex(reinterpret_cast<HANDLE>(handle));
    ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

// The whole path is followed once, here; the folder it ends in is held.
Place locate(const std::string& path) {
    std::string folder = folderOf(path), name = baseOf(path);
    if (isReservedDeviceName(path)) {
        // The system's full path of a device name is the device itself: the
        // folder it was named in holds it, as far as the game is concerned.
        folder = utf8(fullPathOf(wide(folder.empty() ? "." : folder)));
    } else {
        const std::string file = utf8(followLink(fullPathOf(wide(path))));
        folder = folderOf(file);
        name = baseOf(file);
    }
    // The folder's own name, as a file on the way would be opened by it too
    // (and as it serves in pathIn); a drive's root ("C:\") keeps its separator.
    if (folder.size() > 1 && folder.back() == '\\' && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return Place{openFolder(wide(folder)), name, folder};
}

bool isRegularFile(const Place& place) {
    if (isReservedDeviceName(place.name)) return false;
    const std::optional<std::wstring> path = pathIn(place, place.name);
    if (!path) return false;
    const DWORD attributes = ::GetFileAttributesW(path->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

void closeHandle(intptr_t handle) { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

OpenFile openForReading(const Place& place) {
    // Looked at before it is opened: opening a device can set it going.
    if (isReservedDeviceName(place.name)) throw FileFault(kNotFound, true);
    const std::wstring path = pathOrFail(place, place.name);
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) failToOpen(::GetLastError());
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        throw FileFault(kNotFound, true);
    // Others may go on reading, writing or replacing it while it is read.
    OpenFile file =
        openShared(path, GENERIC_READ, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN);
    if (!file.valid()) failToOpen(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(win(file)) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(win(file), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw FileFault(kNotFound, true);
    return file;
}

uint64_t sizeOf(const OpenFile& file) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(win(file), &size)) fail();
    return static_cast<uint64_t>(size.QuadPart);
}

size_t readSome(const OpenFile& file, char* buffer, size_t size) {
    DWORD read = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    if (!::ReadFile(win(file), buffer, chunk, &read, nullptr)) fail();
    return read;
}

Target inspectTarget(const Place& place) {
    if (isReservedDeviceName(place.name)) throw FileFault("Not a regular file", false);
    const std::wstring path = pathOrFail(place, place.name);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return Target{};
        fail(error);
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) throw FileFault("Is a directory", false);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) throw FileFault("Not a regular file", false);
    // A file the player made read-only stays as it is, whatever the folder allows.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) fail(ERROR_ACCESS_DENIED);
    Target target{true, false};
    target.permissions = data.dwFileAttributes & kKeptAttributes;
    // Another name for the same file (a hard link) keeps seeing what is
    // written only when it is written where it stands.
    const OpenFile file = openShared(path, FILE_READ_ATTRIBUTES, 0);
    BY_HANDLE_FILE_INFORMATION info{};
    if (file.valid() && ::GetFileInformationByHandle(win(file), &info))
        target.sharedBeyondItsName = info.nNumberOfLinks > 1;
    return target;
}

void rewriteInPlace(const Place& place, const std::string& bytes) {
    const std::wstring path = pathOrFail(place, place.name);
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kSharingRetries; ++attempt) {
        handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_SHARING_VIOLATION) break;
        ::Sleep(kSharingPauseMs);
    }
    if (handle == INVALID_HANDLE_VALUE) fail();
    const OpenFile file(handleOf(handle));
    if (::GetFileType(handle) != FILE_TYPE_DISK) throw FileFault("Not a regular file", false);
    const std::string_view whole(bytes);
    const auto oldSize = static_cast<size_t>(sizeOf(file));
    if (bytes.size() > oldSize) {
        // The room is taken before the first byte changes, and the length
        // stays as it is: a full disk then leaves the old file whole. (Not
        // every file system can say so ahead.)
        FILE_ALLOCATION_INFO room{};
        room.AllocationSize.QuadPart = static_cast<LONGLONG>(bytes.size());
        if (!::SetFileInformationByHandle(handle, FileAllocationInfo, &room, sizeof room) &&
            !isUnsupported(::GetLastError()))
            fail();
        // What goes beyond the old end is written first: a write refused
        // there is cut off again before any old byte has changed.
        if (!seek(handle, oldSize) || !writeAll(handle, whole.substr(oldSize))) {
            const DWORD error = ::GetLastError();
            if (seek(handle, oldSize)) ::SetEndOfFile(handle);
            fail(error);
        }
    }
    // Cut to length only after the new bytes stand, never before.
    if (!seek(handle, 0) || !writeAll(handle, whole.substr(0, std::min(bytes.size(), oldSize))) ||
        !seek(handle, bytes.size()) || !::SetEndOfFile(handle) || !::FlushFileBuffers(handle))
        fail();
}

std::vector<std::string> namesIn(const Place& place) {
    std::vector<std::string> names;
    const std::optional<std::wstring> pattern = pathIn(place, "*");
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        pattern ? ::FindFirstFileW(pattern->c_str(), &found) : INVALID_HANDLE_VALUE;
    if (search == INVALID_HANDLE_VALUE)
        return names;  // a folder that cannot be listed keeps what it holds
    do {
        names.push_back(utf8(found.cFileName));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

void removeIfAbandoned(const Place& place, const std::string& name) {
    const std::optional<std::wstring> path = pathIn(place, name);
    if (!path) return;
    const OpenFile file = openShared(*path, GENERIC_READ | DELETE,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE handle = win(file);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || !::GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return;
    // Nobody holds its mark: the write that made it was killed. (A drive
    // without byte-range locks refuses the mark here too: what a write left
    // unmarked there stays.)
    if (lockMark(handle)) removeThrough(handle);
}

NewFile::~NewFile() {
    if (name_.empty() || placed_) return;
    const bool removed = removeThrough(win(file_));
    file_ = OpenFile();
    if (!removed)
        if (const std::optional<std::wstring> path = pathIn(beside_, name_))
            ::DeleteFileW(path->c_str());
}

// Whether it replaces a file or not, a new file takes its folder's access
// list, not one of the player's alone: an old file mostly has just the
// folder's entries too, and its replacement then needs no change of them.
NewFile::Outcome NewFile::create(const std::string& name, bool) {
    const auto fault = [this](Outcome outcome, DWORD error = ::GetLastError()) {
        error_ = reason(error);
        return outcome;
    };
    const std::optional<std::wstring> path = pathIn(beside_, name);
    if (!path) return fault(Outcome::Failed);
    // Others may delete or rename it only through the clean-up, which the
    // mark keeps away while it is written.
    const HANDLE handle = ::CreateFileW(path->c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            return fault(Outcome::NameTaken, error);
        return fault(error == ERROR_ACCESS_DENIED ? Outcome::Denied : Outcome::Failed, error);
    }
    OpenFile file(handleOf(handle));
    // Marked while it is written: a leftover that nobody marks was left by a
    // write that was killed. A drive without byte-range locks keeps it
    // unmarked, and the clean-up, which cannot mark it either, leaves it.
    if (!lockMark(handle)) {
        const DWORD error = ::GetLastError();
        // Another write's clean-up holds its mark: it is about to go.
        if (error == ERROR_LOCK_VIOLATION) return fault(Outcome::NameTaken, ERROR_FILE_EXISTS);
        if (!isUnsupported(error)) {
            removeThrough(handle);  // made a moment ago: nothing is left behind
            return fault(Outcome::Failed, error);
        }
    }
    FILE_STANDARD_INFO standard{};
    // Another write's clean-up took it at once and let go: it is about to go.
    if (::GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending)
        return fault(Outcome::NameTaken, ERROR_FILE_EXISTS);
    name_ = name;
    file_ = std::move(file);
    return Outcome::Created;
}

// A new file is its maker's, with the entries its folder passes on; the
// old one may have had another owner, and entries of its own (a table
// shared with other players). Those are given to the new file where they
// differ, its folder's entries taken afresh. Whatever keeps the new file
// from taking the old one's owner or access list (another owner takes a
// privilege) leaves the old file to be rewritten in place. What the old
// file carries besides is its attributes (hidden, archive, ...), set when
// it takes the old one's place.
bool NewFile::takeOver(const Target& old) {
    oldPermissions_ = old.permissions;
    const std::optional<std::wstring> path = pathIn(beside_, beside_.name);
    if (!path) return failed(error_);
    // Read where it stands, even while another program holds it unshared.
    const OpenFile oldFile = openShared(*path, READ_CONTROL, FILE_FLAG_OPEN_REPARSE_POINT);
    if (!oldFile.valid()) return failed(error_);
    const std::optional<Security> was = securityOf(win(oldFile));
    const std::optional<Security> now = securityOf(win(file_));
    if (!was || !now) return failed(error_);
    const bool ownerKept = sameOwner(*was, *now), listKept = sameList(*was, *now);
    if (ownerKept && listKept) return true;

    // The handle the file was made with may write it, not change who owns
    // it and who may use it: this one may.
    const OpenFile access(handleOf(::ReOpenFile(
        win(file_), READ_CONTROL | WRITE_DAC | (ownerKept ? 0 : WRITE_OWNER), kShareAll, 0)));
    if (!access.valid()) return failed(error_);
    DWORD error = ERROR_SUCCESS;
    if (!ownerKept)
        error = ::SetSecurityInfo(win(access), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                                  was->owner, nullptr, nullptr, nullptr);
    if (error == ERROR_SUCCESS && !listKept) {
        // An old file without a list lets anyone do anything with it; so
        // does the new one then, and only then.
        std::vector<DWORD> list;
        if (was->list) {
            list = listTakenOver(was->list, was->isProtected, now->list);
            if (list.empty()) error = ERROR_INVALID_ACL;
        }
        const SECURITY_INFORMATION what =
            DACL_SECURITY_INFORMATION | (was->isProtected ? PROTECTED_DACL_SECURITY_INFORMATION
                                                          : UNPROTECTED_DACL_SECURITY_INFORMATION);
        if (error == ERROR_SUCCESS)
            error = ::SetSecurityInfo(win(access), SE_FILE_OBJECT, what, nullptr, nullptr,
                                      was->list ? reinterpret_cast<PACL>(list.data()) : nullptr,
                                      nullptr);
    }
    return error == ERROR_SUCCESS || failed(error_, error);
}

bool NewFile::write(const std::string& bytes) {
    // On disk before it takes the old file's place, so a crash cannot leave
    // a short file behind the real name.
    return (writeAll(win(file_), bytes) && ::FlushFileBuffers(win(file_))) || failed(error_);
}

bool NewFile::replace() {
    const std::optional<std::wstring> from = pathIn(beside_, name_);
    const std::optional<std::wstring> to = pathIn(beside_, beside_.name);
    if (!from || !to) return failed(error_);
    if (oldPermissions_ && *oldPermissions_ != 0) {
        FILE_BASIC_INFO basic{};  // times of 0 stay as they are
        basic.FileAttributes = *oldPermissions_;
        ::SetFileInformationByHandle(win(file_), FileBasicInfo, &basic, sizeof basic);
    }
    // Still marked while it moves, so no other write takes it for a leftover.
    // An old file that another program holds open without sharing is waited
    // for a moment; after that the write fails and both files stay whole.
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(from->c_str(), to->c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            placed_ = true;
            file_ = OpenFile();
            return true;
        }
        const DWORD error = ::GetLastError();
        if (!isSharingViolation(error) || attempt + 1 >= kSharingRetries)
            return failed(error_, heldByAnotherProgram(*to) ? ERROR_SHARING_VIOLATION : error);
        ::Sleep(kSharingPauseMs);
    }
}

// The move is written through; there is nothing more to make last.
void syncFolder(const Place&) {}

// The file itself is replaced by a new one on every write, and a lock file
// beside it would stay behind in the player's folder: the lock is a named
// mutex of the system's, named after the file (see mutexNameFor), which
// every game on this machine reaches and which goes with a game that dies.
// It is the thread's that took it, and let go on that thread.
UpdateLock tryLock(const Place& place) {
    const std::wstring name = mutexNameFor(place);
    // Every player of the machine may wait for it and take it, not only the
    // one whose game made it first.
    constexpr DWORD kUse = SYNCHRONIZE | MUTEX_MODIFY_STATE;
    PSECURITY_DESCRIPTOR anyPlayer = nullptr;
    ::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;0x100001;;;AU)", SDDL_REVISION_1,
                                                           &anyPlayer, nullptr);
    SECURITY_ATTRIBUTES shared{sizeof shared, anyPlayer, FALSE};
    const std::wstring global = L"Global\\" + name;
    HANDLE mutex = ::CreateMutexExW(anyPlayer ? &shared : nullptr, global.c_str(), 0, kUse);
    if (!mutex) mutex = ::OpenMutexW(kUse, FALSE, global.c_str());
    // Where the machine-wide names are closed, the session's serve.
    if (!mutex) mutex = ::CreateMutexExW(nullptr, (L"Local\\" + name).c_str(), 0, kUse);
    const DWORD error = ::GetLastError();
    if (anyPlayer) ::LocalFree(anyPlayer);
    if (!mutex) fail(error);
    switch (::WaitForSingleObject(mutex, 0)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:  // its holder died: the table is as it left it
            return UpdateLock::held(handleOf(mutex));
        case WAIT_TIMEOUT:
            ::CloseHandle(mutex);
            return UpdateLock::heldByAnother();
        default: {
            const DWORD waitError = ::GetLastError();
            ::CloseHandle(mutex);
            fail(waitError);
        }
    }
}

}  // namespace filesys

}  // namespace quarlton
