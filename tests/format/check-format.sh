#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what .clang-format makes of
# it, or when pyflakes finds a fault in a Python script (an unused or
# undefined name, an import that shadows another).
# Usage: check-format.sh <source directory> [clang-format] [pyflakes]
set -euo pipefail
root="${1:?usage: check-format.sh <source directory> [clang-format] [pyflakes]}"
tool="${2:-clang-format}"
pyflakes="${3:-pyflakes3}"
cd "$root"
mapfile -t files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
"$tool" --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files as .clang-format has them ($("$tool" --version))"
# The npm packages the page's audits install are not ours to lint.
mapfile -t scripts < <(find src tests bench fuzz scripts data -name node_modules -prune -o -name '*.py' -type f -print | sort)
"$pyflakes" "${scripts[@]}"
echo "pyflakes: ${#scripts[@]} Python scripts without a finding ($("$pyflakes" --version))"
