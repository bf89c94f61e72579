#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what .clang-format makes of it.
# Usage: check-format.sh <source directory> [clang-format]
set -euo pipefail
root="${1:?usage: check-format.sh <source directory> [clang-format]}"
tool="${2:-clang-format}"
cd "$root"
mapfile -t files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
"$tool" --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format has them ($("$tool" --version))"
