#include <gtest/gtest.h>
// clang-format off
#include <windows.h>
#include <aclapi.h>  // needs windows.h before it
#include <sddl.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../temporary_folder.h"
#include "platform/game_file_io.h"

namespace quarlton {

namespace filesys {
// The access list a new file takes over (game_file_system_windows.cpp).
std::vector<DWORD> listTakenOver(PACL old, bool cutOff, PACL now);
}  // namespace filesys

namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// What tells a file or folder from every other, whatever path leads to it.
std::optional<std::pair<DWORD, uint64_t>> identityOf(const fs::path& path) {
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return std::pair{info.dwVolumeSerialNumber,
                     uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

// Another game's attempt at the update lock, as another thread (the lock is
// the thread's that took it, and a thread may take its own again).
bool othersMayUpdate(const std::string& path) {
    bool got = false;
    std::thread([&] { got = !GameFile(path).tryLock().busy(); }).join();
    return got;
}

// A drive letter of its own for a folder, as `subst` makes, while it lives.
class SubstitutedDrive {
public:
    explicit SubstitutedDrive(const fs::path& folder) : folder_(folder) {
        const DWORD used = GetLogicalDrives();
        for (wchar_t letter = L'Y'; letter > L'D' && drive_.empty(); --letter)
            if (!(used & 1u << (letter - L'A'))) drive_ = {letter, L':'};
        if (!drive_.empty() && !DefineDosDeviceW(0, drive_.c_str(), folder.c_str())) drive_.clear();
    }
    ~SubstitutedDrive() {
        if (!drive_.empty())
            DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, drive_.c_str(),
                             folder_.c_str());
    }
    SubstitutedDrive(const SubstitutedDrive&) = delete;
    SubstitutedDrive& operator=(const SubstitutedDrive&) = delete;

    std::optional<fs::path> root() const {
        if (drive_.empty()) return std::nullopt;
        return fs::path(drive_ + L"\\");
    }

private:
    fs::path folder_;
    std::wstring drive_;
};

// Other paths to a folder, as a game may come by it; nothing where the
// system cannot make one.
std::optional<fs::path> shortPathOf(const fs::path& folder) {
    std::wstring name(MAX_PATH, L'\0');
    const DWORD n = GetShortPathNameW(folder.c_str(), name.data(), MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return std::nullopt;
    name.resize(n);
    if (name == folder.wstring()) return std::nullopt;  // a drive without short names
    return fs::path(name);
}

std::optional<fs::path> linkTo(const fs::path& folder) {
    const fs::path link = folder.parent_path() / "link";
    if (!CreateSymbolicLinkW(
            link.c_str(), folder.c_str(),
            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return std::nullopt;
    return link;
}

// Under Wine, drive Z: is the whole Unix file system: the same folder under
// another drive letter.
std::optional<fs::path> onWineDriveZ(const fs::path& folder) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    char* name = unixName ? unixName(folder.c_str()) : nullptr;
    if (!name) return std::nullopt;
    std::u8string path = u8"Z:";
    for (const char* c = name; *c; ++c) path += *c == '/' ? u8'\\' : static_cast<char8_t>(*c);
    HeapFree(GetProcessHeap(), 0, name);
    return fs::path(path);
}

// The player's own SID, in the system's words for it ("S-1-5-21-...").
std::wstring playerSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    const bool known = GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    wchar_t* text = nullptr;
    if (!known ||
        !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text))
        return L"";
    std::wstring sid = text;
    LocalFree(text);
    return sid;
}

// Sets a file's access list, written in the system's words for one.
bool setAccessList(const fs::path& file, const std::wstring& list) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(list.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    BOOL present = FALSE, defaulted = FALSE;
    PACL entries = nullptr;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorDacl(descriptor, &present, &entries, &defaulted);
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION what =
        DACL_SECURITY_INFORMATION |
        (control & SE_DACL_PROTECTED ? PROTECTED_DACL_SECURITY_INFORMATION
                                     : UNPROTECTED_DACL_SECURITY_INFORMATION);
    const DWORD error = SetNamedSecurityInfoW(const_cast<wchar_t*>(file.c_str()), SE_FILE_OBJECT,
                                              what, nullptr, nullptr, entries, nullptr);
    LocalFree(descriptor);
    return error == ERROR_SUCCESS;
}

// What a file's access list says of sharing it with everyone.
struct Sharing {
    bool everyoneMayWrite = false;  // by an entry of the file's own
    bool cutOffFromItsFolder = false;
};

std::optional<Sharing> sharingOf(const fs::path& file) {
    PACL entries = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &entries, nullptr, &descriptor) != ERROR_SUCCESS)
        return std::nullopt;
    Sharing sharing;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    sharing.cutOffFromItsFolder = control & SE_DACL_PROTECTED;
    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof everyone;
    CreateWellKnownSid(WinWorldSid, nullptr, everyone, &size);
    for (DWORD i = 0; entries && i < entries->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(entries, i, &entry)) continue;
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE &&
            !(allowed->Header.AceFlags & INHERITED_ACE) && (allowed->Mask & FILE_WRITE_DATA) &&
            EqualSid(const_cast<DWORD*>(&allowed->SidStart), everyone))
            sharing.everyoneMayWrite = true;
    }
    LocalFree(descriptor);
    return sharing;
}

