# Cross build for 64-bit Windows with Debian's mingw-w64. The -posix
# compilers come with std::thread. Libraries are looked for only in the
# folder named by QUARLTON_WINDOWS_DEPS (cache variable or environment),
# where tools/windows_deps.sh puts SDL2, libpng, zlib and GoogleTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT QUARLTON_WINDOWS_DEPS AND DEFINED ENV{QUARLTON_WINDOWS_DEPS})
  set(QUARLTON_WINDOWS_DEPS "$ENV{QUARLTON_WINDOWS_DEPS}")
endif()
# Checks that compile a test program read this file again; they must see the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUARLTON_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH ${QUARLTON_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
