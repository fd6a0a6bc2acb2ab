#pragma once

// Where the tests find the build's program, data files and preload library.
// The paths live in one file that CMake writes into the build folder
// (test_paths.cpp), not on every test's command line, so that a build of
// the tests in another folder finds the rest in ccache. Every test file
// sees this header (CMake names it with -include).
namespace quarlton::test_paths {
extern const char* const spriteLibrary;
extern const char* const scoreFile;
extern const char* const binary;
extern const char* const fileSteps;  // "" where there is no preloading
extern const char* const holdFile;   // "" but on Windows
}  // namespace quarlton::test_paths

#define QUARLTON_SPRITE_LIBRARY (::quarlton::test_paths::spriteLibrary)
#define QUARLTON_SCORE_FILE (::quarlton::test_paths::scoreFile)
#define QUARLTON_BINARY (::quarlton::test_paths::binary)
#define QUARLTON_FILE_STEPS (::quarlton::test_paths::fileSteps)
#define QUARLTON_HOLD_FILE (::quarlton::test_paths::holdFile)
