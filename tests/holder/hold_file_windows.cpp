// Holds a file open without sharing, as another program (an editor, a virus
// scanner) may, until the test that started it ends it. For the game file
// module's tests on Windows.
//
// Usage: hold_file FILE READY: READY is made once FILE is held.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 2;
    const HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const HANDLE ready = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    Sleep(60000);  // ended long before
    return 0;
}
