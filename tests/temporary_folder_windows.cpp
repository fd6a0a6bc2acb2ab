#include <windows.h>

#include "temporary_folder.h"

namespace quarlton::testing {

void removeFolder(const std::filesystem::path& folder) {
    // A path that starts with \\?\ is taken as it stands: "/" is no separator there.
    const std::wstring native = std::filesystem::path(folder).make_preferred().wstring();
    const std::wstring path = native.rfind(L"\\\\?\\", 0) == 0 ? native : L"\\\\?\\" + native;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName, inside = path + L"\\" + name;
            if (name == L"." || name == L"..") continue;
            SetFileAttributesW(inside.c_str(), FILE_ATTRIBUTE_NORMAL);
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
                removeFolder(inside);
            else if (!DeleteFileW(inside.c_str()))
                RemoveDirectoryW(inside.c_str());  // a link to a folder
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

}  // namespace quarlton::testing