// Another program that holds a file open without sharing until it goes.
class FileHolder {
public:
    explicit FileHolder(const fs::path& file) {
        const fs::path ready = file.parent_path() / "held";
        std::wstring commandLine = L"\"" + fs::path(QUARLTON_HOLD_FILE).wstring() + L"\" \"" +
                                   file.wstring() + L"\" \"" + ready.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process_))
            return;
        for (int i = 0; i < 1000 && !fs::exists(ready); ++i) Sleep(10);
        held_ = fs::exists(ready);
        fs::remove(ready);
    }
    ~FileHolder() { release(); }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool held() const { return held_; }
    void release() {
        if (!process_.hProcess) return;
        TerminateProcess(process_.hProcess, 0);
        WaitForSingleObject(process_.hProcess, INFINITE);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
        process_ = {};
    }

private:
    PROCESS_INFORMATION process_{};
    bool held_ = false;
};

// A folder of the test's own, named with letters beyond ASCII: the game's
// paths are UTF-8, turned into the system's wide names at each call.
class GameFileIoWindows : public ::testing::Test {
protected:
    void SetUp() override {
        base = testing::makeTemporaryFolder("quarlton-files-");
        dir = base / fs::path(u8"d\u00e9p\u00f4t");
        fs::create_directory(dir);
    }
    void TearDown() override { testing::removeFolder(base); }

    std::string path(const std::string& name) const { return utf8(dir / name); }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(dir))
            result.push_back(utf8(entry.path().filename()));
        std::sort(result.begin(), result.end());
        return result;
    }

    fs::path base;
    fs::path dir;
};

// What went wrong, "" for nothing; `missing` says whether it counts as no file.
std::string faultOf(const std::function<void()>& action, bool* missing = nullptr) {
    try {
        action();
    } catch (const FileFault& fault) {
        if (missing) *missing = fault.missing;
        return fault.what();
    }
    return "";
}

