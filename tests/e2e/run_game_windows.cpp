#include <windows.h>

#include <stdexcept>
#include <string>

#include "run_game_system.h"

namespace quarlton::e2e::system {

namespace fs = std::filesystem;

namespace {

std::wstring wide(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        size);
    return result;
}

std::string narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

// One argument as the C runtime's parser reads it back: quoted, with the
// backslashes before a quote doubled.
std::wstring quoted(const std::wstring& arg) {
    std::wstring result = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        result += c;
    }
    result.append(2 * backslashes, L'\\');
    return result + L"\"";
}

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

private:
    HANDLE handle_;
};

// The program the system would start for a bare name: the first of that
// name (with ".exe") in the folders the environment's PATH names, a folder
// given relative taken from the run's folder.
fs::path searchPath(const std::string& name, const std::vector<std::string>& environment,
                    const fs::path& folder) {
    const fs::path file = fs::path(name).has_extension() ? name : name + ".exe";
    for (const std::string& variable : environment) {
        if (variable.size() < 5 || _strnicmp(variable.c_str(), "PATH=", 5) != 0) continue;
        const std::string folders = variable.substr(5);
        for (size_t from = 0; from <= folders.size();) {
            size_t semicolon = folders.find(';', from);
            if (semicolon == std::string::npos) semicolon = folders.size();
            const fs::path candidate = folder / folders.substr(from, semicolon - from) / file;
            if (fs::is_regular_file(candidate)) return candidate;
            from = semicolon + 1;
        }
    }
    throw std::runtime_error(name + " is not found through PATH");
}

}  // namespace

std::vector<std::string> environment() {
    std::vector<std::string> env;
    wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* e = block; *e; e += wcslen(e) + 1) env.push_back(narrow(e));
    FreeEnvironmentStringsW(block);
    return env;
}

// The tests run as an ordinary user here already; those that need another
// user's rights are not run on Windows.
void handOver(const fs::path&) {}

void run(const GameRun::Start& start, GameRun& result) {
    std::wstring commandLine;
    for (const std::string& arg : start.args)
        commandLine += (commandLine.empty() ? L"" : L" ") + quoted(wide(arg));
    std::wstring environmentBlock;
    for (const std::string& variable : start.environment) {
        environmentBlock += wide(variable);
        environmentBlock += L'\0';
    }
    environmentBlock += L'\0';

    // Standard error goes to the file; the child inherits these two handles.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle error(CreateFileW(start.errorFile.wstring().c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
    Handle null(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                            nullptr));
    if (!error.valid() || !null.valid()) throw std::runtime_error("cannot open standard error");

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = null.get();
    startup.hStdOutput = null.get();
    startup.hStdError = error.get();
    PROCESS_INFORMATION process{};
    std::wstring program =
        (start.searchPath ? searchPath(start.args.front(), start.environment, start.folder)
                          : start.program)
            .wstring();
    // Neither Windows nor Wine starts a program by a path beyond 260
    // characters: such a one is started by its short name.
    if (program.size() >= MAX_PATH) {
        std::wstring name(program.size() + 1, L'\0');
        const DWORD n = GetShortPathNameW(program.c_str(), name.data(), name.size());
        if (n > 0 && n < name.size()) program = name.substr(0, n);
    }
    const std::wstring folder = start.folder.wstring();
    // Wine has been seen to refuse a program copied a moment ago, now and then,
    // when many start at once; it starts a moment later.
    DWORD failure = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                           CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environmentBlock.data(),
                           folder.c_str(), &startup, &process)) {
            failure = ERROR_SUCCESS;
            break;
        }
        failure = GetLastError();
        if (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND) break;
        Sleep(50);
    }
    if (failure != ERROR_SUCCESS)
        throw std::runtime_error("cannot start " + start.program.string() + " (system error " +
                                 std::to_string(failure) + ")");
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);

    const double ms = start.timeoutSeconds * 1000;
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) {
        result.timedOut = true;
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        return;
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exitStatus = static_cast<int>(code);
}

}  // namespace quarlton::e2e::system
