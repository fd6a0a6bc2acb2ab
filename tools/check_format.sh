#!/usr/bin/env bash
# Checks that every C++ file of the project is formatted as the root's
# .clang-format says, with Debian's clang-format; lists the files that are
# not and fails. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (package clang-format)" >&2; exit 2; }
mapfile -t files < <(find src tests tools -name '*.cpp' -o -name '*.h' | sort)
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "Not formatted as .clang-format says (clang-format -i mends them):" >&2
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' <<<"$report" | sort -u >&2
    exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
