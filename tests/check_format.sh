#!/usr/bin/env bash
# Holds every C++ file of the project to the house style in .clang-format.
# Usage: check_format.sh SOURCE_DIR
# Exits 77 (skipped) when clang-format is missing; scripts/test.sh installs it.
set -euo pipefail
source_dir=$1
cd "$source_dir"
formatter=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$formatter" ] || { echo "skipped: clang-format is not installed (Debian: clang-format)"; exit 77; }

mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find app model window tests bench -name '*.cpp' -o -name '*.h')
"$formatter" --dry-run --Werror "${files[@]}" || {
  echo "FAIL: these files differ from .clang-format; run: $formatter -i \$(git ls-files '*.cpp' '*.h')"
  exit 1
}
echo "${#files[@]} files follow .clang-format ($("$formatter" --version))"