// Whatever stands under a game file's name, reading and writing it never
// waits on it, never harms it, and says what is wrong in the game's words.
TEST_F(GameFileIoWindows, BadFilesAreToldAndLeftAsTheyAre) {
    struct Case {
        const char* label;
        const char* name;
        const char* readFault;  // "" when it reads as "old"
        bool readMissing;
        const char* writeFault;  // "" when the write goes through
    };
    const Case cases[] = {
        {"missing", "QUARLTON.SAV", "File not found", true, ""},
        {"in a folder that is not there", "no folder/QUARLTON.SAV", "File not found", true,
         "No such file or directory"},
        {"folder", "QUARLTON.SCR", "File not found", true, "Is a directory"},
        {"device", "NUL", "File not found", true, "Not a regular file"},
        {"device with an extension", "com1.sav", "File not found", true, "Not a regular file"},
        {"read-only", "QUARLTON.SCR", "", false, "Permission denied"},
        {"held by another program", "QUARLTON.SCR", "File in use by another program", false,
         "File in use by another program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string label = c.label;
        if (label == "folder") fs::create_directory(dir / c.name);
        if (label == "read-only" || label == "held by another program") put(c.name, "old");
        if (label == "read-only")
            SetFileAttributesW((dir / c.name).c_str(), FILE_ATTRIBUTE_READONLY);
        std::optional<FileHolder> holder;
        if (label == "held by another program") {
            holder.emplace(dir / c.name);
            ASSERT_TRUE(holder->held());
        }

        bool missing = false;
        std::string text;
        const std::string read = faultOf([&] { text = GameFile(path(c.name)).read(); }, &missing);
        EXPECT_EQ(read, c.readFault);
        EXPECT_EQ(missing, c.readMissing);
        if (read.empty()) {
            EXPECT_EQ(text, "old");
        }

        const std::string written = faultOf([&] { GameFile(path(c.name)).replace("new"); });
        EXPECT_EQ(written, c.writeFault);  // a held file is waited for a moment first
        holder.reset();

        if (label == "missing") {
            EXPECT_EQ(contents(c.name), "new");
        }
        if (label == "folder") {
            EXPECT_TRUE(fs::is_directory(dir / c.name));
        }
        if (label == "read-only" || label == "held by another program") {
            EXPECT_EQ(contents(c.name), "old");
        }
        if (label == "read-only") {
            EXPECT_TRUE(GetFileAttributesW((dir / c.name).c_str()) & FILE_ATTRIBUTE_READONLY);
        }
        for (const std::string& name : names())
            EXPECT_FALSE(isTemporaryNameOf(name, c.name)) << name;
        SetFileAttributesW((dir / c.name).c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(dir / c.name);
    }
}

// The new file takes the old one's place and what it carries: its
// attributes, and a second name that shares it. A killed write's leftover
// goes with the next write.
TEST_F(GameFileIoWindows, NewFileTakesTheOldOnesPlace) {
    GameFile(path("QUARLTON.SCR")).replace("one");
    EXPECT_EQ(GameFile(path("QUARLTON.SCR")).read(), "one");

    SetFileAttributesW((dir / "QUARLTON.SCR").c_str(), FILE_ATTRIBUTE_HIDDEN);
    put("QUARLTON.SCR.tmp-Ab12Cd", "left by a killed write");
    GameFile(path("QUARLTON.SCR")).replace("two");
    EXPECT_EQ(contents("QUARLTON.SCR"), "two");
    EXPECT_TRUE(GetFileAttributesW((dir / "QUARLTON.SCR").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(names(), std::vector<std::string>{"QUARLTON.SCR"});

    fs::create_hard_link(dir / "QUARLTON.SCR", dir / "other");
    GameFile(path("QUARLTON.SCR")).replace("three");
    EXPECT_EQ(contents("other"), "three");

    EXPECT_FALSE(faultOf([&] { GameFile(path("no folder/QUARLTON.SCR")).replace("x"); }).empty());
}

// A table shared through entries of its own in its access list stays
// shared after a write: the new file gets them, and stays cut off from its
// folder's entries, or not, as the old one was. (Wine keeps no access lists
// of their own: it turns one into the file's permission bits and back, so
// there an entry for everyone is kept as write permission for others, and
// a list is never cut off from its folder's.)
TEST_F(GameFileIoWindows, AccessListOfItsOwnOutlivesAWrite) {
    const std::wstring player = playerSid();
    ASSERT_FALSE(player.empty());
    const std::pair<const char*, std::wstring> cases[] = {
        {"an entry of its own beside its folder's", L"D:(A;;FA;;;" + player + L")(A;;FRFW;;;WD)"},
        {"a list of its own, cut off from its folder's",
         L"D:P(A;;FA;;;" + player + L")(A;;FRFW;;;WD)"},
    };
    // Only an entry the folder does not pass on to every new file can show
    // that a write kept it.
    GameFile(path("fresh")).replace("made by the game");
    const std::optional<Sharing> fresh = sharingOf(dir / "fresh");
    ASSERT_TRUE(fresh.has_value());
    if (fresh->everyoneMayWrite) GTEST_SKIP() << "every new file here may be written by everyone";

    for (const auto& [label, list] : cases) {
        SCOPED_TRACE(label);
        put("QUARLTON.SCR", "old");
        ASSERT_TRUE(setAccessList(dir / "QUARLTON.SCR", list));
        const std::optional<Sharing> before = sharingOf(dir / "QUARLTON.SCR");
        ASSERT_TRUE(before.has_value());
        ASSERT_TRUE(before->everyoneMayWrite) << "the file system kept no entry for everyone";
        if (list.rfind(L"D:P", 0) == 0 && !before->cutOffFromItsFolder)
            std::cout << "[   NOTE   ] no list here is ever cut off from its folder's\n";

        GameFile(path("QUARLTON.SCR")).replace("new");
        EXPECT_EQ(contents("QUARLTON.SCR"), "new");
        const std::optional<Sharing> after = sharingOf(dir / "QUARLTON.SCR");
        ASSERT_TRUE(after.has_value());
        EXPECT_TRUE(after->everyoneMayWrite);
        EXPECT_EQ(after->cutOffFromItsFolder, before->cutOffFromItsFolder);
        EXPECT_EQ(names(), (std::vector<std::string>{"QUARLTON.SCR", "fresh"}));
        fs::remove(dir / "QUARLTON.SCR");
    }
}

// The folder a game file was found in is held as long as the game has the
// file: nobody renames it away and puts another in its place meanwhile, so
// what the game writes lands where it found the file. A folder that another
// program holds with the right to rename it is written in all the same.
TEST_F(GameFileIoWindows, FolderOfAGameFileIsHeldWhileTheGameHasIt) {
    fs::create_directory(dir / "game");
    put("game/QUARLTON.SCR", "old");
    std::optional<GameFile> file;
    file.emplace(path("game/QUARLTON.SCR"));
    EXPECT_FALSE(MoveFileExW((dir / "game").c_str(), (dir / "moved").c_str(), 0));
    file->replace("new");
    EXPECT_EQ(contents("game/QUARLTON.SCR"), "new");
    file.reset();

    const HANDLE other = CreateFileW((dir / "game").c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(faultOf([&] { GameFile(path("game/QUARLTON.SCR")).replace("newer"); }), "");
    EXPECT_EQ(GameFile(path("game/QUARLTON.SCR")).read(), "newer");
    CloseHandle(other);

    // Let go with the game file.
    EXPECT_TRUE(MoveFileExW((dir / "game").c_str(), (dir / "moved").c_str(), 0));
    EXPECT_EQ(names(), std::vector<std::string>{"moved"});
}

// A folder whose path is too long for the system to give (Wine's limit
// lies near 260 characters) is reached by the path it was opened by, and
// only while that still leads to it: a folder above it renamed and another
// put in its place (which Windows itself refuses) makes a write a fault.
TEST_F(GameFileIoWindows, LongFolderIsReachedOnlyWhileItsPathLeadsThere) {
    const std::string a(100, 'a'), b(100, 'b'), c(100, 'c');
    const std::string table = a + "/" + b + "/" + c + "/QUARLTON.SCR";
    fs::create_directories(dir / a / b / c);
    put(table, "old");
    const GameFile file(path(table));
    file.replace("new");
    EXPECT_EQ(file.read(), "new");
    EXPECT_EQ(contents(table), "new");

    if (!MoveFileExW((dir / a).c_str(), (dir / "moved").c_str(), 0))
        GTEST_SKIP() << "the folders above a held one stay in place here";
    fs::create_directories(dir / a / b / c);
    put(table, "another table");
    const std::string fault = faultOf([&] { file.replace("newer"); });
    EXPECT_EQ(contents(table), "another table");
    const std::string moved = "moved/" + b + "/" + c + "/QUARLTON.SCR";
    if (fault.empty()) {
        EXPECT_EQ(contents(moved), "newer");  // the system gave the held folder's path
    } else {
        EXPECT_EQ(fault, "Folder moved since the game found it");
        EXPECT_EQ(contents(moved), "new");
    }
}

// Two updates cannot overlap, whatever path the other game reaches the
// table by; the next may go once the first is done.
TEST_F(GameFileIoWindows, UpdateLockKeepsOthersOutUntilItGoes) {
    put("QUARLTON.SCR", "scores");
    std::optional<UpdateLock> first(GameFile(path("QUARLTON.SCR")).tryLock());
    ASSERT_EQ(first->outcome(), UpdateLock::Outcome::Locked);
    std::string otherSpelling = path("quarlton.scr");
    std::replace(otherSpelling.begin(), otherSpelling.end(), '/', '\\');
    EXPECT_FALSE(othersMayUpdate(path("QUARLTON.SCR")));
    EXPECT_FALSE(othersMayUpdate(otherSpelling));
    EXPECT_TRUE(othersMayUpdate(path("QUARLTON.SAV")));
    first.reset();
    EXPECT_TRUE(othersMayUpdate(otherSpelling));
    // Nothing is left beside the table.
    EXPECT_EQ(names(), std::vector<std::string>{"QUARLTON.SCR"});
}

// One table, one lock, whatever path leads there and whether the table is
// there yet or not: a game that took it before the table was made keeps
// out every other that comes once it is made.
TEST_F(GameFileIoWindows, UpdateLockIsTheTablesWhateverPathLeadsThere) {
    std::wstring otherLetters = dir.wstring();
    CharUpperBuffW(otherLetters.data(), static_cast<DWORD>(otherLetters.size()));
    const SubstitutedDrive drive(dir);
    const std::pair<const char*, std::optional<fs::path>> forms[] = {
        {"as given", dir},
        {"in other letters", fs::path(otherLetters)},
        {"by its short name", shortPathOf(dir)},
        {"through a symbolic link", linkTo(dir)},
        {"on a substituted drive", drive.root()},
        {"on Wine's drive Z:", onWineDriveZ(dir)},
        {"in the form for long paths", fs::path(L"\\\\?\\" + dir.wstring())},
    };
    std::vector<std::pair<std::string, fs::path>> ways;
    for (const auto& [label, folder] : forms) {
        if (folder && identityOf(*folder) == identityOf(dir))
            ways.emplace_back(label, *folder);
        else
            std::cout << "[   NOTE   ] no folder " << label << " here\n";
    }
    const auto table = [](const fs::path& folder) { return utf8(folder / "QUARLTON.SCR"); };

    std::optional<UpdateLock> first(GameFile(path("QUARLTON.SCR")).tryLock());
    ASSERT_EQ(first->outcome(), UpdateLock::Outcome::Locked);
    for (const bool made : {false, true}) {
        if (made) GameFile(path("QUARLTON.SCR")).replace("scores");
        for (const auto& [label, folder] : ways) {
            EXPECT_FALSE(othersMayUpdate(table(folder))) << label << (made ? "" : ", no table yet");
            EXPECT_TRUE(othersMayUpdate(utf8(folder / "QUARLTON.SAV"))) << label;
        }
    }
    first.reset();

    // A second name in another folder (a hard link) leads to the same lock.
    fs::create_directory(base / "other");
    fs::create_hard_link(dir / "QUARLTON.SCR", base / "other" / "QUARLTON.SCR");
    ways.emplace_back("a hard link in another folder", base / "other");
    for (const auto& [holderLabel, holderFolder] : ways) {
        first.emplace(GameFile(table(holderFolder)).tryLock());
        ASSERT_EQ(first->outcome(), UpdateLock::Outcome::Locked) << holderLabel;
        for (const auto& [label, folder] : ways)
            EXPECT_FALSE(othersMayUpdate(table(folder))) << label << ", held " << holderLabel;
        first.reset();
    }
}

// A table shared through a second name is rewritten where it stands, and a
// rewrite that fails where it writes beyond the old end, which it does
// before it overwrites an old byte, leaves the old bytes and length.
TEST_F(GameFileIoWindows, FailedRewriteInPlaceLeavesTheOldFile) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    const std::string old(100, 'o');
    struct Case {
        const char* label;
        size_t size;
        bool fails;
    };
    const Case cases[] = {
        {"shorter", 10, false},
        {"longer", 5 * page, false},
        // The system writes no bytes it may not read: the new bytes beyond
        // the old end lie partly on pages made unreadable, and the write
        // fails there as it would on a full disk.
        {"failing beyond the old end", 5 * page, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        put("QUARLTON.SCR", old);
        fs::create_hard_link(dir / "QUARLTON.SCR", dir / "other");
        std::string bytes(c.size, 'n');
        const auto at = reinterpret_cast<uintptr_t>(bytes.data());
        const uintptr_t from = (at + old.size() + page - 1) / page * page;
        const uintptr_t to = (at + bytes.size()) / page * page;
        DWORD was = 0;
        if (c.fails) {
            ASSERT_TRUE(
                VirtualProtect(reinterpret_cast<void*>(from), to - from, PAGE_NOACCESS, &was));
        }
        const std::string fault = faultOf([&] { GameFile(path("QUARLTON.SCR")).replace(bytes); });
        if (c.fails) VirtualProtect(reinterpret_cast<void*>(from), to - from, was, &was);

        EXPECT_EQ(fault.empty(), !c.fails) << fault;
        const std::string& expected = c.fails ? old : bytes;
        EXPECT_EQ(contents("other").size(), expected.size());
        EXPECT_TRUE(contents("other") == expected);
        fs::remove(dir / "other");
        fs::remove(dir / "QUARLTON.SCR");
    }
}

// An access list written in the system's words for one.
class AccessList {
public:
    explicit AccessList(const wchar_t* words) {
        ConvertStringSecurityDescriptorToSecurityDescriptorW(words, SDDL_REVISION_1, &descriptor_,
                                                             nullptr);
    }
    ~AccessList() { LocalFree(descriptor_); }
    AccessList(const AccessList&) = delete;
    AccessList& operator=(const AccessList&) = delete;

    PACL list() const {
        BOOL present = FALSE, defaulted = FALSE;
        PACL list = nullptr;
        GetSecurityDescriptorDacl(descriptor_, &present, &list, &defaulted);
        return list;
    }
    bool cutOff() const {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        GetSecurityDescriptorControl(descriptor_, &control, &revision);
        return control & SE_DACL_PROTECTED;
    }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
};

// A list's entries, byte for byte.
std::vector<std::string> entriesOf(PACL list) {
    std::vector<std::string> entries;
    for (DWORD i = 0; list && i < list->AceCount; ++i) {
        void* entry = nullptr;
        if (GetAce(list, i, &entry))
            entries.emplace_back(static_cast<const char*>(entry),
                                 static_cast<const ACE_HEADER*>(entry)->AceSize);
    }
    return entries;
}

// The list a new file takes over from an old one. A list cut off from its
// folder's inherits nothing: it keeps every entry, as its own, even one
// still marked inherited. Any other keeps its own entries and takes what
// the folder passes on now. A list that would let nobody use the file,
// where the old one let someone, is not made (the old file is then
// rewritten in place).
TEST(GameFileIoWindowsAccessList, NewFileTakesEveryEntryThatHolds) {
    const wchar_t* const folder = L"D:(A;ID;FA;;;SY)(A;ID;FR;;;BU)";
    struct Case {
        const char* label;
        const wchar_t* old;
        const wchar_t* now;       // the new file's, as its folder passes it on
        const wchar_t* expected;  // nullptr: none is made
    };
    const Case cases[] = {
        {"cut off, every entry marked inherited", L"D:P(A;ID;FA;;;WD)(A;ID;FR;;;BA)", folder,
         L"D:(A;;FA;;;WD)(A;;FR;;;BA)"},
        {"cut off, one entry of its own", L"D:P(A;;FRFW;;;WD)(A;ID;FA;;;BA)", folder,
         L"D:(A;;FRFW;;;WD)(A;;FA;;;BA)"},
        {"cut off and empty", L"D:P", folder, L"D:"},
        {"taking its folder's", L"D:(A;;FRFW;;;WD)(A;ID;FA;;;BA)", folder,
         L"D:(A;;FRFW;;;WD)(A;ID;FA;;;SY)(A;ID;FR;;;BU)"},
        {"taking its folder's, which passes on nothing now", L"D:(A;ID;FA;;;BA)", L"D:(A;;FA;;;SY)",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AccessList old(c.old), now(c.now);
        ASSERT_NE(old.list(), nullptr);
        std::vector<DWORD> made = filesys::listTakenOver(old.list(), old.cutOff(), now.list());
        if (!c.expected) {
            EXPECT_TRUE(made.empty());
            continue;
        }
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(entriesOf(reinterpret_cast<PACL>(made.data())),
                  entriesOf(AccessList(c.expected).list()));
    }
}

// The system's own words for a failure, without their closing period, in
// UTF-8 whatever the player's language (CMakeLists.txt has Wine run this
// once more in German, where a folder named beyond ASCII cannot be made).
TEST(GameFileIoWindowsWords, SystemWordsComeWithoutTheirPeriod) {
    const fs::path invalid = fs::temp_directory_path() / "QUARL|TON.SCR";
    const std::string fault = faultOf([&] { GameFile(utf8(invalid)).replace("x"); });
    wchar_t* text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, ERROR_INVALID_NAME, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    ASSERT_NE(text, nullptr);
    const std::string words = utf8(fs::path(text));
    LocalFree(text);
    ASSERT_FALSE(fault.empty());
    ASSERT_EQ(words.substr(0, fault.size()), fault);
    const std::string end = words.substr(fault.size());
    EXPECT_NE(end.find('.'), std::string::npos) << end;
    EXPECT_EQ(end.find_first_not_of(". \r\n"), std::string::npos) << end;
    // The run in German must have had its letters beyond ASCII to check.
    const char* language = std::getenv("LC_ALL");
    if (language && std::string(language).rfind("de", 0) == 0) {
        EXPECT_TRUE(std::any_of(fault.begin(), fault.end(), [](char c) { return c & 0x80; }))
            << "the system answered in English: " << fault;
    }
}

}  // namespace
}  // namespace quarlton
